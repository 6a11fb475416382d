/*
 * Builds the strips of five scale buttons that sit beside a plot. A ScaleButton arms on a left
 * press, draws a frame while armed, and emits Click on a release inside it or on a double click,
 * with the emit run under com::ignoreFailure. The strip connects each button's Click to
 * buttonClicked with that button's index. Index 2 flips the auto-scaling state before ScaleAction
 * is raised. Pictures come from scaleButtonPicture whenever the auto state changes, and layOut
 * resizes the strip to the buttons that are shown.
 */
#include "XGraphScale.h"

#include "TranslateControls.h"

#include "com/Error.h"
#include "com/Failure.h"
#include "com/FlagGuard.h"
#include "widgets/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace ZeltorGraph {

namespace {

const QString kSource = QStringLiteral("XGraphScale");
// Side length of each square button in twips; converted to pixels each time it is used.
constexpr int kButtonTwips = 300;
// Extra room added past the last button along both axes of the strip.
constexpr int kStripPadding = 30;
// The middle of the five indices; a click on it toggles the auto state before ScaleAction is
// raised.
constexpr int32_t kAutoScaleButton = 2;

} // namespace

ScaleButton::ScaleButton(QWidget* parent)
    : QWidget(parent)
{
    resize(widgets::twipsToPixels(kButtonTwips), widgets::twipsToPixels(kButtonTwips));
}

void ScaleButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void ScaleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
    if (m_pressed) {
        painter.setPen(Qt::black);
        // Shrinking by one pixel keeps the frame's right and bottom lines inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ScaleButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press only arms the button; the click waits for the release.
    m_pressed = true;
    update();
}

void ScaleButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no press on this button, for example one that began elsewhere, does nothing.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    // The armed state is cleared even when the release falls outside, but only a release inside
    // clicks.
    if (rect().contains(event->position().toPoint()))
        click();
}

void ScaleButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double-click event instead of the second press, so the second release finds
    // m_pressed false; press, release, double click and release therefore give two clicks.
    if (event->button() == Qt::LeftButton)
        click();
}

void ScaleButton::click()
{
    com::ignoreFailure([this] { emit Click(); });
}

XGraphScaleStrip::XGraphScaleStrip(QWidget* parent, ScaleDirection direction, const char* scrollMinusTip,
                                   const char* scrollPlusTip)
    : QWidget(parent)
    , m_direction(direction)
{
    // Tooltips by index: 0 zoom in, 1 the first scroll tip passed in, 2 auto scaling, 3 the second
    // scroll tip, 4 zoom out.
    const std::array<const char*, kButtonCount> tips{"20421::Zoom in", scrollMinusTip, "20420::Toggle auto scaling",
                                                     scrollPlusTip, "20422::Zoom out"};
    for (int32_t index = 0; index < kButtonCount; ++index) {
        auto& slot = imgScale[static_cast<size_t>(index)];
        slot = new ScaleButton(this);
        slot->setObjectName(QStringLiteral("imgScale%1").arg(index));
        slot->setToolTip(QString::fromUtf8(tips[static_cast<size_t>(index)]));
        // The index is captured by value so each connection reports its own button.
        connect(slot, &ScaleButton::Click, this, [this, index] { buttonClicked(index); });
    }
    Zeltor::translateControls(*this);
    refreshPictures();
    // Sizes the strip only after every button exists and has its picture.
    layOut();
}

void XGraphScaleStrip::setAutoScale(bool autoScale)
{
    // Changing the state this way raises no ScaleAction.
    if (autoScale == m_autoScale)
        return;
    m_autoScale = autoScale;
    refreshPictures();
}

ScaleButton& XGraphScaleStrip::button(int32_t index) const
{
    if (index < 0 || index >= kButtonCount)
        throw com::Error::subscript(kSource);
    return *imgScale[static_cast<size_t>(index)];
}

bool XGraphScaleStrip::EnableButton(int32_t index) const
{
    return !button(index).isHidden();
}

void XGraphScaleStrip::setEnableButton(int32_t index, bool enabled)
{
    button(index).setVisible(enabled);
    // Lays out again so that a hidden button leaves no gap.
    layOut();
}

void XGraphScaleStrip::buttonClicked(int32_t index)
{
    // A click that arrives from inside a ScaleAction handler is dropped.
    if (m_busy)
        return;
    const com::FlagGuard busy(m_busy);
    // The state flips and the pictures change before the signal, so ScaleAction handlers that read
    // AutoScale see the new value.
    if (index == kAutoScaleButton) {
        m_autoScale = !m_autoScale;
        refreshPictures();
    }
    com::ignoreFailure([&] { emit ScaleAction(index); });
}

void XGraphScaleStrip::refreshPictures()
{
    const int size = widgets::twipsToPixels(kButtonTwips);
    // Hidden buttons get their picture too, so it is ready when they are shown.
    for (int32_t index = 0; index < kButtonCount; ++index)
        button(index).setPicture(scaleButtonPicture(m_direction, index, m_autoScale, size));
}

void XGraphScaleStrip::layOut()
{
    const int buttonSize = widgets::twipsToPixels(kButtonTwips);
    const int padding = widgets::twipsToPixels(kStripPadding);
    int position = 0;
    const auto place = [&](int32_t index) {
        ScaleButton& each = button(index);
        if (each.isHidden())
            return;
        if (m_direction == ScaleDirection::X)
            each.move(position, 0);
        else
            each.move(0, position);
        position += buttonSize;
    };
    if (m_direction == ScaleDirection::X) {
        // Going from index 4 down to 0 puts button 4 at x = 0; with a 20 px button and all five
        // shown, button 0 sits at 80 and the width is 100 plus padding.
        for (int32_t index = kButtonCount - 1; index >= 0; --index)
            place(index);
        resize(position + padding, buttonSize + padding);
    } else {
        for (int32_t index = 0; index < kButtonCount; ++index)
            place(index);
        resize(buttonSize + padding, position + padding);
    }
}

// Index 1 takes the first tip and index 3 the second; because X is laid out in reverse, index 3
// ends up left of the auto button.
XGraphScaleX::XGraphScaleX(QWidget* parent)
    : XGraphScaleStrip(parent, ScaleDirection::X, "20426::Scroll curve right", "20425::Scroll curve left")
{
}

XGraphScaleY::XGraphScaleY(QWidget* parent)
    : XGraphScaleStrip(parent, ScaleDirection::Y, "20423::Scroll data up", "20424::Scroll data down.")
{
}

} // namespace ZeltorGraph
