/*
 * Runs the test guide window for one test element. Initialize binds the element and sequence to
 * the wizard, status bar and result list, and shapes the toolbar by the test ID and the test-guide
 * configuration; ShowModal then runs a nested loop until Hide. Toolbar clicks, keyboard shortcuts
 * (caught by an application-wide event filter) and the close box all go through PerformAction,
 * whose commands mostly call the element back through m_events via raiseEvent; the clock's ticks
 * go the same way. The element in turn drives the window through setRunning, SetStoppedState,
 * UpdateElapsedTime and UpdateResults. For the ventilator test a full-screen view can cover the
 * window; while it does, shortcuts, layout and result updates are suspended, and leaving it
 * restores the saved geometry and catches up on the results.
 */
#include "ui/FZeltorTestGuide.h"

#include "elements/CConfigVentilator.h"
#include "elements/CConfigZeltor.h"
#include "elements/CPreDefinedTrendSettings.h"
#include "elements/CResultVentilator.h"
#include "data/CSnapshotColl.h"
#include "data/CTrendCollection.h"
#include "elements/DurationSeconds.h"
#include "elements/HighResTimer.h"
#include "IZeltorConfiguration.h"
#include "elements/MGlobalFunctions.h"
#include "TranslateControls.h"

#include "GMiscConverters.h"

#include "HostServices.h"
#include "Product.h"
#include "RunContext.h"
#include "Standards.h"
#include "TestElement.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "events/EventLoop.h"
#include "events/MessageBoxes.h"
#include "widgets/Twips.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>

#include <array>

namespace ZeltorTests {

namespace {

// The test ID that gets the tools, the max/min/avg panel, trends and the full-screen view.
constexpr int32_t kVentilatorTest = 100;
constexpr int32_t kClockInterval = 1000;
constexpr int32_t kClockResolution = 10;
constexpr int kSphereSize = 32; // pixels

// Design size of the window and the place of the status bar in the toolbar strip, in twips.
constexpr int kDesignWidth = 12000;
constexpr int kDesignHeight = 7800;
constexpr int kStatusBarLeft = 5280;
constexpr int kStatusBarTop = 30;
constexpr int kStatusBarRightMargin = 5325;
constexpr int kStatusBarHeightMargin = 60;

bool isSingleReadingTest(int32_t testID)
{
    // These IDs take their duration from a CConfigZeltor; any other non-ventilator ID leaves
    // m_duration as it was.
    return testID == 200 || testID == 300 || testID == 400 || testID == 500;
}

} // namespace

FZeltorTestGuide::FZeltorTestGuide()
    : m_xtgWizard(Nelvar::createTestGuideWizard(this)),
      m_xtgStatusBar(Nelvar::createTestGuideStatusBar(&m_tbrPerform)),
      m_xpsProgress(Nelvar::createProgressSphere(this))
{
    setObjectName(QStringLiteral("FZeltorTestGuide"));
    m_xtgWizard->setObjectName(QStringLiteral("xtgWizard"));
    m_xtgStatusBar->setObjectName(QStringLiteral("xtgStatusBar"));
    m_xpsProgress->setObjectName(QStringLiteral("xpsProgress"));
    m_xmmaMaxMinAvg.setObjectName(QStringLiteral("xmmaMaxMinAvg"));
    resize(widgets::twipsToPixels(kDesignWidth), widgets::twipsToPixels(kDesignHeight));
    m_xfvFullscreen.setObjectName(QStringLiteral("xfvFullscreen"));
    // These start hidden; Initialize shows the ones the test uses.
    m_xrvResult.hide();
    m_xmmaMaxMinAvg.hide();
    m_xfvFullscreen.hide();

    // A click has no caller to report a failure to.
    connect(&m_tbrPerform, &TestGuideToolbar::commandClicked, this,
            [this](const QString& key) { com::ignoreFailure([&] { PerformAction(key); }); });
    connect(&m_xrvResult, &XResultVentilator::SelectionChange, this,
            [this](const QString& key) { onSelectionChange(key); });
    connect(&m_xrvResult, &XResultVentilator::StandardSelected, this,
            [this](const QString& name, const QString& completeName) { onStandardSelected(name, completeName); });
    connect(m_xtgWizard.get(), &Nelvar::XTestGuideWizard::Change, this, [this] { onWizardChange(); });
    connect(&m_xfvFullscreen, &XFullscreenView::ExitFullScreen, this, [this] { setDisplayMode(edmNormal); });
    connect(&m_xfvFullscreen, &XFullscreenView::CreateSnapshot, this,
            [this](int32_t currentX) { onCreateSnapshot(currentX); });

    Zeltor::translateToolbar(m_tbrPerform);
    Zeltor::translateControls(*this);

    // Without a timer, ticks never come and setRunning's clock setup stops at its first step.
    m_clock = MGlobalFunctions::CreateHighResTimer();
    if (m_clock)
        m_clock->setTimerHandler([this] { raiseEvent(&ITestGuideEvents::TimerTick); });
    // The filter sees key presses of every widget in the application; eventFilter keeps only those
    // of this window. The destructor removes it.
    QCoreApplication::instance()->installEventFilter(this);
}

FZeltorTestGuide::~FZeltorTestGuide()
{
    QCoreApplication::instance()->removeEventFilter(this);
    com::ignoreFailure([&] {
        if (m_clock)
            m_clock->setEnabled(false);
    });
    // The wizard's owner is released before the wizard itself.
    com::ignoreFailure([&] { m_xtgWizard->ReleaseOwner(this); });
    com::ignoreFailure([&] { m_xtgWizard->Release(); });
}

template <typename Event>
void FZeltorTestGuide::raiseEvent(Event handler)
{
    // The element's handlers report to the operator themselves; nothing goes back to the button,
    // key or clock that raised the event.
    com::ignoreFailure([&] { (com::required(m_events).*handler)(); });
}

void FZeltorTestGuide::Initialize(const std::shared_ptr<Nelvar::ITestElement>& element,
                                  const std::shared_ptr<Nelvar::ITestSequence>& sequence)
{
    m_element = element;
    Nelvar::ITestElement& test = com::required(element);
    setWindowTitle(Nelvar::testGuideServices().GetWindowTitle(element));

    m_xtgWizard->Initialize(element, sequence);
    m_xtgWizard->setResultControl(&m_xrvResult);

    const auto result = test.Result();
    m_xtgStatusBar->showResult(com::required(result));

    // A configuration of another class gives null, and the toolbar's na and skip states stay as
    // they were.
    ApplyTestGuideConfig(std::dynamic_pointer_cast<IZeltorConfiguration>(test.Configuration()));

    bool predefinedTrend = false;
    const int32_t testID = test.TestID();
    if (testID == kVentilatorTest) {
        const auto configuration = std::dynamic_pointer_cast<CConfigVentilator>(test.Configuration());
        // Full screen is offered at once only for a result whose status is not 0; "play" enables
        // it later.
        m_tbrPerform.setCommandEnabled(QStringLiteral("fullscreen"), result->Status() != 0);
        m_duration = durationSeconds(com::required(configuration).Duration());
        predefinedTrend = com::required(configuration->TrendSettings()).Active();
        m_tbrPerform.setCommandVisible(QStringLiteral("seperator"), true);
        m_tbrPerform.setCommandVisible(QStringLiteral("tools"), true);
        // The wizard hosts the panel that shows the selected measurement's max, min and average.
        m_xtgWizard->setPanelControl(&m_xmmaMaxMinAvg);
        m_xmmaMaxMinAvg.show();
    } else if (isSingleReadingTest(testID)) {
        m_duration = durationSeconds(com::required(std::dynamic_pointer_cast<CConfigZeltor>(test.Configuration())).Duration());
    }

    // Statistics are shown only for a ventilator test whose predefined trend settings are active.
    InitializeResultList(com::required(sequence).LimitContext(), predefinedTrend);

    m_xmmaMaxMinAvg.Initialize(m_duration);
    m_xtgWizard->setOwner(this);

    m_displayMode = edmNormal;
    layoutControls();
    // Saved here so that leaving full screen has a rectangle even before the first switch;
    // entering full screen saves it again.
    m_normalRect = geometry();
}

void FZeltorTestGuide::ApplyTestGuideConfig(const std::shared_ptr<IZeltorConfiguration>& configuration)
{
    if (!configuration)
        return;
    const int32_t flags = com::required(configuration->TestGuideConfig()).Flags();
    const bool allowNotApplicable = (flags & Nelvar::ITestGuideConfig::etgAllowNotApplicable) != 0;
    const bool allowSkip = (flags & Nelvar::ITestGuideConfig::etgAllowSkip) != 0;
    m_tbrPerform.setCommandEnabled(QStringLiteral("na"), allowNotApplicable);
    // The permission is kept apart from the enabled state, so EnableNavigation(true) turns na and
    // skip on only where the configuration allows them.
    m_tbrPerform.setPermission(QStringLiteral("na"), allowNotApplicable);
    m_tbrPerform.setCommandEnabled(QStringLiteral("skip"), allowSkip);
    m_tbrPerform.setPermission(QStringLiteral("skip"), allowSkip);
}

void FZeltorTestGuide::InitializeResultList(const std::shared_ptr<Nelvar::IStandards>& limitContext,
                                            bool showStatistics)
{
    m_xrvResult.Initialize(m_element, limitContext, showStatistics);
    m_xrvResult.show();
    const int32_t status = resultStatus();
    // A finished result (pass or fail) is shown at once, and for the ventilator test it is also
    // loaded into the full-screen view.
    if (status == CResultVentilator::ersPass || status == CResultVentilator::ersFail) {
        m_xrvResult.UpdateDisplay(m_element->Result());
        if (m_element->TestID() == kVentilatorTest) {
            m_xfvFullscreen.Initialize(m_element, *this, false);
            if (const auto result = ventilatorResult())
                m_xfvFullscreen.DisplayResults(*result, *this);
        }
    }
    // "next" stays disabled while the result's status is 0.
    m_tbrPerform.setCommandEnabled(QStringLiteral("next"), status != 0);
}

void FZeltorTestGuide::EnableNavigation(bool enable)
{
    const int32_t status = resultStatus();
    m_tbrPerform.setCommandEnabled(QStringLiteral("next"), enable && status != 0);
    m_tbrPerform.setCommandEnabled(QStringLiteral("prev"), enable);
    m_tbrPerform.setCommandEnabled(QStringLiteral("na"), enable && m_tbrPerform.permission(QStringLiteral("na")));
    m_tbrPerform.setCommandEnabled(QStringLiteral("skip"), enable && m_tbrPerform.permission(QStringLiteral("skip")));
}

void FZeltorTestGuide::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    widgets::placeWindow(*this, QApplication::activeWindow());
    m_shown = true;
    show();
    // Returns once Hide clears m_shown.
    events::EventLoop::current().runModal([this] { return m_shown; });
}

void FZeltorTestGuide::Hide()
{
    m_shown = false;
    hide();
}

void FZeltorTestGuide::setRunning(bool running)
{
    m_running = running;
    if (!running)
        return;
    // A missing clock skips the remaining clock steps, but the progress sphere still starts, since
    // it has its own ignoreFailure.
    com::untilFirstFailure([&] {
        HighResTimer& clock = com::required(m_clock);
        clock.setInterval(kClockInterval);
        clock.Stats().Resolution = kClockResolution;
        clock.setEnabled(true);
    });
    com::ignoreFailure([&] { m_xpsProgress->Start(); });
}

void FZeltorTestGuide::SetStoppedState()
{
    m_running = false;
    com::ignoreFailure([&] { m_xpsProgress->Stop(); });
    com::ignoreFailure([&] { com::required(m_clock).setEnabled(false); });
    com::ignoreFailure([&] { m_xfvFullscreen.StopTest(); });
    m_tbrPerform.setCommandEnabled(QStringLiteral("play"), true);
    m_tbrPerform.setCommandEnabled(QStringLiteral("stop"), false);
    m_tbrPerform.setCommandEnabled(QStringLiteral("reset"), false);
    // Navigation comes back only with stopping; "play" disabled it.
    com::ignoreFailure([&] { EnableNavigation(true); });
}

void FZeltorTestGuide::UpdateElapsedTime(int32_t seconds)
{
    m_xfvFullscreen.setElapsedTime(seconds);
    const int32_t remaining = m_duration - seconds;
    // For example, with a duration of 600 seconds, 650 elapsed seconds give -50: the full-screen
    // view still gets the time, but the panel's timer text is left as it was.
    if (remaining < 0)
        return;
    com::ignoreFailure([&] {
        m_xmmaMaxMinAvg.UpdateTimer(ZeltorConverter::GMiscConverters::SecondsToTimeString(seconds),
                                    ZeltorConverter::GMiscConverters::SecondsToTimeString(remaining));
    });
}

void FZeltorTestGuide::UpdateResults(const std::shared_ptr<Nelvar::IResultData>& result)
{
    // In full screen the view covers the results; setDisplayMode catches up when the window
    // returns to normal.
    if (m_displayMode != edmNormal)
        return;
    com::ignoreFailure([&] { m_xrvResult.UpdateDisplay(result); });
    com::ignoreFailure([&] {
        if (com::required(m_element).TestID() == kVentilatorTest)
            m_xmmaMaxMinAvg.UpdateValues(com::required(result).Measurement(m_selectedKey));
    });
    com::ignoreFailure([&] { m_xtgStatusBar->showResult(com::required(result)); });
    com::ignoreFailure([&] { m_xtgWizard->refreshComment(); });
}

void FZeltorTestGuide::ClearFailedResults()
{
    com::ignoreFailure([&] { m_xrvResult.ClearAllFailed(); });
}

void FZeltorTestGuide::RemoveResultItem(const QString& key)
{
    com::ignoreFailure([&] { m_xrvResult.RemoveItem(key); });
}

void FZeltorTestGuide::setToolbarButtonEnabled(const QString& key, bool enabled)
{
    m_tbrPerform.setCommandEnabled(key, enabled);
}

void FZeltorTestGuide::PerformAction(const QString& key)
{
    using Command = void (*)(FZeltorTestGuide&);
    // A key with no entry in this table does nothing.
    static const std::array<std::pair<const char*, Command>, 9> kCommands{{
        {"play",
         [](FZeltorTestGuide& form) {
             // A start that is under way has disabled "play": a second one starts nothing.
             if (!form.m_tbrPerform.commandEnabled(QStringLiteral("play")))
                 return;
             form.m_tbrPerform.setCommandEnabled(QStringLiteral("play"), false);
             form.m_tbrPerform.setCommandEnabled(QStringLiteral("fullscreen"), true);
             com::ignoreFailure([&] { form.EnableNavigation(false); });
             // While a run is under way, "play" only adjusts the toolbar and starts no second run.
             if (form.m_running)
                 return;
             form.m_tbrPerform.setCommandEnabled(QStringLiteral("reset"), true);
             // The status bar shows 0 until the new run's result arrives.
             com::ignoreFailure([&] { form.m_xtgStatusBar->setStatus(0); });
             form.raiseEvent(&ITestGuideEvents::StartTest);
         }},
        {"stop",
         [](FZeltorTestGuide& form) {
             if (form.m_running)
                 form.raiseEvent(&ITestGuideEvents::StopTest);
         }},
        {"abort",
         [](FZeltorTestGuide& form) {
             bool confirmed = false;
             // A confirmation that fails counts as No.
             com::ignoreFailure([&] { confirmed = Nelvar::testGuideServices().ConfirmAbort(); });
             if (!confirmed)
                 return;
             // The clock stops before the element is told, so no more ticks reach it during the
             // abort.
             com::ignoreFailure([&] { com::required(form.m_clock).setEnabled(false); });
             form.raiseEvent(&ITestGuideEvents::AbortTest);
         }},
        {"prev", [](FZeltorTestGuide& form) { form.raiseEvent(&ITestGuideEvents::Previous); }},
        {"next", [](FZeltorTestGuide& form) { form.raiseEvent(&ITestGuideEvents::NextTest); }},
        {"na",
         [](FZeltorTestGuide& form) {
             // Both commands ask first whenever trend or snapshot data would be dropped.
             if (form.ConfirmDiscardData())
                 form.raiseEvent(&ITestGuideEvents::NA);
         }},
        {"skip",
         [](FZeltorTestGuide& form) {
             if (form.ConfirmDiscardData())
                 form.raiseEvent(&ITestGuideEvents::Skip);
         }},
        {"fullscreen", [](FZeltorTestGuide& form) { form.setDisplayMode(edmFullscreen); }},
        {"reset", [](FZeltorTestGuide& form) { form.raiseEvent(&ITestGuideEvents::ResetCalculations); }},
    }};
    for (const auto& [name, command] : kCommands)
        if (key == QLatin1String(name)) {
            command(*this);
            return;
        }
}

bool FZeltorTestGuide::ConfirmDiscardData() const
{
    // Tests other than the ventilator test hold no such data and never ask.
    const auto result = ventilatorResult();
    if (!result)
        return true;
    bool holdsData = false;
    // A failure reading the trends leaves holdsData false, and the snapshots are still checked.
    com::ignoreFailure([&] { holdsData = com::required(result->Trends()).Count() >= 1; });
    com::ignoreFailure([&] { holdsData = holdsData || com::required(result->Snapshots()).Count() >= 1; });
    if (!holdsData)
        return true;
    // A question that cannot be asked counts as No: the data stays.
    events::MessageAnswer answer = events::mbrNo;
    com::untilFirstFailure([&] {
        auto& language = Nelvar::languageService();
        answer = events::MessageBoxes::current().show(
            language.GetText(Zeltor::kProduct,
                             QStringLiteral("20168::Your results structure contains snapshot and/or trend data.\r\nIf "
                                            "you choose to proceed, this data will be lost.\r\n\r\nAre you sure?")),
            events::mbYesNo | events::mbExclamation,
            language.GetText(Zeltor::kProduct, QStringLiteral("20526::Please confirm")));
    });
    // Only a Yes lets the command go on.
    return answer != events::mbrNo;
}

QString FZeltorTestGuide::shortcutCommand(int key, Qt::KeyboardModifiers modifiers) const
{
    const auto whileEnabled = [this](const char* command) {
        const QString name = QString::fromLatin1(command);
        return m_tbrPerform.commandEnabled(name) ? name : QString();
    };
    // Only the exact combinations are shortcuts; a key of the numeric keypad counts as its key.
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_N: return whileEnabled("next");
        case Qt::Key_B: return whileEnabled("prev");
        case Qt::Key_K: return whileEnabled("skip");
        case Qt::Key_A: return whileEnabled("na");
        // Ctrl+E does not depend on "stop" being enabled; the "stop" command itself checks
        // m_running.
        case Qt::Key_E: return QStringLiteral("stop");
        default: return {};
        }
    }
    if (modifiers != Qt::NoModifier)
        return {};
    switch (key) {
    case Qt::Key_F9:
        // F9 stops a running test; otherwise it moves on when the result's status is not 0, and
        // starts a run when it is 0.
        if (m_running)
            return QStringLiteral("stop");
        // While a start waits for the instrument neither "next" nor "play" is enabled.
        return resultStatus() != 0 ? whileEnabled("next") : whileEnabled("play");
    // Escape always maps to abort, and abort asks for confirmation first.
    case Qt::Key_Escape: return QStringLiteral("abort");
    default: return {};
    }
}

bool FZeltorTestGuide::eventFilter(QObject* watched, QEvent* event)
{
    // In full screen the keys go to the view, and no shortcut applies.
    if (event->type() != QEvent::KeyPress || m_displayMode != edmNormal)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Keys in other windows, such as a message box opened from here, pass through.
    if (!widget || widget->window() != this)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    QString command;
    com::ignoreFailure([&] { command = shortcutCommand(keyEvent->key(), keyEvent->modifiers()); });
    if (command.isEmpty())
        return false;
    com::ignoreFailure([&] { PerformAction(command); });
    // The key is consumed even when the command does nothing.
    return true;
}

void FZeltorTestGuide::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_displayMode == edmNormal)
        layoutControls();
}

void FZeltorTestGuide::closeEvent(QCloseEvent* event)
{
    // The window does not close itself: the close is turned into an abort, and the window stays
    // open until Hide.
    event->ignore();
    PerformAction(QStringLiteral("abort"));
}

void FZeltorTestGuide::layoutControls()
{
    // The toolbar sits at the bottom with its preferred height, and the wizard takes the rest.
    const int toolbarHeight = m_tbrPerform.sizeHint().height();
    const int width = this->width();
    const int wizardHeight = height() - toolbarHeight;
    m_xtgWizard->setGeometry(0, 0, width, wizardHeight);
    m_tbrPerform.setGeometry(0, wizardHeight, width, toolbarHeight);
    m_xtgStatusBar->setGeometry(widgets::twipsToPixels(kStatusBarLeft), widgets::twipsToPixels(kStatusBarTop),
                                width - widgets::twipsToPixels(kStatusBarRightMargin),
                                toolbarHeight - widgets::twipsToPixels(kStatusBarHeightMargin));
    // The sphere sits 4 pixels in from the top-right corner and is raised above the wizard.
    m_xpsProgress->setGeometry(width - kSphereSize - 4, 4, kSphereSize, kSphereSize);
    m_xpsProgress->raise();
}

void FZeltorTestGuide::onSelectionChange(const QString& key)
{
    com::untilFirstFailure([&] {
        // Only the ventilator test has the max/min/avg panel.
        if (com::required(m_element).TestID() != kVentilatorTest)
            return;
        const auto measurement = com::required(m_element->Result()).Measurement(key);
        m_xmmaMaxMinAvg.setTitle(com::required(measurement).Description());
        // The key is stored only after the measurement is found, so an unknown key keeps the
        // previous selection for UpdateResults.
        m_selectedKey = key;
        m_xmmaMaxMinAvg.UpdateValues(measurement);
    });
}

void FZeltorTestGuide::onStandardSelected(const QString& name, const QString& completeName)
{
    com::untilFirstFailure([&] {
        const auto limits = com::required(m_element).Limits();
        const auto standard = com::required(com::required(limits).Standards()).Item(0, name, completeName);
        m_xfvFullscreen.SelectStandard(standard);
    });
    // The status bar shows the standard even if the full-screen view could not select it.
    com::ignoreFailure([&] { m_xtgStatusBar->SetStandard(name, completeName); });
}

void FZeltorTestGuide::setDisplayMode(int32_t mode)
{
    // A repeated mode or an unknown mode changes nothing.
    if (mode == m_displayMode || (mode != edmFullscreen && mode != edmNormal))
        return;
    m_displayMode = mode;
    if (mode == edmFullscreen) {
        // The normal geometry is saved so that returning to normal can restore it.
        m_normalRect = geometry();
        setWindowTitle(QString());
        m_xfvFullscreen.raise();
        m_xfvFullscreen.show();
        com::ignoreFailure([&] {
            if (const QScreen* shown = screen())
                setGeometry(shown->geometry());
        });
        m_xfvFullscreen.setGeometry(0, 0, width(), height());
        // The sphere stops while the view covers the window, and it restarts on return only if a
        // run is still going.
        com::ignoreFailure([&] { m_xpsProgress->Stop(); });
        m_xfvFullscreen.setFocus();
        return;
    }
    com::ignoreFailure([&] { setWindowTitle(Nelvar::testGuideServices().GetWindowTitle(m_element)); });
    if (m_running)
        com::ignoreFailure([&] { m_xpsProgress->Start(); });
    setGeometry(m_normalRect);
    m_xfvFullscreen.hide();
    layoutControls();
    // Results are not shown while the view covers the window; this catches up.
    com::ignoreFailure([&] {
        if (const auto result = ventilatorResult())
            UpdateResults(result);
    });
}

void FZeltorTestGuide::onCreateSnapshot(int32_t currentX)
{
    com::untilFirstFailure([&] {
        CResultVentilator& result = com::required(ventilatorResult());
        result.TakeSnapshot(currentX);
        // The view gets the snapshot just taken, then the waveform data it changed.
        m_xfvFullscreen.AddSnapshot(com::required(result.Snapshots()).LastSnapshot());
        m_xfvFullscreen.UpdateWaveformReferences(result.WaveformData());
    });
}

std::shared_ptr<CResultVentilator> FZeltorTestGuide::ventilatorResult() const
{
    // Null for other tests or for a result that is not a CResultVentilator.
    std::shared_ptr<CResultVentilator> result;
    com::ignoreFailure([&] {
        if (com::required(m_element).TestID() == kVentilatorTest)
            result = std::dynamic_pointer_cast<CResultVentilator>(m_element->Result());
    });
    return result;
}

void FZeltorTestGuide::onWizardChange()
{
    com::ignoreFailure([&] { m_xtgStatusBar->showResult(com::required(com::required(m_element).Result())); });
}

int32_t FZeltorTestGuide::resultStatus() const
{
    int32_t status = 0;
    // 0 when there is no element or no result, which keeps "next" disabled.
    com::ignoreFailure([&] { status = com::required(com::required(m_element).Result()).Status(); });
    return status;
}

} // namespace ZeltorTests
