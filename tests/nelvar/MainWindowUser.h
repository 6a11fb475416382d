#pragma once

// What a test does as the user of the host's main window: press its buttons and menu commands,
// the commands of a test's window and answer the modal windows a command opens.

#include "MainWindow.h"

#include "com/Required.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

// The window's button of that caption; raises std::runtime_error with the caption when there is none.
inline QPushButton& button(const MainWindow& window, const char* text)
{
    for (QPushButton* candidate : window.findChildren<QPushButton*>())
        if (candidate->text() == QLatin1String(text))
            return *candidate;
    throw std::runtime_error(text);
}

// The command of that key in a window's toolbars, when it is offered and enabled; none otherwise.
inline QAction* enabledCommand(const QWidget& window, const char* key)
{
    for (const QToolBar* toolbar : window.findChildren<QToolBar*>())
        for (QAction* action : toolbar->actions())
            if (action->objectName() == QLatin1String(key) && action->isEnabled() && action->isVisible())
                return action;
    return nullptr;
}

// The tests' windows shown now.
inline QList<QWidget*> shownTestGuideWindows()
{
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("FZeltorTestGuide") && widget->isVisible())
            shown << widget;
    return shown;
}

// The command of that key in the shown test window's toolbar, enabled or not, once the window is
// shown; none before.
inline QAction* commandOfShownWindow(const char* key)
{
    const QList<QWidget*> shown = shownTestGuideWindows();
    if (shown.isEmpty())
        return nullptr;
    for (QAction* button : com::required(shown.front()->findChild<QToolBar*>()).actions())
        if (button->objectName() == QLatin1String(key))
            return button;
    return nullptr;
}

// The main window's menu command of that text, in any menu; raises std::runtime_error when there is none.
inline QAction& menuCommand(const MainWindow& window, const QString& text)
{
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu())
            for (QAction* action : menu->menu()->actions())
                if (action->text() == text)
                    return *action;
    throw std::runtime_error(text.toStdString());
}

// The user at the modal windows a command opens: each window, once shown, gets the next answer,
// which must close it; a window that an answer opens (a question on top of the window answered)
// gets the answer after it. A window beyond the answers is noted and closed, so that no test hangs.
class ModalUser {
public:
    using Answer = std::function<void(QWidget& window)>;
    explicit ModalUser(std::vector<Answer> answers) : m_answers(std::move(answers)) { lookAgainSoon(); }

    size_t answered() const { return m_next; }
    QStringList unexpectedWindows;

private:
    // A timer of its own for each look: Qt fires no timer again while its last firing runs, so a
    // window opened while an answer runs would not be seen by a repeating one.
    void lookAgainSoon()
    {
        QTimer::singleShot(10, &m_looks, [this] {
            lookAgainSoon();
            answerShownWindow();
        });
    }
    void answerShownWindow()
    {
        QWidget* const window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || m_answering.contains(window))
            return;
        if (m_next == m_answers.size()) {
            unexpectedWindows << window->windowTitle();
            window->close();
            return;
        }
        m_answering << window;
        m_answers[m_next++](*window);
        m_answering.removeLast();
    }

    std::vector<Answer> m_answers;
    size_t m_next = 0;
    QList<QWidget*> m_answering; // the windows whose answers run, the innermost last
    QObject m_looks; // the looks still to come end with it
};

// The answer for a window of that kind; another kind fails the test and is closed.
template <typename Window>
ModalUser::Answer answerTo(std::function<void(Window&)> answer)
{
    return [answer = std::move(answer)](QWidget& shown) {
        if (auto* window = dynamic_cast<Window*>(&shown)) {
            answer(*window);
            return;
        }
        ADD_FAILURE() << "unexpected window " << shown.windowTitle().toStdString();
        shown.close();
    };
}

// The file dialog's answer: the path typed into its file name box and "Save" or "Open" pressed.
inline ModalUser::Answer fileGiven(const QString& path)
{
    return answerTo<QFileDialog>([path](QFileDialog& dialog) {
        if (auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            fileName->setText(path);
        static_cast<QDialog&>(dialog).accept();
    });
}
