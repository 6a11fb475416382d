// A ventilator run keeps pace with the instrument at every results-timer interval the settings
// may give: zeltor-sim on a pty at the instrument's 38400 baud, a one-minute run on the wall clock
// that the instrument ends after five seconds, by its stop signal or by falling silent. A run that
// reads slower than the instrument sends falls behind by a share of the time run, so five seconds
// show the lag a minute would.

#include "VentilatorRunFixture.h"
#include "ZeltorSimFixture.h"

#include "data/CWaveformData.h"
#include "data/CZeltorMeasurementTable.h"
#include "elements/ResultRecord.h"

#include "SettingsValueNames.h"

#include "events/MessageBoxes.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

using namespace ZeltorTests;
using Events = ZeltorTests::ITestGuideEvents;

namespace {

enum class Ending { StopSignal, Silence };

struct TimerRow {
    int32_t interval; // ms, as the settings give it
    Ending ending;
};

constexpr int32_t kEndAfterMs = 5'000;
// The instrument sends a waveform packet every 40 ms from the start of its stream.
constexpr int32_t kPacketMs = 40;
// Longer than the run takes at any pace that keeps up: then the operator stops it.
constexpr int32_t kOperatorStopsAfterMs = kEndAfterMs + 3'000;

void PrintTo(const TimerRow& row, std::ostream* out)
{
    *out << row.interval << " ms, " << (row.ending == Ending::StopSignal ? "stop signal" : "silence");
}

std::string rowName(const ::testing::TestParamInfo<TimerRow>& row)
{
    return "TimerInterval" + std::to_string(row.param.interval)
         + (row.param.ending == Ending::StopSignal ? "_StopSignal" : "_Silence");
}

} // namespace

class ResultsTimerPtyRunTest : public OnZeltorSim<VentilatorRunFixture>, public ::testing::WithParamInterface<TimerRow> {
protected:
    void TearDown() override
    {
        *m_alive = false;
        OnZeltorSim<VentilatorRunFixture>::TearDown();
    }

    // Runs `action` on the window open `delayMs` from now, while this test lasts.
    void onWindowAfter(int32_t delayMs, std::function<void(Events&)> action)
    {
        events::EventLoop::current().callLater(delayMs, [this, alive = m_alive, action = std::move(action)] {
            if (*alive && windows.current())
                action(windows.current()->events());
        });
    }

    static int64_t now() { return events::EventLoop::current().now(); }

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::optional<int64_t> m_streamStart; // the start command went out: the instrument streams
    std::optional<int64_t> m_runEnd;      // the run told how it ended
};

TEST_P(ResultsTimerPtyRunTest, TheRunHearsTheInstrumentsEndWithinASecondAndReadsEveryFrameBeforeIt)
{
    const TimerRow& row = GetParam();
    const bool stopSignal = row.ending == Ending::StopSignal;
    const QString endOption = stopSignal ? QStringLiteral("--stop-signal-after") : QStringLiteral("--silent-after");
    ASSERT_NO_FATAL_FAILURE(startSim({endOption, QString::number(kEndAfterMs)}));
    setSetting(Zeltor::SettingsValues::kTimerInterval, row.interval);
    element = CTestVentilator::create();
    configuration()->LoadDefaultSettings();
    configuration()->setDuration(1);

    const QString endText = stopSignal ? QStringLiteral("Stop signal received from the Zeltor")
                                       : QStringLiteral("It appears that the Zeltor unit has stopped streaming results.");
    boxes->onShow([this, endText](const events::ScriptedMessageBoxes::Shown& box) {
        if (box.text.startsWith(endText) && !m_runEnd) {
            m_runEnd = now();
            onWindowAfter(100, [](Events& events) { events.NextTest(); });
        }
    });
    onWindowAfter(10, [this](Events& events) {
        events.StartTest();
        m_streamStart = now();
    });
    onWindowAfter(10 + kOperatorStopsAfterMs, [this](Events& events) {
        if (m_runEnd)
            return;
        events.StopTest();
        events.NextTest();
    });
    element->Perform(sequence);

    ASSERT_TRUE(m_streamStart.has_value());
    if (m_runEnd) {
        const int64_t lag = *m_runEnd - *m_streamStart - kEndAfterMs;
        RecordProperty("lag_ms", std::to_string(lag));
        EXPECT_LT(lag, 1000) << "ms after the instrument's end";
        // Before a silent instrument is cut off, the line has brought no byte for half a second.
        EXPECT_GE(lag, stopSignal ? 0 : 500) << "ms after the instrument's end";
    } else {
        ADD_FAILURE() << "the run had not ended " << kOperatorStopsAfterMs - kEndAfterMs
                      << " ms after the instrument's end, when the operator stopped it";
    }

    // Every waveform packet the instrument sent before its end is in the result, two samples each.
    const int32_t packetsSent = (stopSignal ? kEndAfterMs - 1 : kEndAfterMs) / kPacketMs;
    EXPECT_EQ(result()->WaveformData()->FlowTable()->Count(), 2 * packetsSent);

    // An interval at which the reads would fall behind is not used: the run says so and reads at
    // the default pace.
    const bool accepted = row.interval <= kMaximumTimerInterval;
    ASSERT_FALSE(boxes->shown().empty());
    EXPECT_EQ(boxes->shown().front().text.contains(QStringLiteral("\"TimerInterval\" = %1 ms").arg(row.interval)),
              !accepted)
        << boxes->shown().front().text.toStdString();
    EXPECT_EQ(boxes->shown().size(), accepted ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(ZeltorSim, ResultsTimerPtyRunTest,
                         ::testing::Values(TimerRow{1, Ending::StopSignal}, TimerRow{5, Ending::StopSignal},
                                           TimerRow{20, Ending::StopSignal}, TimerRow{50, Ending::StopSignal},
                                           TimerRow{100, Ending::StopSignal}, TimerRow{1, Ending::Silence},
                                           TimerRow{5, Ending::Silence}, TimerRow{20, Ending::Silence},
                                           TimerRow{50, Ending::Silence}, TimerRow{100, Ending::Silence}),
                         rowName);
