/*
 * Drives the ventilator test guide window FZeltorTestGuide from a gtest fixture and checks what
 * the element would see. The fixture builds a CTestVentilator with its default configuration and
 * gives it a result of a chosen status by saving a record and loading it back. It then opens the
 * window bound to a RecordingEvents handler and a fresh host::TestSequence, and finds the toolbar,
 * panel labels, status bar and result table by object name. Tests drive the window with clicks and
 * keys, advance the fixture's loop to make the clock tick, and queue answers for the message
 * boxes. The last two tests call Perform and act on the window the library shows from callbacks
 * scheduled on the loop beforehand.
 */
#include "elements/CConfigVentilator.h"
#include "data/CMeasurement.h"
#include "elements/CPreDefinedTrendSettings.h"
#include "elements/CResultVentilator.h"
#include "data/CTrendCollection.h"
#include "elements/CTestVentilator.h"
#include "elements/CTestZeltor.h"
#include "elements/CZeltorLimitData.h"
#include "ui/FZeltorTestGuide.h"
#include "IZeltorConfiguration.h"

#include "HostFixture.h"

#include "testmodel/TestGuideConfig.h"
#include "testmodel/TestSequence.h"

#include "GMTI.h"
#include "GMiscConverters.h"
#include "SimulatorPort.h"

#include "HostServices.h"
#include "Standards.h"
#include "TestDuration.h"
#include "TestGuideHost.h"
#include "Xml.h"

#include "com/ClassRegistry.h"
#include "com/Error.h"
#include "serial/PortFinder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <initializer_list>
#include <limits>

using namespace ZeltorTests;

namespace {

// The element's side of the window: the events it was raised, in order.
class RecordingEvents final : public ITestGuideEvents {
public:
    // Each handler appends its own name, so a test compares the whole ordered list of raised
    // events with one QStringList equality.
    void StartTest() override { raised << QStringLiteral("StartTest"); }
    void StopTest() override { raised << QStringLiteral("StopTest"); }
    void AbortTest() override { raised << QStringLiteral("AbortTest"); }
    void NA() override { raised << QStringLiteral("NA"); }
    void NextTest() override { raised << QStringLiteral("NextTest"); }
    void Previous() override { raised << QStringLiteral("Previous"); }
    void ResetCalculations() override { raised << QStringLiteral("ResetCalculations"); }
    void Skip() override { raised << QStringLiteral("Skip"); }
    // Ticks are recorded like any other event: tests that let the loop run either count them or
    // remove them before comparing.
    void TimerTick() override { raised << QStringLiteral("TimerTick"); }

    // openWindow does not clear this list; tests clear it themselves right before the action they
    // check.
    QStringList raised;
};

// Message boxes that cannot be shown.
class FailingMessageBoxes final : public events::MessageBoxes {
public:
    // Every call throws invalidCall instead of answering. Once this is installed, the skip click
    // that follows must raise no event and must not let the error out of the click.
    events::MessageAnswer show(const QString&, int32_t, const QString&) override
    {
        throw com::Error::invalidCall(QStringLiteral("FailingMessageBoxes"));
    }
};

} // namespace

// The test guide window of a ventilator test with its default configuration and a result of a
// chosen status, on the stand-in host's controls.
class TestGuideWindowTest : public HostFixture {
protected:
    // The base fixture is set up first, since the loop, the message boxes and the settings used
    // below belong to it. The global GMTI object is reset before the element is created, so state
    // left by an earlier test does not reach it.
    void SetUp() override
    {
        HostFixture::SetUp();
        ZeltorVTI::GMTI.ResetVTI();
        element = CTestVentilator::create();
        // The configuration reads its defaults here; a test that changes a setting afterwards must
        // call LoadDefaultSettings again, as the duration test does.
        configuration()->LoadDefaultSettings();
        // A new sequence per test, so the navigations and ready elements checked after Perform
        // come only from that test.
        sequence = std::make_shared<host::TestSequence>();
    }

    // Teardown runs in the reverse order of setup. The window is destroyed before GMTI is reset,
    // and the "sim" port and the configured port set by the run-cycle test are undone so later
    // tests start without them.
    void TearDown() override
    {
        window.reset();
        ZeltorVTI::GMTI.ResetVTI();
        serial::unregisterVirtualPort(QStringLiteral("sim"));
        serial::setConfiguredPort(QString());
        HostFixture::TearDown();
    }

    // The cast yields null for any other configuration type; the fixture only ever builds a
    // CTestVentilator, so callers dereference it unchecked.
    std::shared_ptr<CConfigVentilator> configuration() const
    {
        return std::dynamic_pointer_cast<CConfigVentilator>(element->Configuration());
    }
    std::shared_ptr<CResultVentilator> result() const
    {
        return std::dynamic_pointer_cast<CResultVentilator>(element->Result());
    }
    // The keyboard cases show the values used: 1 lets Skip through, 2 lets NA through, and 3 lets
    // both; 0 allows neither.
    void setTestGuideFlags(int32_t flags) const
    {
        std::dynamic_pointer_cast<host::TestGuideConfig>(configuration()->TestGuideConfig())->setFlags(flags);
    }

    // The element takes a result record of that status, as when it was run before.
    void giveResult(int32_t status) const
    {
        // The record is initialised from the element's own configuration and limits, so its
        // measurements match those the window lists.
        auto record = std::make_shared<CResultVentilator>();
        record->InitializeResult(configuration(), std::dynamic_pointer_cast<CZeltorLimitData>(element->Limits()));
        // Two samples, 12 and 16, give the breath-rate row values to format, which the table and
        // statistics panel tests compare against.
        auto& breathRate = *std::dynamic_pointer_cast<CMeasurement>(record->Measurement(QStringLiteral("BRRA")));
        breathRate.AddSample(12.0f);
        breathRate.AddSample(16.0f);
        record->SetStatus(status);
        const auto document = Nelvar::xmlService().CreateDocument();
        // The result reaches the element only through this save and load round trip, as a test
        // stored earlier would.
        element->Load(record->Save(document), nullptr);
    }

    // A window raising its events to `events`, bound to the element.
    FZeltorTestGuide& openWindow(int32_t resultStatus = 0)
    {
        // The result must be in place before Initialize, which reads it for the title, status bar,
        // table and enabled commands. Assigning a new window destroys the one opened before in the
        // same test.
        giveResult(resultStatus);
        window = std::make_unique<FZeltorTestGuide>();
        // The handler is set before Initialize. The window keeps a pointer to `events`, which
        // lives as long as the fixture.
        window->setEventHandler(&events);
        window->Initialize(element, sequence);
        return *window;
    }

    // Looked up by object name and dereferenced unchecked: a missing toolbar crashes the test
    // rather than failing it.
    TestGuideToolbar& toolbar() const { return *window->findChild<TestGuideToolbar*>(QStringLiteral("tbrPerform")); }
    bool enabled(const char* key) const { return toolbar().commandEnabled(QString::fromLatin1(key)); }
    // Those of the commands that are enabled on the window's toolbar, in the order given.
    static QStringList enabledCommands(const QWidget& window, std::initializer_list<const char*> keys)
    {
        // Static and taking any window, so it also serves the window Perform shows, which the
        // fixture does not own; it takes the first toolbar found, unnamed.
        QStringList states;
        for (const char* key : keys)
            if (window.findChild<TestGuideToolbar*>()->commandEnabled(QString::fromLatin1(key)))
                states << QString::fromLatin1(key);
        return states;
    }
    // A click on a toolbar button; a tools-menu entry is chosen from its menu.
    void click(const char* key) const
    {
        // A command with a button gets a real mouse click, which only acts if the button is
        // enabled; that is why the dispatch table enables each button first.
        QAction* action = toolbar().command(QString::fromLatin1(key));
        if (QWidget* button = toolbar().widgetForAction(action))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            action->trigger();
    }
    QString panelText(const char* label) const
    {
        // The label is searched for only inside the XMinMaxAvg statistics panel, not across the
        // whole window.
        return window->findChild<XMinMaxAvg*>()->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
    Nelvar::XTestGuideStatusBar& statusBar() const
    {
        return *window->findChild<Nelvar::XTestGuideStatusBar*>();
    }
    QTreeWidget& resultTable() const { return *window->findChild<QTreeWidget*>(QStringLiteral("lvwResult")); }

    std::shared_ptr<CTestVentilator> element;
    std::shared_ptr<host::TestSequence> sequence;
    RecordingEvents events;
    // Declared after `events`, so it is destroyed first and never holds a pointer to a destroyed
    // handler.
    std::unique_ptr<FZeltorTestGuide> window;
};

// Every command key, while a run goes and while none does, with the host's and the operator's
// answers: the events it raises.
TEST_F(TestGuideWindowTest, CommandDispatchTable)
{
    struct Case {
        const char* command;
        bool running;
        // Answers are queued into the message boxes in order; the count of boxes shown must equal
        // their number, so a command that asks nothing has an empty list.
        std::vector<events::MessageAnswer> answers;
        QStringList raised;
    };
    const QStringList none;
    const Case cases[] = {
        {"play", false, {}, {"StartTest"}},
        {"play", true, {}, none},
        {"stop", true, {}, {"StopTest"}},
        {"stop", false, {}, none},
        {"abort", true, {events::mbrYes}, {"AbortTest"}},
        {"abort", true, {events::mbrNo}, none},
        {"abort", false, {events::mbrYes}, {"AbortTest"}},
        {"prev", false, {}, {"Previous"}},
        {"next", false, {}, {"NextTest"}},
        {"na", false, {}, {"NA"}},
        {"skip", false, {}, {"Skip"}},
        {"reset", true, {}, {"ResetCalculations"}},
        {"fullscreen", true, {}, none},
        {"tools", false, {}, none},
    };
    // Each case opens a fresh window with a passing result, so state left by one command cannot
    // decide the next.
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.command) + (test.running ? " running" : " idle"));
        openWindow(CResultVentilator::ersPass);
        // Flags are set to 0 after opening, so no navigation is allowed by the flags; only the
        // button enabled explicitly below can act.
        setTestGuideFlags(0);
        events.raised.clear();
        // Both lists are cleared after opening, so only what the click raises and shows is
        // compared.
        boxes->clear();
        for (const auto answer : test.answers)
            boxes->answerNext(answer);
        if (test.running)
            window->setRunning(true);
        // The button is enabled whatever the state, so the click reaches the command's own checks.
        // For example, "play" while running is enabled yet raises nothing, and "abort" while idle
        // still asks and raises AbortTest on Yes.
        window->setToolbarButtonEnabled(QString::fromLatin1(test.command), true);
        click(test.command);
        EXPECT_EQ(events.raised, test.raised);
        EXPECT_EQ(boxes->shown().size(), test.answers.size());
        // Only the full-screen command leaves the normal window.
        const bool fullscreen = QLatin1String(test.command) == QLatin1String("fullscreen");
        EXPECT_EQ(window->DisplayMode(), fullscreen ? ITestGuideWindow::edmFullscreen : ITestGuideWindow::edmNormal);
    }
}

TEST_F(TestGuideWindowTest, PlayStartsFromTheReadyStateOnly)
{
    // A fresh result has status 0; with nothing run yet, neither stop nor full screen is offered.
    openWindow();
    EXPECT_FALSE(enabled("stop"));
    EXPECT_FALSE(enabled("fullscreen"));
    // A status set before the start is expected back at 0 once play is clicked.
    statusBar().setStatus(2);
    click("play");
    EXPECT_EQ(events.raised, QStringList{"StartTest"});
    EXPECT_FALSE(enabled("play"));
    EXPECT_TRUE(enabled("fullscreen"));
    EXPECT_TRUE(enabled("reset"));
    EXPECT_FALSE(enabled("prev"));
    EXPECT_EQ(statusBar().Status(), 0);

    // The start waits for the instrument: a second "play" (F9 too) starts nothing.
    window->PerformAction(QStringLiteral("play"));
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(events.raised, QStringList{"StartTest"});
}

// Abort confirmed stops the clock before the element hears of it; declined, the clock goes on.
TEST_F(TestGuideWindowTest, AbortDeclinedKeepsTheClockRunning)
{
    openWindow();
    // Running starts the one-second clock, so ticks appear below while the question is declined.
    window->setRunning(true);
    boxes->answerNext(events::mbrNo);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // 2500 ms of loop time gives ticks at 1000 and 2000: two TimerTick events after the declined
    // abort.
    loop->advance(2500);
    EXPECT_EQ(events.raised, (QStringList{"TimerTick", "TimerTick"}));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].style, events::mbYesNo | events::mbQuestion);

    boxes->answerNext(events::mbrYes);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // After the confirmed abort, 3000 more ms add no tick, and AbortTest comes last.
    loop->advance(3000);
    EXPECT_EQ(events.raised, (QStringList{"TimerTick", "TimerTick", "AbortTest"}));
}

TEST_F(TestGuideWindowTest, NotApplicableAndSkipAskFirstWhenTheResultHoldsTrends)
{
    // Flags 3 allow both NA and Skip, so the only thing that can hold them back is the question
    // about trends.
    setTestGuideFlags(3);
    configuration()->TrendSettings()->setActive(true);
    configuration()->TrendSettings()->setInterval(10);
    openWindow(CResultVentilator::ersPass);
    // The result is initialised again after trends were switched on, so it holds one trend
    // collection entry; the record loaded by openWindow was built before that setting.
    result()->InitializeResult(configuration(), std::dynamic_pointer_cast<CZeltorLimitData>(element->Limits()));
    ASSERT_EQ(result()->Trends()->Count(), 1);

    boxes->answerNext(events::mbrNo);
    click("na");
    EXPECT_TRUE(events.raised.isEmpty());
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Your results structure contains snapshot and/or trend data.\r\nIf "
                                                     "you choose to proceed, this data will be lost.\r\n\r\nAre you sure?"));
    EXPECT_EQ(boxes->shown()[0].style, events::mbYesNo | events::mbExclamation);
    EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("Please confirm"));
    // Answered Yes, the same question lets Skip through; a declined NA and an accepted Skip share
    // one message text.
    boxes->answerNext(events::mbrYes);
    click("skip");
    EXPECT_EQ(events.raised, QStringList{"Skip"});

    // A question that cannot be asked keeps the data.
    events::MessageBoxes::install(std::make_shared<FailingMessageBoxes>());
    click("skip");
    EXPECT_EQ(events.raised, QStringList{"Skip"});
    // The recording boxes are installed back so the rest of the test, and the fixture's own checks
    // on `boxes`, use them again.
    events::MessageBoxes::install(boxes);

    // No trends and no snapshots: no question.
    configuration()->TrendSettings()->setActive(false);
    // Re-initialised with trends off, the result holds no trend or snapshot data, so NA is raised
    // without a question.
    result()->InitializeResult(configuration(), std::dynamic_pointer_cast<CZeltorLimitData>(element->Limits()));
    boxes->clear();
    click("na");
    EXPECT_EQ(events.raised, (QStringList{"Skip", "NA"}));
    EXPECT_TRUE(boxes->shown().empty());
}

// The shortcuts of the normal view, each with the state that decides it. Keys go to a control of
// the window: the window sees them first.
TEST_F(TestGuideWindowTest, KeyboardMapOfTheNormalView)
{
    // StartPending is a "play" performed without setRunning: the start waits for the instrument,
    // and the cases expect F9 and Ctrl+B to do nothing then.
    enum Setup { Idle, Running, StartPending };
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int32_t status;
        int32_t flags;
        Setup setup;
        QStringList raised;
    };
    const QStringList none;
    const auto ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {"Ctrl+N after a run", Qt::Key_N, ctrl, 1, 3, Idle, {"NextTest"}},
        {"Ctrl+N on a fresh result", Qt::Key_N, ctrl, 0, 3, Idle, none},
        {"Ctrl+B", Qt::Key_B, ctrl, 0, 0, Idle, {"Previous"}},
        {"Ctrl+B while running", Qt::Key_B, ctrl, 0, 0, StartPending, none},
        {"Ctrl+K allowed", Qt::Key_K, ctrl, 0, 1, Idle, {"Skip"}},
        {"Ctrl+K not allowed", Qt::Key_K, ctrl, 0, 2, Idle, none},
        {"Ctrl+A allowed", Qt::Key_A, ctrl, 0, 2, Idle, {"NA"}},
        {"Ctrl+A not allowed", Qt::Key_A, ctrl, 0, 1, Idle, none},
        {"Ctrl+E running", Qt::Key_E, ctrl, 0, 0, Running, {"StopTest"}},
        {"Ctrl+E idle", Qt::Key_E, ctrl, 0, 0, Idle, none},
        {"F9 on a fresh result", Qt::Key_F9, {}, 0, 0, Idle, {"StartTest"}},
        {"F9 after a run", Qt::Key_F9, {}, 2, 0, Idle, {"NextTest"}},
        {"F9 running", Qt::Key_F9, {}, 0, 0, Running, {"StopTest"}},
        {"F9 while the start waits", Qt::Key_F9, {}, 0, 0, StartPending, none},
        {"Esc", Qt::Key_Escape, {}, 0, 0, Idle, {"AbortTest"}},
        {"Enter", Qt::Key_Return, {}, 0, 0, Idle, none},
        {"N without Ctrl", Qt::Key_N, {}, 1, 3, Idle, none},
        // Only the exact combinations are shortcuts.
        {"Ctrl+Shift+N", Qt::Key_N, ctrl | Qt::ShiftModifier, 1, 3, Idle, none},
        {"Ctrl+Alt+B", Qt::Key_B, ctrl | Qt::AltModifier, 0, 0, Idle, none},
        {"Shift+F9", Qt::Key_F9, Qt::ShiftModifier, 0, 0, Idle, none},
        {"Ctrl+Esc", Qt::Key_Escape, ctrl, 0, 0, Idle, none},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Flags are set before the window opens, as its enabled commands are decided when it
        // initialises.
        setTestGuideFlags(test.flags);
        openWindow(test.status);
        if (test.setup == Running)
            window->setRunning(true);
        if (test.setup == StartPending) {
            window->PerformAction(QStringLiteral("play"));
            events.raised.clear();
        }
        // Cleared for every setup, so only the events of the key itself are compared.
        events.raised.clear();
        QTest::keyClick(resultTable().viewport(), static_cast<Qt::Key>(test.key), test.modifiers);
        // Ticks are dropped, so the Running cases compare only the events the key raised.
        events.raised.removeAll(QStringLiteral("TimerTick"));
        EXPECT_EQ(events.raised, test.raised);
    }
}

// Until the window is in its normal display mode (it enters it at the end of Initialize) no key
// is a shortcut.
TEST_F(TestGuideWindowTest, KeysAreIgnoredOutsideTheNormalView)
{
    // Initialize is not called, so the window never enters its normal display mode; DisplayMode is
    // still 0.
    giveResult(0);
    window = std::make_unique<FZeltorTestGuide>();
    window->setEventHandler(&events);
    EXPECT_EQ(window->DisplayMode(), 0);
    for (const Qt::Key key : {Qt::Key_F9, Qt::Key_Escape})
        QTest::keyClick(window.get(), key);
    QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(events.raised.isEmpty());
    // Escape asks before aborting in the normal view; here no question is shown at all.
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(TestGuideWindowTest, TheClockTicksEverySecondWhileTheTestRuns)
{
    openWindow();
    // Opening the window does not start the clock: 3000 ms pass without a tick.
    loop->advance(3000);
    EXPECT_TRUE(events.raised.isEmpty());
    window->setRunning(true);
    // 3500 ms of running gives ticks at 1000, 2000 and 3000: three.
    loop->advance(3500);
    EXPECT_EQ(events.raised.count(QStringLiteral("TimerTick")), 3);
    window->setRunning(false); // clears the flag only: the clock goes on
    loop->advance(1000);
    EXPECT_EQ(events.raised.count(QStringLiteral("TimerTick")), 4);
    // Only the stopped state stops the clock: the next 3000 ms add no tick, leaving 4.
    window->SetStoppedState();
    loop->advance(3000);
    EXPECT_EQ(events.raised.count(QStringLiteral("TimerTick")), 4);
}

TEST_F(TestGuideWindowTest, ElapsedAndRemainingTimeStopAtTheDuration)
{
    // One minute is 60 seconds, so the window opens with 00:01:00 remaining and counts down from
    // there.
    configuration()->setDuration(1);
    openWindow();
    EXPECT_EQ(panelText("lblTimeRemainingValue"), QStringLiteral("00:01:00"));
    window->UpdateElapsedTime(5);
    EXPECT_EQ(panelText("lblTimeElapsedValue"), QStringLiteral("00:00:05"));
    EXPECT_EQ(panelText("lblTimeRemainingValue"), QStringLiteral("00:00:55"));
    window->UpdateElapsedTime(60);
    EXPECT_EQ(panelText("lblTimeRemainingValue"), QStringLiteral("00:00:00"));
    // Elapsed time past the duration is held at it: 61 seconds shows 00:01:00.
    window->UpdateElapsedTime(61);
    EXPECT_EQ(panelText("lblTimeElapsedValue"), QStringLiteral("00:01:00"));

    // An indefinite test writes no times.
    configuration()->setDuration(0);
    openWindow();
    window->UpdateElapsedTime(5);
    EXPECT_EQ(panelText("lblTimeElapsedValue"), QStringLiteral("00:00:00"));

    // A registry duration of the longest a seconds count holds counts down from it: 2 147 483 635
    // seconds remain, shown with two digits of hours.
    setSetting(QStringLiteral("Duration"), Zeltor::kMaximumDurationMinutes);
    // The setting only takes effect when the defaults are loaded again; the window opened next
    // reads the new duration.
    configuration()->LoadDefaultSettings();
    openWindow();
    window->UpdateElapsedTime(5);
    EXPECT_EQ(panelText("lblTimeElapsedValue"), QStringLiteral("00:00:05"));
    EXPECT_EQ(panelText("lblTimeRemainingValue"), QStringLiteral("03:13:55"));
}

TEST_F(TestGuideWindowTest, AResultOfAnEarlierRunIsShownAndNextIsOffered)
{
    // A failed earlier run: next is offered and the status bar shows the stored status rather than
    // 0.
    openWindow(CResultVentilator::ersFail);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ventilator test - Nelvar"));
    EXPECT_TRUE(enabled("next"));
    EXPECT_TRUE(enabled("fullscreen"));
    EXPECT_EQ(statusBar().Status(), CResultVentilator::ersFail);
    const QStringList texts =
        std::dynamic_pointer_cast<CMeasurement>(result()->Measurement(QStringLiteral("BRRA")))->FormattedValues();
    // Column 1 of a row shows the first formatted value, and the panel's maximum label shows the
    // third.
    EXPECT_EQ(resultTable().topLevelItem(0)->text(1), texts[0]);
    // The first row is selected: the panel shows its statistics.
    EXPECT_EQ(panelText("lblTitle"), result()->Measurement(QStringLiteral("BRRA"))->Description());
    EXPECT_EQ(panelText("lblMaxValue"), texts[2]);
}

TEST_F(TestGuideWindowTest, SelectingARowShowsItsStatisticsAndUpdatesFollowIt)
{
    openWindow(CResultVentilator::ersPass);
    window->show();
    QTreeWidgetItem* tidalVolume = resultTable().findItems(
        result()->Measurement(QStringLiteral("TIVO"))->Description(), Qt::MatchExactly)[0];
    // The click lands at the centre of the tidal-volume row's visual rectangle, selecting that row
    // instead of the first.
    QTest::mouseClick(resultTable().viewport(), Qt::LeftButton, {}, resultTable().visualItemRect(tidalVolume).center());
    EXPECT_EQ(panelText("lblTitle"), result()->Measurement(QStringLiteral("TIVO"))->Description());

    auto& measurement = *std::dynamic_pointer_cast<CMeasurement>(result()->Measurement(QStringLiteral("TIVO")));
    measurement.AddSample(0.5f);
    measurement.AddSample(0.7f);
    // After the update the panel still follows the selected row, and the row's column 1 shows its
    // new first formatted value.
    window->UpdateResults(result());
    EXPECT_EQ(panelText("lblMaxValue"), measurement.FormattedValues()[2]);
    EXPECT_EQ(tidalVolume->text(1), measurement.FormattedValues()[0]);
}

TEST_F(TestGuideWindowTest, StatusBarShowsTheCommentFlagAndTheShownStandard)
{
    const auto limits = std::dynamic_pointer_cast<CZeltorLimitData>(element->Limits());
    // The standard is created from the element's limits and added to a standards context made
    // through the class registry. It reaches the window through the sequence's limit context, set
    // before opening.
    const auto standard = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("ISO 80601"));
    const auto context = com::ClassRegistry::instance().createAs<Nelvar::IStandards>(
        QString::fromLatin1(Nelvar::kStandardsProgId));
    context->Add(standard);
    sequence->setLimitContext(context);
    openWindow();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("standard"))->text(), QStringLiteral("ISO 80601 (ISO)"));
    EXPECT_FALSE(statusBar().CommentFlag());

    // The operator writes a comment in the wizard.
    QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("comment")), QStringLiteral("Leaky tube"));
    EXPECT_EQ(result()->Comment(), QStringLiteral("Leaky tube"));
    EXPECT_TRUE(statusBar().CommentFlag());
}

// The window the library installs, opened by the element's Perform: a whole run cycle against the
// simulated instrument, driven by the operator's keys, with the permissions of each stage.
// Navigation over a run that ends without a status: what the test-guide flags allow comes back
// when the run stops, "next" does not; and shortcuts follow the buttons.
TEST_F(TestGuideWindowTest, NavigationComesBackAsTheFlagsAllowWhenTheRunStops)
{
    const struct {
        int32_t flags;
        QStringList afterStop;
        QStringList shortcutsAfterStop;
    } cases[] = {
        {3, {"play", "prev", "na", "skip"}, {"NA", "Skip"}},
        {0, {"play", "prev"}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.flags);
        setTestGuideFlags(test.flags);
        openWindow();
        const auto navigation = [&] { return enabledCommands(*window, {"play", "prev", "next", "na", "skip"}); };
        click("play");
        // Once running, every navigation command is disabled, including play.
        window->setRunning(true);
        EXPECT_TRUE(navigation().isEmpty());
        window->setRunning(false);
        // The run ends here with no status given, so "next" is not enabled again, unlike after a
        // run that gets one.
        window->SetStoppedState();
        EXPECT_EQ(navigation(), test.afterStop);
        events.raised.clear();
        QTest::keyClick(resultTable().viewport(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(resultTable().viewport(), Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(resultTable().viewport(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(events.raised, test.shortcutsAfterStop);
    }
}

TEST_F(TestGuideWindowTest, ARunCycleAgainstTheSimulatedInstrument)
{
    // The simulated instrument is registered as the "sim" port and chosen as the configured port;
    // TearDown removes both.
    simulator::registerSimulatorPort({});
    serial::setConfiguredPort(QStringLiteral("sim"));
    // The library is registered so the element's Perform can create and show its window.
    com::ClassRegistry::instance().registerServer(QStringLiteral(ZELTOR_TESTS_LIBRARY));
    // A one-minute duration makes the remaining time 60 seconds less the elapsed seconds, as
    // checked after the run.
    configuration()->setDuration(1);
    setTestGuideFlags(0);

    // A QPointer turns null when the window is deleted, which the last check uses to see the
    // window was unloaded.
    QPointer<FZeltorTestGuide> shown;
    const auto commands = [&] {
        return enabledCommands(*shown, {"play", "stop", "prev", "next", "na", "skip", "reset", "fullscreen"});
    };
    const auto turning = [&] {
        return shown->findChild<Nelvar::XProgressSphere*>()->Turning();
    };
    const auto label = [&](const char* name) { return shown->findChild<QLabel*>(QString::fromLatin1(name))->text(); };

    QStringList ready;
    QStringList running;
    QStringList stopped;
    QString elapsedWhileRunning;
    QString remainingWhileRunning;
    int32_t secondsWhileRunning = -1;
    // These callbacks are scheduled before Perform and fire while it runs. The one at 100 ms finds
    // the visible window by object name, records the ready commands and starts the run with F9.
    loop->at(100, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("FZeltorTestGuide") && widget->isVisible())
                shown = static_cast<FZeltorTestGuide*>(widget);
        ASSERT_FALSE(shown.isNull());
        ready = commands();
        QTest::keyClick(shown, Qt::Key_F9);
    });
    // At 9500 ms the run is going: commands, clock and labels are read and then Ctrl+E stops it.
    // With stop the clock and the progress sphere's turning stop at once.
    loop->at(9500, [&] {
        running = commands();
        EXPECT_TRUE(shown->Running());
        EXPECT_TRUE(turning());
        secondsWhileRunning = element->ElapsedTime();
        elapsedWhileRunning = label("lblTimeElapsedValue");
        remainingWhileRunning = label("lblTimeRemainingValue");
        QTest::keyClick(shown, Qt::Key_E, Qt::ControlModifier);
        stopped = commands();
        EXPECT_FALSE(shown->Running());
        EXPECT_FALSE(turning());
    });
    // 2500 ms later the elapsed time is unchanged. F9 after a run with a status leads to the next
    // test, which ends Perform with one enavNext navigation.
    loop->at(12'000, [&] {
        // The clock stopped with the run.
        EXPECT_EQ(element->ElapsedTime(), secondsWhileRunning);
        EXPECT_EQ(label("lblTimeElapsedValue"), elapsedWhileRunning);
        QTest::keyClick(shown, Qt::Key_F9);
    });
    element->Perform(sequence);

    EXPECT_EQ(ready, (QStringList{"play", "prev"}));
    EXPECT_EQ(running, (QStringList{"stop", "reset", "fullscreen"}));
    // Here "next" comes back after the stop because the run gave the result a status; the result
    // ends as a pass.
    EXPECT_EQ(stopped, (QStringList{"play", "prev", "next", "fullscreen"}));
    EXPECT_GE(secondsWhileRunning, 8);
    EXPECT_EQ(elapsedWhileRunning, ZeltorConverter::GMiscConverters::SecondsToTimeString(secondsWhileRunning));
    EXPECT_EQ(remainingWhileRunning, ZeltorConverter::GMiscConverters::SecondsToTimeString(60 - secondsWhileRunning));
    EXPECT_EQ(result()->Status(), CResultVentilator::ersPass);
    EXPECT_EQ(sequence->Navigations(), std::vector<Nelvar::ENavigation>{Nelvar::enavNext});
    EXPECT_EQ(sequence->ReadyElements().size(), 1u);
    EXPECT_TRUE(shown.isNull()); // unloaded
}

// A single-reading test (the flow test) in the window: its reading is listed without statistics,
// and the ventilator test's tools and panel are not shown.
TEST_F(TestGuideWindowTest, ASingleReadingTestListsItsReadingOnly)
{
    com::ClassRegistry::instance().registerServer(QStringLiteral(ZELTOR_TESTS_LIBRARY));
    const auto flowTest = CTestZeltor::create();
    flowTest->Initialize(QStringLiteral("Zeltor"), 300, 300);
    // The configuration is reached through IZeltorConfiguration to load its defaults before
    // Perform opens the window.
    std::dynamic_pointer_cast<IZeltorConfiguration>(flowTest->Configuration())->LoadDefaultSettings();
    loop->at(100, [&] {
        // A local raw pointer is enough: it is used only inside this callback, before the window
        // can be unloaded.
        FZeltorTestGuide* shown = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("FZeltorTestGuide") && widget->isVisible())
                shown = static_cast<FZeltorTestGuide*>(widget);
        ASSERT_NE(shown, nullptr);
        const auto& table = *shown->findChild<QTreeWidget*>(QStringLiteral("lvwResult"));
        ASSERT_EQ(table.topLevelItemCount(), 1);
        // The one row carries its measurement key in the user-role data of column 0.
        EXPECT_EQ(table.topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("ACFL"));
        EXPECT_EQ(table.columnCount(), 5);
        EXPECT_FALSE(shown->findChild<TestGuideToolbar*>()->command(QStringLiteral("tools"))->isVisible());
        EXPECT_TRUE(shown->findChild<XMinMaxAvg*>()->isHidden());
        QTest::keyClick(shown, Qt::Key_Escape); // abort, confirmed
    });
    flowTest->Perform(sequence);
    // The Escape in the callback ends Perform with one abort navigation.
    EXPECT_EQ(sequence->Navigations(), std::vector<Nelvar::ENavigation>{Nelvar::enavAbort});
}
