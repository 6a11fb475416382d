#include "PlacedMessageBox.h"

#include "MessageBoxTitle.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>

namespace events {

PlacedMessageBox::PlacedMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                                   QWidget* owner)
    : QMessageBox(icon, title, text, buttons, owner), m_owner(owner ? owner : QApplication::activeWindow())
{
}

void PlacedMessageBox::showEvent(QShowEvent* event)
{
    // Widened once its texts and buttons are all set, before the box fixes its size as it shows.
    if (!m_widened) {
        widenForTitle(*this);
        m_widened = true;
    }
    QMessageBox::showEvent(event);
    widgets::placeWindow(*this, m_owner);
}

} // namespace events
