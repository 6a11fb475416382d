/*
 * Draws a report into a PDF through a QPainter on a QPdfWriter set to 1440 dots per inch, so
 * device units are twips. A layout-only canvas builds the same writer but never begins the
 * painter, so every drawing call returns early. It still counts pages and measures text against
 * the writer, so its layout matches the real one. Consecutive lines are buffered in one polyline
 * and drawn when something else is drawn, a page starts, or the document ends. finish() ends the
 * painter and then commits the whole file.
 */
#include "report/ReportCanvas.h"

#include "HostErrors.h"

#include <QPageLayout>
#include <QPageSize>

namespace host {

namespace {

const QString kSource = QStringLiteral("Nelvar.Report");
// One inch is 1440 twips, so a point is 20 twips and a pen width of 10 is half a point.
constexpr int kTwipsPerInch = 1440;
// Half a point.
constexpr int kPenWidth = 10;
// Dots of a point with gaps of two, in pen widths, so a dotted curve stands apart from a solid one
// on paper.
const QList<qreal> kDots{2.0, 4.0};

// "\r\n" is replaced first so it becomes one break rather than two: "a\r\nb" gives "a\nb", not
// "a\n\nb".
QString normalisedLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

ReportCanvas::ReportCanvas(const QString& fileName) : m_fileName(fileName), m_file(std::in_place, fileName)
{
    // The open failure is checked before any writer exists, so nothing is drawn into a file that
    // cannot be written.
    if (!m_file->openFailure().isEmpty())
        errors::raise(errors::kPathFileAccess, kSource,
                      QStringLiteral("the report \"%1\" cannot be written: %2").arg(fileName, m_file->openFailure()));
    startWriter(&m_file->device());
    if (!m_painter.begin(m_writer.get()))
        errors::raise(errors::kPathFileAccess, kSource, QStringLiteral("the report \"%1\" cannot be written").arg(fileName));
}

// m_file stays empty here, which is what laysOutOnly() tests.
ReportCanvas::ReportCanvas(LayoutOnly)
{
    // The writer only measures: without a painter it never writes into its device, which is
    // never opened.
    startWriter(&m_noOutput);
}

void ReportCanvas::startWriter(QIODevice* output)
{
    m_writer = std::make_unique<QPdfWriter>(output);
    // Must come before any measuring, since metricsOf builds its font metrics against this writer.
    m_writer->setResolution(kTwipsPerInch);
    m_writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    m_writer->setCreator(QStringLiteral("Nelvar"));
}

ReportCanvas::~ReportCanvas()
{
    // The file is not committed here; only finish() puts it in place.
    if (m_painter.isActive()) {
        flushPolyline();
        m_painter.end();
    }
}

void ReportCanvas::newPage()
{
    // The page counter also advances when laying out, so both passes report the same page count.
    if (drawing()) {
        flushPolyline();
        m_writer->newPage();
    }
    ++m_pageCount;
}

QRect ReportCanvas::printable() const
{
    // A QRect's right() is left + width - 1, so the right and bottom edges fall outside. With left
    // 1134 and right 10772, right() is 10771.
    return {m_geometry.left, m_geometry.top, m_geometry.right - m_geometry.left, m_geometry.bottom - m_geometry.top};
}

void ReportCanvas::line(QPoint from, QPoint to, Qt::PenStyle style)
{
    // A horizontal line on the bottom edge gives a one-pixel-high rect at y == bottom, which does
    // not intersect the printable area and is dropped.
    if (!drawing() || !printable().intersects(QRect(from, to).normalized()))
        return;
    continuePolyline(QPolygon{from, to}, style);
}

void ReportCanvas::polyline(const QPolygon& points, Qt::PenStyle style)
{
    if (!drawing() || points.size() < 2)
        return;
    // A curve inside a graph goes over whole; one that leaves the printable area, line by line.
    if (printable().contains(points.boundingRect())) {
        continuePolyline(points, style);
        return;
    }
    // Each segment is clipped alone; segments that survive and still share end points rejoin in
    // continuePolyline, so the curve breaks only where segments were dropped.
    for (qsizetype i = 1; i < points.size(); ++i)
        line(points[i - 1], points[i], style);
}

void ReportCanvas::continuePolyline(const QPolygon& points, Qt::PenStyle style)
{
    // {A,B} followed by {B,C} in the same style becomes {A,B,C}. The shared point is added once,
    // so a dotted pattern runs on without restarting.
    if (!m_polyline.isEmpty() && m_polyline.last() == points.first() && m_polylineStyle == style) {
        m_polyline += points.sliced(1);
        return;
    }
    flushPolyline();
    m_polyline = points;
    m_polylineStyle = style;
}

void ReportCanvas::flushPolyline()
{
    if (m_polyline.isEmpty())
        return;
    // Flat caps keep a dotted pattern's dots at their set length instead of lengthening each dash.
    QPen pen(Qt::black, kPenWidth, m_polylineStyle, Qt::FlatCap, Qt::RoundJoin);
    if (m_polylineStyle == Qt::DotLine)
        pen.setDashPattern(kDots);
    m_painter.setPen(pen);
    m_painter.drawPolyline(m_polyline);
    m_polyline.clear();
}

void ReportCanvas::rectangle(const QRect& rect, std::optional<QColor> fill)
{
    if (!drawing())
        return;
    flushPolyline();
    m_painter.setPen(QPen(Qt::black, kPenWidth));
    m_painter.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    m_painter.drawRect(rect.normalized());
    // The brush is reset so that a later drawing does not pick up this fill.
    m_painter.setBrush(Qt::NoBrush);
}

void ReportCanvas::shade(const QRect& rect, const QColor& colour)
{
    if (!drawing())
        return;
    flushPolyline();
    m_painter.fillRect(rect.normalized(), colour);
}

void ReportCanvas::text(const QString& text, const TextBox& box, const QFont& font)
{
    if (!drawing())
        return;
    flushPolyline();
    int flags = static_cast<int>(box.alignment) | Qt::AlignTop;
    if (box.wrap)
        flags |= Qt::TextWordWrap;
    if (!box.clip)
        flags |= Qt::TextDontClip;
    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    // The text is drawn at the origin after translating and rotating, so rotation is about the
    // box's top left. The angle is in tenths of a degree and negated because Qt turns clockwise on
    // a y-down device: 900 turns the text 90 degrees counter-clockwise.
    m_painter.translate(box.rect.topLeft());
    m_painter.rotate(-box.angle / 10.0);
    m_painter.drawText(QRect(QPoint(0, 0), box.rect.size()), flags, normalisedLineBreaks(text));
    m_painter.restore();
}

const QFontMetrics& ReportCanvas::metricsOf(const QFont& font) const
{
    // The metrics are rebuilt only when the font differs from the last one measured.
    if (!m_metrics || font != m_measuredFont) {
        m_metrics.emplace(font, m_writer.get());
        m_measuredFont = font;
    }
    return *m_metrics;
}

QSize ReportCanvas::textExtent(const QString& text, const QFont& font) const
{
    const QFontMetrics& metrics = metricsOf(font);
    if (!hasLineBreak(text))
        return {metrics.horizontalAdvance(text), metrics.lineSpacing()};
    const QStringList lines = normalisedLineBreaks(text).split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // "a\nbb" gives the wider line's advance and twice the line spacing.
    return {width, static_cast<int>(lines.size()) * metrics.lineSpacing()};
}

int32_t ReportCanvas::textHeight(const QString& text, const QFont& font) const
{
    // "a\r\nb" normalises to one '\n', giving 2 lines.
    const qsizetype lines = hasLineBreak(text) ? normalisedLineBreaks(text).count(QLatin1Char('\n')) + 1 : 1;
    return static_cast<int32_t>(lines) * metricsOf(font).lineSpacing();
}

int32_t ReportCanvas::wrappedTextHeight(const QString& text, const QFont& font, int32_t width) const
{
    const QFontMetrics& metrics = metricsOf(font);
    // A width of zero or less is raised to 1, so wrapping still gets a positive width.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 0),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                              normalisedLineBreaks(text));
    return bounds.height();
}

void ReportCanvas::finish()
{
    // A layout-only canvas has no painter and no file, so finishing does nothing.
    if (!drawing())
        return;
    flushPolyline();
    // The painter is ended before the commit, so the PDF is complete before the file is put in
    // place.
    if (!m_painter.end())
        errors::raise(errors::kPathFileAccess, kSource, QStringLiteral("the report \"%1\" was not written").arg(m_fileName));
    if (const QString failure = m_file->commit(); !failure.isEmpty())
        errors::raise(errors::kPathFileAccess, kSource,
                      QStringLiteral("the report \"%1\" was not written: %2").arg(m_fileName, failure));
}

} // namespace host
