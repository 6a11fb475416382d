#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The instrument's port in the main window's status bar: the port that a run and the control
// panel will use (the one the command line or ZELTOR_PORT named, or the one last chosen), and
// "Choose…", which asks for another with the port choice.
class PortStatus final : public QWidget {
public:
    explicit PortStatus(QWidget* parent = nullptr);

    // Asks for the port, the configured one chosen, and makes the chosen one the configured port;
    // false when the user cancels, the configured port then left as it was.
    bool choose();

    QLabel& portLabel() const { return *m_port; }
    QPushButton& chooseButton() const { return *m_choose; }

private:
    void showConfiguredPort();

    QLabel* m_port = nullptr;
    QPushButton* m_choose = nullptr;
};
