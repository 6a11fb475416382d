/*
 * Builds the legend entry widgets. LegendKey paints a filled, framed square. XGraphLegend places a
 * check box, a key and a caption, and its width follows the caption. Clicks on the caption or on
 * the free area toggle the check box, and every change of the check box's state emits Click,
 * including changes made by setValue.
 */
#include "XGraphLegend.h"

#include "com/Failure.h"
#include "widgets/Colors.h"
#include "widgets/Fonts.h"
#include "widgets/Twips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ZeltorGraph {

namespace {

// The positions and sizes here are in twips.
constexpr int kCaptionLeft = 510;
constexpr int kCaptionTop = 30;
constexpr int kCaptionHeight = 210;
constexpr int kCheckSize = 255;

// Any value other than 0 or 1 shows the check box greyed.
Qt::CheckState checkStateOf(int16_t value)
{
    switch (value) {
    case 0:
        return Qt::Unchecked;
    case 1:
        return Qt::Checked;
    default:
        return Qt::PartiallyChecked;
    }
}

} // namespace

LegendKey::LegendKey(QWidget* parent)
    : QWidget(parent)
{
}

void LegendKey::setFillColor(uint32_t color)
{
    m_fillColor = color;
    update();
}

void LegendKey::setBorderColor(uint32_t color)
{
    m_borderColor = color;
    update();
}

// The frame is drawn one pixel in from the edge so it stays inside the widget.
void LegendKey::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), widgets::colorOf(m_fillColor, palette()));
    painter.setPen(widgets::colorOf(m_borderColor, palette()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

XGraphLegend::XGraphLegend(QWidget* parent)
    : QWidget(parent)
{
    chkCheck.setObjectName(QStringLiteral("chkCheck"));
    shpKey.setObjectName(QStringLiteral("shpKey"));
    lblCaption.setObjectName(QStringLiteral("lblCaption"));
    chkCheck.setGeometry(widgets::twipsRect(0, 0, kCheckSize, kCheckSize));
    shpKey.setGeometry(widgets::twipsRect(240, 15, 255, 255));
    lblCaption.setFont(widgets::windowsFont(QStringLiteral("Verdana"), 9.0, true));
    lblCaption.setGeometry(widgets::twipsRect(kCaptionLeft, kCaptionTop, 0, kCaptionHeight));
    // The caption passes its clicks on to the entry, which toggles the check box.
    lblCaption.installEventFilter(this);
    // Click is emitted for every state change, including ones made from code, and failures in its
    // receivers are ignored.
    connect(&chkCheck, &QCheckBox::stateChanged, this, [this] { com::ignoreFailure([this] { emit Click(); }); });
    setBackColor(m_backColor);
    setForeColor(m_foreColor);
    // The entry starts as wide as the caption's left offset, because the caption's width is still
    // 0.
    resize(widgets::twipsToPixels(kCaptionLeft), widgets::twipsToPixels(kCheckSize));
}

void XGraphLegend::setBackColor(uint32_t color)
{
    m_backColor = color;
    widgets::setBackColor(*this, color);
    widgets::setBackColor(chkCheck, color);
    shpKey.setBorderColor(color);
}

void XGraphLegend::setForeColor(uint32_t color)
{
    m_foreColor = color;
    widgets::setForeColor(lblCaption, color);
    shpKey.setFillColor(color);
}

// The entry becomes the caption's left offset plus the text's advance width, so a longer
// translation widens it.
void XGraphLegend::setCaption(const QString& caption)
{
    lblCaption.setText(caption);
    const int width = lblCaption.fontMetrics().horizontalAdvance(caption);
    lblCaption.resize(width, lblCaption.height());
    resize(lblCaption.x() + width, height());
}

int16_t XGraphLegend::Value() const
{
    switch (chkCheck.checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    default:
        return 2;
    }
}

void XGraphLegend::setValue(int16_t value)
{
    const Qt::CheckState state = checkStateOf(value);
    // Greyed only from code: a click on the box goes between unchecked and checked.
    chkCheck.setTristate(state == Qt::PartiallyChecked);
    chkCheck.setCheckState(state);
}

// Any value other than 0, including greyed, becomes unchecked; unchecked becomes checked.
void XGraphLegend::toggle()
{
    setValue(Value() == 0 ? 1 : 0);
}

// A press anywhere on the entry outside its child widgets lands here.
void XGraphLegend::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        toggle();
}

// Presses on the caption are consumed here so the caption itself does nothing with them.
bool XGraphLegend::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &lblCaption && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ZeltorGraph
