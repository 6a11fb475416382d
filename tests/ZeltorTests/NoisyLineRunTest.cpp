// Every test kind on a noisy line and on a silent one, at the results timer's shortest, default
// and longest interval: a run whose instrument streams is never taken for one that stopped,
// whatever the line costs it, and counts what it lost; a silent instrument still cuts its run off.

#include "LineRunFixture.h"

#include "data/CMeasurement.h"
#include "elements/CTestVentilator.h"
#include "elements/CTestZeltor.h"
#include "elements/ResultRecord.h"

#include "IZeltorConfiguration.h"
#include "Product.h"
#include "SettingsValueNames.h"
#include "VtiTypes.h"

#include "events/MessageBoxes.h"

#include "events/QtEventLoop.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

using namespace ZeltorTests;
using Events = ZeltorTests::ITestGuideEvents;

namespace {

enum class Line { LostBytes, DoubledBytes, OneLostByte, StrayBytes, StrayBytesAndOneBurst, Silent };

struct LineCase {
    const char* name;
    Line line;
    double share; // of the stream's bytes lost or doubled
};

const LineCase kLines[] = {
    {"HalfAPercentOfTheBytesLost", Line::LostBytes, 0.005},
    {"TwoPercentOfTheBytesLost", Line::LostBytes, 0.02},
    {"HalfAPercentOfTheBytesDoubled", Line::DoubledBytes, 0.005},
    {"TwoPercentOfTheBytesDoubled", Line::DoubledBytes, 0.02},
    {"OneByteLost", Line::OneLostByte, 0.0},
    {"FourStrayBytesEvery50Ms", Line::StrayBytes, 0.0},
    {"FourStrayBytesEvery50MsAndFourInsideAFrame", Line::StrayBytesAndOneBurst, 0.0},
    {"SilentAfterThreeSeconds", Line::Silent, 0.0},
};

constexpr int64_t kRunMs = 20'000;
constexpr int32_t kSilentAfterMs = 3'300;
// The lost byte: a value byte of the stream's 60th frame.
constexpr int64_t kLostByte = 60 * ZeltorVTI::eds32Bit + 9;
// Where the burst goes in: a value byte of the stream's 40th frame, which stray bytes come right
// before and behind in the single readings' stream.
constexpr int64_t kBurstByte = 40 * ZeltorVTI::eds32Bit + 9;

using Row = std::tuple<int32_t, LineCase, int32_t>; // test, line, results timer interval

std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    const auto& [test, line, interval] = info.param;
    return "Test" + std::to_string(test) + "_" + line.name + "_TimerInterval" + std::to_string(interval);
}

std::string kindName(const ::testing::TestParamInfo<int32_t>& kind) { return "Test" + std::to_string(kind.param); }

// The frames a run's line is expected to damage: those of `frames` that one of `frameBytes`
// bytes, each hit with the probability `share`, falls in.
double framesHit(double frames, int frameBytes, double share)
{
    return frames * (1.0 - std::pow(1.0 - share, frameBytes));
}

} // namespace

class NoisyLineRunTest : public LineRunFixture, public ::testing::WithParamInterface<Row> {
protected:
    int32_t test() const { return std::get<0>(GetParam()); }
    const LineCase& line() const { return std::get<1>(GetParam()); }
    bool ventilator() const { return test() == 100; }
    void run(const simulator::SimulatorSettings& settings) { LineRunFixture::run(test(), settings, kRunMs); }

    // The frames of readings the run took: each brings two samples of every reading.
    int framesRead() const
    {
        return std::dynamic_pointer_cast<CMeasurement>(result()->Measurement(1))->SampleCount() / 2;
    }

};

TEST_P(NoisyLineRunTest, AStreamingInstrumentIsNeverCutOffAndASilentOneIs)
{
    setSetting(Zeltor::SettingsValues::kTimerInterval, std::get<2>(GetParam()));
    // The single readings' frames as a clean line brings them in the same time.
    int cleanFrames = 0;
    if (!ventilator() && line().line != Line::Silent) {
        ASSERT_NO_FATAL_FAILURE(run({}));
        cleanFrames = framesRead();
        ASSERT_GT(cleanFrames, 150);
    }
    simulator::SimulatorSettings settings;
    switch (line().line) {
    case Line::LostBytes:
        settings.faults.lostByteShare = line().share;
        break;
    case Line::DoubledBytes:
        settings.faults.doubledByteShare = line().share;
        break;
    case Line::OneLostByte:
        settings.faults.loseStreamByte = kLostByte;
        break;
    case Line::StrayBytes: // between whole frames: they damage none
        settings.faults.garbageEveryMs = 50;
        break;
    case Line::StrayBytesAndOneBurst: // the burst damages one frame, stray bytes next to it
        settings.faults.garbageEveryMs = 50;
        settings.faults.garbageBeforeStreamByte = kBurstByte;
        break;
    case Line::Silent:
        settings.faults.silentAfterMs = kSilentAfterMs;
        break;
    }
    ASSERT_NO_FATAL_FAILURE(run(settings));

    if (line().line == Line::Silent) {
        // Cut off once the line has brought nothing for the run's silence time, half a second of
        // the ventilator's stream, five seconds of the single readings'.
        const QString elapsed = ventilator() ? QStringLiteral("00:00:03") : QStringLiteral("00:00:08");
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("It appears that the Zeltor unit has stopped streaming "
                                                         "results. Test aborted.\r\nTime Elapsed: ")
                                              + elapsed);
        EXPECT_TRUE(result()->Aborted());
        EXPECT_EQ(result()->Status(), ResultRecord::ersFail);
        return;
    }
    for (const auto& box : boxes->shown())
        ADD_FAILURE() << "the run was told: " << box.text.toStdString();
    EXPECT_FALSE(result()->Aborted());
    EXPECT_EQ(result()->Status(), ResultRecord::ersPass);
    const int lost = framesLost();
    if (line().line == Line::OneLostByte || line().line == Line::StrayBytesAndOneBurst) {
        EXPECT_EQ(lost, 1);
    } else {
        // Each frame a byte fell in is lost, and at most the one before it with it.
        const double framesStreamed = ventilator() ? 26.0 * kRunMs / 1000 : cleanFrames;
        const double hit = framesHit(framesStreamed, ZeltorVTI::eds32Bit, line().share);
        EXPECT_GE(lost, hit / 2) << "about " << hit << " frames hit";
        EXPECT_LE(lost, hit * 2.5) << "about " << hit << " frames hit";
    }
    // The single readings count every frame they did not take, but those still waiting for the
    // frames behind them when the run stopped.
    if (!ventilator()) {
        EXPECT_NEAR(framesRead() + lost, cleanFrames, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTestKind, NoisyLineRunTest,
                         ::testing::Combine(::testing::Values(100, 200, 300, 400, 500), ::testing::ValuesIn(kLines),
                                            ::testing::Values(kMinimumTimerInterval, kDefaultTimerInterval,
                                                              kMaximumTimerInterval)),
                         rowName);

class NoiseOnlyLineTest : public LineRunFixture, public ::testing::WithParamInterface<int32_t> {};

// A line that brings bytes but no frame for ten seconds (the stream fell silent while a stray byte
// still comes every 450 ms, more often than the shortest silence time) ends the run, told as a
// noisy line rather than a silent instrument, with the time the run had measured.
TEST_P(NoiseOnlyLineTest, EndsTheRunNamingTheNoisyLine)
{
    simulator::SimulatorSettings settings;
    settings.faults.silentAfterMs = kSilentAfterMs;
    settings.faults.garbageEveryMs = 450;
    settings.faults.garbage = QByteArray(1, '\xA5');
    ASSERT_NO_FATAL_FAILURE(run(GetParam(), settings, kRunMs));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("The line from the Zeltor brings only unreadable data: it is "
                                                     "noisy or its cable is faulty. Test aborted.\r\nTime Elapsed: "
                                                     "00:00:13"));
    EXPECT_EQ(boxes->shown()[0].style, events::mbCritical);
    EXPECT_TRUE(result()->Aborted());
    EXPECT_EQ(result()->Status(), ResultRecord::ersFail);
    EXPECT_TRUE(result()->Comment().startsWith(QStringLiteral("The line from the Zeltor brings only unreadable data")))
        << result()->Comment().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryTestKind, NoiseOnlyLineTest, ::testing::Values(100, 200, 300, 400, 500), kindName);

namespace {

struct PtyRow {
    const char* name;
    int32_t test;
    QStringList faults; // zeltor-sim's options
    int framesLost;     // -1: some, and the run is not cut off; -2: cut off as silent
};

const PtyRow kPtyRows[] = {
    {"VentilatorOneByteLost", 100, {QStringLiteral("--lose-stream-byte"), QString::number(20 * 21 + 9)}, 1},
    {"VentilatorTwoPercentOfTheBytesLost", 100, {QStringLiteral("--lost-bytes"), QStringLiteral("2")}, -1},
    {"VentilatorSilentAfterASecond", 100, {QStringLiteral("--silent-after"), QStringLiteral("1000")}, -2},
    {"PressureOneByteLost", 400, {QStringLiteral("--lose-stream-byte"), QString::number(20 * 21 + 9)}, 1},
    {"PressureTwoPercentOfTheBytesLost", 400, {QStringLiteral("--lost-bytes"), QStringLiteral("2")}, -1},
};

constexpr int kPtyRunMs = 4000;

std::string ptyRowName(const ::testing::TestParamInfo<PtyRow>& row) { return row.param.name; }

} // namespace

class NoisyLinePtyRunTest : public PtyRunFixture, public ::testing::WithParamInterface<PtyRow> {};

TEST_P(NoisyLinePtyRunTest, AStreamingInstrumentIsNeverCutOffAndASilentOneIs)
{
    const PtyRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(runOnSim(row.test, row.faults, kPtyRunMs));

    const auto result = this->result();
    ASSERT_NE(result, nullptr);
    if (row.framesLost == -2) {
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_TRUE(boxes->shown()[0].text.startsWith(
            QStringLiteral("It appears that the Zeltor unit has stopped streaming results. Test aborted.")))
            << boxes->shown()[0].text.toStdString();
        EXPECT_TRUE(result->Aborted());
        return;
    }
    for (const auto& box : boxes->shown())
        ADD_FAILURE() << "the run was told: " << box.text.toStdString();
    EXPECT_FALSE(result->Aborted());
    EXPECT_NE(result->Status(), ResultRecord::ersFail);
    const QString comment = result->Comment();
    ASSERT_TRUE(comment.startsWith(kNotePrefix)) << comment.toStdString();
    const int lost = comment.mid(kNotePrefix.size()).toInt();
    if (row.framesLost >= 0)
        EXPECT_EQ(lost, row.framesLost);
    else
        EXPECT_GE(lost, 2);
}

INSTANTIATE_TEST_SUITE_P(ZeltorSim, NoisyLinePtyRunTest, ::testing::ValuesIn(kPtyRows), ptyRowName);

namespace {

struct StrayBytesRow {
    const char* name;
    QStringList faults; // zeltor-sim's options
    int framesLostAtMost; // the frames the faults damage
};

const StrayBytesRow kStrayBytesRows[] = {
    {"FourEvery50Ms", {QStringLiteral("--garbage-every"), QStringLiteral("50")}, 0},
    // Inside a frame two seconds into the stream: that frame is damaged.
    {"FourInsideAFrame", {QStringLiteral("--garbage-in-stream"), QString::number(40 * 21 + 9)}, 1},
    {"FourBeforeEveryReply", {QStringLiteral("--garbage-before"), QStringLiteral("*")}, 0},
    // The stream is found again behind the damaged frame, with stray bytes between the frames;
    // those next to it are dropped with it, and yet it counts once.
    {"FourEvery50MsAndFourInsideAFrame",
     {QStringLiteral("--garbage-every"), QStringLiteral("50"), QStringLiteral("--garbage-in-stream"),
      QString::number(40 * 21 + 9)},
     1},
    // The same with the firmware before 3, whose ventilator frames are 13 bytes long: the byte the
    // burst goes in before is a value byte of that layout as well (40 * 21 + 9).
    {"FourEvery50MsAndFourInsideAFrameOfTheFirmwareBefore3",
     {QStringLiteral("--firmware"), QStringLiteral("2.05"), QStringLiteral("--garbage-every"), QStringLiteral("50"),
      QStringLiteral("--garbage-in-stream"), QString::number(65 * 13 + 4)},
     1},
};

// Long enough for the ventilator's first breaths at 30 a minute.
constexpr int kStrayBytesRunMs = 5000;

using StrayBytesPtyRow = std::tuple<int32_t, StrayBytesRow>; // test, stray bytes

std::string strayBytesRowName(const ::testing::TestParamInfo<StrayBytesPtyRow>& info)
{
    return "Test" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

} // namespace

// Stray bytes on the line, between whole frames, inside one or before the instrument's replies,
// cost nothing but the frames they damage: no run is cut off, every block of a breath and every
// reading is measured, and the comment counts at most the frames damaged.
class StrayBytesPtyRunTest : public PtyRunFixture, public ::testing::WithParamInterface<StrayBytesPtyRow> {};

TEST_P(StrayBytesPtyRunTest, CostNothingButTheFramesTheyDamage)
{
    const auto& [test, row] = GetParam();
    ASSERT_NO_FATAL_FAILURE(runOnSim(test, row.faults + QStringList{QStringLiteral("--rate"), QStringLiteral("30")},
                                     kStrayBytesRunMs));

    ASSERT_NE(result(), nullptr);
    for (const auto& box : boxes->shown())
        ADD_FAILURE() << "the run was told: " << box.text.toStdString();
    EXPECT_FALSE(result()->Aborted());
    ASSERT_GT(result()->MeasurementCount(), 0);
    for (int32_t index = 1; index <= result()->MeasurementCount(); ++index) {
        const auto measurement = std::dynamic_pointer_cast<CMeasurement>(result()->Measurement(index));
        EXPECT_GT(measurement->SampleCount(), 0) << measurement->Key().toStdString() << " is not measured";
    }
    EXPECT_LE(framesLost(), row.framesLostAtMost) << result()->Comment().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ZeltorSim, StrayBytesPtyRunTest,
                         ::testing::Combine(::testing::Values(100, 200, 300, 400, 500),
                                            ::testing::ValuesIn(kStrayBytesRows)),
                         strayBytesRowName);
