#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window opens: inside the screen's available area (the screen less its panels), centred
// over the window it belongs to, and no larger than that area, frame and title bar included.
namespace widgets {

// What a window is placed by. Sizes are of the window's client area; `frame` is what the window
// manager adds around it (the title bar on top). An `owner` that is not valid means none: the
// window is centred in the available area.
struct WindowPlacementRequest {
    QRect available;
    QRect owner;
    QSize wanted;
    QSize minimum;
    QMargins frame;
};

// The client area the window gets. Its size is the wanted one, shrunk to what the available area
// leaves inside the frame, though never below the minimum; its frame is centred over the owner and
// then moved inside the available area. A window whose minimum is larger than the area keeps its
// title bar and top-left corner in view.
QRect placedWindow(const WindowPlacementRequest& request);

// Places the top-level `window` by that rule before it is shown, over `owner`'s window (none: in
// the middle of the screen). The wanted size is the one the window was given, or else its size
// hint. The frame is the one the window manager put around the window itself or its owner; when
// neither is framed yet, the style's title bar stands in for it, and the window is placed again by
// its real frame once it is first painted.
void placeWindow(QWidget& window, const QWidget* owner);

} // namespace widgets
