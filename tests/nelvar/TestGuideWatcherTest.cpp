#include "PlugInOnSimulatorFixture.h"

#include "HostPlugIn.h"
#include "MainWindowUser.h"
#include "TestGuideWatcher.h"
#include "TestRuns.h"
#include "testmodel/TestSequence.h"

#include "PlugIn.h"
#include "TestElement.h"

#include "com/Required.h"
#include "events/QtEventLoop.h"
#include "events/QtMessageBoxes.h"
#include "testmodel/ResultStatus.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

class TestGuideWatcherTest : public PlugInOnSimulatorFixture {};

// What the operator does: presses a button of the shown test window's toolbar.
void pressButton(const char* key)
{
    if (QAction* button = commandOfShownWindow(key))
        button->trigger();
}

// Runs `step` once, `delayMs` after it is made, for as long as the timer lives.
std::unique_ptr<QTimer> after(int delayMs, std::function<void()> step)
{
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(step));
    timer->start(delayMs);
    return timer;
}

// When the host does not operate the window, the watcher follows the run that the operator
// starts, whenever the operator presses "play". Interrupted, it stops the run and leaves the
// window with "next", so that the test hands its result to the run; its picture, taken after the
// interruption, shows the stopped window.
TEST_F(TestGuideWatcherTest, FollowsTheOperatorsRunAndAnInterruptionEndsIt)
{
    events::EventLoop::install(std::make_shared<events::QtEventLoop>());
    const auto plugIn = startPlugIn();
    const auto element = createTest(*plugIn, 100);
    setTestDuration(*element, 0);
    const auto sequence = oneTestSequence(*element);
    TestGuideWatcher watcher(false);

    // The operator presses "play" once the window offers it; the host is interrupted once the
    // watcher follows the run.
    bool playPressed = false;
    bool startedByTheWatcher = false;
    bool runFollowed = false;
    bool picturedBeforeInterruption = true;
    QTimer operatorAndHost;
    QObject::connect(&operatorAndHost, &QTimer::timeout, [&] {
        if (!playPressed) {
            QAction* play = commandOfShownWindow("play");
            if (!play || !play->isEnabled())
                return;
            playPressed = true;
            startedByTheWatcher = watcher.RunStarted();
            play->trigger();
            return;
        }
        if (!watcher.RunStarted())
            return;
        operatorAndHost.stop();
        runFollowed = true;
        picturedBeforeInterruption = !watcher.Picture().isNull();
        watcher.interrupt();
    });
    operatorAndHost.start(10);
    // Should the watcher leave the window open, the operator ends the test without a result.
    const auto operatorStops = after(30'000, [] { pressButton("stop"); });
    const auto operatorAborts = after(31'000, [] { pressButton("abort"); });
    element->Perform(sequence);

    EXPECT_FALSE(startedByTheWatcher);
    EXPECT_TRUE(runFollowed);
    EXPECT_EQ(sequence->ReadyElements().size(), 1u);
    EXPECT_FALSE(picturedBeforeInterruption);
    EXPECT_FALSE(watcher.Picture().isNull());
    EXPECT_TRUE(boxes->shown().empty()) << boxes->shown().front().text.toStdString();
}

// An interruption in the first moments of a run the host operates, before the instrument has
// measured a breath: while the start awaits the instrument ("play" pressed, "stop" not yet
// offered) and once the run goes. Either way the run is stopped and the test hands its result as
// it stood, nothing judged, and no question is asked at the window.
TEST_F(TestGuideWatcherTest, AnInterruptionInTheFirstMomentsOfARunKeepsItsResult)
{
    events::EventLoop::install(std::make_shared<events::QtEventLoop>());
    struct Moment {
        const char* command;   // the command whose change marks the moment
        bool enabledThen;      // its state at that moment
        TestGuideWatcher::Interruption expected;
    };
    for (const Moment& moment : {Moment{"play", false, TestGuideWatcher::Interruption::StoppedOnceStarted},
                                 Moment{"stop", true, TestGuideWatcher::Interruption::Stopped}}) {
        boxes->clear();
        const auto plugIn = startPlugIn();
        const auto element = createTest(*plugIn, 100);
        setTestDuration(*element, 0);
        const auto sequence = oneTestSequence(*element);
        TestGuideWatcher watcher(true);

        std::optional<TestGuideWatcher::Interruption> interruption;
        QTimer findWindow;
        QObject::connect(&findWindow, &QTimer::timeout, [&] {
            QAction* command = commandOfShownWindow(moment.command);
            if (!command)
                return;
            findWindow.stop();
            QObject::connect(command, &QAction::changed, [&, command] {
                if (!interruption && command->isEnabled() == moment.enabledThen)
                    interruption = watcher.interrupt();
            });
        });
        findWindow.start(1);
        // Should the watcher leave the window open, the test ends without a result.
        const auto giveUp = after(30'000, [this] {
            events::MessageBoxes::install(boxes);
            pressButton("stop");
            pressButton("abort");
        });
        element->Perform(sequence);

        EXPECT_EQ(interruption, moment.expected) << moment.command;
        ASSERT_EQ(sequence->ReadyElements().size(), 1u) << moment.command;
        EXPECT_EQ(com::required(element->Result()).Status(), host::rstNotJudged) << moment.command;
        EXPECT_FALSE(watcher.Picture().isNull()) << moment.command;
        EXPECT_TRUE(boxes->shown().empty()) << boxes->shown().front().text.toStdString();
    }
}

// Interrupted before the run was started, with real message boxes (a display): the test is
// abandoned without a question left waiting at the window.
TEST_F(TestGuideWatcherTest, AnInterruptionBeforeTheRunAbandonsTheTestWithoutWaitingOnABox)
{
    events::EventLoop::install(std::make_shared<events::QtEventLoop>());
    events::MessageBoxes::install(std::make_shared<events::QtMessageBoxes>());
    const auto plugIn = startPlugIn();
    const auto element = createTest(*plugIn, 100);
    const auto sequence = oneTestSequence(*element);
    TestGuideWatcher watcher(false);

    std::optional<TestGuideWatcher::Interruption> interruption;
    QTimer findWindow;
    QObject::connect(&findWindow, &QTimer::timeout, [&] {
        if (!interruption && commandOfShownWindow("play"))
            interruption = watcher.interrupt();
    });
    findWindow.start(1);
    // A box left waiting is noted and given its first answer, as the watcher means to.
    QStringList waitingBoxes;
    QTimer answerBoxes;
    QObject::connect(&answerBoxes, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->buttons().isEmpty())
            return;
        waitingBoxes << box->text();
        box->buttons().constFirst()->click();
    });
    answerBoxes.start(10);
    element->Perform(sequence);

    EXPECT_EQ(interruption, TestGuideWatcher::Interruption::Abandoned);
    EXPECT_TRUE(waitingBoxes.empty()) << waitingBoxes.join(u',').toStdString();
    EXPECT_TRUE(sequence->ReadyElements().empty());
}

} // namespace
