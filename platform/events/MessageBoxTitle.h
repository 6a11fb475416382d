#pragma once

class QMessageBox;

namespace events {

// Widens the box, where needed, so that the window manager shows its whole title: a message
// box is otherwise only as wide as its text and buttons, and a long title is cut in its bar.
void widenForTitle(QMessageBox& box);

} // namespace events
