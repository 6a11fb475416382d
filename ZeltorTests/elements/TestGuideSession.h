#pragma once

#include "elements/StreamWatch.h"
#include "elements/TestGuideWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Nelvar {
class IInstrumentInfo;
class ILimitData;
class ITestElement;
class ITestElementBase;
class ITestSequence;
} // namespace Nelvar

namespace ZeltorTests {

class ResultRecord;

// A test element's stay in its test guide window, alike for both test elements: Perform shows
// the window for the run context; the operator's navigation commands tell the run context where
// to go and close the window; once it is closed, the result of the runs made in it is dropped or
// handed to the run context. Whether a result is kept carries over from one Perform to the next.
class TestGuideSession {
public:
    // Asks the run context whether the element may run; when it may: `prepareResult`, a new window
    // (made by its class name) bound to the element and the run context, raising its events to
    // `events`, shown modally until it is hidden, then unloaded, and the result handed over. A
    // failing step is skipped.
    void perform(const std::shared_ptr<Nelvar::ITestElement>& element, ITestGuideEvents& events,
                 Nelvar::ITestElementBase& base, const std::shared_ptr<Nelvar::ITestSequence>& sequence,
                 const std::function<void()>& prepareResult);

    // The window while Perform shows it; none otherwise.
    ITestGuideWindow* window() const { return m_window.get(); }
    // The run context while Perform shows the window; none otherwise.
    const std::shared_ptr<Nelvar::ITestSequence>& sequence() const { return m_sequence; }
    // The instrument of the last run, which names the result's instrument.
    void setInstrument(std::shared_ptr<Nelvar::IInstrumentInfo> instrument) { m_instrument = std::move(instrument); }

    // A run starts afresh, alike for every test kind: what an earlier run left in the result goes
    // (ResultRecord::beginRun: the program's notes, the status, the aborted mark, the end time;
    // the operator's own words stay), `freshValues` then gives it the values of a new run, the
    // window shows it with no time elapsed, and the result will be kept. Reports no error.
    void startRun(const std::shared_ptr<ResultRecord>& result, const std::function<void()>& freshValues);
    // The end of a run, alike for every test kind, however it ended (the operator, the duration,
    // the instrument's stop signal, a cut-off): a run that measured (`measured`: its instrument
    // streamed; not a start that failed) is dated now; `releaseInstrument` lets the instrument go
    // and answers how many frames the line cost; then the limits judge the result a last time, its
    // comment notes the frames lost, and the stopped window shows the result as it is kept, saved
    // and printed. Reports no error.
    void endRun(const std::shared_ptr<ResultRecord>& result, bool measured,
                const std::shared_ptr<Nelvar::ILimitData>& limits, const std::function<int32_t()>& releaseInstrument);
    // The navigation commands; abort and skip drop the result, not applicable keeps it with
    // status 3. Abort does not stop a run: the element does that first.
    void abort();
    void skip();
    void next();
    void previous();
    void notApplicable(ResultRecord* result);

    // A poll found no frame: when the watch finds the instrument silent, or the line too noisy to
    // go on (`stream`), the run is cut off: the result fails and reads aborted, with the message
    // that says why in its comment; `stopRun` ends the run (so that the stopped window shows the
    // result and offers "next" for it, a run cut off before its first reading too), then the
    // operator is told, with the run's elapsed time. Reports no error. A poll of an instrument that
    // streams, as most empty polls are, builds nothing: the run's stop is made a function only to
    // cut the run off.
    template <typename StopRun>
    void cutOffUnlessStreaming(StreamWatch::EStream stream, const std::shared_ptr<ResultRecord>& result,
                               int32_t elapsedSeconds, StopRun&& stopRun)
    {
        if (stream != StreamWatch::EStream::Streaming)
            cutOff(stream, result, elapsedSeconds, std::forward<StopRun>(stopRun));
    }

private:
    void cutOff(StreamWatch::EStream stream, const std::shared_ptr<ResultRecord>& result, int32_t elapsedSeconds,
                const std::function<void()>& stopRun);
    void navigate(int32_t code);
    // Drops the base's result, or completes a kept one (service record, instrument identifier)
    // and reports it ready; a result never started nor marked not applicable is not reported.
    void handOverResult(const std::shared_ptr<Nelvar::ITestElement>& element, Nelvar::ITestElementBase& base);

    std::shared_ptr<Nelvar::ITestSequence> m_sequence;
    std::shared_ptr<ITestGuideWindow> m_window;
    std::shared_ptr<Nelvar::IInstrumentInfo> m_instrument;
    bool m_keepResult = false;
    bool m_discardResult = false;
};

} // namespace ZeltorTests
