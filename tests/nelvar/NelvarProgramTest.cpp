#include "HostFixture.h"

#include "ProgramRun.h"
#include "PtyInstrument.h"
#include "PtyPair.h"
#include "SimulatorProgram.h"

#include "Product.h"
#include "Registry.h"
#include "TestDuration.h"

#include "com/ClassRegistry.h"
#include "registry/RegistryFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString kCatalogue = QStringLiteral(
    "its tests are 100 Ventilator test, 200 Leakage test, 300 Flow test, 400 Pressure test, 500 High-pressure test");

// The host program run in a process of its own, on the fixture's registry, with no runtime folder
// for Qt in the environment (the program makes its own, so Qt has nothing to warn about) and no
// instrument port but the one a test names.
class NelvarProgram : public HostFixture {
protected:
    using Run = ProgramRun;

    void SetUp() override
    {
        HostFixture::SetUp();
        for (const char* name : kClearedVariables) {
            if (qEnvironmentVariableIsSet(name))
                m_savedEnvironment.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
    }

    void TearDown() override
    {
        for (const char* name : kClearedVariables)
            qunsetenv(name);
        for (const auto& [name, value] : m_savedEnvironment)
            qputenv(name, value);
        HostFixture::TearDown();
    }

    // Runs the host program on the fixture's registry.
    static Run nelvar(const QStringList& arguments)
    {
        Run run = runProgram(QStringLiteral(NELVAR_PATH), arguments, 60'000);
        EXPECT_FALSE(run.err.contains(QStringLiteral("QStandardPaths"))) << run.err.toStdString();
        return run;
    }

    // Writes a value of the plug-in's installation key (the settings key's parent).
    static void setInstallationValue(const QString& name, const QString& value)
    {
        const auto registry =
            com::ClassRegistry::instance().createAs<Nelvar::IRegistry>(QString::fromLatin1(Nelvar::kRegistryProgId));
        registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kRegistryKey);
        registry->SetValue(name, com::Value(value));
    }

    static QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

private:
    static constexpr const char* kClearedVariables[] = {"XDG_RUNTIME_DIR", "ZELTOR_PORT"};
    std::vector<std::pair<const char*, QByteArray>> m_savedEnvironment;
};

// `nelvar run 100 --port sim --minutes 0 --auto` in a process of its own: a ventilator run with
// no end of its own, for the tests that end it with signals; on another port when one is given.
// The program tells the steps of the run on its standard error (the logging category nelvar.run),
// so that a test can wait for them.
class EndlessRun {
public:
    static constexpr int kWaitMs = 60'000;

    explicit EndlessRun(const QString& outDir, const QStringList& options = {},
                        const QString& port = QStringLiteral("sim"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("nelvar.run=true"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(NELVAR_PATH),
                        QStringList{QStringLiteral("run"), QStringLiteral("100"), QStringLiteral("--port"), port,
                                    QStringLiteral("--minutes"), QStringLiteral("0"),
                                    QStringLiteral("--auto"), QStringLiteral("--out"), outDir}
                            + options);
    }
    ~EndlessRun()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }
    EndlessRun(const EndlessRun&) = delete;
    EndlessRun& operator=(const EndlessRun&) = delete;

    // Waits until the program says that the test is about to run; false when it ended first.
    bool announced()
    {
        while (!m_process.peek(4096).contains("runs until it is stopped"))
            if (!m_process.waitForReadyRead(kWaitMs))
                return false;
        return true;
    }
    // Waits until the program has written the text on its standard error (a step of the run:
    // "the run goes", "the run's result is judged", "the full-screen view is pictured", or its
    // answer to a signal); false when it ended first.
    bool tells(const char* text)
    {
        m_process.setReadChannel(QProcess::StandardError);
        bool told = true;
        while (told && !m_process.peek(kPeekedBytes).contains(text))
            told = m_process.waitForReadyRead(kWaitMs);
        m_process.setReadChannel(QProcess::StandardOutput);
        return told;
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    void send(int signalNumber) { ::kill(static_cast<pid_t>(m_process.processId()), signalNumber); }
    ProgramRun finish() { return finishProgram(m_process, kWaitMs); }

private:
    static constexpr qint64 kPeekedBytes = 1 << 20;
    QProcess m_process;
};

// Counts the openings of the registry file by any process, from the kernel's notes on the folder
// that holds it: those that read the registry, and those that read it under its lock for a change,
// by the openings of the lock's file around them. A note of a file's closing lies between any two
// of its openings, so the kernel merges none.
class RegistryFileOpenings {
public:
    struct Openings {
        int readings = 0; // openings of the registry file without the lock
        int changes = 0; // takings of the lock
        int readingsForChanges = 0; // openings of the registry file under the lock
    };

    explicit RegistryFileOpenings(const QString& path)
        : m_name(QFile::encodeName(QFileInfo(path).fileName()))
        , m_lockName(QFile::encodeName(QFileInfo(host::RegistryFile(path).lockPath()).fileName()))
        , m_notes(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_notes, 0);
        EXPECT_GE(inotify_add_watch(m_notes, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                    IN_OPEN | IN_CLOSE),
                  0);
    }
    ~RegistryFileOpenings() { ::close(m_notes); }
    RegistryFileOpenings(const RegistryFileOpenings&) = delete;
    RegistryFileOpenings& operator=(const RegistryFileOpenings&) = delete;

    // The openings since the last call, or since the object was made.
    Openings taken()
    {
        Openings openings;
        alignas(inotify_event) char notes[64 * 1024];
        for (ssize_t length; (length = ::read(m_notes, notes, sizeof notes)) > 0;) {
            for (const char* at = notes; at < notes + length;) {
                const auto* note = reinterpret_cast<const inotify_event*>(at);
                EXPECT_EQ(note->mask & IN_Q_OVERFLOW, 0u) << "the kernel dropped notes";
                const QByteArray name = note->len > 0 ? QByteArray(note->name) : QByteArray();
                if (name == m_lockName && (note->mask & IN_OPEN)) {
                    ++m_lockHolders;
                    ++openings.changes;
                } else if (name == m_lockName && (note->mask & IN_CLOSE)) {
                    --m_lockHolders;
                } else if (name == m_name && (note->mask & IN_OPEN)) {
                    ++(m_lockHolders > 0 ? openings.readingsForChanges : openings.readings);
                }
                at += sizeof(inotify_event) + note->len;
            }
        }
        return openings;
    }

private:
    QByteArray m_name;
    QByteArray m_lockName;
    int m_notes;
    int m_lockHolders = 0;
};

TEST_F(NelvarProgram, AFreshProcessCreatesThePlugInByItsRegisteredClassAndListsTheCatalogue)
{
    const Run unregistered = nelvar({QStringLiteral("tests")});
    EXPECT_EQ(unregistered.exitCode, 1);
    EXPECT_TRUE(unregistered.err.contains(QStringLiteral("0x000001AD"))) << unregistered.err.toStdString();

    const Run registered = nelvar({QStringLiteral("register")});
    ASSERT_EQ(registered.exitCode, 0) << registered.err.toStdString();
    EXPECT_TRUE(registered.out.contains(QStringLiteral("libZeltorPlugin.so"))) << registered.out.toStdString();
    EXPECT_TRUE(registered.out.contains(QStringLiteral("libZeltorTests.so"))) << registered.out.toStdString();

    const Run listed = nelvar({QStringLiteral("tests")});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.startsWith(QStringLiteral("Zeltor Ventilator tester 1.0.0\n"))) << listed.out.toStdString();
    for (const char* line : {"  100  Ventilator test\n", "  200  Leakage test\n", "  300  Flow test\n",
                             "  400  Pressure test\n", "  500  High-pressure test\n"})
        EXPECT_TRUE(listed.out.contains(QString::fromLatin1(line))) << line << listed.out.toStdString();
}

// A runtime folder that others may read is not used: Qt would warn about it on every call.
TEST_F(NelvarProgram, ARuntimeFolderThatIsNotPrivateIsReplaced)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir shared;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadOther | QFile::ExeOther));
    qputenv("XDG_RUNTIME_DIR", shared.path().toLocal8Bit());
    const Run listed = nelvar({QStringLiteral("run"), QStringLiteral("600"), QStringLiteral("--auto")});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_FALSE(listed.err.contains(QStringLiteral("runtime directory"))) << listed.err.toStdString();
}

// The settings as the plug-in loaded them, display units by their texts; showing them changes
// nothing in the registry, nor does any other command that only reads (listing the tests, showing
// a page or window, printing a report), right after `nelvar register` as later.
TEST_F(NelvarProgram, SettingsShowWhatThePlugInLoaded)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    QFile registryFile(QString::fromLocal8Bit(qgetenv("NELVAR_REGISTRY")));
    const auto registryContents = [&registryFile] {
        EXPECT_TRUE(registryFile.open(QIODevice::ReadOnly));
        const QString contents = QString::fromUtf8(registryFile.readAll());
        registryFile.close();
        return contents;
    };
    const QString registered = registryContents();
    const Run fresh = nelvar({QStringLiteral("settings")});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err.toStdString();
    EXPECT_EQ(registryContents(), registered);
    const QTemporaryDir written;
    const QString savedResult = QStringLiteral(SAVED_RESULTS "/saved-ventilator-result.xml");
    const auto writtenFile = [&written](const char* name) { return written.filePath(QString::fromLatin1(name)); };
    const QList<QStringList> readingCommands = {
        {QStringLiteral("tests")},
        {QStringLiteral("show"), QStringLiteral("config"), QStringLiteral("100"), QStringLiteral("--picture"), writtenFile("c.png")},
        {QStringLiteral("show"), QStringLiteral("limits"), QStringLiteral("200"), QStringLiteral("--picture"), writtenFile("l.png")},
        {QStringLiteral("show"), QStringLiteral("settings"), QStringLiteral("--picture"), writtenFile("s.png")},
        {QStringLiteral("show"), QStringLiteral("result"), savedResult, QStringLiteral("--picture"), writtenFile("r.png")},
        {QStringLiteral("report"), savedResult, QStringLiteral("--out"), writtenFile("r.pdf")},
    };
    for (const QStringList& command : readingCommands) {
        const Run run = nelvar(command);
        ASSERT_EQ(run.exitCode, 0) << command.join(u' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(registryContents(), registered) << command.join(u' ').toStdString();
    }
    EXPECT_TRUE(fresh.out.contains(QStringLiteral("Template file: ZeltorPlugin.mpc next to the plug-in library\n")))
        << fresh.out.toStdString();
    EXPECT_TRUE(fresh.out.contains(QStringLiteral("none stored: the plug-in's defaults"))) << fresh.out.toStdString();
    for (const char* line : {"\n  FlowUnit +ml/sec\n", "\n  PressureUnit +cmH2O\n", "\n  TemperatureUnit +C\n",
                             "\n  VolumeUnit +0 \\(stored only; volumes are shown in l\\)\n", "\n  ComplianceUnit +CmH2O/l/s\n",
                             "\n  ReferenceUnit +BTPS\n", "\n  DetectLevel +9000\n", "\n  CalculateMassFlow +True\n"})
        EXPECT_TRUE(fresh.out.contains(QRegularExpression(QString::fromLatin1(line)))) << line << fresh.out.toStdString();

    setSetting(QStringLiteral("FlowUnit"), 102);
    setSetting(QStringLiteral("PressureUnit"), 101);
    setSetting(QStringLiteral("TemperatureUnit"), 7);
    setSetting(QStringLiteral("VolumeUnit"), 300);
    setSetting(QStringLiteral("ComplianceUnit"), 1);
    setSetting(QStringLiteral("ReferenceUnit"), 6);
    setSetting(QStringLiteral("Duration"), 5);
    const QString before = registryContents();

    const Run stored = nelvar({QStringLiteral("settings")});
    ASSERT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    for (const char* line :
         {"\n  FlowUnit +l/min\n", "\n  PressureUnit +101 \\(not a pressure unit\\)\n",
          "\n  TemperatureUnit +7 \\(not a temperature unit\\)\n", "\n  VolumeUnit +l\n",
          "\n  ComplianceUnit +mBar/l/s\n", "\n  ReferenceUnit +6 \\(not a gas reference condition\\)\n",
          "Other values of the settings key, read by the tests:\n  Duration +5\n"})
        EXPECT_TRUE(stored.out.contains(QRegularExpression(QString::fromLatin1(line)))) << line << stored.out.toStdString();
    EXPECT_FALSE(stored.out.contains(QStringLiteral("102"))) << stored.out.toStdString();
    EXPECT_EQ(registryContents(), before);
}

// A command reads the registry file once, however often the plug-in, its tests and the host read
// the registry while it runs: with settings stored, as with none. Each change it makes (a library
// registered) reads the file once more, under the lock, as it is then.
TEST_F(NelvarProgram, ACommandReadsTheRegistryFileOnce)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir written;
    const auto writtenFile = [&written](const char* name) { return written.filePath(QString::fromLatin1(name)); };
    const QString savedResult = QStringLiteral(SAVED_RESULTS "/saved-ventilator-result.xml");
    using Openings = RegistryFileOpenings::Openings;
    const struct {
        QStringList command;
        int exitCode;
        Openings openings = {1, 0, 0};
    } commands[] = {
        {{QStringLiteral("tests")}, 0},
        {{QStringLiteral("settings")}, 0},
        // Each of the four libraries in a change of its own; nothing read besides.
        {{QStringLiteral("register")}, 0, {0, 4, 4}},
        // A run that cannot reach its instrument ends after it has read what a run reads to start.
        {{QStringLiteral("run"), QStringLiteral("100"), QStringLiteral("--port"), writtenFile("no-such-port"),
          QStringLiteral("--auto"), QStringLiteral("--minutes"), QStringLiteral("0"), QStringLiteral("--out"),
          written.path()},
         1},
        {{QStringLiteral("report"), savedResult, QStringLiteral("--out"), writtenFile("r.pdf")}, 0},
        {{QStringLiteral("show"), QStringLiteral("config"), QStringLiteral("100"), QStringLiteral("--picture"),
          writtenFile("c.png")},
         0},
        {{QStringLiteral("show"), QStringLiteral("settings"), QStringLiteral("--picture"), writtenFile("s.png")}, 0},
    };
    RegistryFileOpenings openings(QString::fromLocal8Bit(qgetenv("NELVAR_REGISTRY")));
    for (const bool settingsStored : {false, true}) {
        if (settingsStored) {
            setSetting(QStringLiteral("FlowUnit"), 102);
            setSetting(QStringLiteral("Duration"), 5);
            setSetting(QStringLiteral("NotASetting"), QStringLiteral("kept"));
        }
        for (const auto& [command, exitCode, expected] : commands) {
            SCOPED_TRACE(command.join(u' ').toStdString() + (settingsStored ? ", settings stored" : ""));
            openings.taken();
            const Run run = nelvar(command);
            EXPECT_EQ(run.exitCode, exitCode) << run.err.toStdString();
            const Openings taken = openings.taken();
            EXPECT_EQ(taken.readings, expected.readings);
            EXPECT_EQ(taken.changes, expected.changes);
            EXPECT_EQ(taken.readingsForChanges, expected.readingsForChanges);
        }
    }
}

// Command lines that are refused or answered without a test being run: the exit status, the
// stream and what the message says.
TEST_F(NelvarProgram, CommandLinesTheProgramRefusesOrAnswersAtOnce)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir work;
    const QString unmade = work.filePath(QStringLiteral("new/out"));
    const QString unknownTest =
        writeFile(work, QStringLiteral("unknown.xml"), R"(<TestElement PlugInID="Zeltor" TestID="600" ID="1"/>)");
    const QString file = writeFile(work, QStringLiteral("file.txt"), "text");
    const QString picture = work.filePath(QStringLiteral("x.png"));

    enum Stream { Out, Err };
    const struct {
        QStringList arguments;
        int exitCode;
        Stream stream;
        QStringList fragments;
    } cases[] = {
        // Bad usage.
        {{},
         2,
         Err,
         {"without a command nelvar opens its main window, which needs a display",
          "nelvar run TEST_ID [--port PATH|sim] [--minutes N] [--auto] [--fullscreen] [--out DIR]"}},
        {{"--minutes", "3"}, 2, Err, {"the main window takes no --minutes", "nelvar [--port PATH|sim]"}},
        {{"--port", ""}, 2, Err, {"--port is empty: the main window takes --port PATH|sim"}},
        {{"fly"}, 2, Err, {"unknown command \"fly\"", "nelvar report RESULT.xml --out REPORT.pdf"}},
        {{"run"}, 2, Err, {"usage: nelvar run TEST_ID"}},
        {{"run", "100", "200"}, 2, Err, {"usage: nelvar run TEST_ID"}},
        {{"run", "ventilator", "--auto"}, 2, Err, {"TEST_ID is the number of a test", "\"ventilator\""}},
        {{"run", "100", "--minutes", "-1", "--auto"}, 2, Err, {"--minutes takes a whole number of minutes"}},
        {{"run", "100", "--minutes", "1.5", "--auto"}, 2, Err, {"--minutes takes a whole number of minutes"}},
        {{"run", "100", "--minutes", QString::number(Zeltor::kMaximumDurationMinutes + 1), "--auto"},
         2,
         Err,
         {"--minutes takes at most 35791394 minutes"}},
        {{"run", "100", "--minutes", "99999999999999999999", "--auto"},
         2,
         Err,
         {"--minutes takes at most 35791394 minutes", "not 99999999999999999999\n"}},
        {{"run", "100", "--minutes"},
         2,
         Err,
         {"Missing value after '--minutes'", "`nelvar run --help` tells what it takes"}},
        {{"run", "100", "--bogus"}, 2, Err, {"nelvar: run takes no --bogus\n`nelvar run --help` tells what it takes"}},
        {{"report", unknownTest, "--out", work.filePath(QStringLiteral("x.pdf")), "--bogus"},
         2,
         Err,
         {"nelvar: report takes no --bogus\n`nelvar report --help` tells what it takes"}},
        {{"run", "100", "--auto", "--out", ""}, 2, Err, {"--out is empty: run takes --out DIR"}},
        {{"report", unknownTest, "--out", ""}, 2, Err, {"--out is empty: report takes --out REPORT.pdf"}},
        {{"register", "/nonexistent/lib.so"},
         1,
         Err,
         {"nelvar: /nonexistent/lib.so could not be registered: there is no file /nonexistent/lib.so ("}},
        {{"run", "200", "--auto", "--fullscreen"}, 2, Err, {"--fullscreen is for the ventilator test (100)"}},
        {{"tests", "--minutes", "5"}, 2, Err, {"tests takes no --minutes", "nelvar tests --help"}},
        {{"tests", "all"}, 2, Err, {"usage: nelvar tests"}},
        {{"report", unknownTest}, 2, Err, {"report needs --out REPORT.pdf"}},
        {{"show", "results", "100", "--picture", picture},
         2,
         Err,
         {"show takes the page \"config\", \"limits\", \"result\", \"settings\" or \"control-panel\", not "
          "\"results\""}},
        {{"show", "settings", "100", "--picture", picture}, 2, Err, {"show settings takes nothing after the page"}},
        {{"show", "control-panel", "views", "--port", "sim", "--picture", picture},
         2,
         Err,
         {"show control-panel takes nothing after the page"}},
        {{"show", "control-panel", "--port", "sim", "--tab", "slots", "--picture", picture},
         2,
         Err,
         {"show control-panel --tab takes \"settings\" or \"views\", not \"slots\""}},
        {{"show", "control-panel", "--picture", picture},
         2,
         Err,
         {"show control-panel needs --port PATH|sim, or the port in $ZELTOR_PORT"}},
        {{"show", "settings", "--tab", "views", "--picture", picture}, 2, Err, {"only show control-panel takes --tab"}},
        {{"show", "config", "100", "--port", "sim", "--picture", picture},
         2,
         Err,
         {"only show control-panel takes --port"}},
        {{"run", "100", "--tab", "views", "--auto"}, 2, Err, {"run takes no --tab"}},
        {{"show", "limits", "--picture", picture},
         2,
         Err,
         {"show config, limits and result need TEST_ID or RESULT.xml"}},
        {{"show", "result", work.filePath(QStringLiteral("missing.xml")), "--picture", picture},
         1,
         Err,
         {"missing.xml could not be shown"}},
        // No display and nobody to operate the window.
        {{"run", "100", "--port", "sim"}, 2, Err, {"no display", "--auto"}},
        {{"show", "config", "100"}, 2, Err, {"no display", "--picture"}},
        {{"show", "settings"}, 2, Err, {"no display", "--picture"}},
        {{"show", "control-panel", "--port", "sim"}, 2, Err, {"no display", "--picture"}},
        // An output folder that cannot be written, or made.
        {{"run", "100", "--auto", "--out", "/proc"}, 2, Err, {"the folder /proc cannot be written", "not run"}},
        {{"run", "100", "--auto", "--out", file}, 2, Err, {"is not a folder"}},
        {{"run", "100", "--auto", "--out", file + "/sub"}, 2, Err, {"cannot be created"}},
        // The plug-in's errors, by their description, then number and source.
        {{"run", "600", "--auto", "--out", unmade},
         1,
         Err,
         {"test 600 could not be run: the plug-in's catalogue has no test 600; " + kCatalogue
          + " (error 0x8004A233 in DravikZeltor.CZeltorPlugIn)"}},
        {{"report", unknownTest, "--out", work.filePath(QStringLiteral("unknown.pdf"))},
         1,
         Err,
         {"could not be printed: " + unknownTest + ": the plug-in's catalogue has no test 600; " + kCatalogue,
          "0x8004A233"}},
        // No instrument on the port: the views tab has no slots to list.
        {{"show", "control-panel", "--port", work.filePath(QStringLiteral("no-such-port")), "--tab", "views",
          "--picture", picture},
         1,
         Err,
         {"No Zeltor connected.", "the instrument's parameter views could not be listed on port"}},
        // Help.
        {{"--help"}, 0, Out, {"Usage: nelvar COMMAND", "nelvar COMMAND --help", "NELVAR_REGISTRY"}},
        {{"register", "--help"}, 0, Out, {"Usage: nelvar register [LIBRARY...]"}},
        {{"tests", "--help"}, 0, Out, {"Usage: nelvar tests\n"}},
        {{"settings", "-h"}, 0, Out, {"Usage: nelvar settings\n", "as it loaded them"}},
        {{"instrument", "--help"}, 0, Out, {"Usage: nelvar instrument [--port PATH|sim]", "'sim'"}},
        {{"run", "--help"}, 0, Out, {"Usage: nelvar run TEST_ID", "60 minutes when none is stored", "Exit status: 0"}},
        {{"report", "--help"}, 0, Out, {"Usage: nelvar report RESULT.xml --out REPORT.pdf"}},
        {{"show", "--help"},
         0,
         Out,
         {"Usage: nelvar show config|limits TEST_ID | result RESULT.xml | settings | control-panel [--port PATH|sim] "
          "[--tab settings|views] [--picture FILE]",
          "Exit status: 0"}},
    };
    for (const auto& [arguments, exitCode, stream, fragments] : cases) {
        const std::string line = arguments.join(u' ').toStdString();
        const Run run = nelvar(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << line << '\n' << run.err.toStdString();
        const QString& text = stream == Out ? run.out : run.err;
        for (const QString& fragment : fragments)
            EXPECT_TRUE(text.contains(fragment)) << line << ": " << fragment.toStdString() << '\n' << text.toStdString();
    }
    // The folder made for a run that failed is gone again, and its parent made with it.
    EXPECT_FALSE(QDir(work.filePath(QStringLiteral("new"))).exists());
}

// A registry file that cannot be read fails every library alike: the user is told once.
TEST_F(NelvarProgram, ABrokenRegistryFileIsToldOnce)
{
    QFile registryFile(QString::fromLocal8Bit(qgetenv("NELVAR_REGISTRY")));
    ASSERT_TRUE(registryFile.open(QIODevice::WriteOnly));
    registryFile.write("{ broken");
    registryFile.close();

    const Run registered = nelvar({QStringLiteral("register")});
    EXPECT_EQ(registered.exitCode, 1);
    EXPECT_EQ(registered.err.count(QStringLiteral("is not a valid registry file")), 1) << registered.err.toStdString();
    EXPECT_TRUE(registered.err.contains(QStringLiteral("could not be registered, nor the libraries after it")))
        << registered.err.toStdString();
}

// While another program holds the registry's lock for longer than a writer waits for it, `nelvar
// register` changes nothing and says why, once; once the lock is let go, it registers.
TEST_F(NelvarProgram, ARegistryLockedByAnotherProgramIsToldAndLeftAsItWas)
{
    ASSERT_EQ(nelvar({QStringLiteral("register"), QStringLiteral(ZELTOR_PLUGIN_LIBRARY)}).exitCode, 0);
    const host::RegistryFile registryFile;
    QFile file(registryFile.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        QFile lock(registryFile.lockPath());
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_EQ(::flock(lock.handle(), LOCK_EX), 0);

        const Run registered = nelvar({QStringLiteral("register")});

        EXPECT_EQ(registered.exitCode, 1);
        EXPECT_EQ(registered.err.count(QStringLiteral("could not be registered")), 1) << registered.err.toStdString();
        EXPECT_TRUE(registered.err.contains(
            QStringLiteral("could not be registered, nor the libraries after it: The registry file cannot be read or "
                           "written: %1: nothing was changed, as its lock %2 could not be taken: another writer has "
                           "held it for more than 10 s")
                .arg(registryFile.path(), registryFile.lockPath())))
            << registered.err.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
    const Run registered = nelvar({QStringLiteral("register")});
    EXPECT_EQ(registered.exitCode, 0) << registered.err.toStdString();
    EXPECT_EQ(registered.out.count(QStringLiteral("Registered ")), 4) << registered.out.toStdString();
}

// The plug-in's library alone registered: the plug-in loads, but its tests' classes cannot be
// made, and the user learns how to mend that.
TEST_F(NelvarProgram, TestsOfALibraryNotRegisteredTellHowToRegisterIt)
{
    ASSERT_EQ(nelvar({QStringLiteral("register"), QStringLiteral(ZELTOR_PLUGIN_LIBRARY)}).exitCode, 0);
    const Run listed = nelvar({QStringLiteral("tests")});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_TRUE(
        listed.err.contains(QStringLiteral("Can't create object: ZeltorTests.CTestVentilator; `nelvar register` "
                                           "registers the plug-in's libraries (error 0x000001AD")))
        << listed.err.toStdString();
}

// Test and benchmark programs started without a runtime folder for Qt make their own, as the host
// program does, so Qt has nothing to warn about.
TEST_F(NelvarProgram, TestAndBenchmarkProgramsStartWithoutRuntimeFolderWarnings)
{
    ASSERT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    const struct {
        QString program;
        QStringList arguments;
    } programs[] = {
        {QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ErrorTexts.*")}},
        {QStringLiteral(NELVAR_BENCH_PATH), {QStringLiteral("--benchmark_filter=^$")}},
    };
    for (const auto& [program, arguments] : programs) {
        const Run run = runProgram(program, arguments);
        EXPECT_EQ(run.exitCode, 0) << program.toStdString() << '\n' << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
            << program.toStdString() << '\n'
            << run.err.toStdString();
    }
}

// The main window on a test's configuration page, as a picture: no display needed, nothing said.
TEST_F(NelvarProgram, ShowWritesAPictureOfTheMainWindowOnTheTestsPage)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir work;
    for (const char* page : {"config", "limits"}) {
        const QString picture = work.filePath(QStringLiteral("%1.png").arg(QLatin1String(page)));
        const Run shown = nelvar({QStringLiteral("show"), QString::fromLatin1(page), QStringLiteral("100"),
                                  QStringLiteral("--picture"), picture});
        EXPECT_EQ(shown.exitCode, 0) << page << shown.err.toStdString();
        EXPECT_TRUE(shown.err.isEmpty()) << page << shown.err.toStdString();
        const QImage image(picture);
        ASSERT_FALSE(image.isNull()) << page;
        EXPECT_GE(image.width(), 800);
    }
}

// The settings window as Tools > Settings… opens it, as a picture.
TEST_F(NelvarProgram, ShowSettingsWritesAPictureOfTheSettingsWindow)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir work;
    const QString picture = work.filePath(QStringLiteral("settings.png"));
    const Run shown = nelvar({QStringLiteral("show"), QStringLiteral("settings"), QStringLiteral("--picture"), picture});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.err.isEmpty()) << shown.err.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 500);
    EXPECT_GE(image.height(), 380);
}

// The instrument control panel as Tools > Instrument control panel… opens it, on either tab, as a
// picture; the port comes from --port or the environment. The views tab lists the simulated
// instrument's slots before the picture is taken, so both pictures of a tab are the same.
TEST_F(NelvarProgram, ShowControlPanelWritesAPictureOfEitherTab)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir work;
    const struct {
        QString tab;
        QStringList options;
        QByteArray portInEnvironment;
    } cases[] = {
        {"settings", {}, "sim"},
        {"settings", {"--tab", "settings", "--port", "sim"}, {}},
        {"views", {"--tab", "views", "--port", "sim"}, {}},
        {"views", {"--tab", "views"}, "sim"},
    };
    std::map<QString, QImage> pictureOfTab;
    for (const auto& [tab, options, portInEnvironment] : cases) {
        const std::string line = options.join(u' ').toStdString() + " ZELTOR_PORT=" + portInEnvironment.toStdString();
        if (portInEnvironment.isEmpty())
            qunsetenv("ZELTOR_PORT");
        else
            qputenv("ZELTOR_PORT", portInEnvironment);
        const QString picture = work.filePath(QStringLiteral("control-panel.png"));
        QFile::remove(picture);
        const Run shown = nelvar(QStringList{QStringLiteral("show"), QStringLiteral("control-panel"),
                                             QStringLiteral("--picture"), picture}
                                 + options);
        EXPECT_EQ(shown.exitCode, 0) << line << '\n' << shown.err.toStdString();
        EXPECT_TRUE(shown.err.isEmpty()) << line << '\n' << shown.err.toStdString();
        const QImage image(picture);
        ASSERT_FALSE(image.isNull()) << line;
        EXPECT_GE(image.width(), 620) << line;
        EXPECT_GE(image.height(), 400) << line;
        if (const auto [first, isFirst] = pictureOfTab.emplace(tab, image); !isFirst) {
            EXPECT_EQ(image, first->second) << line;
        }
    }
    ASSERT_EQ(pictureOfTab.size(), 2u);
    EXPECT_NE(pictureOfTab[QStringLiteral("settings")], pictureOfTab[QStringLiteral("views")]);
}

// On a port where no instrument answers, the settings tab cannot show the instrument's settings:
// the command fails and names the port.
TEST_F(NelvarProgram, ShowControlPanelWithoutAnInstrumentFailsNamingThePort)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir work;
    const QString port = work.filePath(QStringLiteral("no-such-port"));
    const Run shown = nelvar({QStringLiteral("show"), QStringLiteral("control-panel"), QStringLiteral("--port"), port,
                              QStringLiteral("--picture"), work.filePath(QStringLiteral("control-panel.png"))});
    EXPECT_EQ(shown.exitCode, 1) << shown.err.toStdString();
    EXPECT_TRUE(shown.err.contains(QStringLiteral("No Zeltor connected."))) << shown.err.toStdString();
    EXPECT_TRUE(
        shown.err.contains(QStringLiteral("nelvar: the instrument's settings could not be read on port ") + port))
        << shown.err.toStdString();
}

// The instrument's stop signal ends a run whatever the line did to its sequence character, which
// nothing reads. An instrument on the run's serial line sends results for a second and a half,
// right behind the last its stop signal, and then nothing: with a sequence digit or with a
// character the line garbled, the run ends on the stop signal, neither cut off as silent nor
// aborted.
TEST_F(NelvarProgram, AStopSignalWhoseSequenceTheLineGarbledStillEndsTheRun)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    // A result frame of 32-bit values, all of them 0.
    const auto frame = [](char type, char sequence) {
        QByteArray bytes(21, '\0');
        bytes[0] = '$';
        bytes[1] = type;
        bytes[2] = sequence;
        bytes[20] = '\r';
        return bytes;
    };
    const struct {
        const char* testID;
        char resultType;
    } tests[] = {{"100", 'M'}, {"200", 'R'}};
    for (const auto& test : tests) {
        std::optional<int> exitWithDigit;
        for (const char sequence : {'5', '?'}) {
            SCOPED_TRACE(std::string("test ") + test.testID + ", stop signal sequence " + sequence);
            std::vector<QByteArray> results;
            for (int i = 0; i < 30; ++i)
                results.push_back(frame(test.resultType, static_cast<char>('0' + i % 10)));
            results.back() += frame('X', sequence);
            PtyInstrument instrument(results, 50);
            ASSERT_TRUE(instrument.isOpen());
            const QTemporaryDir out;
            QProcess running;
            running.start(QStringLiteral(NELVAR_PATH),
                          {QStringLiteral("run"), QString::fromLatin1(test.testID), QStringLiteral("--port"),
                           instrument.devicePath(), QStringLiteral("--minutes"), QStringLiteral("1"),
                           QStringLiteral("--auto"), QStringLiteral("--out"), out.path()});
            ASSERT_TRUE(running.waitForStarted());
            QElapsedTimer clock;
            clock.start();
            while (!running.waitForFinished(5) && clock.elapsed() < EndlessRun::kWaitMs)
                instrument.serve(5);
            const Run ended = finishProgram(running, 1000);

            EXPECT_TRUE(ended.err.contains(QStringLiteral("Stop signal received from the Zeltor")))
                << ended.err.toStdString();
            EXPECT_FALSE(ended.err.contains(QStringLiteral("stopped streaming results"))) << ended.err.toStdString();
            EXPECT_FALSE(ended.out.contains(QStringLiteral("aborted"))) << ended.out.toStdString();
            EXPECT_NE(ended.exitCode, 1) << ended.err.toStdString();
            if (!exitWithDigit)
                exitWithDigit = ended.exitCode;
            EXPECT_EQ(ended.exitCode, *exitWithDigit) << "the run ends as with a sequence digit";
        }
    }
}

// Every command that starts the plug-in says what is wrong with its template; a template that is
// not there is named with the registry value that names it.
TEST_F(NelvarProgram, TemplateErrorsAreShownWithTheirDescription)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir work;
    const QString empty = writeFile(work, QStringLiteral("empty.mpc"), "<ZeltorPlugin/>");
    const QString absent = work.filePath(QStringLiteral("absent.mpc"));
    const struct {
        QString templateFile;
        QString message;
    } cases[] = {
        {absent,
         QStringLiteral("The test template file was not found: there is no file \"%1\", which the registry value "
                        "\"Configuration\" of HKEY_LOCAL_MACHINE\\Software\\Corvane\\Nelvar\\Zeltor names "
                        "(error 0x8004A22A in DravikZeltor.CZeltorPlugIn)")
             .arg(absent)},
        {empty, QStringLiteral("The test template \"%1\" is invalid: it has no \"TemplateData\" (error 0x8004A22C in "
                               "DravikZeltor.CZeltorPlugIn)")
                    .arg(empty)},
    };
    const QString out = work.filePath(QStringLiteral("out"));
    for (const auto& [templateFile, message] : cases) {
        SCOPED_TRACE(templateFile.toStdString());
        setInstallationValue(QStringLiteral("Configuration"), templateFile);
        const Run listed = nelvar({QStringLiteral("tests")});
        EXPECT_EQ(listed.exitCode, 1);
        EXPECT_TRUE(listed.err.contains(QStringLiteral("the plug-in's tests could not be listed: ") + message))
            << listed.err.toStdString();
        const Run run = nelvar({QStringLiteral("run"), QStringLiteral("100"), QStringLiteral("--port"),
                                QStringLiteral("sim"), QStringLiteral("--minutes"), QStringLiteral("1"),
                                QStringLiteral("--auto"), QStringLiteral("--out"), out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("test 100 could not be run: ") + message)) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
        // The settings, loaded before the template, are shown; the command fails all the same.
        const Run settings = nelvar({QStringLiteral("settings")});
        EXPECT_EQ(settings.exitCode, 1);
        EXPECT_TRUE(settings.err.contains(QStringLiteral("the plug-in could not be initialised: ") + message))
            << settings.err.toStdString();
        EXPECT_TRUE(settings.out.contains(QStringLiteral("Global settings as the plug-in loaded them")))
            << settings.out.toStdString();
    }
}

// Where the registry names no template, the plug-in reads its own next to its library; when that
// is not there, the message names it by its path and says that the registry value names none.
TEST_F(NelvarProgram, AMissingOwnTemplateIsNamedByItsPath)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir elsewhere;
    const QString library = elsewhere.filePath(QFileInfo(QStringLiteral(ZELTOR_PLUGIN_LIBRARY)).fileName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTOR_PLUGIN_LIBRARY), library));
    ASSERT_EQ(nelvar({QStringLiteral("register"), library}).exitCode, 0);
    const QString message
        = QStringLiteral("the plug-in's tests could not be listed: The test template file was not found: there is no "
                         "file \"%1\", which the plug-in reads while the registry value \"Configuration\" of "
                         "HKEY_LOCAL_MACHINE\\Software\\Corvane\\Nelvar\\Zeltor names none (error 0x8004A22A")
              .arg(elsewhere.filePath(QStringLiteral("ZeltorPlugin.mpc")));
    for (const std::optional<QString>& value : {std::optional<QString>(), std::optional<QString>(QString())}) {
        SCOPED_TRACE(value ? "the value empty" : "no value");
        if (value)
            setInstallationValue(QStringLiteral("Configuration"), *value);
        const Run listed = nelvar({QStringLiteral("tests")});
        EXPECT_EQ(listed.exitCode, 1);
        EXPECT_TRUE(listed.err.contains(message)) << listed.err.toStdString();
    }
}

// A damaged saved test is refused with the file, the field that cannot be read and its text,
// whichever part of the test reads it.
TEST_F(NelvarProgram, DamagedSavedTestsAreRefusedNamingTheFieldAndItsText)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir work;
    const auto savedTest = [](const char* testID, const char* own, const char* result) {
        return QStringLiteral("<TestElement PlugIn=\"Zeltor\" TestID=\"%1\" ID=\"1\">%2"
                              "<ResultItem Version=\"1.0.0\"%3</ResultItem></TestElement>")
            .arg(QString::fromLatin1(testID), QString::fromLatin1(own), QString::fromLatin1(result));
    };
    const auto measurement = [](const char* key, const char* average) {
        return QStringLiteral(
                   "<Measurement Key=\"%1\"><Value Type=\"Numeric\" Key=\"Average\">%2</Value></Measurement>")
            .arg(QString::fromLatin1(key), QString::fromLatin1(average));
    };
    const struct {
        const char* fault;
        QString record;
        QString described;
    } cases[] = {
        {"test identifier", savedTest("1e309", "", ">"), R"(TestID of "TestElement" is "1e309", out of range)"},
        {"duration",
         savedTest("400", R"(<PlugInData PlugIn="Zeltor"><Duration>99999999999</Duration></PlugInData>)", ">"),
         R"(Duration is "99999999999", out of range)"},
        {"measurement setting",
         savedTest("100",
                   R"(<PlugInData PlugIn="Zeltor"><Settings><SuppressPressurePeakPeriod>2147483648)"
                   R"(</SuppressPressurePeakPeriod></Settings></PlugInData>)",
                   ">"),
         R"(SuppressPressurePeakPeriod is "2147483648", out of range)"},
        {"limit of no parameter",
         savedTest("400",
                   R"(<ExpectedResult><Standard Name="Default" Key2="Defaults" Kind="1">)"
                   R"(<Limit Name="QQQQ" Unit="cmH2O" BaseUnit="cmH2O" Upper="5"/></Standard></ExpectedResult>)",
                   ">"),
         R"(Standard "Default": Name of "Limit" is "QQQQ", not a parameter of the test)"},
        {"result status", savedTest("400", "", R"(><Status Value="1e12" Text=""/>)"),
         R"(Value of "Status" is "1e12", out of range)"},
        {"measurement status flags",
         savedTest("400", "", R"(><Measurement Key="ACPR"><Status Value="1" Text="1e12"/></Measurement>)"),
         R"(Measurement "ACPR": Text of "Status" is "1e12", out of range)"},
        {"instrument identifier", savedTest("400", "", R"( MTI="1e12">)"), R"(MTI is "1e12", out of range)"},
        {"result status no result holds", savedTest("400", "", R"(><Status Value="-1" Text=""/>)"),
         R"(Value of "Status" is "-1", outside 0 to 3)"},
        {"reading not a number",
         savedTest("400", "", ">").replace(QStringLiteral("</ResultItem>"), measurement("ACPR", "NaN") + "</ResultItem>"),
         R"(Measurement "ACPR": Value "Average" is "NaN", not a number)"},
        {"two readings under one key",
         savedTest("400", "", ">")
             .replace(QStringLiteral("</ResultItem>"),
                      measurement("ACPR", "5") + measurement("ACPR", "7") + "</ResultItem>"),
         R"(ResultItem: two measurements have the key "ACPR")"},
        {"two breath measurements under one key",
         savedTest("100", "", ">")
             .replace(QStringLiteral("</ResultItem>"),
                      measurement("BRRA", "15") + measurement("BRRA", "12") + "</ResultItem>"),
         R"(ResultItem: two measurements have the key "BRRA")"},
        {"trend start time empty",
         savedTest("100", "", ">").replace(QStringLiteral("</ResultItem>"),
                                           R"(<PlugInData PlugIn="Zeltor"><Trends><Trend Key="N" StartTime="" )"
                                           R"(Interval="15"/></Trends></PlugInData></ResultItem>)"),
         R"(Trend "N": StartTime is "", not a number)"},
        {"trend samples past the clock",
         savedTest("100", "", ">").replace(QStringLiteral("</ResultItem>"),
                                           R"(<PlugInData PlugIn="Zeltor"><Trends><Trend Key="N" StartTime="15" )"
                                           R"(Interval="2147483647"><TrendParameter Key="BRRA"><Values><SubString ID="1">)"
                                           R"(1500:1500;1490:1510</SubString></Values></TrendParameter></Trend>)"
                                           R"(</Trends></PlugInData></ResultItem>)"),
         R"(Trend "N": Interval is "2147483647", out of range: 2 samples of 2147483647 s from second 15 end at )"
         R"(second 4294967309, past 2147483647)"},
    };
    for (const auto& c : cases) {
        const QString record = writeFile(work, QStringLiteral("damaged.xml"), c.record.toUtf8());
        const Run printed = nelvar(
            {QStringLiteral("report"), record, QStringLiteral("--out"), work.filePath(QStringLiteral("damaged.pdf"))});
        EXPECT_EQ(printed.exitCode, 1) << c.fault;
        EXPECT_TRUE(printed.err.contains(record + QStringLiteral(": ") + c.described))
            << c.fault << ": " << printed.err.toStdString();
    }
}

// A record with an element given twice, or one that names what the test does not have, is refused
// naming the element and the value, under the number such a fault has always had.
TEST_F(NelvarProgram, HostileRecordsAreRefusedNamingTheElementAndTheValue)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir work;
    const QString record = work.filePath(QStringLiteral("hostile.xml"));
    const QString report = work.filePath(QStringLiteral("hostile.pdf"));
    const auto savedTest = [](const char* testID, const QString& own, const QString& result) {
        return QStringLiteral("<TestElement PlugIn=\"Zeltor\" TestID=\"%1\" ID=\"1\">%2"
                              "<ResultItem Version=\"1.0.0\">%3</ResultItem></TestElement>")
            .arg(QString::fromLatin1(testID), own, result);
    };
    const auto trends = [](const char* children) {
        return QStringLiteral("<PlugInData><Trends><TrendCount>2</TrendCount>%1</Trends></PlugInData>")
            .arg(QString::fromLatin1(children));
    };
    const struct {
        const char* fault;
        QString record;
        QString message;
    } cases[] = {
        {"unknown parameter key",
         savedTest("100", R"(<PlugInData PlugIn="Zeltor"><ParameterList><Parameter Key="QQQQ"/></ParameterList></PlugInData>)",
                   {}),
         R"(Key of "Parameter" is "QQQQ", not a parameter of the test (error 0x00000009 in CParameterList))"},
        {"trend key twice", savedTest("100", {}, trends(R"(<Trend Key="N"/><Trend Key="n"/>)")),
         R"(Trends: two trends have the key "n" (error 0x000001C9 in ZeltorTests.CResultVentilator))"},
        {"trend parameter key twice",
         savedTest("100", {},
                   trends(R"(<Trend Key="N"><TrendParameter Key="BRRA"><Values><SubString ID="1">1400:1600</SubString>)"
                          R"(</Values></TrendParameter><TrendParameter Key="BRRA"><Values/></TrendParameter></Trend>)")),
         R"(Trend "N": two trend parameters have the key "BRRA" (error 0x000001C9 in ZeltorTests.CResultVentilator))"},
        {"second result", savedTest("400", {}, {}).replace(QStringLiteral("</TestElement>"), "<ResultItem/></TestElement>"),
         R"(the saved test 400 holds a second "ResultItem" (error 0x00000005 in Nelvar.TestElementBase))"},
        {"second root element", savedTest("400", {}, {}) + "<ResultItem/>",
         record + R"(: a second root element "ResultItem" follows "TestElement" (error 0x8004A101 in Nelvar.XmlDocument))"},
    };
    for (const auto& c : cases) {
        writeFile(work, QStringLiteral("hostile.xml"), c.record.toUtf8());
        const Run printed = nelvar({QStringLiteral("report"), record, QStringLiteral("--out"), report});
        EXPECT_EQ(printed.exitCode, 1) << c.fault;
        EXPECT_TRUE(printed.err.startsWith(QStringLiteral("nelvar: %1 could not be printed: ").arg(record)))
            << c.fault << ": " << printed.err.toStdString();
        EXPECT_TRUE(printed.err.contains(c.message)) << c.fault << ": " << printed.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(report)) << c.fault;
        QFile::remove(report);
    }
}

// A test that cannot run leaves no result behind and fails the command, with nobody at the window.
TEST_F(NelvarProgram, RunFailsWithoutAResultWhenTheTestCannotRun)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir out;

    const Run unreachable = nelvar({QStringLiteral("run"), QStringLiteral("100"), QStringLiteral("--port"),
                                    out.filePath(QStringLiteral("no-such-port")), QStringLiteral("--auto"),
                                    QStringLiteral("--minutes"), QStringLiteral("0"), QStringLiteral("--out"),
                                    out.path()});
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_TRUE(unreachable.out.contains(QStringLiteral("Test 100 runs until it is stopped")))
        << unreachable.out.toStdString();
    EXPECT_TRUE(unreachable.err.contains(QStringLiteral("No Zeltor connected."))) << unreachable.err.toStdString();
    EXPECT_TRUE(unreachable.err.contains(QStringLiteral("turned on.\r\nPort: ") + out.filePath(QStringLiteral("no-such-port"))))
        << unreachable.err.toStdString();
    EXPECT_TRUE(unreachable.err.contains(QStringLiteral("test 100 handed no result to the run (instrument port: %1)")
                                             .arg(out.filePath(QStringLiteral("no-such-port")))))
        << unreachable.err.toStdString();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// SIGTERM or SIGINT stops a run as the window's "stop" does: the run ends as usual, with its
// result, report and a picture of the window (taken once it had stopped: see the watcher's tests).
TEST_F(NelvarProgram, AnInterruptedRunStopsTheTestAndWritesItsFiles)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        const QTemporaryDir out;
        EndlessRun run(out.path());
        ASSERT_TRUE(run.announced()) << signalNumber;
        // Past the first breaths of the run, which the window shows judged.
        ASSERT_TRUE(run.tells("the run's result is judged")) << signalNumber;
        run.send(signalNumber);
        const Run ended = run.finish();

        EXPECT_EQ(ended.exitCode, 0) << signalNumber << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(QStringLiteral(": stopping test 100 as its stop button does")))
            << ended.err.toStdString();
        EXPECT_TRUE(ended.out.contains(QStringLiteral("Test 100: passed;"))) << ended.out.toStdString();
        for (const char* name : {"result.xml", "report.pdf", "test-guide.png"})
            EXPECT_TRUE(QDir(out.path()).exists(QLatin1String(name))) << signalNumber << ' ' << name;
    }
}

// A run on the instrument's serial line that ends in its first seconds ends as any other: stopped
// by a signal (SIGHUP too, as when the terminal closes) before the instrument has measured a
// breath, it hands its result as it stood, nothing judged; cut off by the instrument's silence
// (also after breaths that failed their limit) or its lost line, it reads aborted. Either way its
// three files are written and the exit status is the result's.
TEST_F(NelvarProgram, ARunEndedInItsFirstSecondsKeepsItsResultAndFiles)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    struct Ending {
        const char* name;
        QStringList instrumentOptions;
        int signalNumber;      // sent once the run goes; 0: none
        bool instrumentLost;   // the instrument's program ends once the run goes
        const char* outcome;
    };
    const std::vector<Ending> endings = {
        {"SIGHUP", {}, SIGHUP, false, "Test 100: not judged;"},
        {"SIGINT", {}, SIGINT, false, "Test 100: not judged;"},
        {"silence", {QStringLiteral("--silent-after"), QStringLiteral("300")}, 0, false, "Test 100: aborted;"},
        {"silence after a failed limit",
         {QStringLiteral("--rate"), QStringLiteral("70"), QStringLiteral("--silent-after"), QStringLiteral("4000")},
         0,
         false,
         "Test 100: aborted;"},
        {"lost line", {}, 0, true, "Test 100: aborted;"},
    };
    for (const Ending& ending : endings) {
        std::optional<SimulatorProgram> instrument(std::in_place, QStringLiteral(ZELTOR_SIM_PATH),
                                                   QStringList{QStringLiteral("--baud"), QStringLiteral("38400")}
                                                       + ending.instrumentOptions);
        ASSERT_TRUE(instrument->devicePath().startsWith(QStringLiteral("/dev/"))) << ending.name;
        const QTemporaryDir out;
        EndlessRun run(out.path(), {}, instrument->devicePath());
        ASSERT_TRUE(run.announced()) << ending.name;
        // A silent instrument cuts the run off by itself.
        if (ending.signalNumber != 0 || ending.instrumentLost) {
            ASSERT_TRUE(run.tells("the run goes")) << ending.name;
        }
        if (ending.signalNumber != 0)
            run.send(ending.signalNumber);
        if (ending.instrumentLost)
            instrument.reset();
        const Run ended = run.finish();

        EXPECT_EQ(ended.exitCode, 3) << ending.name << '\n' << ended.err.toStdString();
        EXPECT_TRUE(ended.out.contains(QLatin1String(ending.outcome))) << ending.name << '\n' << ended.out.toStdString();
        EXPECT_FALSE(ended.err.contains(QStringLiteral("handed no result"))) << ended.err.toStdString();
        for (const char* name : {"result.xml", "report.pdf", "test-guide.png"})
            EXPECT_TRUE(QDir(out.path()).exists(QLatin1String(name))) << ending.name << ' ' << name;
    }
}

// A second signal during the wind-down ends the program at once, with the status a shell gives
// a program ended by that signal.
TEST_F(NelvarProgram, ASecondSignalEndsTheRunAtOnce)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir out;
    EndlessRun run(out.path());
    ASSERT_TRUE(run.announced());
    ASSERT_TRUE(run.tells("the run goes"));
    run.send(SIGTERM);
    ASSERT_TRUE(run.tells(": stopping test 100 as its stop button does"));
    ASSERT_TRUE(run.running());
    run.send(SIGINT);
    const Run ended = run.finish();
    EXPECT_EQ(ended.exitCode, 128 + SIGINT) << ended.err.toStdString();
}

// A signal that comes before "play" was pressed abandons the test: no run, no result, and nothing
// left behind, in a folder that was there or in the folders the run made (which are gone again),
// so that the next run there needs no --replace.
TEST_F(NelvarProgram, ASignalBeforeTheRunStartsAbandonsTheTestAndLeavesNothing)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    for (const bool folderMade : {false, true}) {
        SCOPED_TRACE(folderMade ? "folder made by the run" : "folder there before");
        const QTemporaryDir work;
        const QString out = folderMade ? work.filePath(QStringLiteral("made/by/run")) : work.path();
        EndlessRun run(out);
        ASSERT_TRUE(run.announced());
        run.send(SIGTERM);
        const Run ended = run.finish();
        EXPECT_EQ(ended.exitCode, 1) << ended.err.toStdString();
        for (const char* message :
             {"nelvar: SIGTERM before test 100 was started: the test is abandoned", "test 100 handed no result"})
            EXPECT_TRUE(ended.err.contains(QLatin1String(message))) << message << '\n' << ended.err.toStdString();
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }
}

// Whether the process's signal mask of that name in /proc ("SigCgt" caught, "SigIgn" ignored)
// holds the signal.
bool signalMaskHolds(qint64 pid, const QByteArray& mask, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(mask + ':'))
            return (line.mid(mask.size() + 1).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1u;
    return false;
}

// Waits until `done` answers true while the program runs; false when it ended first or did not
// get there within a minute.
template <typename Done>
bool waitWhileRunning(QProcess& program, Done&& done)
{
    const QDeadlineTimer deadline(60'000);
    while (!done()) {
        if (program.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        program.waitForFinished(10);
    }
    return true;
}

// Starts the host program on the fixture's registry, run by `wrapper` (such as nohup) when one is
// named.
void startNelvar(QProcess& program, const QStringList& arguments, const QString& wrapper = {})
{
    if (wrapper.isEmpty())
        program.start(QStringLiteral(NELVAR_PATH), arguments);
    else
        program.start(wrapper, QStringList{QStringLiteral(NELVAR_PATH)} + arguments);
    ASSERT_TRUE(program.waitForStarted());
}

// Started under nohup, as a run that is to outlive its terminal is, a run keeps ignoring SIGHUP:
// the terminal closing neither stops it nor ends nelvar, and a SIGTERM after it is the first
// signal, which stops the run as usual.
TEST_F(NelvarProgram, ARunStartedUnderNohupKeepsIgnoringSIGHUP)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir out;
    QProcess run;
    startNelvar(run,
                {QStringLiteral("run"), QStringLiteral("100"), QStringLiteral("--port"), QStringLiteral("sim"),
                 QStringLiteral("--minutes"), QStringLiteral("0"), QStringLiteral("--auto"), QStringLiteral("--out"),
                 out.path()},
                QStringLiteral("nohup"));
    const qint64 pid = run.processId();
    // nelvar watches its stop signals once it has made its output folder.
    ASSERT_TRUE(waitWhileRunning(run, [pid] { return signalMaskHolds(pid, "SigCgt", SIGTERM); }));
    EXPECT_TRUE(signalMaskHolds(pid, "SigIgn", SIGHUP));
    EXPECT_FALSE(signalMaskHolds(pid, "SigCgt", SIGHUP));

    ::kill(static_cast<pid_t>(pid), SIGHUP);
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    const Run ended = finishProgram(run, 60'000);
    // Abandoned before "play" (1), or stopped with its files (0 or 3): not ended at once.
    EXPECT_TRUE(ended.exitCode == 0 || ended.exitCode == 1 || ended.exitCode == 3)
        << ended.exitCode << '\n' << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains(QStringLiteral("nelvar: SIGTERM"))) << ended.err.toStdString();
    EXPECT_FALSE(ended.err.contains(QStringLiteral("SIGHUP:"))) << ended.err.toStdString();
    // The notice of the endless run names the signals that stop it, SIGHUP no more.
    EXPECT_TRUE(ended.out.contains(QStringLiteral("goes on until nelvar is sent SIGINT (Ctrl-C) or SIGTERM, which "
                                                  "stop it and keep its files\n")))
        << ended.out.toStdString();
}

// Two quick SIGINTs while the run awaits an instrument that does not answer: the second ends
// nelvar at once (status 130), and the output folders the run made, in which nothing was written,
// go with it.
TEST_F(NelvarProgram, TwoQuickSignalsLeaveNoEmptyFolderTheRunMade)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const PtyPair instrument;
    ASSERT_TRUE(instrument.isOpen());
    const QTemporaryDir work;
    QProcess run;
    startNelvar(run, {QStringLiteral("run"), QStringLiteral("100"), QStringLiteral("--port"), instrument.devicePath(),
                      QStringLiteral("--minutes"), QStringLiteral("0"), QStringLiteral("--auto"),
                      QStringLiteral("--out"), work.filePath(QStringLiteral("made/here"))});
    // The host has pressed "play" once the test talks to its instrument, whose reply it then awaits
    // for seconds.
    ASSERT_TRUE(waitWhileRunning(run, [&instrument] { return !instrument.read(1).isEmpty(); }));
    ASSERT_TRUE(QFileInfo(work.filePath(QStringLiteral("made/here"))).isDir());
    const auto pid = static_cast<pid_t>(run.processId());
    ::kill(pid, SIGINT);
    run.setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(waitWhileRunning(run, [&run] { return run.peek(4096).contains("nelvar: SIGINT"); }));
    ::kill(pid, SIGINT);
    const Run ended = finishProgram(run, 60'000);

    EXPECT_EQ(ended.exitCode, 128 + SIGINT) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains(QStringLiteral("nelvar: SIGINT while test 100 awaits its instrument")))
        << ended.err.toStdString();
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// A run with no end of its own is announced before it goes, whatever makes it endless: --minutes 0,
// or no --minutes over a Duration of 0 in the settings key, which the notice names; a run with an
// end is not. (No instrument answers on the port, so each run ends at once, handing no result.)
TEST_F(NelvarProgram, AnEndlessRunIsAnnouncedWhateverMakesItEndless)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QString endless = QStringLiteral("Test 100 runs until it is stopped");
    struct Case {
        const char* name;
        int storedDuration;
        QStringList minutes;
        QString notice; // empty: none
    };
    const std::vector<Case> cases{
        {"Duration 0 in the settings key", 0, {},
         endless + QStringLiteral(" (its default duration, Duration in the plug-in's settings key, is 0): with --auto "
                                  "nobody stops it, so it goes on until nelvar is sent SIGINT (Ctrl-C), SIGTERM or "
                                  "SIGHUP, which stop it and keep its files\n")},
        {"--minutes 0", 5, {QStringLiteral("--minutes"), QStringLiteral("0")},
         endless + QStringLiteral(": with --auto nobody stops it")},
        {"--minutes 1 over a Duration of 0", 0, {QStringLiteral("--minutes"), QStringLiteral("1")}, {}},
        {"Duration 5 in the settings key", 5, {}, {}},
    };
    for (const Case& endlessOrNot : cases) {
        SCOPED_TRACE(endlessOrNot.name);
        setSetting(QStringLiteral("Duration"), endlessOrNot.storedDuration);
        const QTemporaryDir out;
        const Run run = nelvar(QStringList{QStringLiteral("run"), QStringLiteral("100"), QStringLiteral("--port"),
                                           out.filePath(QStringLiteral("no-such-port")), QStringLiteral("--auto"),
                                           QStringLiteral("--out"), out.path()}
                               + endlessOrNot.minutes);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        if (endlessOrNot.notice.isEmpty())
            EXPECT_FALSE(run.out.contains(endless)) << run.out.toStdString();
        else
            EXPECT_TRUE(run.out.contains(endlessOrNot.notice)) << run.out.toStdString();
    }
}

// The snapshot that --auto --fullscreen takes is taken mid-sweep: its window holds the samples
// the sweep had drawn, not the few after the sweep wrapped.
TEST_F(NelvarProgram, TheFullscreenSnapshotHoldsTheSweepDrawnSoFar)
{
    ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    const QTemporaryDir out;
    EndlessRun run(out.path(), {QStringLiteral("--fullscreen")});
    ASSERT_TRUE(run.announced());
    // The snapshot is taken eight seconds into the run and the view pictured a second later; the
    // files are written once the run has stopped.
    ASSERT_TRUE(run.tells("the full-screen view is pictured"));
    run.send(SIGTERM);
    const Run ended = run.finish();
    ASSERT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    ASSERT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("fullscreen.png"))));

    QFile resultFile(out.filePath(QStringLiteral("result.xml")));
    ASSERT_TRUE(resultFile.open(QIODevice::ReadOnly));
    const QRegularExpression flowOfSnapshot(
        QStringLiteral(R"(<Snapshot Key=.*?<MeasurementTable Key="FLOW">.*?<XMin>(-?\d+)</XMin>\s*<XMax>(-?\d+)</XMax>)"
                       R"(.*?<Data>([^<]*)</Data>)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch flow = flowOfSnapshot.match(QString::fromUtf8(resultFile.readAll()));
    ASSERT_TRUE(flow.hasMatch());
    const int windowStart = flow.captured(1).toInt();
    const int windowEnd = flow.captured(2).toInt();
    const auto samples = static_cast<int>(flow.captured(3).split(u';').size());
    const int shown = std::min(samples, windowEnd) - windowStart;
    EXPECT_GE(shown, (windowEnd - windowStart) / 2)
        << "window " << windowStart << " to " << windowEnd << " of " << samples << " samples";
}

} // namespace
