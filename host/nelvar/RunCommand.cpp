#include "RunCommand.h"

#include "CommandLine.h"
#include "HostPlugIn.h"
#include "OutputFolder.h"
#include "ReportCommand.h"
#include "TestGuideWatcher.h"
#include "TestRuns.h"
#include "WindowPicture.h"
#include "testmodel/ResultStatus.h"
#include "testmodel/TestSequence.h"

#include "PlugIn.h"
#include "TestDuration.h"
#include "TestElement.h"

#include "com/Required.h"
#include "events/MessageBoxes.h"
#include "events/QtMessageBoxes.h"
#include "events/StopSignals.h"
#include "serial/PortFinder.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The exit statuses of the command.
enum RunStatus : int {
    kPassed = 0,
    kNotDone = 1,
    kBadUsage = 2,
    kNotPassed = 3,
};


// What the command line asks for.
struct RunRequest {
    int32_t testID = 0;
    std::optional<int32_t> minutes; // none keeps the test's default
    RunOptions options;
};

constexpr int32_t kVentilatorTest = 100;
// The files a run writes into its folder.
const QString kResultFile = QStringLiteral("result.xml");
const QString kReportFile = QStringLiteral("report.pdf");
const QString kPictureFile = QStringLiteral("test-guide.png");
const QString kFullscreenPictureFile = QStringLiteral("fullscreen.png");
// Before the live sweep first wraps (after ten seconds), so that the frozen window holds what the
// sweep has drawn so far.
constexpr qint64 kSnapshotAfter = 8000; // milliseconds of the run

// The port the test was to reach its instrument on, as the run's failure names it.
QString instrumentPortText()
{
    const QString port = serial::configuredPort();
    return port.isEmpty() ? QStringLiteral("no instrument port was given: --port or $ZELTOR_PORT names it")
                          : QStringLiteral("instrument port: %1").arg(port);
}

// Eight seconds into the run, or halfway through a shorter one.
qint64 snapshotTime(const std::optional<int32_t>& minutes)
{
    if (!minutes || *minutes == 0)
        return kSnapshotAfter;
    return std::min<qint64>(kSnapshotAfter, static_cast<qint64>(*minutes) * 60000 / 2);
}

// The request, or none after telling the user what is wrong.
std::optional<RunRequest> parseRequest(const QString& testID, const QString& minutes, const RunOptions& options)
{
    QTextStream err(stderr);
    RunRequest request{0, std::nullopt, options};
    bool valid = false;
    request.testID = testID.toInt(&valid);
    if (!valid) {
        err << "nelvar: TEST_ID is the number of a test (see `nelvar tests`), not \"" << testID << "\"\n"
            << "usage: " << com::required(CommandLine::findCommand(QStringLiteral("run"))).synopsis() << '\n';
        return std::nullopt;
    }
    if (!minutes.isEmpty()) {
        const int32_t value = minutes.toInt(&valid);
        // A whole number too large for the conversion is still a whole number.
        const bool wholeNumber
            = valid || std::all_of(minutes.begin(), minutes.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!wholeNumber || value < 0) {
            err << "nelvar: --minutes takes a whole number of minutes (0 runs without end), not \"" << minutes << "\"\n";
            return std::nullopt;
        }
        if (!valid || value > Zeltor::kMaximumDurationMinutes) {
            err << "nelvar: --minutes takes at most " << Zeltor::kMaximumDurationMinutes
                << " minutes, the longest duration a test counts in seconds, not " << minutes << '\n';
            return std::nullopt;
        }
        request.minutes = value;
    }
    if (options.fullscreen && request.testID != kVentilatorTest) {
        err << "nelvar: --fullscreen is for the ventilator test (" << kVentilatorTest << "), whose window has the "
               "full-screen live view; test " << request.testID << " has none\n";
        return std::nullopt;
    }
    if (!options.autoOperate && !events::displayPresent()) {
        err << "nelvar: there is no display to show the test's window on; --auto runs the test with nobody at the "
               "window\n";
        return std::nullopt;
    }
    return request;
}

// The signals that stop the run as the user sends them: "SIGINT (Ctrl-C), SIGTERM or SIGHUP", or
// fewer when nelvar was started to ignore some.
QString stopSignalsText(const std::vector<int>& signalNumbers)
{
    QStringList names;
    for (const int signal : signalNumbers)
        names << events::StopSignals::nameOf(signal) + (signal == SIGINT ? QStringLiteral(" (Ctrl-C)") : QString());
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// The host's answer to SIGINT, SIGTERM or SIGHUP: the watcher ends the test as an operator would,
// so that the run ends as usual and its files are written.
void interruptRun(TestGuideWatcher& watcher, int32_t testID, int signalNumber)
{
    QTextStream err(stderr);
    err << "nelvar: " << events::StopSignals::nameOf(signalNumber);
    switch (watcher.interrupt()) {
    case TestGuideWatcher::Interruption::Stopped:
        err << ": stopping test " << testID << " as its stop button does; its files are written as usual";
        break;
    case TestGuideWatcher::Interruption::StoppedOnceStarted:
        err << " while test " << testID << " awaits its instrument: the run is stopped as soon as it goes, as its "
               "stop button does, and its files are written as usual";
        break;
    case TestGuideWatcher::Interruption::Abandoned:
        err << " before test " << testID << " was started: the test is abandoned";
        break;
    }
    err << " (a second signal ends nelvar at once)\n";
}

// Writes a picture the watcher took into the file; false, after saying why, when none was taken or
// it cannot be written.
bool writeTakenPicture(const QPixmap& picture, const QString& path, const char* what)
{
    if (picture.isNull()) {
        QTextStream(stderr) << "nelvar: no picture " << what << " was taken\n";
        return false;
    }
    return writeWindowPicture(picture, path);
}

// Performs the test and, once it has handed its result, writes its files into the folder; returns
// the exit status.
int perform(const RunRequest& request, const OutputFolder& folder, QTextStream& out)
{
    const QString resultPath = folder.filePath(kResultFile);
    const QString reportPath = folder.filePath(kReportFile);
    const QString picturePath = folder.filePath(kPictureFile);
    const QString fullscreenPath = folder.filePath(kFullscreenPictureFile);
    const bool autoOperate = request.options.autoOperate;
    std::optional<TestGuideWatcher::FullscreenPlan> fullscreen;
    if (request.options.fullscreen)
        fullscreen = TestGuideWatcher::FullscreenPlan{snapshotTime(request.minutes)};
    if (autoOperate)
        events::MessageBoxes::install(std::make_shared<events::TerminalMessageBoxes>()); // nobody answers
    TestGuideWatcher watcher(autoOperate, fullscreen);
    const auto stopSignals = events::StopSignals::create(
        [&watcher, &request](int signalNumber) { interruptRun(watcher, request.testID, signalNumber); });
    if (stopSignals)
        stopSignals->removeEmptyFoldersWhenEndedAtOnce(folder.madeFolders());
    else
        QTextStream(stderr) << "nelvar: SIGINT, SIGTERM and SIGHUP cannot be watched; they end the run without its files\n";

    int32_t status = 0;
    QString outcome;
    try {
        const auto plugIn = startPlugIn();
        const auto element = createTest(*plugIn, request.testID);
        if (request.minutes)
            setTestDuration(*element, *request.minutes);
        // --minutes 0, or no --minutes and a default duration of 0.
        if (autoOperate && testDuration(*element) == 0) {
            const std::vector<int> caught = stopSignals ? stopSignals->caught() : std::vector<int>{};
            out << "Test " << request.testID << " runs until it is stopped"
                << (request.minutes ? "" : " (its default duration, Duration in the plug-in's settings key, is 0)")
                << ": with --auto nobody stops it, so it goes on until nelvar is "
                << (caught.empty() ? QStringLiteral("ended")
                                   : QStringLiteral("sent %1, which %2 it and keep%3 its files")
                                         .arg(stopSignalsText(caught), caught.size() == 1 ? "stops" : "stop",
                                              caught.size() == 1 ? "s" : ""))
                << "\n";
            out.flush();
        }
        const auto sequence = oneTestSequence(*element);
        element->Perform(sequence);
        if (sequence->ReadyElements().empty()) {
            QTextStream(stderr) << "nelvar: test " << request.testID << " handed no result to the run ("
                                << instrumentPortText() << ")\n";
            return kNotDone;
        }
        const Nelvar::IResultData& result = com::required(element->Result());
        status = result.Status();
        outcome = host::resultOutcomeText(result);
        saveRecord(testElementRecord(*element), resultPath);
        const bool reported = runReportCommand(resultPath, reportPath, out) == 0;
        const bool pictured = writeTakenPicture(watcher.Picture(), picturePath, "of the test's window");
        // The host pictures the view when it operates the window; an operator's run has a picture
        // of it only when the run stopped in the view.
        bool viewPictured = true;
        if (fullscreen && (autoOperate || !watcher.FullscreenPicture().isNull()))
            viewPictured = writeTakenPicture(watcher.FullscreenPicture(), fullscreenPath, "of the full-screen view");
        if (!reported || !pictured || !viewPictured)
            return kNotDone;
    } catch (const com::Error& error) {
        out.flush();
        printFailure(QStringLiteral("test %1 could not be run").arg(request.testID), error);
        return kNotDone;
    }
    out << "Test " << request.testID << ": " << outcome << "; its result is in " << resultPath
        << ", its report in " << reportPath << " and a picture of its window in " << picturePath;
    if (fullscreen && autoOperate)
        out << ", of its full-screen view in " << fullscreenPath;
    out << "\n";
    return status == host::rstPassed ? kPassed : kNotPassed;
}

} // namespace

int runRunCommand(const QString& testID, const QString& minutes, const RunOptions& options, const QString& outDir,
                  QTextStream& out)
{
    const auto request = parseRequest(testID, minutes, options);
    if (!request)
        return kBadUsage;
    const OutputFolder folder(outDir.isEmpty() ? QStringLiteral(".") : outDir);
    if (!folder.problem().isEmpty()) {
        QTextStream(stderr) << "nelvar: " << folder.problem() << "; the test was not run\n";
        return kBadUsage;
    }
    QStringList files{kResultFile, kReportFile, kPictureFile};
    if (options.fullscreen)
        files << kFullscreenPictureFile;
    if (const QString problem = folder.filesProblem(files, options.replace); !problem.isEmpty()) {
        QTextStream(stderr) << "nelvar: " << problem << "; the test was not run\n";
        return kBadUsage;
    }
    return perform(*request, folder, out);
}
