/*
 * Runs a test element's stay in its guide window. perform asks the run context, shows the window
 * modally, and after it closes hands the result over or drops it. startRun, endRun and the
 * navigation commands run while the window is shown, and they set the two flags that
 * handOverResult reads. m_keepResult is only ever set to true in this file, so it carries over
 * from one Perform to the next. m_discardResult is set by abort and skip and cleared by startRun
 * and notApplicable.
 */
#include "elements/TestGuideSession.h"

#include "elements/InstrumentIdentifier.h"
#include "elements/ResultRecord.h"
#include "elements/RunMessages.h"

#include "RunContext.h"
#include "TestElement.h"

#include "com/ClassRegistry.h"
#include "com/Failure.h"
#include "com/Required.h"

namespace ZeltorTests {

void TestGuideSession::perform(const std::shared_ptr<Nelvar::ITestElement>& element, ITestGuideEvents& events,
                               Nelvar::ITestElementBase& base, const std::shared_ptr<Nelvar::ITestSequence>& sequence,
                               const std::function<void()>& prepareResult)
{
    // allowed starts false, so a query that fails counts as a refusal and nothing else happens.
    bool allowed = false;
    com::ignoreFailure([&] { com::required(sequence).QueryPerform(element, allowed); });
    if (!allowed)
        return;
    prepareResult();
    // The run context is stored before the window exists, so that navigation and endRun, which run
    // from the window's events, can reach it.
    m_sequence = sequence;
    // untilFirstFailure groups the window steps, so a window that cannot be made gets no event
    // handler and no initialization.
    com::untilFirstFailure([&] {
        m_window = com::ClassRegistry::instance().createAs<ITestGuideWindow>(kTestGuideWindowProgId);
        m_window->setEventHandler(&events);
        m_window->Initialize(element, sequence);
    });
    com::ignoreFailure([&] { com::required(m_window).ShowModal(); });
    // The window is let go before the hand-over, so window() gives none from this point on.
    m_window.reset();
    // The result is handed over even when the window could not be made or shown; the flags alone
    // decide what happens to it.
    handOverResult(element, base);
    // The run context is kept for the run only: it may hold the element it was handed.
    m_sequence.reset();
}

void TestGuideSession::startRun(const std::shared_ptr<ResultRecord>& result, const std::function<void()>& freshValues)
{
    // Both flags are set here, so a new run clears a discard left by an earlier abort or skip.
    m_keepResult = true;
    m_discardResult = false;
    com::ignoreFailure([&] { com::required(result).beginRun(); });
    com::ignoreFailure(freshValues);
    // The window shows the fresh result at once, so that nothing of the earlier run stays on it
    // until this run's first figures: what the operator types meanwhile is this run's comment.
    com::ignoreFailure([&] { com::required(m_window).UpdateResults(result); });
    com::ignoreFailure([&] { com::required(m_window).UpdateElapsedTime(0); });
}

void TestGuideSession::endRun(const std::shared_ptr<ResultRecord>& result, bool measured,
                              const std::shared_ptr<Nelvar::ILimitData>& limits,
                              const std::function<int32_t()>& releaseInstrument)
{
    // Dated before the instrument is talked to, which may take the reply's time-out.
    if (measured)
        com::ignoreFailure([&] { com::required(result).recordRunEnd(); });
    // framesLost stays 0 when releaseInstrument fails, so the comment then notes no lost frames.
    int32_t framesLost = 0;
    com::ignoreFailure([&] { framesLost = releaseInstrument(); });
    // The limits judge the result only after the instrument is released, and before the lost
    // frames are noted and the window refreshed.
    com::ignoreFailure([&] { com::required(result).EvaluateLimits(limits, com::required(m_sequence).LimitContext()); });
    com::ignoreFailure([&] { com::required(result).noteLostFrames(framesLost); });
    com::ignoreFailure([&] { com::required(m_window).UpdateResults(result); });
    com::ignoreFailure([&] { com::required(m_window).SetStoppedState(); });
}

void TestGuideSession::navigate(int32_t code)
{
    // Hiding the window after navigating ends the modal ShowModal in perform, and that leads on to
    // handOverResult.
    com::ignoreFailure([&] { com::required(m_sequence).Navigate(code); });
    com::ignoreFailure([&] { com::required(m_window).Hide(); });
}

void TestGuideSession::abort()
{
    // The flag is set before navigating, so it is already in place when the closed window leads to
    // handOverResult.
    m_discardResult = true;
    navigate(Nelvar::enavAbort);
}

void TestGuideSession::skip()
{
    m_discardResult = true;
    navigate(Nelvar::enavSkip);
}

void TestGuideSession::next() { navigate(Nelvar::enavNext); }

void TestGuideSession::previous() { navigate(Nelvar::enavPrevious); }

void TestGuideSession::notApplicable(ResultRecord* result)
{
    // A not-applicable result counts as kept even when no run was made, so handOverResult reports
    // it.
    m_keepResult = true;
    m_discardResult = false;
    com::ignoreFailure([&] { com::required(result).SetStatus(ResultRecord::ersNotApplicable); });
    navigate(Nelvar::enavNext);
}

void TestGuideSession::cutOff(StreamWatch::EStream stream, const std::shared_ptr<ResultRecord>& result,
                              int32_t elapsedSeconds, const std::function<void()>& stopRun)
{
    // Silent picks the streaming-stopped text; any other state passed in here, that is Noisy,
    // picks the noisy-line text.
    const QString message = stream == StreamWatch::EStream::Silent ? RunMessages::streamingStoppedText(elapsedSeconds)
                                                                    : RunMessages::noisyLineText(elapsedSeconds);
    // The reason is written into the result before stopRun, so the stopped window already shows
    // it; the message box comes last.
    com::ignoreFailure([&] { com::required(result).recordCutOff(message); });
    stopRun();
    RunMessages::showCutOff(message);
}

void TestGuideSession::handOverResult(const std::shared_ptr<Nelvar::ITestElement>& element,
                                      Nelvar::ITestElementBase& base)
{
    // Discarding wins over keeping: the base's result is cleared, even when a run kept it earlier.
    if (m_discardResult) {
        com::ignoreFailure([&] { base.setResult(nullptr); });
        return;
    }
    std::shared_ptr<ResultRecord> result;
    com::ignoreFailure([&] { result = std::dynamic_pointer_cast<ResultRecord>(base.Result()); });
    // A base result that is not a ResultRecord is never reported, and neither is one whose keep
    // flag was never set.
    if (!m_keepResult || !result)
        return;
    com::ignoreFailure([&] { result->CreateServiceRecord(base.Filter()); });
    // This runs before perform clears m_sequence, so the identifier can still use the run context
    // and the last run's instrument.
    com::ignoreFailure([&] { result->setMTIID(instrumentIdentifier(m_sequence, m_instrument)); });
    com::ignoreFailure([&] { com::required(m_sequence).ResultReady(element); });
}

} // namespace ZeltorTests
