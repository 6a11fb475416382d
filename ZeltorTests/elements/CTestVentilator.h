#pragma once

#include "elements/RunResults.h"
#include "elements/ResultsTimerInterval.h"
#include "elements/StreamWatch.h"
#include "elements/ZeltorTestElement.h"

#include "com/Value.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace ZeltorVTI {
class CZeltorVTI;
struct StartCommand;
} // namespace ZeltorVTI

namespace ZeltorTests {

class CConfigVentilator;
class CParameterDef;
class CResultVentilator;
class HighResTimer;

inline const QString kTestVentilatorProgId = QStringLiteral("ZeltorTests.CTestVentilator");

// The ventilator test (test 100) as the host runs it. Perform shows the test guide window; inside
// it the operator starts a run, which streams the instrument's results into the result record on
// a results timer and samples trends on the window's one-second clock until the operator, the
// instrument, its silence or the configured duration stops it.
class CTestVentilator final : public ZeltorTestElement {
public:
    // Seconds since the start of the running test.
    int32_t ElapsedTime() const { return m_elapsed; }
    int32_t TimerInterval() const { return m_timerInterval; }

    // Constructs the element with its element base, configuration and limits, and reads the
    // results timer's interval; failures up to the opening of the settings key make the
    // construction fail.
    static std::shared_ptr<CTestVentilator> create();
    ~CTestVentilator() override;

private:
    friend class ZeltorTestElement;
    CTestVentilator();

    // ZeltorTestElement
    std::shared_ptr<ZeltorTestElement> newElement() const override { return create(); }
    void bindToBase() override;
    // A copy that cannot be made is none.
    QString cloneFailureSource() const override { return {}; }
    // The selected breath parameters.
    bool listsParameter(const CParameterDef& definition) const override;
    void PrepareResult(bool fNew) override;
    void StopTestRun() override;

    std::shared_ptr<CConfigVentilator> configuration() const;

    // The window's events of a run.
    void StartTest() override;
    void StopTest() override;
    void ResetCalculations() override;
    void TimerTick() override;

    bool runStart();
    bool StartInstrument();
    void CheckFirmwareFeatures();
    ZeltorVTI::StartCommand BuildStartParameters();
    void onResultsTimer();
    // One poll of the instrument and what its frame asks for.
    void pollInstrument(ZeltorVTI::CZeltorVTI& vti);
    // A frame of the stream, but the stop signal, into the result.
    void recordFrame(ZeltorVTI::CZeltorVTI& vti, int32_t recordType, int32_t sequence, const com::Value& values);
    void AdjustFrameRate();
    // StopTestRun, with the frames still waiting as `queued` says.
    void stopRun(QueuedFrames queued);
    // The run ends (a start that failed, `measured` false, too): the stream ends, a measured run
    // reads the frames still waiting, as `queued` says, into the result; the instrument is let go
    // and the result recorded as the run left it. Only a running run ends.
    void endRun(bool measured, QueuedFrames queued = QueuedFrames::Read);

    // Where a run stands: a start waits for the instrument, a run streams, a stop tears down.
    enum class RunState { Idle, Starting, Running, Stopping };

    std::shared_ptr<CResultVentilator> m_result;
    std::shared_ptr<HighResTimer> m_resultsTimer;
    // As the settings give it; a run checks it (runTimerInterval).
    int32_t m_timerInterval = kDefaultTimerInterval;
    int32_t m_duration = 0;
    bool m_pollBusy = false;
    StreamWatch m_streamWatch;
    int32_t m_elapsed = 0;
    int32_t m_frameRateBalance = 0;
    bool m_resultsArrived = false;
    RunState m_runState = RunState::Idle;
    bool m_startAborted = false;
};

} // namespace ZeltorTests
