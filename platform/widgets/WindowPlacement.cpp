#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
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

// The frame the window manager puts around the window, as the window itself or its owner shows it
// once framed; none when neither is framed yet.
QMargins knownFrame(const QWidget& window, const QWidget* owner)
{
    if (const QMargins own = marginsOf(window); !own.isNull())
        return own;
    return owner ? marginsOf(*owner) : QMargins();
}

QMargins styleFrame(const QWidget& window)
{
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return {border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), border, border};
}

// Places a window that was placed with an estimated frame again once it is first painted, when the
// window manager has framed it and its frame is known, and then goes.
class PlacementOnceFramed final : public QObject {
public:
    PlacementOnceFramed(QWidget& window, WindowPlacementRequest request)
        : QObject(&window), m_window(window), m_request(request)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            if (const QMargins frame = marginsOf(m_window); !frame.isNull()) {
                m_window.removeEventFilter(this);
                if (frame != m_request.frame) {
                    m_request.frame = frame;
                    m_window.setGeometry(placedWindow(m_request));
                }
                deleteLater();
            }
        }
        return false;
    }

private:
    QWidget& m_window;
    WindowPlacementRequest m_request;
};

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
    const QMargins known = knownFrame(window, ownerWindow);
    const WindowPlacementRequest request{
        screen->availableGeometry(), ownerWindow && ownerWindow->isVisible() ? ownerWindow->frameGeometry() : QRect(),
        wanted.expandedTo(window.minimumSize()), window.minimumSizeHint().expandedTo(window.minimumSize()),
        known.isNull() ? styleFrame(window) : known};
    window.setGeometry(placedWindow(request));
    if (known.isNull())
        new PlacementOnceFramed(window, request);
}

} // namespace widgets
