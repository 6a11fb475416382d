// The frames the line damages, counted exactly on every test kind and both frame sizes: zeltor-sim
// on a pty at 38400 baud brings stray bytes between frames and inside them, loses bytes at a
// frame's start, middle and end, in the frame before its stop signal and in the stop signal
// itself, and loses frames whole: the stream's first, one amid it, the last before its stop
// signal, nine in a row before the stop signal, and a breath's first, second and last block. The
// comment counts the frames damaged and no more, the stop signal ends every run, and no value of a
// damaged frame reaches the result.

#include "LineRunFixture.h"

#include "LungModel.h"

#include "data/CMeasurement.h"
#include "data/CWaveformData.h"
#include "data/CZeltorMeasurementTable.h"
#include "elements/CResultVentilator.h"

#include "events/MessageBoxes.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace ZeltorTests;

namespace {

// A result stream as zeltor-sim sends it.
struct Stream {
    const char* name;
    int32_t test;
    const char* firmware;
    int32_t frameSize;
    int32_t frameMs; // one frame every so many milliseconds (the ventilator's waveform packets)
};

const Stream kStreams[] = {
    {"Ventilator", 100, "3.01", 21, 40},  {"VentilatorFirmwareBefore3", 100, "2.05", 13, 40},
    {"Leakage", 200, "3.01", 21, 100},    {"Flow", 300, "3.01", 21, 100},
    {"Pressure", 400, "3.01", 21, 100},   {"HighPressure", 500, "3.01", 21, 100},
};

enum class Fault { StrayBytes, LostByte, StrayBytesEvery10Ms, LostFramesWhole };

// The streams a damage is tried on.
enum class On { EveryStream, Ventilator, Ventilator21ByteFrames };

// Where a fault hits the stream: a frame counted from the stream's start, or these.
constexpr int kLastBeforeStop = -1;
constexpr int kStopSignal = -2;

struct Damage {
    const char* name;
    Fault fault;
    int frame;
    int byte;         // within the frame, the one stray bytes go in before; negative from its end
    QByteArray bytes; // the stray bytes
    int framesDamaged; // frames lost whole: so many in a row from `frame`, or ending right before the stop signal
    On on = On::EveryStream;
    double tidalVolumeL = 0.5;
    double rateBpm = simulator::LungSettings{}.rateBpm;
};

// At 60 breaths a minute the first breath's blocks 'A'..'D' follow the ventilator's 26th packet, and
// the second breath's blocks follow its 51st.
constexpr int kFirstBreathsBlockA = 26;

// A waveform packet whose byte 18 is a carriage return at 0.38 l: two stray bytes before byte 16,
// or 17, make its first 21 bytes end as a frame ends.
const Damage kDamages[] = {
    {"FourStrayBytesBetweenFrames", Fault::StrayBytes, 4, 0, QByteArray::fromHex("A55A00FF"), 0},
    {"SixteenStrayBytesBetweenFrames", Fault::StrayBytes, 4, 0, QByteArray(16, '\xA5'), 0},
    {"TwentyOneStrayBytesBetweenFrames", Fault::StrayBytes, 4, 0, QByteArray(21, '\xA5'), 0},
    {"TwentyTwoStrayBytesBetweenFrames", Fault::StrayBytes, 4, 0, QByteArray(22, '\xA5'), 0},
    {"FortyTwoStrayBytesBetweenFrames", Fault::StrayBytes, 4, 0, QByteArray(42, '\x5A'), 0},
    {"FourByteBurstsEvery10Ms", Fault::StrayBytesEvery10Ms, 0, 0, QByteArray::fromHex("A55A00FF"), 0},
    {"SixteenStrayBytesAfterAFramesMarker", Fault::StrayBytes, 4, 1, QByteArray(16, '\xA5'), 1},
    {"SixteenStrayBytesInsideAFrame", Fault::StrayBytes, 4, 6, QByteArray(16, '\xA5'), 1},
    {"TwoStrayBytesBeforeAFramesLastByte", Fault::StrayBytes, 4, -1, QByteArray(2, '\xA5'), 1},
    {"StretchedFrameEndingAsAFrameEnds", Fault::StrayBytes, 4, 13, QByteArray(2, '\0'), 1,
     On::Ventilator21ByteFrames, 0.38},
    {"StretchedFrameEndingAsAFrameEndsLater", Fault::StrayBytes, 4, 17, QByteArray(2, '\0'), 1,
     On::Ventilator21ByteFrames, 0.38},
    {"AFramesFirstByteLost", Fault::LostByte, 4, 0, {}, 1},
    {"AByteOfAFramesMiddleLost", Fault::LostByte, 4, 6, {}, 1},
    {"AFramesLastByteLost", Fault::LostByte, 4, -1, {}, 1},
    {"AByteLostInTheFrameBeforeTheStopSignal", Fault::LostByte, kLastBeforeStop, 6, {}, 1},
    {"StrayBytesInsideTheFrameBeforeTheStopSignal", Fault::StrayBytes, kLastBeforeStop, 6, QByteArray(4, '\xA5'), 1},
    {"TheStopSignalsSequenceLost", Fault::LostByte, kStopSignal, 2, {}, 1},
    {"AByteOfTheStopSignalLost", Fault::LostByte, kStopSignal, -3, {}, 1},
    {"AStrayByteInsideTheStopSignal", Fault::StrayBytes, kStopSignal, 6, QByteArray(1, '\xA5'), 1},
    {"TheFirstFrameLostWhole", Fault::LostFramesWhole, 0, 0, {}, 1},
    {"AFrameLostWhole", Fault::LostFramesWhole, 4, 0, {}, 1},
    {"TheFrameBeforeTheStopSignalLostWhole", Fault::LostFramesWhole, kLastBeforeStop, 0, {}, 1},
    {"NineFramesInARowLostWhole", Fault::LostFramesWhole, 4, 0, {}, 9},
    {"NineFramesBeforeTheStopSignalLostWhole", Fault::LostFramesWhole, kLastBeforeStop, 0, {}, 9},
    {"ABreathsFirstBlockLostWhole", Fault::LostFramesWhole, kFirstBreathsBlockA, 0, {}, 1, On::Ventilator, 0.5, 60},
    {"ABreathsSecondBlockLostWhole", Fault::LostFramesWhole, kFirstBreathsBlockA + 1, 0, {}, 1, On::Ventilator, 0.5, 60},
    {"ABreathsLastBlockLostWhole", Fault::LostFramesWhole, kFirstBreathsBlockA + 3, 0, {}, 1, On::Ventilator, 0.5, 60},
};

constexpr int32_t kStopSignalAfterMs = 3000;
constexpr int32_t kPeriodicStopSignalAfterMs = 5000;

struct DamageRow {
    Stream stream;
    Damage damage;

    int32_t stopSignalAfterMs() const
    {
        return damage.fault == Fault::StrayBytesEvery10Ms ? kPeriodicStopSignalAfterMs : kStopSignalAfterMs;
    }
    // The frames the instrument sends before its stop signal, which follows them.
    int framesBeforeStop() const { return (stopSignalAfterMs() - 1) / stream.frameMs; }
    qsizetype offset() const
    {
        const int frame = damage.frame == kLastBeforeStop ? framesBeforeStop() - 1
                          : damage.frame == kStopSignal   ? framesBeforeStop()
                                                          : damage.frame;
        return frame * qsizetype{stream.frameSize} + (damage.byte >= 0 ? damage.byte : stream.frameSize + damage.byte);
    }
    // The frames lost whole, "first-last".
    QString framesLostWhole() const
    {
        const int first = damage.frame == kLastBeforeStop ? framesBeforeStop() - damage.framesDamaged : damage.frame;
        return QStringLiteral("%1-%2").arg(first).arg(first + damage.framesDamaged - 1);
    }
    QStringList options() const
    {
        QStringList options{QStringLiteral("--firmware"), QString::fromLatin1(stream.firmware),
                            QStringLiteral("--stop-signal-after"), QString::number(stopSignalAfterMs()),
                            QStringLiteral("--tidal-volume"), QString::number(damage.tidalVolumeL),
                            QStringLiteral("--rate"), QString::number(damage.rateBpm)};
        const QString bytes = QString::fromLatin1(damage.bytes.toHex());
        switch (damage.fault) {
        case Fault::StrayBytes:
            return options + QStringList{QStringLiteral("--garbage-in-stream"), QString::number(offset()),
                                         QStringLiteral("--garbage-bytes"), bytes};
        case Fault::LostByte:
            return options + QStringList{QStringLiteral("--lose-stream-byte"), QString::number(offset())};
        case Fault::StrayBytesEvery10Ms:
            return options + QStringList{QStringLiteral("--garbage-every"), QStringLiteral("10"),
                                         QStringLiteral("--garbage-bytes"), bytes};
        case Fault::LostFramesWhole:
            return options + QStringList{QStringLiteral("--lose-frames"), framesLostWhole()};
        }
        return options;
    }
};

void PrintTo(const DamageRow& row, std::ostream* out) { *out << row.stream.name << " " << row.damage.name; }

std::vector<DamageRow> damageRows()
{
    std::vector<DamageRow> rows;
    for (const Stream& stream : kStreams)
        for (const Damage& damage : kDamages)
            if (damage.on == On::EveryStream
                || (stream.test == 100 && (damage.on == On::Ventilator || stream.frameSize == 21)))
                rows.push_back({stream, damage});
    return rows;
}

std::string damageRowName(const ::testing::TestParamInfo<DamageRow>& row)
{
    return std::string(row.param.stream.name) + "_" + row.param.damage.name;
}

} // namespace

class FrameDamagePtyRunTest : public PtyRunFixture, public ::testing::WithParamInterface<DamageRow> {
protected:
    // Every flow sample of the run is the one the lung breathed, to the tenth the instrument sends,
    // or lies between its neighbours where a lost packet was filled in: none is a damaged packet's.
    void expectTheLungsFlow(const Damage& damage) const
    {
        simulator::LungSettings lung;
        lung.tidalVolumeL = damage.tidalVolumeL;
        lung.rateBpm = damage.rateBpm;
        const simulator::LungModel model(lung);
        const auto ventilator = std::dynamic_pointer_cast<CResultVentilator>(result());
        const std::vector<float> flow = ventilator->WaveformData()->FlowTable()->Values(false);
        ASSERT_GE(flow.size(), 100u);
        constexpr double kTolerance = 0.11;
        for (size_t i = 0; i < flow.size(); ++i) {
            if (std::abs(flow[i] - model.sample(static_cast<int64_t>(i)).flowMlPerS) <= kTolerance)
                continue;
            const float before = flow[i > 0 ? i - 1 : i];
            const float after = flow[i + 1 < flow.size() ? i + 1 : i];
            EXPECT_GE(flow[i], std::min(before, after) - kTolerance) << "sample " << i;
            EXPECT_LE(flow[i], std::max(before, after) + kTolerance) << "sample " << i;
        }
    }

    // The readings hold the instrument's values only: a constant one throughout, the leakage
    // test's pressure falling from its start.
    void expectTheInstrumentsReadings() const
    {
        ASSERT_GT(result()->MeasurementCount(), 0);
        for (int32_t index = 1; index <= result()->MeasurementCount(); ++index) {
            const auto measurement = std::dynamic_pointer_cast<CMeasurement>(result()->Measurement(index));
            SCOPED_TRACE(measurement->Key().toStdString());
            ASSERT_GT(measurement->SampleCount(), 0);
            if (measurement->Key() == QStringLiteral("ACPR") && GetParam().stream.test == 200) {
                const float runSeconds = static_cast<float>(GetParam().stopSignalAfterMs()) / 1000.0f;
                EXPECT_LE(measurement->MaxValue(), 50.0f);
                EXPECT_GE(measurement->MinValue(), 50.0f - 0.2f * runSeconds);
            } else {
                EXPECT_EQ(measurement->MinValue(), measurement->MaxValue());
            }
        }
    }

    // Every frame of readings sent before the stop signal is read or counted lost.
    void expectEveryReadingAccountedFor() const
    {
        const DamageRow& row = GetParam();
        const auto first = std::dynamic_pointer_cast<CMeasurement>(result()->Measurement(1));
        const int framesRead = first->SampleCount() / 2;
        const int stopSignalDamaged = row.damage.frame == kStopSignal ? 1 : 0;
        EXPECT_EQ(framesRead + framesLost(), row.framesBeforeStop() + stopSignalDamaged);
    }
};

TEST_P(FrameDamagePtyRunTest, CountsTheFramesDamagedAndTakesNoneOfTheirValues)
{
    const DamageRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(runOnSim(row.stream.test, row.options(), row.stopSignalAfterMs() + 2000));

    ASSERT_NE(result(), nullptr);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Stop signal received from the Zeltor"));
    EXPECT_FALSE(result()->Aborted());
    EXPECT_EQ(framesLost(), row.damage.framesDamaged) << result()->Comment().toStdString();
    if (row.stream.test == 100) {
        expectTheLungsFlow(row.damage);
    } else {
        expectTheInstrumentsReadings();
        expectEveryReadingAccountedFor();
    }
}

INSTANTIATE_TEST_SUITE_P(ZeltorSim, FrameDamagePtyRunTest, ::testing::ValuesIn(damageRows()), damageRowName);
