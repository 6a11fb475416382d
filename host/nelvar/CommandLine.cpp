/*
 * Holds nelvar's command table: each subcommand's name, argument text, two numbers, options,
 * one-line summary and help paragraphs. The table is built once on first use and kept for the
 * program's life, so the pointers that findCommand and Command::option return stay valid.
 * Command::synopsis turns an entry into its usage line. usageText and programHelp list every entry
 * by synopsis and summary, and commandHelp prints one entry's help and options wrapped to 79
 * columns. allOptions names every option any command takes, with the placeholder of its value.
 */
#include "CommandLine.h"

#include "TestDuration.h"

#include <QTextStream>

#include <algorithm>

namespace CommandLine {

namespace {

// Shared by instrument and run, so both print the same --port help; show carries its own port
// entry, whose help limits it to control-panel.
const OptionUse kPort{QStringLiteral("port"), QStringLiteral("--port PATH|sim"),
                      QStringLiteral("The instrument's serial device (38400 baud, odd parity, 8 data bits, 1 stop "
                                     "bit), or 'sim' for the built-in simulated instrument (default: $ZELTOR_PORT).")};

// Entries go in the order usageText lists them. Each brace follows Command's members: name,
// argument text, two numbers, options, summary, help. Each option gives its name, synopsis and
// help, and, for report's --out only, true, which leaves that option unbracketed in synopsis().
std::vector<Command> makeCommands()
{
    // The --minutes help takes its bound from Zeltor::kMaximumDurationMinutes through arg(), so
    // the printed limit follows that constant; "\n\n" in a help text is where wrapped() starts a
    // new paragraph.
    return {
        {QStringLiteral("register"), QStringLiteral("[LIBRARY...]"), 0, -1, {},
         QStringLiteral("register component libraries (default: this build's)"),
         QStringLiteral("Registers the component libraries named, or this build's when none is named, in the host's "
                        "registry, so that their classes are created by name and their libraries loaded on first "
                        "use. Run it once before the other commands.")},
        {QStringLiteral("tests"), {}, 0, 0, {}, QStringLiteral("list the plug-in's tests"),
         QStringLiteral("Loads the plug-in and lists the tests of its catalogue, each with its number (the TEST_ID "
                        "of `nelvar run`), its name and its description.")},
        {QStringLiteral("settings"), {}, 0, 0, {},
         QStringLiteral("show the plug-in's template file and global settings"),
         QStringLiteral("Loads the plug-in and shows the test template file it reads and its global settings as it "
                        "loaded them from the registry (units by their texts), then the other values stored in its "
                        "settings key.")},
        {QStringLiteral("instrument"), {}, 0, 0, {kPort},
         QStringLiteral("show the instrument's identity and parameter views"),
         QStringLiteral("Connects to the instrument and shows its name, serial number and firmware version and the "
                        "parameter views stored in its display slots.")},
        {QStringLiteral("run"), QStringLiteral("TEST_ID"), 1, 1,
         {kPort,
          {QStringLiteral("minutes"), QStringLiteral("--minutes N"),
           QStringLiteral("The test's duration in whole minutes, at most %1; 0 runs until the test is stopped "
                          "(default: the \"Duration\" value of the plug-in's settings key, 60 minutes when none is "
                          "stored).")
               .arg(Zeltor::kMaximumDurationMinutes)},
          {QStringLiteral("auto"), QStringLiteral("--auto"),
           QStringLiteral("Nobody at the window: the host presses \"play\" once the window is shown and \"next\" "
                          "once the run has stopped, and message boxes go to the terminal. Without a display "
                          "a test runs only so.")},
          {QStringLiteral("fullscreen"), QStringLiteral("--fullscreen"),
           QStringLiteral("The ventilator test only: the window switches to its full-screen live view once the run "
                          "goes. With --auto the host also takes one snapshot eight seconds into the run (halfway "
                          "through a shorter one) and writes a picture of the view just after (fullscreen.png); the "
                          "window goes back to normal when the run has stopped.")},
          {QStringLiteral("out"), QStringLiteral("--out DIR"),
           QStringLiteral("The folder for the test's files, created when missing (default: the current folder). "
                          "It must be writable: the command checks it before the test runs.")},
          {QStringLiteral("replace"), QStringLiteral("--replace"),
           QStringLiteral("Replace the files of an earlier run in DIR. Without it a folder that holds any of them "
                          "is refused before the test runs, so that no earlier result is lost.")}},
         QStringLiteral("perform a test in its window and write its result, report and picture"),
         QStringLiteral("Performs test TEST_ID (see `nelvar tests`: 100 the ventilator test, 200 to 500 the "
                        "single-reading tests) in its test guide window and writes into DIR the saved test with its "
                        "result (result.xml), its printed report (report.pdf) and a picture of the window "
                        "(test-guide.png).\n\n"
                        "Exit status: 0 the test passed; 3 it failed or was cut off (its result is written all the "
                        "same); 1 it handed no result or its files could not be written; 2 bad usage, an output "
                        "folder or file that cannot be written, files of an earlier run without --replace, or no "
                        "display without --auto.")},
        {QStringLiteral("report"), QStringLiteral("RESULT.xml"), 1, 1,
         {{QStringLiteral("out"), QStringLiteral("--out REPORT.pdf"), QStringLiteral("The PDF file to print to."), true}},
         QStringLiteral("print a saved result into a PDF file"),
         QStringLiteral("Prints a saved result into an A4 PDF file: the table of its measurements, then its trend "
                        "graphs and the snapshot waveforms whose print flags are set. RESULT.xml holds a test saved "
                        "by `nelvar run` (printed whole, under the test's heading) or a ventilator test's bare "
                        "\"ResultItem\".")},
        {QStringLiteral("show"),
         QStringLiteral("config|limits TEST_ID | result RESULT.xml | settings | control-panel"), 1, 2,
         {{QStringLiteral("port"), QStringLiteral("--port PATH|sim"),
           QStringLiteral("control-panel only: the instrument's serial device, or 'sim' for the built-in simulated "
                          "instrument (default: $ZELTOR_PORT); one of the two is needed.")},
          {QStringLiteral("tab"), QStringLiteral("--tab settings|views"),
           QStringLiteral("control-panel only: the tab to show, the instrument's settings (operator, "
                          "establishment, serial number) or the parameter views in its slots (default: settings).")},
          {QStringLiteral("picture"), QStringLiteral("--picture FILE"),
           QStringLiteral("Writes a PNG picture of the window into FILE and ends, instead of waiting for the user; "
                          "it needs no display.")}},
         QStringLiteral("open the main window on a test's configuration or limit page, or a result's page, or "
                        "the settings or instrument control panel window"),
         QStringLiteral("Opens the main window with a sequence of test TEST_ID alone and its configuration page "
                        "(config) or limit page (limits) shown, or with the saved result RESULT.xml opened and its "
                        "page shown (result), or the plug-in's settings window as Tools > Settings… opens it "
                        "(settings: OK stores the settings, Cancel drops the edits), or its instrument control "
                        "panel as Tools > Instrument control panel… opens it on the port of --port (control-panel: "
                        "the tab shows the instrument's settings or lists its slots as it is shown; what the user applies or "
                        "uploads goes to the instrument at once), and waits for the user to close it (this needs "
                        "a display), or, with --picture, writes a picture of the window and ends.\n\n"
                        "Exit status: 0 shown or written; 1 the plug-in, the test, the result or the picture "
                        "failed, or the instrument's settings or slots could not be read; 2 bad usage.")},
    };
}

// The text broken into lines of at most `width` characters, each indented by `indent` spaces;
// "\n\n" separates paragraphs.
QString wrapped(const QString& text, int indent, int width = 79)
{
    // The margin goes before every line, including the first of each paragraph and a line holding
    // one overlong word.
    const QString margin(indent, QLatin1Char(' '));
    QStringList lines;
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"))) {
        // A blank line without margin separates paragraphs; none comes before the first.
        if (!lines.isEmpty())
            lines << QString();
        QString line;
        // SkipEmptyParts drops runs of spaces, so a double space in a help text vanishes; a lone
        // newline is no separator and stays inside its word.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A word moves to a new line when margin, line, one space and word would pass the
            // width. With indent 6 and width 79, a 60-character line takes a 12-character word
            // (6+60+1+12=79) but not a 13-character one. An empty line always takes the word, so a
            // word wider than the width stands alone and overflows.
            if (!line.isEmpty() && margin.size() + line.size() + 1 + word.size() > width) {
                lines << margin + line;
                line.clear();
            }
            // The first word of a line gets no leading space.
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // Flushes the paragraph's last line; an empty paragraph yields a line of margin alone.
        lines << margin + line;
    }
    // Lines are joined by newlines and the text ends in one, so commandHelp can stream the next
    // line straight after it.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

// Searches linearly by name and returns a pointer into this command's options, or nullptr when it
// has no such option (run has no tab, for example).
const OptionUse* Command::option(const QString& optionName) const
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const OptionUse& use) { return use.name == optionName; });
    return found == options.end() ? nullptr : &*found;
}

// For example, report gives "nelvar report RESULT.xml --out REPORT.pdf", and instrument, whose
// argument text is empty, gives "nelvar instrument [--port PATH|sim]".
QString Command::synopsis() const
{
    QString text = QStringLiteral("nelvar ") + name;
    if (!arguments.isEmpty())
        text += QLatin1Char(' ') + arguments;
    for (const OptionUse& use : options)
        text += use.required ? QLatin1Char(' ') + use.synopsis : QStringLiteral(" [%1]").arg(use.synopsis);
    return text;
}

// One entry per option name across all commands, each with the placeholder of its value. auto,
// fullscreen and replace take no value, so their placeholder is empty; out joins its two uses,
// run's DIR and report's REPORT.pdf.
const std::vector<OptionName>& allOptions()
{
    static const std::vector<OptionName> options{
        {QStringLiteral("port"), QStringLiteral("PATH|sim")},
        {QStringLiteral("out"), QStringLiteral("DIR|REPORT.pdf")},
        {QStringLiteral("minutes"), QStringLiteral("N")},
        {QStringLiteral("auto"), {}},
        {QStringLiteral("fullscreen"), {}},
        {QStringLiteral("replace"), {}},
        {QStringLiteral("picture"), QStringLiteral("FILE")},
        {QStringLiteral("tab"), QStringLiteral("settings|views")},
    };
    return options;
}

const std::vector<Command>& commands()
{
    // Built by makeCommands on the first call; later calls return the same vector, so its
    // elements' addresses never change.
    static const std::vector<Command> all = makeCommands();
    return all;
}

// Returns nullptr for an unknown name; QString's == makes the match exact and case-sensitive.
const Command* findCommand(const QString& name)
{
    const auto& all = commands();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Command& command) { return command.name == name; });
    return found == all.end() ? nullptr : &*found;
}

QString usageText()
{
    QString text;
    QTextStream out(&text);
    out << "Usage: nelvar COMMAND [ARGUMENTS] [OPTIONS]\n\n";
    // The bare program, with no command, is listed first by hand, since it has no entry in the
    // command table.
    out << "  nelvar [--port PATH|sim]\n      open the main window: the plug-in's tests, a test sequence, its run and "
           "results\n";
    // Summaries are printed as they are, not passed through wrapped().
    for (const Command& command : commands())
        out << "  " << command.synopsis() << "\n      " << command.summary << '\n';
    out << "  nelvar COMMAND --help\n      that command's help\n";
    return text;
}

QString programHelp()
{
    // The heading, then usageText, then the port and environment notes; those notes carry their
    // own line breaks and are not wrapped.
    return QStringLiteral("The Nelvar test host with the Zeltor plug-in.\n\n") + usageText()
           + QStringLiteral("\nThe main window shows the instrument's port in its status bar: the one --port names, "
                            "or else\n$ZELTOR_PORT; \"Choose…\" there takes another, and a run without a port asks "
                            "for one.\n")
           + QStringLiteral("\nEnvironment:\n"
                            "  NELVAR_REGISTRY  the host's registry file (default: ~/.config/nelvar/registry.json)\n"
                            "  ZELTOR_PORT      the instrument's port when --port is not given\n");
}

QString commandHelp(const Command& command)
{
    QString text;
    QTextStream out(&text);
    // The help starts at column 0; each option's synopsis is indented 2 and its help wrapped at 6,
    // matching the layout of usageText.
    out << "Usage: " << command.synopsis() << "\n\n" << wrapped(command.help, 0);
    // Commands without options (register, tests, settings) get no Options heading.
    if (!command.options.empty()) {
        out << "\nOptions:\n";
        for (const OptionUse& use : command.options)
            out << "  " << use.synopsis << '\n' << wrapped(use.help, 6);
    }
    return text;
}

} // namespace CommandLine
