#include "WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace widgets {

namespace {

// Where a length of `length` starts inside [first, first + room): centred on `centre`, then moved
// inside; at `first` when it does not fit.
int placedStart(int centre, int length, int first, int room)
{
    const int start = centre - length / 2;
    return std::max(first, std::min(start, first + room - length));
}

int boundedLength(int wanted, int minimum, int room)
{
    return std::max(minimum, std::min(wanted, room));
}

QMargins marginsOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QMargins estimatedFrame(const QWidget& window, const QWidget* owner)
{
    if (const QMargins own = marginsOf(window); !own.isNull())
        return own;
    if (owner)
        if (const QMargins owners = marginsOf(*owner); !owners.isNull())
            return owners;
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return {border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), border, border};
}

} // namespace

QRect placedWindow(const WindowPlacementRequest& request)
{
    const QRect& available = request.available;
    const QMargins& frame = request.frame;
    const QSize room = available.size().shrunkBy(frame);
    const QSize size(boundedLength(request.wanted.width(), request.minimum.width(), room.width()),
                     boundedLength(request.wanted.height(), request.minimum.height(), room.height()));
    const QSize framed = size.grownBy(frame);
    const QPoint centre = request.owner.isValid() ? request.owner.center() : available.center();
    const QPoint frameTopLeft(placedStart(centre.x(), framed.width(), available.left(), available.width()),
                              placedStart(centre.y(), framed.height(), available.top(), available.height()));
    return {frameTopLeft + QPoint(frame.left(), frame.top()), size};
}

void placeWindow(QWidget& window, const QWidget* owner)
{
    const QWidget* ownerWindow = owner ? owner->window() : nullptr;
    window.ensurePolished();
    const QScreen* screen = ownerWindow ? ownerWindow->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize wanted = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    window.setGeometry(placedWindow({screen->availableGeometry(),
                                     ownerWindow && ownerWindow->isVisible() ? ownerWindow->frameGeometry() : QRect(),
                                     wanted.expandedTo(window.minimumSize()),
                                     window.minimumSizeHint().expandedTo(window.minimumSize()),
                                     estimatedFrame(window, ownerWindow)}));
}

} // namespace widgets
