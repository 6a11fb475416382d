#pragma once

#include <QMessageBox>
#include <QPointer>

namespace events {

// A message box as every window opens: over its owner (by default the window that was active when
// it was made), inside the screen, and wide enough for the window manager to show its whole title.
// It knows its size only as it is shown, and is widened and placed then.
class PlacedMessageBox final : public QMessageBox {
public:
    PlacedMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons = NoButton,
                     QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> m_owner;
    bool m_widened = false;
};

} // namespace events
