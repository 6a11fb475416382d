#include "VentilatorRunFixture.h"

#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "data/CTrend.h"
#include "data/CTrendCollection.h"
#include "data/CTrendParameter.h"
#include "data/CWaveformData.h"
#include "data/CZeltorCalculationSet.h"
#include "data/CZeltorMeasurementTable.h"

#include "LineNoise.h"
#include "NavigationOutcome.h"
#include "ScriptedInstrument.h"

#include "CZeltorVTI.h"
#include "HostServices.h"
#include "LungModel.h"
#include "RunContext.h"
#include "Xml.h"
#include "serial/FrameBuffer.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace ZeltorTests;
using Events = ZeltorTests::ITestGuideEvents;

namespace {

const QString kTitle = QStringLiteral("Nelvar Zeltor Ventilator tester");

// One binary result frame of the instrument (32-bit layout: marker, type, sequence, a spare byte,
// four values, carriage return).
QByteArray frame(char type, char sequence, std::initializer_list<int32_t> values = {0, 0, 0, 0})
{
    QByteArray bytes;
    bytes.append('$').append(type).append(sequence).append('\0');
    for (const int32_t value : values)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF));
    return bytes.append('\r');
}

} // namespace

class VentilatorRunTest : public VentilatorRunFixture {
protected:
    float average(const char* key) const
    {
        return result()->CalculationSet()->Item(QString::fromLatin1(key))->AverageValue();
    }

    // The operator stops a run on the simulator five seconds in; no question is asked.
    void runUntilTheOperatorStops()
    {
        useSimulator();
        raiseAt(10, &Events::StartTest);
        raiseAt(5000, &Events::StopTest);
        raiseAt(6000, &Events::NextTest);
        perform();
        EXPECT_TRUE(boxes->shown().empty());
        EXPECT_EQ(element->ElapsedTime(), 4);
    }

    // A fresh element runs its default configuration for one minute on a simulator with these
    // settings, to the duration's end and its one notice.
    void runOneMinuteOn(const simulator::SimulatorSettings& settings)
    {
        useSimulator(settings);
        element = CTestVentilator::create();
        configuration()->LoadDefaultSettings();
        configuration()->setDuration(1);
        boxes->clear();
        const int64_t start = loop->now() + 10;
        raiseAt(start, &Events::StartTest);
        raiseAt(start + 70'000, &Events::NextTest);
        perform();
        serial::unregisterVirtualPort(QStringLiteral("sim"));
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Test completed."));
    }
};

// A two-minute run against the simulated lung, from the operator's start to the duration's end,
// with the predefined trend sampling every 15 seconds, handed to the run context and saved.
TEST_F(VentilatorRunTest, WholeRunAgainstTheSimulatedLung)
{
    useSimulator();
    configuration()->setDuration(2);
    configuration()->TrendSettings()->setActive(true);
    configuration()->TrendSettings()->setInterval(15);
    raiseAt(100, &Events::StartTest);
    raiseAt(130'000, &Events::NextTest);
    perform();

    // Stopped by the duration at the 120th tick, with the notice, and then left with "next".
    EXPECT_EQ(element->ElapsedTime(), 120);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Test completed."));
    EXPECT_EQ(boxes->shown()[0].title, kTitle);
    EXPECT_EQ(sequence->Navigations(), std::vector<Nelvar::ENavigation>{Nelvar::enavNext});
    ASSERT_EQ(sequence->ReadyElements().size(), 1u);
    const auto& calls = windows.record().calls;
    EXPECT_TRUE(calls.contains(QStringLiteral("Running")));
    EXPECT_TRUE(calls.contains(QStringLiteral("SetStoppedState")));
    EXPECT_EQ(windows.record().viewCalls, (QStringList{"Initialize(true)", "StartTest"}));
    EXPECT_EQ(windows.record().elapsedShown, 120);

    // The measured breath matches the lung within the instrument's resolution.
    const simulator::BreathParameters lung = simulator::LungModel(simulator::LungSettings{}).breath();
    EXPECT_NEAR(average("BRRA"), lung.BRRA, 0.05);
    EXPECT_NEAR(average("TIVO"), lung.TIVO, 0.001);
    EXPECT_NEAR(average("INPP"), lung.INPP, 0.01);
    EXPECT_NEAR(average("PEPR"), lung.PEPR, 0.01);
    EXPECT_NEAR(average("IERA"), lung.IERA, 0.01);
    EXPECT_EQ(result()->Status(), CResultVentilator::ersPass);

    // The predefined trend took a sample at every multiple of its interval.
    const auto trend = result()->Trends()->LastTrend();
    ASSERT_NE(trend, nullptr);
    EXPECT_FALSE(trend->Active());
    EXPECT_EQ(trend->StartTime(), 0);
    EXPECT_EQ(trend->SampleCount(), 8);
    EXPECT_EQ(trend->EndTime(), 120);

    // The live waveform holds the last 60 seconds of every channel.
    EXPECT_EQ(result()->WaveformData()->FlowTable()->Count(), 3000);

    // Saved as "ResultItem", loaded into a new element and saved again: the same bytes.
    const auto document = Nelvar::xmlService().CreateDocument();
    document->setDocumentElement(result()->Save(document));
    const QString saved = document->Xml();
    const auto reloaded = CTestVentilator::create();
    std::dynamic_pointer_cast<CConfigVentilator>(reloaded->Configuration())->LoadDefaultSettings();
    reloaded->Load(document->DocumentElement(), nullptr);
    const auto again = Nelvar::xmlService().CreateDocument();
    again->setDocumentElement(std::dynamic_pointer_cast<CResultVentilator>(reloaded->Result())->Save(again));
    EXPECT_EQ(again->Xml(), saved);
}

// The predefined trend begins with the run's first breath: every sample holds values the
// instrument measured, none taken before a breath had reached the trend.
TEST_F(VentilatorRunTest, ThePredefinedTrendBeginsWithTheFirstBreath)
{
    useSimulator();
    configuration()->TrendSettings()->setActive(true);
    configuration()->TrendSettings()->setInterval(1);
    raiseAt(100, &Events::StartTest);
    raiseAt(20'000, &Events::StopTest);
    raiseAt(21'000, &Events::NextTest);
    perform();

    const auto trend = result()->Trends()->LastTrend();
    ASSERT_NE(trend, nullptr);
    EXPECT_GT(trend->StartTime(), 0) << "the first breath comes some seconds into the run";
    EXPECT_GT(trend->SampleCount(), 10);
    EXPECT_EQ(trend->EndTime(), element->ElapsedTime());
    for (const auto& parameter : *trend) {
        const auto measured = result()->CalculationSet()->Item(parameter->Key());
        ASSERT_NE(measured, nullptr);
        if (!measured->HasSamples())
            continue;
        const std::vector<float> minima = parameter->Values(1, false);
        const std::vector<float> maxima = parameter->Values(2, false);
        ASSERT_FALSE(minima.empty()) << parameter->Key().toStdString();
        EXPECT_GE(*std::min_element(minima.begin(), minima.end()), measured->MinValue()) << parameter->Key().toStdString();
        EXPECT_LE(*std::max_element(maxima.begin(), maxima.end()), measured->MaxValue()) << parameter->Key().toStdString();
    }
}

TEST_F(VentilatorRunTest, StartFrameCarriesTheMeasurementSettings)
{
    ScriptedInstrument instrument;
    serial::setConfiguredPort(QStringLiteral("scripted"));
    instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1,3.01\r");
    raiseAt(10, &Events::StartTest);
    raiseAt(400, &Events::AbortTest);
    perform();
    QStringList sent;
    for (const QByteArray& bytes : instrument.received())
        sent << QString::fromLatin1(bytes);
    EXPECT_TRUE(sent.contains(QStringLiteral("$STST,100,0,BTPS,1,500,9000,1,30\r"))) << sent.join(QLatin1Char('|')).toStdString();
}

TEST_F(VentilatorRunTest, StopSignalOfTheInstrumentEndsTheRun)
{
    ScriptedInstrument instrument;
    serial::setConfiguredPort(QStringLiteral("scripted"));
    instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1,3.01\r");
    loop->at(300, [&] { instrument.write(frame('A', '1', {150, 500, 6000, 2000}) + frame('X', '0')); });
    raiseAt(10, &Events::StartTest);
    raiseAt(2000, &Events::NextTest);
    perform();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Stop signal received from the Zeltor"));
    EXPECT_EQ(boxes->shown()[0].style, events::mbInformation);
    EXPECT_EQ(boxes->shown()[0].title, kTitle);
    EXPECT_TRUE(windows.record().calls.contains(QStringLiteral("SetStoppedState")));
    EXPECT_EQ(result()->CalculationSet()->Item(QStringLiteral("BRRA"))->CurrentValue(), 15.0f);
    EXPECT_EQ(ZeltorVTI::GMTI.VTI()->ConnectionState(), ZeltorVTI::evtiNotConnected);
}

// The frames that came before the operator stopped the run are its own: a breath whose blocks
// had arrived but were still waiting to be read is measured, not dropped with the stream's tail.
TEST_F(VentilatorRunTest, TheFramesWaitingWhenTheRunStopsAreRead)
{
    ScriptedInstrument instrument;
    serial::setConfiguredPort(QStringLiteral("scripted"));
    instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1,3.01\r");
    // Once the run has started, a waveform packet every 40 ms; with the one at 1 s come the blocks
    // of a breath, and a last packet that waits for the line to fall quiet when the run stops.
    int packets = 0;
    for (int64_t t = 520; t < 1000; t += 40, ++packets)
        loop->at(t, [&, packets] { instrument.write(frame('M', static_cast<char>('0' + packets % 10))); });
    loop->at(1000, [&] {
        instrument.write(frame('M', static_cast<char>('0' + packets % 10)) + frame('A', '1', {150, 500, 6000, 2000})
                         + frame('B', '1') + frame('C', '1') + frame('D', '1')
                         + frame('M', static_cast<char>('0' + (packets + 1) % 10)));
    });
    raiseAt(10, &Events::StartTest);
    raiseAt(1002, &Events::StopTest);
    raiseAt(1100, &Events::NextTest);
    perform();
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_EQ(result()->CalculationSet()->Item(QStringLiteral("BRRA"))->SampleCount(), 1);
    EXPECT_EQ(result()->CalculationSet()->Item(QStringLiteral("BRRA"))->CurrentValue(), 15.0f);
    EXPECT_EQ(result()->WaveformData()->FlowTable()->Count(), 2 * (packets + 2)) << "every packet, the last too";
    EXPECT_TRUE(result()->Comment().isEmpty()) << "nothing was lost: " << result()->Comment().toStdString();
}

// The stop signal ends what the run measures: frames that wait behind it came after the
// instrument stopped and are not read into the result.
TEST_F(VentilatorRunTest, NothingWaitingBehindTheStopSignalIsRead)
{
    ScriptedInstrument instrument;
    serial::setConfiguredPort(QStringLiteral("scripted"));
    instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1,3.01\r");
    loop->at(300, [&] {
        // Frames behind it that carried on the stream's numbering would show it was no stop signal.
        instrument.write(frame('X', '0') + frame('A', '1', {150, 500, 6000, 2000}) + frame('M', '5') + frame('M', '6'));
    });
    raiseAt(10, &Events::StartTest);
    raiseAt(2000, &Events::NextTest);
    perform();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Stop signal received from the Zeltor"));
    EXPECT_FALSE(result()->CalculationSet()->Item(QStringLiteral("BRRA"))->HasSamples());
    EXPECT_EQ(result()->WaveformData()->FlowTable()->Count(), 0);
}

// The 101st empty poll in a row, of a silent instrument or over a lost link, stops the run; exactly
// 100 do not. The run is cut off: its result fails, reads aborted and says why in its comment,
// after what the operator wrote and before the frames the line damaged, and its measurements keep
// their own status.
TEST_F(VentilatorRunTest, SilenceOfTheInstrumentAbortsTheRun)
{
    enum class Silence { FromTheStart, AfterBreaths, AfterADamagedBlock, LinkLost };
    const struct {
        const char* name;
        Silence silence;
        const char* elapsed;
        QString comment;
        int framesLost = 0;
    } cases[] = {
        {"silent from the start", Silence::FromTheStart, "00:00:00", QString()},
        {"silent after some breaths", Silence::AfterBreaths, "00:00:02", QStringLiteral("Lung B")},
        {"silent after a damaged block", Silence::AfterADamagedBlock, "00:00:02", QStringLiteral("Lung B"), 1},
        {"link lost after some breaths", Silence::LinkLost, "00:00:02", QStringLiteral("Lung B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInstrument instrument;
        serial::setConfiguredPort(QStringLiteral("scripted"));
        instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1,3.01\r");
        element = CTestVentilator::create();
        configuration()->LoadDefaultSettings();
        sequence = std::make_shared<host::TestSequence>();
        judgeWithoutLimits(*element->Limits());
        boxes->clear();
        const int64_t start = loop->now() + 10;
        if (c.silence != Silence::FromTheStart) {
            for (int64_t t = start + 300; t < start + 2300; t += 100) {
                // The blocks of a breath, in the middle one a byte lost once.
                const bool damaged = c.silence == Silence::AfterADamagedBlock && t == start + 1000;
                const char breath = static_cast<char>('0' + (t - start) / 100 % 10);
                const QByteArray b = damaged ? frame('B', breath).remove(9, 1) : frame('B', breath);
                loop->at(t, [&, b, breath] {
                    instrument.write(frame('A', breath, {150, 500, 6000, 2000}) + b + frame('C', breath)
                                     + frame('D', breath));
                });
            }
            loop->at(start + 2000, [&] { result()->setComment(c.comment); });
        }
        if (c.silence == Silence::LinkLost)
            loop->at(start + 2300, [&] { instrument.breakLink(); });
        raiseAt(start, &Events::StartTest);
        raiseAt(start + 5000, &Events::NextTest);
        perform();

        const QString message = QStringLiteral("It appears that the Zeltor unit has stopped streaming results. Test "
                                               "aborted.\r\nTime Elapsed: ")
                                + QString::fromLatin1(c.elapsed);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, message);
        EXPECT_EQ(boxes->shown()[0].style, events::mbCritical);
        EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("Zeltor Ventilator tester"));
        ASSERT_EQ(sequence->ReadyElements().size(), 1u);
        EXPECT_EQ(result()->Status(), CResultVentilator::ersFail);
        EXPECT_TRUE(result()->Aborted());
        QString note = QString(message).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        if (c.framesLost > 0)
            note += QStringLiteral("; Frames from the Zeltor lost to line noise: ") + QString::number(c.framesLost);
        EXPECT_EQ(result()->Comment(), c.comment.isEmpty() ? note : c.comment + QStringLiteral("; ") + note);
        if (c.silence != Silence::FromTheStart) {
            EXPECT_EQ(result()->Measurement(QStringLiteral("BRRA"))->Status(), CMeasurement::emsPass);
            EXPECT_EQ(result()->CalculationSet()->Item(QStringLiteral("BRRA"))->CurrentValue(), 15.0f);
        }
    }
}

TEST_F(VentilatorRunTest, OneRecordInAHundredPollsKeepsTheRunGoing)
{
    ScriptedInstrument instrument;
    serial::setConfiguredPort(QStringLiteral("scripted"));
    instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1,3.01\r");
    // A record (of a type nothing handles) every 100 polls of 5 ms. Nothing follows it, so it comes
    // once the line has been quiet a while.
    for (int64_t t = 500; t < 3000; t += 500)
        loop->at(t - serial::FrameBuffer::kQuietMs, [&] { instrument.write(frame('Q', '0')); });
    raiseAt(10, &Events::StartTest);
    raiseAt(2900, &Events::StopTest);
    raiseAt(3000, &Events::NextTest);
    perform();
    EXPECT_TRUE(boxes->shown().empty());
}

// A byte lost early in the stream and stray bytes later cost a frame or two each; the run goes
// on to its end with every breath but at most the ones whose blocks were hit.
TEST_F(VentilatorRunTest, NoiseOnTheLineDoesNotStopTheRun)
{
    simulator::SimulatorSettings settings;
    settings.faults.loseStreamByte = 1000;
    settings.faults.garbageBeforeStreamByte = 30'000;
    useSimulator(settings);
    configuration()->setDuration(2);
    raiseAt(10, &Events::StartTest);
    raiseAt(130'000, &Events::NextTest);
    perform();
    EXPECT_EQ(element->ElapsedTime(), 120);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Test completed."));
    EXPECT_GE(result()->CalculationSet()->Item(QStringLiteral("BRRA"))->SampleCount(), 28);
    EXPECT_NEAR(average("BRRA"), 15.0, 0.05);
}

TEST_F(VentilatorRunTest, OperatorStopAsksWhileAUserTrendRecords)
{
    useSimulator();
    raiseAt(10, &Events::StartTest);
    loop->at(2000, [&] {
        const auto trend = result()->Trends()->Add(QStringLiteral("T1"), *configuration()->Parameters());
        trend->Initialize(QStringLiteral("Mine"), 5, 2);
        trend->Start();
    });
    boxes->answerNext(events::mbrNo);
    boxes->answerNext(events::mbrYes);
    raiseAt(10'000, &Events::StopTest); // answered No: the run goes on
    raiseAt(20'000, &Events::StopTest); // answered Yes
    raiseAt(30'000, &Events::NextTest);
    perform();
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Trend 'Mine' is still active. Are you sure you wish to stop the test?"));
    EXPECT_EQ(boxes->shown()[0].style, events::mbYesNo | events::mbQuestion);
    EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("Please confirm"));
    EXPECT_EQ(element->ElapsedTime(), 19);
    EXPECT_FALSE(result()->Trends()->LastTrend()->Active());
    EXPECT_GT(result()->Trends()->LastTrend()->SampleCount(), 0);
    EXPECT_TRUE(windows.record().calls.contains(QStringLiteral("disable stop")));
}

TEST_F(VentilatorRunTest, OperatorStopWithoutARecordingTrendDoesNotAsk) { runUntilTheOperatorStops(); }

TEST_F(VentilatorRunTest, NavigationKeepsOrDropsTheResult)
{
    const struct {
        const char* name;
        void (Events::*event)();
        bool start;
        bool stopFirst;
        NavigationOutcome outcome;
    } cases[] = {
        {"abort during a run", &Events::AbortTest, true, false, {{Nelvar::enavAbort}, false, false, 0}},
        {"skip", &Events::Skip, false, false, {{Nelvar::enavSkip}, false, false, 0}},
        {"not applicable",
         &Events::NA,
         false,
         false,
         {{Nelvar::enavNext}, true, true, CResultVentilator::ersNotApplicable}},
        {"next without a start", &Events::NextTest, false, false, {{Nelvar::enavNext}, false, true, 0}},
        {"previous without a start", &Events::Previous, false, false, {{Nelvar::enavPrevious}, false, true, 0}},
        {"next after a run", &Events::NextTest, true, true, {{Nelvar::enavNext}, true, true, 1}},
    };
    useSimulator();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        element = CTestVentilator::create();
        configuration()->LoadDefaultSettings();
        sequence = std::make_shared<host::TestSequence>();
        if (c.start)
            raiseAt(loop->now() + 10, &Events::StartTest);
        if (c.stopFirst)
            raiseAt(loop->now() + 7000, &Events::StopTest);
        raiseAt(loop->now() + 8000, c.event);
        perform();
        ASSERT_NO_FATAL_FAILURE(expectNavigationOutcome(c.outcome, *sequence, *element, windows));
        EXPECT_EQ(ZeltorVTI::GMTI.VTI()->ConnectionState(), ZeltorVTI::evtiNotConnected);
    }
}

TEST_F(VentilatorRunTest, OldFirmwareDropsTheAtmosphericPressure)
{
    simulator::SimulatorSettings settings;
    settings.identity.firmwareVersion = QStringLiteral("2.05");
    useSimulator(settings);
    configuration()->Parameters()->SetPredefinedView(epvAll);
    raiseAt(10, &Events::StartTest);
    raiseAt(10'000, &Events::StopTest);
    raiseAt(10'500, &Events::StartTest);
    raiseAt(20'000, &Events::StopTest);
    raiseAt(21'000, &Events::NextTest);
    perform();
    ASSERT_EQ(boxes->shown().size(), 1u); // once: the second start finds ATPR deselected
    EXPECT_EQ(boxes->shown()[0].text,
              QStringLiteral("Your Zeltor is running firmware version 2.05. \r\nThis version does not support the "
                             "'Atmospheric pressure' parameter. It will therefore \r\nnot be available for this test."));
    EXPECT_EQ(boxes->shown()[0].style, events::mbExclamation);
    EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("Important notice."));
    EXPECT_FALSE(configuration()->Parameters()->Item(QStringLiteral("ATPR"))->Selected());
    EXPECT_TRUE(windows.record().calls.contains(QStringLiteral("RemoveResultItem(ATPR)")));
    // The 13-byte frames decode into the same breath.
    EXPECT_NEAR(average("BRRA"), 15.0, 0.05);
    EXPECT_NEAR(average("INPP"), simulator::LungModel(simulator::LungSettings{}).breath().INPP, 0.1);
}

TEST_F(VentilatorRunTest, ASecondStartDuringARunIsIgnored)
{
    useSimulator();
    raiseAt(10, &Events::StartTest);
    raiseAt(3000, &Events::StartTest);
    raiseAt(6000, &Events::StopTest);
    raiseAt(7000, &Events::NextTest);
    perform();
    EXPECT_EQ(element->ElapsedTime(), 5);
    EXPECT_EQ(windows.record().calls.count(QStringLiteral("Running")), 1);
}

// An abort while the start waits for the instrument's answer ends the start cleanly.
TEST_F(VentilatorRunTest, AbortDuringTheConnectWaitEndsTheStart)
{
    ScriptedInstrument instrument; // never answers IREM
    serial::setConfiguredPort(QStringLiteral("scripted"));
    raiseAt(10, &Events::StartTest);
    raiseAt(1000, &Events::AbortTest);
    perform();
    EXPECT_EQ(sequence->Navigations(), std::vector<Nelvar::ENavigation>{Nelvar::enavAbort});
    EXPECT_EQ(element->Result(), nullptr);
    EXPECT_FALSE(windows.record().calls.contains(QStringLiteral("Running")));
    EXPECT_TRUE(windows.record().calls.contains(QStringLiteral("SetStoppedState")));
    EXPECT_EQ(ZeltorVTI::GMTI.VTI()->ConnectionState(), ZeltorVTI::evtiNotConnected);
}

TEST_F(VentilatorRunTest, AnInstrumentThatDoesNotAnswerLeavesTheWindowStopped)
{
    ScriptedInstrument instrument;
    serial::setConfiguredPort(QStringLiteral("scripted"));
    raiseAt(10, &Events::StartTest);
    raiseAt(10'000, &Events::NextTest);
    perform();
    ASSERT_EQ(boxes->shown().size(), 1u); // the link's own message
    EXPECT_TRUE(windows.record().calls.contains(QStringLiteral("SetStoppedState")));
    EXPECT_FALSE(windows.record().calls.contains(QStringLiteral("Running")));
    EXPECT_EQ(element->ElapsedTime(), 0);
    EXPECT_FALSE(result()->EndTime().isValid()) << "a start that measured nothing is not dated";
}

// The full-screen view's frame rate follows the instrument's backlog.
TEST_F(VentilatorRunTest, FrameRateFollowsTheBacklogWhileFullScreen)
{
    ScriptedInstrument instrument;
    serial::setConfiguredPort(QStringLiteral("scripted"));
    instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1,3.01\r");
    loop->at(5, [&] { windows.current()->displayMode = ITestGuideWindow::edmFullscreen; });
    // A burst of waveform packets: the backlog stays at two or more for more than ten polls.
    loop->at(400, [&] {
        QByteArray burst;
        for (int i = 0; i < 20; ++i)
            burst += frame('M', static_cast<char>('0' + i % 10));
        instrument.write(burst);
    });
    raiseAt(10, &Events::StartTest);
    raiseAt(800, &Events::StopTest);
    raiseAt(900, &Events::NextTest);
    perform();
    // An empty queue raises the rate every eleven polls; the burst lowers it once.
    const QList<int32_t>& steps = windows.record().frameRateSteps;
    ASSERT_GE(steps.size(), 2);
    EXPECT_EQ(steps.front(), +1);
    EXPECT_EQ(steps.count(-1), 1);
}

// A burst of line noise that starts like result frames ("$", a record type and a digit, then random
// bytes) arrives between two frames: no breath rate or oxygen level comes out of it, and the run
// keeps the lung's 15 breaths a minute and 21 % oxygen with every breath.
TEST_F(VentilatorRunTest, FrameLikeNoiseLeavesTheMeasurementsAlone)
{
    simulator::SimulatorSettings settings;
    settings.faults.garbage = frameLikeNoise(ZeltorVTI::eds32Bit, 16, 13);
    settings.faults.garbageBeforeStreamByte = 200 * ZeltorVTI::eds32Bit; // after a frame, 8 s in
    useSimulator(settings);
    configuration()->setDuration(1);
    raiseAt(10, &Events::StartTest);
    raiseAt(70'000, &Events::NextTest);
    perform();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Test completed."));
    for (const auto& [key, value] : {std::pair{"BRRA", 15.0f}, std::pair{"OXLE", 21.0f}}) {
        SCOPED_TRACE(key);
        const auto measurement = result()->CalculationSet()->Item(QString::fromLatin1(key));
        EXPECT_EQ(measurement->MaxValue(), value);
        EXPECT_EQ(measurement->MinValue(), value);
        EXPECT_GE(measurement->SampleCount(), 14);
    }
}

// A burst of 21 bytes shaped like a frame arrives exactly at a frame boundary: the measurements and
// the waveform keep the lung's values. One that begins as a frame of the stream, in turn with its
// series as far as the numbering tells, is taken and its impossible value dropped as line noise, so
// the run's comment says one frame was dropped; one whose sequence is no digit, or a waveform packet
// out of turn with the packets around it, is stray bytes between whole frames and costs nothing. (A
// packet in turn right before its twin cannot be told from nine packets lost whole behind it.)
TEST_F(VentilatorRunTest, AFrameShapedBurstAtAFrameBoundaryIsDroppedAsLineNoise)
{
    const simulator::BreathParameters lung = simulator::LungModel(simulator::LungSettings{}).breath();
    const struct {
        const char* name;
        QByteArray burst;
        QString comment;
    } cases[] = {
        {"breath rate of 214 748 364 BPM", frame('A', '1', {std::numeric_limits<int32_t>::max(), 500, 6000, 2000}),
         QStringLiteral("Frames from the Zeltor lost to line noise: 1")},
        {"oxygen level of 107 374 182 %", frame('D', '1', {250, 1 << 30, 500, 10130}),
         QStringLiteral("Frames from the Zeltor lost to line noise: 1")},
        {"waveform pressure of 671 106 cmH2O, out of turn", frame('M', '3', {67'110'600, 0, 2000, 0}), QString()},
        {"waveform sequence that is no digit", frame('M', 'z', {2000, 0, 2000, 0}), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulator::SimulatorSettings settings;
        settings.faults.garbage = c.burst;
        settings.faults.garbageBeforeStreamByte = 200 * ZeltorVTI::eds32Bit; // at a frame boundary, 8 s in
        ASSERT_NO_FATAL_FAILURE(runOneMinuteOn(settings));
        for (const auto& [key, value] : {std::pair{"BRRA", 15.0f}, std::pair{"OXLE", 21.0f}}) {
            const auto measurement = result()->CalculationSet()->Item(QString::fromLatin1(key));
            EXPECT_EQ(measurement->MaxValue(), value) << key;
            EXPECT_EQ(measurement->MinValue(), value) << key;
        }
        const std::vector<float> pressures = result()->WaveformData()->PressureTable()->Values(false);
        EXPECT_LE(*std::max_element(pressures.begin(), pressures.end()), lung.INPP + 0.01);
        EXPECT_EQ(result()->Comment(), c.comment);
    }
}

// Ten breaths streamed as the instrument sends them, waveform packets one by one and the four
// blocks of a breath in one burst; five of the blocks garbled by the line in the marker, the record
// type or the sequence, and right behind the last a stop signal whose sequence was garbled. Each garbled
// block costs itself only, the comment counts five frames, and the stop signal ends the run.
TEST_F(VentilatorRunTest, BreathBlocksGarbledInTheirStartCostOneFrameEach)
{
    ScriptedInstrument instrument;
    serial::setConfiguredPort(QStringLiteral("scripted"));
    instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1,3.01\r");
    judgeWithoutLimits(*element->Limits());
    // Which byte of which block of breaths 2 to 6 the line garbled, and into what.
    const struct {
        int breath;
        int block; // 0 to 3: A to D
        qsizetype byte;
        char garbled;
    } damage[] = {{2, 0, 0, '#'}, {3, 1, 1, 'b'}, {4, 2, 2, '?'}, {5, 3, 0, '%'}, {6, 0, 2, 'z'}};
    std::vector<QByteArray> writes; // 40 ms apart
    for (int breath = 0; breath < 10; ++breath) {
        for (int packet = 0; packet < 3; ++packet)
            writes.push_back(frame('M', static_cast<char>('0' + (3 * breath + packet) % 10), {500, 40, 520, 42}));
        const char digit = static_cast<char>('0' + breath);
        QByteArray blocks[] = {frame('A', digit, {150, 500, 6000, 2000}), frame('B', digit, {500, 1200, 7500, 200}),
                               frame('C', digit, {0, 100, 200, -6000}), frame('D', digit, {250, 210, 800, 1000})};
        for (const auto& d : damage)
            if (d.breath == breath)
                blocks[d.block][d.byte] = d.garbled;
        writes.push_back(blocks[0] + blocks[1] + blocks[2] + blocks[3]);
    }
    writes.back() += frame('X', '?'); // right behind the last breath's blocks
    for (size_t i = 0; i < writes.size(); ++i)
        loop->at(300 + 40 * static_cast<int64_t>(i), [&instrument, bytes = writes[i]] { instrument.write(bytes); });
    raiseAt(10, &Events::StartTest);
    raiseAt(5000, &Events::NextTest);
    perform();

    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Stop signal received from the Zeltor"));
    EXPECT_FALSE(result()->Aborted());
    EXPECT_EQ(result()->Comment(), QStringLiteral("Frames from the Zeltor lost to line noise: 5"));
    EXPECT_EQ(result()->CalculationSet()->Item(QStringLiteral("BRRA"))->CurrentValue(), 15.0f);
    EXPECT_EQ(result()->CalculationSet()->Item(QStringLiteral("OXLE"))->CurrentValue(), 21.0f);
}

// One byte in a hundred of the stream with one bit flipped, for two minutes: values that no
// reading can have never reach the measurements or the waveform, the run goes to its end with
// most breaths, and its comment says how many frames were dropped.
TEST_F(VentilatorRunTest, BitErrorsOnTheLineBringNoImpossibleValue)
{
    simulator::SimulatorSettings settings;
    settings.faults.bitErrorShare = 0.01;
    settings.faults.bitErrorSeed = 7;
    useSimulator(settings);
    configuration()->setDuration(2);
    for (const auto& definition : *configuration()->Parameters())
        definition->setSelected(true);
    raiseAt(10, &Events::StartTest);
    raiseAt(130'000, &Events::NextTest);
    perform();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Test completed."));

    // Far beyond any ventilator, yet far below what a flipped high bit makes of a value.
    const struct {
        const char* key;
        float lowest;
        float highest;
    } bounds[] = {
        {"BRRA", 0, 1000},   {"TIVO", -5, 5},   {"INPF", -20000, 20000}, {"INPP", -300, 300}, {"PEPR", -300, 300},
        {"MEIP", -300, 300}, {"MIVO", -200, 200}, {"IERA", 0, 100},         {"INHO", 0, 120},     {"INPE", 0, 120},
        {"EXPE", 0, 120},    {"EXPF", -20000, 20000}, {"TEMP", -40, 100},   {"OXLE", -5, 110},    {"MEEP", -300, 300},
        {"ATPR", 0, 2000},
    };
    for (const auto& b : bounds) {
        SCOPED_TRACE(b.key);
        const auto measurement = result()->CalculationSet()->Item(QString::fromLatin1(b.key));
        ASSERT_NE(measurement, nullptr);
        EXPECT_GE(measurement->MinValue(), b.lowest);
        EXPECT_LE(measurement->MaxValue(), b.highest);
    }
    const auto within = [](const std::vector<float>& values, float limit) {
        return std::all_of(values.begin(), values.end(), [limit](float v) { return v >= -limit && v <= limit; });
    };
    EXPECT_TRUE(within(result()->WaveformData()->PressureTable()->Values(false), 300));
    EXPECT_TRUE(within(result()->WaveformData()->FlowTable()->Values(false), 20000));
    EXPECT_GE(result()->CalculationSet()->Item(QStringLiteral("BRRA"))->SampleCount(), 20);

    const QString notePrefix = QStringLiteral("Frames from the Zeltor lost to line noise: ");
    ASSERT_TRUE(result()->Comment().startsWith(notePrefix)) << result()->Comment().toStdString();
    EXPECT_GT(result()->Comment().mid(notePrefix.size()).toInt(), 0);
}

// Bytes lost or doubled on the line cost the frames they hit, as the stream is found again: the
// comment says how many, the verdict stays the limits', and the breaths measured keep the lung's
// values. A clean line costs none.
TEST_F(VentilatorRunTest, FramesLostOnTheLineAreCountedInTheComment)
{
    const struct {
        const char* name;
        int64_t lostByte;
        double lostShare;
        double doubledShare;
        int framesLost; // -1: some
    } cases[] = {
        {"a clean line", -1, 0.0, 0.0, 0},
        {"a value byte lost", 200 * ZeltorVTI::eds32Bit + 9, 0.0, 0.0, 1},
        {"0.2 % of the bytes lost", -1, 0.002, 0.0, -1},
        {"1 % of the bytes doubled", -1, 0.0, 0.01, -1},
    };
    const QString notePrefix = QStringLiteral("Frames from the Zeltor lost to line noise: ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulator::SimulatorSettings settings;
        settings.faults.loseStreamByte = c.lostByte;
        settings.faults.lostByteShare = c.lostShare;
        settings.faults.doubledByteShare = c.doubledShare;
        ASSERT_NO_FATAL_FAILURE(runOneMinuteOn(settings));
        EXPECT_EQ(result()->Status(), ResultRecord::ersPass);
        const auto breathRate = result()->CalculationSet()->Item(QStringLiteral("BRRA"));
        EXPECT_EQ(breathRate->MaxValue(), 15.0f);
        EXPECT_EQ(breathRate->MinValue(), 15.0f);
        if (c.framesLost >= 0) {
            EXPECT_EQ(result()->Comment(), c.framesLost == 0 ? QString() : notePrefix + QString::number(c.framesLost));
        } else {
            ASSERT_TRUE(result()->Comment().startsWith(notePrefix)) << result()->Comment().toStdString();
            EXPECT_GT(result()->Comment().mid(notePrefix.size()).toInt(), 10);
        }
    }
}

// Ten minutes of ventilation on the virtual clock.
TEST_F(VentilatorRunTest, TenMinuteRun)
{
    useSimulator();
    configuration()->setDuration(10);
    raiseAt(10, &Events::StartTest);
    raiseAt(601'000, &Events::NextTest);
    perform();
    EXPECT_EQ(element->ElapsedTime(), 600);
    EXPECT_NEAR(average("BRRA"), 15.0, 0.05);
    EXPECT_NEAR(result()->CalculationSet()->Item(QStringLiteral("BRRA"))->SampleCount(), 150, 1);
}

// A registry duration beyond the longest a seconds count holds: the run goes on until it is
// stopped.
TEST_F(VentilatorRunTest, AHugeDurationRunsUntilStopped)
{
    setSetting(QStringLiteral("Duration"), std::numeric_limits<int32_t>::max());
    configuration()->LoadDefaultSettings();
    runUntilTheOperatorStops();
    EXPECT_EQ(windows.record().calls.count(QStringLiteral("Running")), 1);
}

namespace {

// The virtual loop, but no timer can be made: a machine without the timer service.
class LoopWithoutTimers final : public events::EventLoop {
public:
    explicit LoopWithoutTimers(std::shared_ptr<events::EventLoop> loop) : m_loop(std::move(loop)) {}
    int64_t now() const override { return m_loop->now(); }
    void pumpOnce() override { m_loop->pumpOnce(); }
    std::unique_ptr<events::Timer> createTimer() override { throw std::runtime_error("no timer service"); }
    void callLater(int32_t delayMs, std::function<void()> action) override
    {
        m_loop->callLater(delayMs, std::move(action));
    }

private:
    std::shared_ptr<events::EventLoop> m_loop;
};

} // namespace

// A results timer that cannot be made fails the start, which then cleans up as a stop does.
TEST_F(VentilatorRunTest, AStartWithoutAResultsTimerCleansUp)
{
    useSimulator();
    events::EventLoop::install(std::make_shared<LoopWithoutTimers>(loop));
    configuration()->TrendSettings()->setActive(true);
    raiseAt(10, &Events::StartTest);
    raiseAt(1000, &Events::NextTest);
    perform();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("You do not have sufficient access privileges to perform this "
                                                     "operation.Please contact the system administrator."));
    EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("Permission denied."));
    EXPECT_FALSE(windows.record().calls.contains(QStringLiteral("Running")));
    EXPECT_TRUE(windows.record().calls.contains(QStringLiteral("SetStoppedState")));
    EXPECT_FALSE(result()->Trends()->LastTrend()->Active());
    EXPECT_EQ(ZeltorVTI::GMTI.VTI()->ConnectionState(), ZeltorVTI::evtiNotConnected);
    EXPECT_FALSE(result()->EndTime().isValid()) << "a start that measured nothing is not dated";
}
