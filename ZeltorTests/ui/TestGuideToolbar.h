#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStyle>
#include <QToolBar>

#include <vector>

namespace ZeltorTests {

// The command buttons of the test guide window, each known by its key: "abort", "prev", "next",
// "play", "stop", "na", "skip", the separator "seperator" and the drop-down "tools" with the
// entries "fullscreen" and "reset". A click on a button or entry raises commandClicked with its
// key. "na" and "skip" carry a permission mark of their own.
class TestGuideToolbar final : public QToolBar {
    Q_OBJECT

public:
    explicit TestGuideToolbar(QWidget* parent = nullptr);
    ~TestGuideToolbar() override;

    // The button or tools entry of that key; none for an unknown key.
    QAction* command(const QString& key) const;
    // False for an unknown key.
    bool commandEnabled(const QString& key) const;
    // An unknown key changes nothing.
    void setCommandEnabled(const QString& key, bool enabled);
    void setCommandVisible(const QString& key, bool visible);

    // The permission mark of "na" and "skip" (false until one is set).
    bool permission(const QString& key) const;
    void setPermission(const QString& key, bool allowed);

signals:
    void commandClicked(const QString& key);

private:
    QAction& addCommand(QAction& action, const char* key, const char* toolTip, QStyle::StandardPixmap icon);

    QAction m_abort;
    QAction m_prev;
    QAction m_next;
    QAction m_play;
    QAction m_stop;
    QAction m_na;
    QAction m_skip;
    QAction m_seperator;
    QMenu m_toolsMenu;
    QAction m_tools;
    QAction m_fullscreen;
    QAction m_reset;
    std::vector<QAction*> m_commands;
};

} // namespace ZeltorTests
