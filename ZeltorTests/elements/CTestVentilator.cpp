/*
 * Drives one ventilator test run from start to stop. StartTest moves the run state from Idle
 * through Starting to Running. It prepares the session and window, starts the instrument with a
 * data-link width chosen by firmware, then arms a high-resolution results timer. Each timer tick
 * polls one frame: waveform frames go to the result's waveform data, and parameter blocks A to D
 * go to its parameter results, with limits judged after block D. TimerTick advances the elapsed
 * count, samples trends and ends the run when the configured duration is reached. Every stop path
 * funnels through endRun, which acts only on a Running run and returns the state to Idle.
 */
#include "elements/CTestVentilator.h"

#include "elements/CConfigVentilator.h"
#include "elements/CPreDefinedTrendSettings.h"
#include "elements/CResultVentilator.h"
#include "elements/CSettings.h"
#include "elements/CZeltorLimitData.h"
#include "elements/DurationSeconds.h"
#include "elements/HighResTimer.h"
#include "elements/MGlobalFunctions.h"
#include "elements/RunResults.h"
#include "elements/RunMessages.h"

#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "data/CTrend.h"
#include "data/CTrendCollection.h"
#include "data/CWaveformData.h"
#include "data/CZeltorCalculationSet.h"
#include "data/ParameterTable.h"

#include "CZeltorVTI.h"
#include "GMTI.h"
#include "StartCommand.h"
#include "VtiTypes.h"

#include "HostServices.h"
#include "ParameterKeys.h"
#include "Product.h"
#include "Registry.h"
#include "RunContext.h"
#include "StoredSettings.h"
#include "Standards.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/FlagGuard.h"
#include "com/Required.h"
#include "events/EventLoop.h"
#include "events/MessageBoxes.h"

namespace ZeltorTests {

namespace {

constexpr int32_t kTestId = 100;
// The instrument is taken as silent once the line has brought no byte this long: what 100 polls
// took at the default timer interval of 5 ms, about twelve of the instrument's frames.
constexpr int64_t kSilenceMs = 500;
constexpr int32_t kFrameRateBacklogSteps = 10;
// The noise level the ventilator test sends in its start command.
constexpr int32_t kNoiseLevel = 500;

// Record types are the character codes of the frame's type; blocks A through D make up one set of
// parameter results, and D closes it.
enum ERecordType : int32_t {
    ertFirstBlock = 'A',
    ertLastBlock = 'D',
    ertWaveform = 'M',
};

// Looks up the product's text for a key from the language service, substituting the given
// arguments.
QString text(const QString& key, const QStringList& arguments = {})
{
    return Nelvar::languageService().GetText(Zeltor::kProduct, key, arguments);
}

} // namespace

std::shared_ptr<CTestVentilator> CTestVentilator::create() { return make<CTestVentilator>(); }

CTestVentilator::CTestVentilator()
{
    Nelvar::ITestElementBase& base = elementBase();
    base.Initialize(Zeltor::kProduct, kTestId, 0);
    com::required(base.Info()).SetType(QStringLiteral("20011::Ventilator test"), QString());
    base.setID(kTestId);
    base.setConfiguration(std::make_shared<CConfigVentilator>());
    base.setLimits(std::make_shared<CZeltorLimitData>());
    // A settings key that cannot be opened fails the construction; a missing value, or one that
    // cannot be read (which the plug-in's start refuses), keeps the default interval.
    const auto registry = Zeltor::StoredSettings::openSettingsKey();
    com::ignoreFailure([&] {
        if (const std::optional<int32_t> interval = Zeltor::StoredSettings::read(*registry, Zeltor::StoredSettings::kTimerInterval))
            m_timerInterval = *interval;
    });
}

CTestVentilator::~CTestVentilator()
{
    com::ignoreFailure([&] {
        if (m_resultsTimer)
            m_resultsTimer->setEnabled(false);
    });
}

// Kept out of the constructor because shared_from_this needs an owning shared_ptr, which only
// exists once construction is done.
void CTestVentilator::bindToBase()
{
    com::required(configuration()).setOwnerTest(shared_from_this());
    com::required(limitData()).SetOwner(shared_from_this());
}

std::shared_ptr<CConfigVentilator> CTestVentilator::configuration() const
{
    return configurationAs<CConfigVentilator>();
}

// Only selected parameters of the breath kind are listed.
bool CTestVentilator::listsParameter(const CParameterDef& definition) const
{
    return definition.Selected() && definition.Kind() == epkBreath;
}

// A result is built only when none exists or fNew asks for it. m_result is then re-read from the
// base on every call, and it is null when the base holds a result of another type.
void CTestVentilator::PrepareResult(bool fNew)
{
    com::ignoreFailure([&] {
        if (!elementBase().Result() || fNew) {
            auto result = std::make_shared<CResultVentilator>();
            result->InitializeResult(configuration(), limitData());
            elementBase().setResult(result);
        }
    });
    com::ignoreFailure([&] { m_result = std::dynamic_pointer_cast<CResultVentilator>(elementBase().Result()); });
}

// The two resets are independent: a result without a calculation set still clears the window's
// failed results.
void CTestVentilator::ResetCalculations()
{
    com::ignoreFailure([&] {
        if (const auto calculations = com::required(m_result).CalculationSet())
            calculations->ResetStatistics();
    });
    com::ignoreFailure([&] { com::required(session().window()).ClearFailedResults(); });
}

void CTestVentilator::StartTest()
{
    // A start that arrives while a start or a run is under way is ignored.
    if (m_runState != RunState::Idle)
        return;
    // Holds a shared owner so that the test outlives the start even if every other owner lets go
    // while the instrument is awaited.
    const auto self = shared_from_this();
    m_runState = RunState::Starting;
    m_startAborted = false;
    bool started = false;
    com::ignoreFailure([&] { started = runStart(); });
    // Set to Running even on failure, because endRun acts only on a running run; without this a
    // failed start would stay in Starting and refuse every later start.
    m_runState = RunState::Running;
    if (started && !m_startAborted)
        return;
    // A start that failed, or was aborted while it waited for the instrument, measured nothing: it
    // cleans up as a stop, undated.
    endRun(false);
}

bool CTestVentilator::runStart()
{
    // The session is handed the result and a callback that re-initializes it from the current
    // configuration and limits.
    session().startRun(m_result, [&] { com::required(m_result).InitializeResult(configuration(), limitData()); });
    ITestGuideWindow& window = com::required(session().window());
    m_resultsArrived = false;
    window.FullscreenView().Initialize(shared_from_this(), window, true);
    window.FullscreenView().StartTest();
    window.ClearFailedResults();
    // Told before the instrument streams, so that no frame waits while the operator reads it.
    const int32_t interval = runTimerInterval(m_timerInterval);
    if (!StartInstrument() || m_startAborted)
        return false;
    // The thread runs at high priority only while the results timer is live; endRun lowers it
    // again.
    events::setThreadPriorityHigh(true);
    m_resultsTimer = MGlobalFunctions::CreateHighResTimer();
    HighResTimer& timer = com::required(m_resultsTimer);
    m_elapsed = 0;
    window.setToolbarButtonEnabled(QStringLiteral("stop"), true);
    window.setToolbarButtonEnabled(QStringLiteral("tools"), true);
    const auto& trendSettings = com::required(com::required(configuration()).TrendSettings());
    // A trend is started only when trend settings are active with an interval of at least 1
    // second, matching TimerTick's sampling rule.
    if (trendSettings.Active() && trendSettings.Interval() >= 1)
        if (const auto trend = com::required(m_result->Trends()).LastTrend())
            trend->Start();
    timer.setInterval(interval);
    timer.Stats().Resolution = interval;
    timer.setTimerHandler([this] { onResultsTimer(); });
    // The silence watch is armed before the timer is enabled, so the first poll already measures
    // against it.
    m_streamWatch.start(kSilenceMs);
    timer.setEnabled(true);
    window.setRunning(true);
    return true;
}

bool CTestVentilator::StartInstrument()
{
    ZeltorVTI::GMTI.InitVTI();
    // The connection is held for the whole start, so a nested reset cannot pull it away.
    const auto vti = ZeltorVTI::GMTI.VTI();
    const auto instrument = vti->StartRemote();
    session().setInstrument(instrument);
    if (!instrument || m_startAborted)
        return false;
    // Firmware below major version 3 gets a 16-bit data link and has its parameters checked; for
    // example version 2 with atmospheric pressure selected loses that parameter. Version 3 and
    // above gets a 32-bit data link.
    if (vti->FWVersionMajor() < 3) {
        vti->SetDataLinkMode(1, ZeltorVTI::eds16Bit);
        CheckFirmwareFeatures();
    } else {
        vti->SetDataLinkMode(1, ZeltorVTI::eds32Bit);
    }
    vti->StartTest({ZeltorVTI::EncodeStartCommand(BuildStartParameters())});
    return true;
}

// Acts only when the configuration lists atmospheric pressure and it is selected. The parameter is
// then deselected and its result item removed, so the run neither measures nor shows it.
void CTestVentilator::CheckFirmwareFeatures()
{
    const auto parameters = com::required(configuration()).Parameters();
    if (!com::required(parameters).Contains(Zeltor::Keys::ATPR))
        return;
    const auto atmosphericPressure = parameters->Item(Zeltor::Keys::ATPR);
    if (!atmosphericPressure->Selected())
        return;
    const QString version = ZeltorVTI::GMTI.VTI()->FWVersion();
    events::MessageBoxes::current().show(
        text(QStringLiteral("21009::Your Zeltor is running firmware version %%1. \r\nThis version does not support "
                            "the 'Atmospheric pressure' parameter. It will therefore \r\nnot be available for this "
                            "test."),
             {version}),
        events::mbExclamation, text(QStringLiteral("21010::Important notice.")));
    atmosphericPressure->setSelected(false);
    com::required(session().window()).RemoveResultItem(Zeltor::Keys::ATPR);
}

ZeltorVTI::StartCommand CTestVentilator::BuildStartParameters()
{
    ZeltorVTI::StartCommand command;
    const auto config = configuration();
    com::ignoreFailure([&] { command.testId = elementBase().TestID(); });
    command.noiseLevel = kNoiseLevel;
    // The settings are copied until the first failure, so fields after a failing read keep their
    // defaults while the rest of the command is still sent.
    com::untilFirstFailure([&] {
        const CSettings& settings = com::required(com::required(config).Settings());
        command.referenceCondition = settings.ReferenceUnit();
        command.calculateMassFlow = settings.CalculateMassFlow();
        command.detectLevel = settings.DetectLevel();
        command.breathsPerCalculation = settings.BreathsPerCalculation();
        command.suppressPressurePeakMs = settings.SuppressPressurePeakPeriod();
    });
    // Also sets the run's duration as a side effect; TimerTick compares the elapsed count against
    // it.
    com::ignoreFailure([&] { m_duration = durationSeconds(com::required(config).Duration()); });
    return command;
}

void CTestVentilator::onResultsTimer()
{
    // A tick that arrives while a poll is still running is dropped; the guard clears the flag
    // however the tick leaves.
    if (m_pollBusy)
        return;
    const com::FlagGuard busy(m_pollBusy);
    const auto self = shared_from_this();
    // The connection is held for the whole tick.
    const auto vti = ZeltorVTI::GMTI.VTI();
    pollInstrument(*vti);
    com::ignoreFailure([&] { AdjustFrameRate(); });
}

void CTestVentilator::pollInstrument(ZeltorVTI::CZeltorVTI& vti)
{
    int32_t recordType = 0;
    int32_t sequence = 0;
    com::Value values;
    // A failed read leaves record type 0, sequence 0 and empty values, which are still handed on
    // for the stream handling to judge.
    com::ignoreFailure([&] { vti.GetTestResult(recordType, sequence, values); });
    takePolledResult(session(), vti, m_streamWatch, m_result, m_elapsed, recordType, sequence, values,
                     [this](QueuedFrames queued) { stopRun(queued); },
                     [&](int32_t type, int32_t seq, const com::Value& frame) { recordFrame(vti, type, seq, frame); });
}

void CTestVentilator::recordFrame(ZeltorVTI::CZeltorVTI& vti, int32_t recordType, int32_t sequence,
                                  const com::Value& values)
{
    if (recordType == ertWaveform) {
        com::ignoreFailure([&] { com::required(m_result).AddWaveformData(sequence, values, vti.FWVersionMajor()); });
        com::ignoreFailure([&] { com::required(m_result->WaveformData()).DrawLatest(); });
    } else if (recordType >= ertFirstBlock && recordType <= ertLastBlock) {
        com::ignoreFailure(
            [&] { com::required(m_result).AddParameterResult(recordType, values, vti.FWVersionMajor()); });
        // Only the last block makes the results complete: limits are judged once per set, and
        // m_resultsArrived then lets TimerTick push results and time to the window.
        if (recordType == ertLastBlock) {
            com::ignoreFailure([&] {
                m_result->EvaluateLimits(elementBase().Limits(), com::required(session().sequence()).LimitContext());
            });
            m_resultsArrived = true;
        }
    }
}

// Works only in fullscreen. Each poll with two or more buffered frames adds one to the balance, an
// empty buffer takes one away, and a single frame leaves it unchanged. For example, 11 polls with
// a backlog of 2 bring the balance to 11, which exceeds 10, so the frame rate steps down once and
// the balance restarts at 0.
void CTestVentilator::AdjustFrameRate()
{
    ITestGuideWindow& window = com::required(session().window());
    if (window.DisplayMode() != ITestGuideWindow::edmFullscreen)
        return;
    const int32_t backlog = ZeltorVTI::GMTI.VTI()->BufferCount();
    if (backlog >= 2)
        ++m_frameRateBalance;
    else if (backlog == 0)
        --m_frameRateBalance;
    if (m_frameRateBalance > kFrameRateBacklogSteps) {
        window.FullscreenView().StepFrameRate(-1);
        m_frameRateBalance = 0;
    } else if (m_frameRateBalance < -kFrameRateBacklogSteps) {
        window.FullscreenView().StepFrameRate(+1);
        m_frameRateBalance = 0;
    }
}

// Each tick adds one to the elapsed count, and the trend interval and the duration are both
// counted in these ticks.
void CTestVentilator::TimerTick()
{
    if (m_runState != RunState::Running)
        return;
    const auto self = shared_from_this();
    ++m_elapsed;
    // Also before the first results: until its first breath a trend's start moves with the
    // run's clock, so that its samples stand at the times they were taken. A trend whose interval
    // is below 1 is not sampled; the rest of the tick goes on.
    com::untilFirstFailure([&] {
        const auto trend = com::required(com::required(m_result).Trends()).LastTrend();
        if (trend && trend->Active() && trend->Interval() >= 1 && m_elapsed % trend->Interval() == 0)
            m_result->AddTrendSample(m_elapsed);
    });
    if (m_resultsArrived) {
        com::ignoreFailure([&] { com::required(session().window()).UpdateResults(m_result); });
        com::ignoreFailure([&] { session().window()->UpdateElapsedTime(m_elapsed); });
    }
    // A duration below 1 never ends the run by time. With a duration of 60, the 60th tick stops
    // the run and then tells the operator the test is completed.
    if (m_duration >= 1 && m_elapsed == m_duration) {
        StopTestRun();
        RunMessages::showRunEnd(RunMessages::kTestCompleted);
    }
}

void CTestVentilator::StopTest()
{
    const auto config = configuration();
    const auto trends = com::required(m_result).Trends();
    const auto lastTrend = com::required(trends).LastTrend();
    // Confirmation is asked only when the configured trend settings are off while the result's
    // last trend is still running; answering No leaves the run going.
    if (!com::required(com::required(config).TrendSettings()).Active() && trends->Count() > 0 && lastTrend && lastTrend->Active()) {
        const auto answer = events::MessageBoxes::current().show(
            text(QStringLiteral("20510::Trend")) + QStringLiteral(" '") + lastTrend->Title()
                + text(QStringLiteral("20541::' is still active. Are you sure you wish to stop the test?")),
            events::mbYesNo | events::mbQuestion, text(QStringLiteral("20526::Please confirm")));
        if (answer == events::mbrNo)
            return;
    }
    StopTestRun();
    ITestGuideWindow& window = com::required(session().window());
    window.FullscreenView().StopTest();
    window.setRunning(false);
    window.setToolbarButtonEnabled(QStringLiteral("stop"), false);
}

void CTestVentilator::StopTestRun()
{
    stopRun(QueuedFrames::Read);
}

// A stop during Starting only marks the start as aborted; StartTest sees the mark once runStart
// returns and ends the run itself.
void CTestVentilator::stopRun(QueuedFrames queued)
{
    if (m_runState == RunState::Starting) {
        // The start is waiting for the instrument: it tears the run down itself once it returns.
        m_startAborted = true;
        return;
    }
    endRun(true, queued);
}

void CTestVentilator::endRun(bool measured, QueuedFrames queued)
{
    // Only a run ends, and once.
    if (m_runState != RunState::Running)
        return;
    // Stopping is set first, so a stop or tick that re-enters while the instrument is being shut
    // down finds no running run.
    m_runState = RunState::Stopping;
    const auto self = shared_from_this();
    // The results timer stops before the instrument is talked to, so that a slow reply is never
    // taken for silence.
    com::ignoreFailure([&] { com::required(m_resultsTimer).setEnabled(false); });
    session().endRun(m_result, measured, elementBase().Limits(), [this, measured, queued] {
        int32_t framesLost = 0;
        com::untilFirstFailure([&] {
            const auto vti = ZeltorVTI::GMTI.VTI();
            RecordResult record;
            // Queued frames are recorded only for a measured run asked to read them; otherwise the
            // stream is drained with an empty recorder.
            if (measured && queued == QueuedFrames::Read)
                record = [this, &vti](int32_t recordType, int32_t sequence, const com::Value& values) {
                    recordFrame(*vti, recordType, sequence, values);
                };
            endResultStream(*vti, record);
            framesLost = vti->FramesLost();
            vti->SetDataLinkMode(0, 0);
            vti->EndRemote();
        });
        // The connection is reset even when the shutdown steps above failed. The frames-lost
        // count, or 0 after an early failure, goes back to the session.
        com::ignoreFailure([&] { ZeltorVTI::GMTI.ResetVTI(); });
        return framesLost;
    });
    events::setThreadPriorityHigh(false);
    com::ignoreFailure([&] {
        for (const auto& trend : com::required(com::required(m_result).Trends()))
            trend->Stop();
    });
    // Idle is restored last, after trends are stopped, so a new start cannot overlap the end of
    // this run.
    m_runState = RunState::Idle;
}

} // namespace ZeltorTests
