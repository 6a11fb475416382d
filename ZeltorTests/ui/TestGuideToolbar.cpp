/*
 * Builds the test guide's toolbar from QAction members and registers each one in m_commands, so
 * that every lookup by key (command, commandEnabled, setCommandEnabled, setCommandVisible,
 * permission) scans that list in insertion order. The constructor fixes the order of the buttons:
 * seven commands, a hidden separator, then the hidden tools drop-down whose menu holds the
 * fullscreen and reset entries. Each trigger emits commandClicked with the action's object name.
 * Permissions live in each action's data as the text "True" or "False".
 */
#include "ui/TestGuideToolbar.h"

#include <QStyle>
#include <QToolButton>

namespace ZeltorTests {

namespace {

// Permission marks are stored as these texts; any other data, such as the empty default, reads as
// not permitted.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

} // namespace

TestGuideToolbar::TestGuideToolbar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("tbrPerform"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));

    // Each addCommand appends, so the buttons appear in this order and command() meets them in the
    // same order.
    addCommand(m_abort, "abort", "210::Abort test (Esc).", QStyle::SP_DialogCancelButton);
    addCommand(m_prev, "prev", "211::Go to previous test (Ctrl+B).", QStyle::SP_ArrowBack);
    addCommand(m_next, "next", "212::Go to next test (Ctrl+N).", QStyle::SP_ArrowForward);
    addCommand(m_play, "play", "213::Start test (Enter).", QStyle::SP_MediaPlay);
    addCommand(m_stop, "stop", "214::Stop test (Ctrl+E).", QStyle::SP_MediaStop);
    addCommand(m_na, "na", "215::Flag test as not applicable (Ctrl+A).", QStyle::SP_DialogNoButton);
    addCommand(m_skip, "skip", "216::Skip this test and go to next (Ctrl+K).", QStyle::SP_MediaSkipForward);
    m_stop.setEnabled(false);

    // The separator is a plain action with a key of its own; being in m_commands lets a caller
    // show it with setCommandVisible.
    m_seperator.setObjectName(QStringLiteral("seperator"));
    m_seperator.setSeparator(true);
    m_seperator.setVisible(false);
    addAction(&m_seperator);
    m_commands.push_back(&m_seperator);

    // The two entries go into m_toolsMenu rather than onto the toolbar, but they join m_commands
    // so key lookups reach them. Their text is a caption, while toolbar buttons show their key.
    m_fullscreen.setObjectName(QStringLiteral("fullscreen"));
    m_fullscreen.setText(QStringLiteral("20242::Go to waveform/trend display"));
    m_fullscreen.setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    m_reset.setObjectName(QStringLiteral("reset"));
    m_reset.setText(QStringLiteral("20243::Reset calculations"));
    m_reset.setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // Like "stop", a command of a running test: enabled by "play", disabled when the run stops.
    m_reset.setEnabled(false);
    // The connection's context is this toolbar, which owns both actions as members, so the
    // captured pointer lives as long as the connection.
    for (QAction* entry : {&m_fullscreen, &m_reset}) {
        m_toolsMenu.addAction(entry);
        m_commands.push_back(entry);
        connect(entry, &QAction::triggered, this, [this, entry] { emit commandClicked(entry->objectName()); });
    }
    // Attaching the menu to the action lets the toolbar's button for it offer these entries.
    m_tools.setMenu(&m_toolsMenu);
    addCommand(m_tools, "tools", "217::Additional features.", QStyle::SP_FileDialogDetailedView);
    // A drop-down button: the button itself is a command of its own, its arrow opens the entries.
    if (auto* toolsButton = qobject_cast<QToolButton*>(widgetForAction(&m_tools)))
        toolsButton->setPopupMode(QToolButton::MenuButtonPopup);
    // The whole drop-down starts hidden; setCommandVisible("tools", true) shows it.
    m_tools.setVisible(false);
}

TestGuideToolbar::~TestGuideToolbar() = default;

// Names the action and sets its text to the key, takes its icon from the current style, adds it to
// the toolbar and to m_commands, and wires its trigger to commandClicked.
QAction& TestGuideToolbar::addCommand(QAction& action, const char* key, const char* toolTip,
                                      QStyle::StandardPixmap icon)
{
    action.setObjectName(QString::fromLatin1(key));
    action.setText(QString::fromLatin1(key));
    action.setToolTip(QString::fromLatin1(toolTip));
    action.setIcon(style()->standardIcon(icon));
    addAction(&action);
    m_commands.push_back(&action);
    // The key is read from the object name at click time.
    connect(&action, &QAction::triggered, this, [this, &action] { emit commandClicked(action.objectName()); });
    return action;
}

QAction* TestGuideToolbar::command(const QString& key) const
{
    // The first action whose object name equals the key wins; the comparison is case-sensitive.
    for (QAction* action : m_commands)
        if (action->objectName() == key)
            return action;
    return nullptr;
}

bool TestGuideToolbar::commandEnabled(const QString& key) const
{
    const QAction* action = command(key);
    return action && action->isEnabled();
}

void TestGuideToolbar::setCommandEnabled(const QString& key, bool enabled)
{
    if (QAction* action = command(key))
        action->setEnabled(enabled);
}

void TestGuideToolbar::setCommandVisible(const QString& key, bool visible)
{
    if (QAction* action = command(key))
        action->setVisible(visible);
}

bool TestGuideToolbar::permission(const QString& key) const
{
    const QAction* action = command(key);
    // Only an exact "True" counts as permitted.
    return action && action->data().toString() == kTrue;
}

void TestGuideToolbar::setPermission(const QString& key, bool allowed)
{
    // Overwrites whatever data the action held before.
    if (QAction* action = command(key))
        action->setData(allowed ? kTrue : kFalse);
}

} // namespace ZeltorTests
