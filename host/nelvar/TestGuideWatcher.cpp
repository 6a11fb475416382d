#include "TestGuideWatcher.h"

#include "events/MessageBoxes.h"
#include "events/QtMessageBoxes.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolBar>
#include <QWidget>

namespace {

// The steps of the run as the watcher follows them, for whoever waits on them from outside.
Q_LOGGING_CATEGORY(runSteps, "nelvar.run", QtWarningMsg)

// The test window is known by its object name, its buttons by their keys.
const QString kTestGuideWindow = QStringLiteral("FZeltorTestGuide");
constexpr int kPollInterval = 200;       // milliseconds
constexpr qint64 kViewSettles = 1000;    // milliseconds from the snapshot to the view's picture
const QString kFullscreenCommand = QStringLiteral("fullscreen");
const QString kSnapshotButton = QStringLiteral("cmdSnapshot0");
const QString kExitButton = QStringLiteral("cmdExit");
// The window's status strip, which shows the result's verdict once its first values are judged.
const QString kStatusStrip = QStringLiteral("status");

QWidget* shownTestWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == kTestGuideWindow && widget->isVisible())
            return widget;
    return nullptr;
}

// A button of the window's toolbar, or an entry of one of its drop-down menus, by its key.
QAction* buttonOf(const QWidget& window, const QString& key)
{
    for (const QToolBar* toolbar : window.findChildren<QToolBar*>())
        for (QAction* action : toolbar->actions()) {
            if (action->objectName() == key)
                return action;
            if (const QMenu* menu = action->menu())
                for (QAction* entry : menu->actions())
                    if (entry->objectName() == key)
                        return entry;
        }
    return nullptr;
}

bool enabled(const QWidget& window, const char* key)
{
    const QAction* button = buttonOf(window, QString::fromLatin1(key));
    return button && button->isEnabled() && button->isVisible();
}

// A button of the full-screen view that can be pressed now, or none.
QPushButton* shownButton(const QWidget& window, const QString& name)
{
    auto* button = window.findChild<QPushButton*>(name);
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

} // namespace

TestGuideWatcher::TestGuideWatcher(bool operate, std::optional<FullscreenPlan> fullscreen)
    : m_operate(operate), m_fullscreen(std::move(fullscreen))
{
    m_poll.setInterval(kPollInterval);
    connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
    m_poll.start();
}

TestGuideWatcher::Interruption TestGuideWatcher::interrupt()
{
    m_interrupted = true;
    events::MessageBoxes::install(std::make_shared<events::TerminalMessageBoxes>());
    const QWidget* window = shownTestWindow();
    if (m_runClock.isValid() || (window && enabled(*window, "stop")))
        return Interruption::Stopped;
    // "play" pressed, by the watcher or the operator, and "stop" not yet offered: the start awaits
    // the instrument.
    if (m_stage == Stage::Starting || (window && !enabled(*window, "play")))
        return Interruption::StoppedOnceStarted;
    return Interruption::Abandoned;
}

void TestGuideWatcher::poll()
{
    QWidget* window = shownTestWindow();
    if (!window)
        return;
    switch (m_stage) {
    case Stage::WaitingForWindow:
        if (enabled(*window, "stop")) {
            followRun(); // the operator started it
            return;
        }
        if (!enabled(*window, "play"))
            return;
        if (m_interrupted) {
            finish(*window);
        } else if (m_operate) {
            press(buttonOf(*window, QStringLiteral("play")));
            m_stage = Stage::Starting;
        }
        return;
    case Stage::Starting:
        if (enabled(*window, "stop"))
            followRun();
        else if (++m_pollsWhileStarting > 2 && enabled(*window, "play"))
            finish(*window); // the start failed: "play" is available again without a run having gone
        return;
    case Stage::Running:
        noteFirstVerdict(*window);
        if (m_interrupted)
            stopRun(*window);
        else if (m_fullscreen)
            followFullscreenPlan(*window);
        if (!enabled(*window, "stop") && enabled(*window, "play"))
            finish(*window);
        return;
    case Stage::LeavingFullscreen:
        // Back in the normal window once the view is hidden.
        if (!shownButton(*window, kExitButton))
            finish(*window);
        return;
    case Stage::Stopped:
        if (m_interrupted)
            leave(*window);
        else if (enabled(*window, "stop"))
            followRun(); // the operator started another run
        return;
    case Stage::Done:
        return;
    }
}

void TestGuideWatcher::followRun()
{
    m_runClock.start();
    m_stage = Stage::Running;
    m_verdictNoted = false;
    qCInfo(runSteps) << "the run goes";
}

void TestGuideWatcher::noteFirstVerdict(const QWidget& window)
{
    if (m_verdictNoted)
        return;
    const auto* status = window.findChild<QLabel*>(kStatusStrip);
    if (!status || status->text().isEmpty())
        return;
    m_verdictNoted = true;
    qCInfo(runSteps).noquote() << "the run's result is judged:" << status->text();
}

void TestGuideWatcher::stopRun(QWidget& window)
{
    if (m_stopPressed || !enabled(window, "stop"))
        return;
    m_stopPressed = true;
    press(buttonOf(window, QStringLiteral("stop")));
}

void TestGuideWatcher::followFullscreenPlan(QWidget& window)
{
    if (!m_fullscreenEntered) {
        m_fullscreenEntered = true;
        press(buttonOf(window, kFullscreenCommand));
        return;
    }
    if (!m_operate)
        return;
    if (!m_snapshotPressed && m_runClock.elapsed() >= m_fullscreen->snapshotAfter) {
        if (QPushButton* snapshot = shownButton(window, kSnapshotButton)) {
            m_snapshotPressed = true;
            m_sinceSnapshot.start();
            qCInfo(runSteps) << "the snapshot is taken";
            QTimer::singleShot(0, snapshot, [snapshot] { snapshot->click(); });
        }
    }
    if (m_snapshotPressed && m_fullscreenPicture.isNull() && m_sinceSnapshot.elapsed() >= kViewSettles)
        takeFullscreenPicture(window);
}

void TestGuideWatcher::takeFullscreenPicture(QWidget& window)
{
    m_fullscreenPicture = window.grab();
    qCInfo(runSteps) << "the full-screen view is pictured";
}

void TestGuideWatcher::finish(QWidget& window)
{
    if (m_fullscreen && m_stage != Stage::LeavingFullscreen) {
        if (QPushButton* exit = shownButton(window, kExitButton)) {
            if (m_fullscreenPicture.isNull())
                takeFullscreenPicture(window);
            m_stage = Stage::LeavingFullscreen;
            QTimer::singleShot(0, exit, [exit] { exit->click(); });
            return;
        }
    }
    takePicture(window);
    if (m_operate || m_interrupted)
        leave(window);
    else
        m_stage = Stage::Stopped;
}

void TestGuideWatcher::leave(QWidget& window)
{
    const char* const button = enabled(window, "next") ? "next" : m_runClock.isValid() && enabled(window, "prev") ? "prev" : "abort";
    press(buttonOf(window, QString::fromLatin1(button)));
    m_stage = Stage::Done;
}

void TestGuideWatcher::takePicture(QWidget& window)
{
    m_picture = window.grab();
}

void TestGuideWatcher::press(QAction* button)
{
    if (button)
        QTimer::singleShot(0, button, [button] { button->trigger(); });
}
