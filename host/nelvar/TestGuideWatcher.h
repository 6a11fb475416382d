#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include <optional>

class QAction;
class QWidget;

// Watches a test's window from the host's side while the test is performed, as an operator sees
// it: follows each run the operator starts and takes a picture of the window once it has stopped.
// The pictures are kept, not written: the host writes them with the test's result, so a test
// that hands none leaves no file.
// Asked to operate the window, it presses its "play" once it is shown and, once the run has
// stopped (or its start failed), takes the picture and leaves the window (see `leave`).
//
// With a full-screen plan it switches the window to its full-screen live view through the
// window's own command once the run goes; when it operates the window it also presses the
// view's snapshot button once, at the planned time, and takes a picture of the view a moment
// later. When the run has stopped it goes back to the normal window, whose picture it then takes.
//
// Interrupted, it ends the test as an operator would, whether it operates the window or not: a
// run that goes is stopped with "stop" and the window left as above, a start that awaits the
// instrument is stopped so once the run goes; a test not yet started is left with "abort". From
// then on nobody is taken to be at the window: its questions go to the terminal and take their
// first answer, so that no message box waits for an answer.
//
// The logging category "nelvar.run" (off by default) tells the steps it follows as they come: the
// run goes, its result is first judged (the window's status strip shows a verdict), the snapshot
// is taken, the full-screen view is pictured.
class TestGuideWatcher final : public QObject {
public:
    struct FullscreenPlan {
        qint64 snapshotAfter = 8000; // milliseconds of the run
    };

    explicit TestGuideWatcher(bool operate, std::optional<FullscreenPlan> fullscreen = std::nullopt);

    // What an interruption does to the test.
    enum class Interruption {
        Abandoned,          // no run was started: the test is left with "abort"
        StoppedOnceStarted, // a start awaits the instrument: its run is stopped once it goes
        Stopped,            // a run goes or has gone: it is stopped and its result kept
    };
    // Ends the test as soon as its window allows it.
    Interruption interrupt();
    // "play" has been pressed by the watcher, or a run has gone.
    bool RunStarted() const { return m_stage != Stage::WaitingForWindow; }
    // The picture of the window once its run stopped, and of the full-screen view; null until taken.
    const QPixmap& Picture() const { return m_picture; }
    const QPixmap& FullscreenPicture() const { return m_fullscreenPicture; }

private:
    // Starting: "play" pressed by the watcher, the run not yet going. Stopped: the run has stopped
    // and the operator has yet to leave the window.
    enum class Stage { WaitingForWindow, Starting, Running, LeavingFullscreen, Stopped, Done };

    void poll();
    void followRun();
    // Tells once a run when the window's status strip first shows the result's verdict.
    void noteFirstVerdict(const QWidget& window);
    // The run has stopped: its picture, then leaves the window (see leave) when the watcher
    // operates the window or was interrupted.
    void finish(QWidget& window);
    // Presses "next"; when the window does not offer it (a run stopped before its first reading
    // has nothing judged), "prev", which leaves the window with the run's result all the same; and
    // "abort" when no run went, so that there is no result to go on with.
    void leave(QWidget& window);
    void takePicture(QWidget& window);
    // Presses the button from the message pump, not from inside the poll: a test that runs inside
    // its start command keeps the poll going.
    void press(QAction* button);
    // Presses "stop" once, when it can be pressed.
    void stopRun(QWidget& window);
    // The full-screen steps of a poll while the run goes.
    void followFullscreenPlan(QWidget& window);
    void takeFullscreenPicture(QWidget& window);

    bool m_operate;
    QPixmap m_picture;
    bool m_interrupted = false;
    bool m_stopPressed = false;
    std::optional<FullscreenPlan> m_fullscreen;
    bool m_fullscreenEntered = false;
    bool m_snapshotPressed = false;
    QPixmap m_fullscreenPicture;
    QElapsedTimer m_sinceSnapshot;
    Stage m_stage = Stage::WaitingForWindow;
    int m_pollsWhileStarting = 0;
    QElapsedTimer m_runClock; // started, and so valid, once the run went
    bool m_verdictNoted = false;
    QTimer m_poll;
};
