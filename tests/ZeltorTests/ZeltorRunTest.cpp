#include "ZeltorRunFixture.h"

#include "data/CMeasurement.h"

#include "NavigationOutcome.h"
#include "ScriptedInstrument.h"

#include "CZeltorVTI.h"
#include "FrameEncoder.h"
#include "HostServices.h"
#include "RunContext.h"
#include "Xml.h"

#include <algorithm>
#include <limits>

using namespace ZeltorTests;
using Events = ZeltorTests::ITestGuideEvents;

namespace {

const QString kTitle = QStringLiteral("Nelvar Zeltor Ventilator tester");
const QString kIrem = QStringLiteral("IREM");
const QByteArray kIremReply = "$irem,Zeltor VT,ZT-1,3.01\r";

enum class StopBy { Duration, Operator, StopSignal, Silence };

struct RunCase {
    int32_t test;
    const char* firmware;
    StopBy stop;
};

std::string nameOf(const RunCase& c)
{
    static const char* const stops[] = {"duration", "operator", "stop signal", "silence"};
    return "test " + std::to_string(c.test) + ", firmware " + c.firmware + ", stopped by "
           + stops[static_cast<int>(c.stop)];
}

// A reading frame of the instrument (firmware 3 layout).
QByteArray readingFrame(int32_t sequence, int64_t value)
{
    return simulator::FrameEncoder(simulator::FrameLayout::readings(3)).encode('R', sequence, {value, 0, value, 0});
}

} // namespace

class ZeltorRunTest : public ZeltorRunFixture {
protected:
    std::shared_ptr<CMeasurement> reading(const char* key) const
    {
        return std::dynamic_pointer_cast<CMeasurement>(result()->Measurement(QString::fromLatin1(key)));
    }

    // The frames the scripted instrument received that start with `command`.
    static int received(const ScriptedInstrument& instrument, const char* command)
    {
        return static_cast<int>(std::count_if(instrument.received().begin(), instrument.received().end(),
                                              [&](const QByteArray& frame) { return frame.startsWith(command); }));
    }

    // The scripted instrument on its port; it answers "IREM" `delayMs` after the request.
    void useScriptedInstrument(ScriptedInstrument& instrument, int64_t delayMs = 0)
    {
        serial::setConfiguredPort(QStringLiteral("scripted"));
        if (delayMs == 0) {
            instrument.reply(kIrem, kIremReply);
            return;
        }
        instrument.onFrame([this, &instrument, delayMs](const QByteArray& frame) {
            if (frame.startsWith("$IREM"))
                loop->at(loop->now() + delayMs, [&instrument] { instrument.write(kIremReply); });
        });
    }

    // Readings of `value` every `intervalMs` from `from` to `until`. Readings that come before the
    // start command (the session listens to the line for 150 ms first) stand for a measurement
    // left running, which the session stops.
    void streamReadings(ScriptedInstrument& instrument, int64_t from, int64_t until, int64_t intervalMs,
                        int64_t value = 1000)
    {
        for (int64_t t = from; t < until; t += intervalMs)
            loop->at(t, [&instrument, number = static_cast<int32_t>((t - from) / intervalMs), value] {
                instrument.write(readingFrame(number, value));
            });
    }
};

// Each kind against the simulated instrument with old and new firmware, stopped each of the four
// ways: readings scaled, judged and shown, the result handed to the run context and saved, loaded
// and saved again with the same bytes.
TEST_F(ZeltorRunTest, RunsOfEachKindAgainstTheSimulatedInstrument)
{
    std::vector<RunCase> cases;
    for (const int32_t test : {200, 300, 400, 500}) {
        cases.push_back({test, "2.05", StopBy::Duration});
        cases.push_back({test, "3.01", StopBy::Operator});
        cases.push_back({test, "2.05", StopBy::StopSignal});
        cases.push_back({test, "3.01", StopBy::Silence});
    }
    for (const RunCase& c : cases) {
        SCOPED_TRACE(nameOf(c));
        simulator::SimulatorSettings settings;
        settings.identity.firmwareVersion = QString::fromLatin1(c.firmware);
        int64_t end = 0;
        const int64_t start = loop->now() + 100;
        createElement(c.test);
        configuration()->setDuration(0);
        switch (c.stop) {
        case StopBy::Duration:
            configuration()->setDuration(1);
            end = start + 70'000;
            break;
        case StopBy::Operator:
            raiseAt(start + 20'000, &Events::StopTest);
            end = start + 21'000;
            break;
        case StopBy::StopSignal:
            settings.stopSignalAfterMs = 10'000;
            end = start + 12'000;
            break;
        case StopBy::Silence:
            settings.faults.withholdReplyTo = QStringLiteral("STST");
            end = start + 7'000;
            break;
        }
        serial::unregisterVirtualPort(QStringLiteral("sim"));
        useSimulator(settings);
        sequence = std::make_shared<host::TestSequence>();
        boxes->clear();
        raiseAt(start, &Events::StartTest);
        raiseAt(end, &Events::NextTest);
        perform();

        // How it ended.
        switch (c.stop) {
        case StopBy::Duration:
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Test completed."));
            EXPECT_EQ(boxes->shown()[0].style, events::mbInformation);
            EXPECT_EQ(boxes->shown()[0].title, kTitle);
            EXPECT_EQ(windows.record().elapsedShown, 60);
            break;
        case StopBy::Operator:
            EXPECT_TRUE(boxes->shown().empty());
            EXPECT_EQ(windows.record().elapsedShown, 19);
            break;
        case StopBy::StopSignal:
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Stop signal received from the Zeltor"));
            EXPECT_EQ(boxes->shown()[0].style, events::mbInformation);
            EXPECT_EQ(boxes->shown()[0].title, kTitle);
            break;
        case StopBy::Silence:
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("It appears that the Zeltor unit has stopped streaming "
                                                             "results. Test aborted.\r\nTime Elapsed: 00:00:04"));
            EXPECT_EQ(boxes->shown()[0].style, events::mbCritical);
            EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("Zeltor Ventilator tester"));
            break;
        }
        const QStringList& calls = windows.record().calls;
        EXPECT_EQ(calls.count(QStringLiteral("Running")), 1);
        EXPECT_TRUE(calls.contains(QStringLiteral("enable stop")));
        EXPECT_TRUE(calls.contains(QStringLiteral("SetStoppedState")));
        EXPECT_TRUE(calls.contains(QStringLiteral("NotRunning")));
        EXPECT_EQ(ZeltorVTI::GMTI.VTI()->ConnectionState(), ZeltorVTI::evtiNotConnected);
        EXPECT_EQ(sequence->Navigations(), std::vector<Nelvar::ENavigation>{Nelvar::enavNext});
        ASSERT_EQ(sequence->ReadyElements().size(), 1u);
        ASSERT_NE(result(), nullptr);

        // The readings: two samples a frame, and the window shown the result as the run started, on
        // every frame of sequence 0, one in ten, and once more as the run ended.
        if (c.stop == StopBy::Silence) {
            EXPECT_EQ(result()->Status(), ResultRecord::ersFail) << "a run cut off is no pass";
            EXPECT_EQ(result()->Comment(), QStringLiteral("It appears that the Zeltor unit has stopped streaming "
                                                          "results. Test aborted. Time Elapsed: 00:00:04"));
            EXPECT_EQ(windows.record().resultUpdates, 2) << "shown fresh, then cut off";
            continue;
        }
        EXPECT_EQ(result()->Status(), ResultRecord::ersPass);
        EXPECT_EQ(result()->Comment(), QString()) << "a clean line costs no frame";
        const char* key = c.test == 300 ? "ACFL" : c.test == 500 ? "HIPR" : "ACPR";
        const auto measured = reading(key);
        const int updates = windows.record().resultUpdates - 2;
        ASSERT_GT(updates, 0);
        EXPECT_GE(measured->SampleCount(), 2 * (10 * (updates - 1) + 1));
        EXPECT_LE(measured->SampleCount(), 2 * 10 * updates);
        if (c.stop == StopBy::Duration) {
            EXPECT_NEAR(measured->SampleCount(), 2 * 610, 4) << "61 seconds of ten readings a second";
        }
        switch (c.test) {
        case 200:
            EXPECT_NEAR(measured->MaxValue(), 50.0, 0.02);
            EXPECT_LT(measured->MinValue(), measured->MaxValue());
            EXPECT_NEAR(reading("LERA")->AverageValue(), 0.2, 1e-6);
            EXPECT_EQ(reading("LERA")->SampleCount(), measured->SampleCount());
            break;
        case 300:
            EXPECT_NEAR(measured->AverageValue(), 500.0, 0.01);
            break;
        case 400:
            EXPECT_NEAR(measured->AverageValue(), 50.0, 0.001);
            break;
        case 500:
            EXPECT_NEAR(measured->AverageValue(), 4000.0, 0.01);
            break;
        }

        // Saved as "ResultItem", loaded into a new element of the kind and saved again.
        const auto document = Nelvar::xmlService().CreateDocument();
        document->setDocumentElement(result()->Save(document));
        const QString saved = document->Xml();
        const auto ran = element;
        createElement(c.test);
        element->Load(document->DocumentElement(), nullptr);
        ASSERT_NE(result(), ran->Result());
        const auto again = Nelvar::xmlService().CreateDocument();
        again->setDocumentElement(result()->Save(again));
        EXPECT_EQ(again->Xml(), saved);
    }
}

// One byte in a hundred of the readings with one bit flipped, for a minute: no reading that no
// instrument can give reaches the measurements, the run goes to its end and passes on the readings
// it kept, and its comment says how many frames the line cost.
TEST_F(ZeltorRunTest, BitErrorsOnTheLineBringNoImpossibleReading)
{
    const struct {
        const char* key;
        float lowest;
        float highest;
    } bounds[] = {{"ACPR", -300, 300}, {"LERA", -1000, 1000}, {"ACFL", -20000, 20000}, {"HIPR", -1100, 20000}};
    for (const int32_t test : {200, 300, 400, 500}) {
        SCOPED_TRACE(test);
        simulator::SimulatorSettings settings;
        settings.faults.bitErrorShare = 0.01;
        settings.faults.bitErrorSeed = 7;
        serial::unregisterVirtualPort(QStringLiteral("sim"));
        useSimulator(settings);
        createElement(test);
        configuration()->setDuration(1);
        boxes->clear();
        raiseAt(loop->now() + 10, &Events::StartTest);
        raiseAt(loop->now() + 70'000, &Events::NextTest);
        perform();
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Test completed."));
        EXPECT_EQ(result()->Status(), ResultRecord::ersPass);
        ASSERT_GT(result()->MeasurementCount(), 0);
        for (const auto& b : bounds) {
            const auto measured = reading(b.key);
            if (!measured)
                continue;
            SCOPED_TRACE(b.key);
            EXPECT_GE(measured->SampleCount(), 2 * 500) << "most of 610 frames";
            EXPECT_GE(measured->MinValue(), b.lowest);
            EXPECT_LE(measured->MaxValue(), b.highest);
        }
        const QString notePrefix = QStringLiteral("Frames from the Zeltor lost to line noise: ");
        ASSERT_TRUE(result()->Comment().startsWith(notePrefix)) << result()->Comment().toStdString();
        EXPECT_GT(result()->Comment().mid(notePrefix.size()).toInt(), 0);
    }
}

// What a single fault on the line costs the readings, which come a frame at a time: a lost byte
// costs the frame it hit, which the comment counts and the window shows, and a stray byte in the
// pause between two frames costs none. Every other frame is kept.
TEST_F(ZeltorRunTest, AFrameLostOnTheLineIsCountedInTheComment)
{
    constexpr int64_t kFrameBytes = 21;
    const struct {
        const char* name;
        int64_t lostByte;
        int64_t strayByteBefore;
        int framesLost;
    } cases[] = {
        {"a clean line", -1, -1, 0},
        {"a value byte lost", 100 * kFrameBytes + 9, -1, 1},
        {"a marker lost", 100 * kFrameBytes, -1, 1},
        {"a stray byte between two frames", -1, 100 * kFrameBytes, 0},
    };
    int cleanSamples = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulator::SimulatorSettings settings;
        settings.faults.loseStreamByte = c.lostByte;
        settings.faults.garbageBeforeStreamByte = c.strayByteBefore;
        settings.faults.garbage = QByteArray(1, '\xA5');
        serial::unregisterVirtualPort(QStringLiteral("sim"));
        useSimulator(settings);
        createElement(400);
        raiseAt(loop->now() + 10, &Events::StartTest);
        raiseAt(loop->now() + 20'010, &Events::StopTest);
        raiseAt(loop->now() + 20'100, &Events::NextTest);
        perform();
        EXPECT_EQ(result()->Status(), ResultRecord::ersPass);
        const QString note = c.framesLost == 0
                                 ? QString()
                                 : QStringLiteral("Frames from the Zeltor lost to line noise: %1").arg(c.framesLost);
        EXPECT_EQ(result()->Comment(), note);
        EXPECT_EQ(windows.record().commentShown, note) << "the window shows the note";
        if (cleanSamples == 0)
            cleanSamples = reading("ACPR")->SampleCount();
        EXPECT_EQ(reading("ACPR")->SampleCount(), cleanSamples - 2 * c.framesLost);
    }
}

// The flow test counts flow inside its noise level as none.
TEST_F(ZeltorRunTest, FlowInsideTheNoiseLevelIsNoReading)
{
    const struct {
        int32_t noiseLevel;
        bool measured;
    } cases[] = {{500, false}, {300, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noiseLevel);
        simulator::SimulatorSettings settings;
        settings.readings.flowMlPerS = 5.0; // 50 raw tenths: inside 83.3, on the edge of 50
        serial::unregisterVirtualPort(QStringLiteral("sim"));
        useSimulator(settings);
        createElement(300);
        configuration()->setNoiseLevel(c.noiseLevel);
        raiseAt(loop->now() + 10, &Events::StartTest);
        raiseAt(loop->now() + 3000, &Events::StopTest);
        raiseAt(loop->now() + 3100, &Events::NextTest);
        perform();
        const auto flow = reading("ACFL");
        EXPECT_EQ(flow->HasSamples(), c.measured);
        EXPECT_EQ(flow->CurrentValue(), c.measured ? 5.0f : 0.0f);
        EXPECT_EQ(result()->Status(), c.measured ? ResultRecord::ersPass : ResultRecord::ersNone);
    }
}

// The start command carries the test and its noise level, which the instrument takes up to 9999
// (10000 itself goes as it is).
TEST_F(ZeltorRunTest, StartFrameCarriesTheTestAndItsNoiseLevel)
{
    const struct {
        int32_t test;
        int32_t noiseLevel;
        const char* frame;
    } cases[] = {
        {300, 10001, "$STST,300,0,ATPX,1,9999,9000,1,10\r"},
        {300, 10000, "$STST,300,0,ATPX,1,10000,9000,1,10\r"},
        {200, 250, "$STST,200,0,ATPX,1,250,9000,1,10\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        ScriptedInstrument instrument;
        useScriptedInstrument(instrument);
        createElement(c.test);
        configuration()->setNoiseLevel(c.noiseLevel);
        raiseAt(loop->now() + 10, &Events::StartTest);
        raiseAt(loop->now() + 400, &Events::AbortTest);
        perform();
        EXPECT_EQ(received(instrument, c.frame), 1);
        EXPECT_EQ(received(instrument, "$ATST"), 1);
        EXPECT_EQ(element->Result(), nullptr);
    }
}

// The instrument's answer arrives after the operator's abort or stop: the measurement is not
// started and the link is ended at once.
TEST_F(ZeltorRunTest, AbortOrStopDuringTheConnectWaitStartsNothing)
{
    for (const auto event : {&Events::AbortTest, &Events::StopTest}) {
        const bool abort = event == &Events::AbortTest;
        SCOPED_TRACE(abort ? "abort" : "stop");
        ScriptedInstrument instrument;
        useScriptedInstrument(instrument, 500);
        createElement(400);
        sequence = std::make_shared<host::TestSequence>();
        const int64_t start = loop->now() + 10;
        raiseAt(start, &Events::StartTest);
        raiseAt(start + 100, event);
        raiseAt(start + 200, &Events::StartTest); // F9 while the answer is awaited: ignored
        if (!abort)
            raiseAt(start + 2000, &Events::NextTest);
        perform();
        EXPECT_EQ(received(instrument, "$IREM"), 1);
        EXPECT_EQ(received(instrument, "$STST"), 0);
        EXPECT_EQ(received(instrument, "$EREM"), 1);
        EXPECT_FALSE(windows.record().calls.contains(QStringLiteral("Running")));
        EXPECT_TRUE(windows.record().calls.contains(QStringLiteral("SetStoppedState")));
        EXPECT_EQ(ZeltorVTI::GMTI.VTI()->ConnectionState(), ZeltorVTI::evtiNotConnected);
        EXPECT_TRUE(boxes->shown().empty());
        if (abort) {
            EXPECT_EQ(sequence->Navigations(), std::vector<Nelvar::ENavigation>{Nelvar::enavAbort});
            EXPECT_EQ(element->Result(), nullptr);
        } else {
            // The start made a result for the run, which received nothing: reported, not passed.
            ASSERT_EQ(sequence->ReadyElements().size(), 1u);
            EXPECT_EQ(element->Result()->Status(), ResultRecord::ersNone);
        }
    }
}

// Stop and abort pressed while the loop runs come from within its message pumping; the stop goes
// out once, also when pressed again while the instrument's answer to it is awaited, and a start
// meanwhile is ignored.
TEST_F(ZeltorRunTest, StopAndAbortDuringTheLoopStopTheMeasurementOnce)
{
    for (const bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "abort" : "stop");
        ScriptedInstrument instrument; // never answers "EREM": the stop waits for it
        useScriptedInstrument(instrument);
        createElement(400);
        sequence = std::make_shared<host::TestSequence>();
        const int64_t start = loop->now() + 10;
        streamReadings(instrument, start + 300, start + 2000, 100);
        raiseAt(start, &Events::StartTest);
        raiseAt(start + 2000, &Events::StopTest);
        raiseAt(start + 2500, &Events::StopTest);
        raiseAt(start + 2600, &Events::StartTest);
        if (abort)
            raiseAt(start + 3000, &Events::AbortTest);
        raiseAt(start + 10'000, &Events::NextTest);
        perform();
        EXPECT_EQ(received(instrument, "$STST"), 1);
        EXPECT_EQ(received(instrument, "$ATST"), 1);
        EXPECT_EQ(received(instrument, "$EREM"), 1);
        EXPECT_EQ(windows.record().calls.count(QStringLiteral("Running")), 1);
        EXPECT_TRUE(boxes->shown().empty());
        EXPECT_EQ(ZeltorVTI::GMTI.VTI()->ConnectionState(), ZeltorVTI::evtiNotConnected);
        if (abort) {
            EXPECT_EQ(sequence->Navigations(), std::vector<Nelvar::ENavigation>{Nelvar::enavAbort});
            EXPECT_EQ(element->Result(), nullptr);
        } else {
            EXPECT_EQ(sequence->Navigations(), std::vector<Nelvar::ENavigation>{Nelvar::enavNext});
            EXPECT_EQ(reading("ACPR")->SampleCount(), 2 * 17);
            EXPECT_EQ(reading("ACPR")->CurrentValue(), 10.0f);
        }
    }
}

// The operator stops the run right after a reading came, before the line fell quiet behind it:
// that reading is the run's too, and nothing was lost.
TEST_F(ZeltorRunTest, TheReadingWaitingWhenTheRunStopsIsRead)
{
    ScriptedInstrument instrument;
    useScriptedInstrument(instrument);
    instrument.reply(QStringLiteral("EREM"), "$erem\r");
    createElement(400);
    const int64_t start = loop->now() + 10;
    streamReadings(instrument, start + 300, start + 1100, 100);
    raiseAt(start, &Events::StartTest);
    raiseAt(start + 1002, &Events::StopTest);
    raiseAt(start + 2000, &Events::NextTest);
    perform();
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_EQ(reading("ACPR")->SampleCount(), 2 * 8) << "every reading, the last too";
    EXPECT_TRUE(result()->Comment().isEmpty()) << result()->Comment().toStdString();
}

// Readings less than five seconds apart keep the run going; five seconds of silence stop it.
TEST_F(ZeltorRunTest, FiveSecondsWithoutAReadingStopTheRun)
{
    ScriptedInstrument instrument;
    useScriptedInstrument(instrument);
    instrument.reply(QStringLiteral("EREM"), "$erem\r");
    createElement(400);
    streamReadings(instrument, 500, 20'000, 4'900);
    const int64_t lastReading = 500 + 3 * 4'900;
    bool runningBeforeFiveSeconds = false;
    bool runningAfterFiveSeconds = true;
    loop->at(lastReading + 4'950, [&] { runningBeforeFiveSeconds = windows.current()->running(); });
    loop->at(lastReading + 5'050, [&] { runningAfterFiveSeconds = windows.current()->running(); });
    raiseAt(10, &Events::StartTest);
    raiseAt(30'000, &Events::NextTest);
    perform();
    EXPECT_TRUE(runningBeforeFiveSeconds);
    EXPECT_FALSE(runningAfterFiveSeconds);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].style, events::mbCritical);
    EXPECT_EQ(reading("ACPR")->SampleCount(), 2 * 4);
}

// Readings, then the instrument falls silent or the link is lost: the run is cut off. Its result
// fails, reads aborted and says why in its comment, after what the operator wrote, its readings
// keep their own status, and it is shown and saved so.
TEST_F(ZeltorRunTest, ARunCutOffBySilenceOrALostLinkFails)
{
    for (const bool linkLost : {false, true}) {
        SCOPED_TRACE(linkLost ? "link lost" : "instrument silent");
        ScriptedInstrument instrument;
        useScriptedInstrument(instrument);
        createElement(400);
        sequence = std::make_shared<host::TestSequence>();
        judgeWithoutLimits(*element->Limits());
        const int64_t start = loop->now() + 10;
        streamReadings(instrument, start + 300, start + 3000, 100);
        loop->at(start + 2500, [&] { result()->setComment(QStringLiteral("Lung B")); });
        if (linkLost)
            loop->at(start + 3000, [&] { instrument.breakLink(); });
        int updatesBeforeTheCutOff = 0;
        loop->at(start + 4000, [&] { updatesBeforeTheCutOff = windows.record().resultUpdates; });
        raiseAt(start, &Events::StartTest);
        raiseAt(start + 10'000, &Events::NextTest);
        perform();

        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("It appears that the Zeltor unit has stopped streaming "
                                                         "results. Test aborted.\r\nTime Elapsed: 00:00:07"));
        ASSERT_EQ(sequence->ReadyElements().size(), 1u);
        EXPECT_EQ(result()->Status(), ResultRecord::ersFail);
        EXPECT_TRUE(result()->Aborted());
        const QString comment = QStringLiteral("Lung B; It appears that the Zeltor unit has stopped streaming "
                                               "results. Test aborted. Time Elapsed: 00:00:07");
        EXPECT_EQ(result()->Comment(), comment);
        EXPECT_EQ(reading("ACPR")->Status(), CMeasurement::emsPass);
        EXPECT_EQ(reading("ACPR")->SampleCount(), 2 * 27);
        EXPECT_GT(updatesBeforeTheCutOff, 0);
        EXPECT_EQ(windows.record().resultUpdates, updatesBeforeTheCutOff + 1) << "the cut-off is shown";

        const auto document = Nelvar::xmlService().CreateDocument();
        document->setDocumentElement(result()->Save(document));
        createElement(400);
        element->Load(document->DocumentElement(), nullptr);
        EXPECT_EQ(result()->Status(), ResultRecord::ersFail);
        EXPECT_TRUE(result()->Aborted());
        EXPECT_EQ(result()->Comment(), comment);
        boxes->clear();
    }
}

// A registry duration beyond the longest a seconds count holds: the run goes on until it is
// stopped.
TEST_F(ZeltorRunTest, AHugeDurationRunsUntilStopped)
{
    useSimulator();
    setSetting(QStringLiteral("Duration"), std::numeric_limits<int32_t>::max());
    createElement(500);
    raiseAt(10, &Events::StartTest);
    raiseAt(5'000, &Events::StopTest);
    raiseAt(6'000, &Events::NextTest);
    perform();
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_EQ(windows.record().calls.count(QStringLiteral("Running")), 1);
    EXPECT_EQ(windows.record().elapsedShown, 4);
    EXPECT_TRUE(reading("HIPR")->HasSamples());
}

// An error inside the loop (here: the link was dropped under the run) ends the run with a fresh
// result and a freshly initialised window, and its clock stopped: no tick of it ends anything
// later.
TEST_F(ZeltorRunTest, AnErrorInsideTheLoopEndsTheRunAndItsClock)
{
    useSimulator();
    createElement(400);
    configuration()->setDuration(1);
    raiseAt(10, &Events::StartTest);
    loop->at(2'000, [] { ZeltorVTI::GMTI.ResetVTI(); });
    raiseAt(100'000, &Events::NextTest);
    perform();
    ASSERT_EQ(boxes->shown().size(), 1u) << "the link's own message, and no \"Test completed.\"";
    EXPECT_NE(boxes->shown()[0].text, QStringLiteral("Test completed."));
    EXPECT_EQ(windows.record().calls.count(QStringLiteral("Initialize")), 2);
    EXPECT_TRUE(windows.record().calls.contains(QStringLiteral("SetStoppedState")));
    EXPECT_FALSE(reading("ACPR")->HasSamples()) << "the run's readings went with its result";
    EXPECT_EQ(windows.record().elapsedShown, 1);
}

// However a single reading's run ends (the operator's stop, a start the instrument never answers,
// a stop while its answer is awaited, an error inside the loop), it ends once, in one place: the
// window is shown the result as it is kept, then stopped, once; only a run that measured is dated.
TEST_F(ZeltorRunTest, ARunEndsInOnePlaceHoweverItEnds)
{
    enum class Ending { Stopped, NoAnswer, StoppedWhileAwaited, LoopFailed };
    const struct {
        const char* name;
        Ending ending;
        int32_t status;
        bool dated;
    } cases[] = {
        {"stopped", Ending::Stopped, ResultRecord::ersPass, true},
        {"no answer", Ending::NoAnswer, ResultRecord::ersNone, false},
        {"stopped while the answer is awaited", Ending::StoppedWhileAwaited, ResultRecord::ersNone, false},
        {"the loop failed", Ending::LoopFailed, ResultRecord::ersNone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInstrument instrument;
        const int64_t start = loop->now() + 10;
        switch (c.ending) {
        case Ending::Stopped: useSimulator(); break;
        case Ending::NoAnswer: serial::setConfiguredPort(QStringLiteral("scripted")); break;
        case Ending::StoppedWhileAwaited: useScriptedInstrument(instrument, 500); break;
        case Ending::LoopFailed:
            useSimulator();
            loop->at(start + 2000, [] { ZeltorVTI::GMTI.ResetVTI(); });
            break;
        }
        createElement(400);
        sequence = std::make_shared<host::TestSequence>();
        raiseAt(start, &Events::StartTest);
        if (c.ending == Ending::Stopped || c.ending == Ending::StoppedWhileAwaited)
            raiseAt(start + (c.ending == Ending::Stopped ? 3000 : 100), &Events::StopTest);
        raiseAt(start + 10'000, &Events::NextTest);
        perform();

        const QStringList& calls = windows.record().calls;
        EXPECT_EQ(calls.count(QStringLiteral("SetStoppedState")), 1) << calls.join(u' ').toStdString();
        EXPECT_EQ(calls.indexOf(QStringLiteral("SetStoppedState")), calls.lastIndexOf(QStringLiteral("UpdateResults")) + 1)
            << calls.join(u' ').toStdString();
        ASSERT_EQ(sequence->ReadyElements().size(), 1u);
        EXPECT_EQ(element->Result()->Status(), c.status);
        EXPECT_EQ(element->Result()->EndTime().isValid(), c.dated);
        EXPECT_EQ(ZeltorVTI::GMTI.VTI()->ConnectionState(), ZeltorVTI::evtiNotConnected);
    }
}

// A second run in the same window counts its own duration from its own start.
TEST_F(ZeltorRunTest, ASecondRunInTheSameWindowHasItsOwnClock)
{
    useSimulator();
    createElement(500);
    configuration()->setDuration(1);
    raiseAt(10, &Events::StartTest);
    raiseAt(30'000, &Events::StopTest);
    raiseAt(40'000, &Events::StartTest);
    bool runningAt90s = false;
    loop->at(90'000, [&] { runningAt90s = windows.current()->running(); });
    raiseAt(120'000, &Events::NextTest);
    perform();
    EXPECT_TRUE(runningAt90s);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Test completed."));
    EXPECT_EQ(windows.record().calls.count(QStringLiteral("Running")), 2);
    EXPECT_NEAR(reading("HIPR")->SampleCount(), 2 * 610, 4) << "the second run's readings only";
}

TEST_F(ZeltorRunTest, NavigationKeepsOrDropsTheResult)
{
    const struct {
        const char* name;
        void (Events::*event)();
        bool start;
        NavigationOutcome outcome;
    } cases[] = {
        {"skip after a run", &Events::Skip, true, {{Nelvar::enavSkip}, false, false, 0}},
        {"not applicable", &Events::NA, false, {{Nelvar::enavNext}, true, true, ResultRecord::ersNotApplicable}},
        {"next without a start", &Events::NextTest, false, {{Nelvar::enavNext}, false, true, 0}},
        {"previous after a run", &Events::Previous, true, {{Nelvar::enavPrevious}, true, true, ResultRecord::ersPass}},
    };
    useSimulator();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        createElement(200);
        sequence = std::make_shared<host::TestSequence>();
        if (c.start) {
            raiseAt(loop->now() + 10, &Events::StartTest);
            raiseAt(loop->now() + 3000, &Events::StopTest);
        }
        raiseAt(loop->now() + 4000, c.event);
        perform();
        ASSERT_NO_FATAL_FAILURE(expectNavigationOutcome(c.outcome, *sequence, *element, windows));
    }

    // A run in an earlier Perform of the element is reported when a later one is left with next.
    raiseAt(loop->now() + 10, &Events::StartTest);
    raiseAt(loop->now() + 3000, &Events::StopTest);
    raiseAt(loop->now() + 4000, &Events::NextTest);
    perform();
    sequence = std::make_shared<host::TestSequence>();
    raiseAt(loop->now() + 1000, &Events::NextTest);
    perform();
    ASSERT_EQ(sequence->ReadyElements().size(), 1u);
    EXPECT_EQ(element->Result()->Status(), ResultRecord::ersPass);
}
