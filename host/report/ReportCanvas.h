#pragma once

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygon>
#include <QRect>
#include <QString>

#include "files/WholeFile.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace host {

// The printable area of the report's pages: A4 portrait with 2 cm margins, in twips from the
// paper's top left corner.
struct PageGeometry {
    int32_t left = 1134;
    int32_t top = 1134;
    int32_t right = 11906 - 1134;
    int32_t bottom = 16838 - 1134;
};

// A text box as the canvas draws it.
struct TextBox {
    QRect rect;              // top left at the anchor, width along the text
    Qt::Alignment alignment; // horizontal placement; the text is always top-aligned
    bool wrap = false;       // words wrap at the box's width; line breaks in the text always break
    bool clip = false;       // text beyond the box is cut off
    int32_t angle = 0;       // tenths of a degree, counter-clockwise about the box's top left corner
};

// The PDF that a report draws into: 1440 dots per inch, so that device units are twips. Lines,
// rectangles and texts are black on white; a line or polyline that continues the previous one in
// the same style joins it into one polyline, so dotted curves keep their rhythm. Lines are drawn
// through every point they are given: a curve of many more points than the page has columns comes
// reduced by its printer (widgets/CurveColumns.h).
// The printable area ends before its right and bottom edges, as a printer's last dot lies before
// them: a line wholly outside it, on those edges included, prints nothing, and a polyline breaks
// there.
class ReportCanvas {
public:
    // Starts the document; raises kPathFileAccess when the file cannot be written. The file is
    // written whole by finish(): until then an earlier file of that name stays as it was.
    explicit ReportCanvas(const QString& fileName);
    // A canvas that only lays the report out: it measures texts as the PDF does and counts the
    // pages, draws nothing and writes no file.
    struct LayoutOnly {};
    explicit ReportCanvas(LayoutOnly);
    ~ReportCanvas();
    ReportCanvas(const ReportCanvas&) = delete;
    ReportCanvas& operator=(const ReportCanvas&) = delete;

    const PageGeometry& geometry() const { return m_geometry; }
    bool laysOutOnly() const { return !m_file; }
    int32_t pageCount() const { return m_pageCount; }

    void newPage();
    void line(QPoint from, QPoint to, Qt::PenStyle style);
    // The lines between neighbouring points.
    void polyline(const QPolygon& points, Qt::PenStyle style);
    // Outlined in black; filled when a colour is given.
    void rectangle(const QRect& rect, std::optional<QColor> fill);
    // Filled without an outline.
    void shade(const QRect& rect, const QColor& colour);
    void text(const QString& text, const TextBox& box, const QFont& font);
    // Width of the widest line and height of all lines of the text, unwrapped.
    QSize textExtent(const QString& text, const QFont& font) const;
    // Height of all lines of the text, unwrapped: textExtent's height without measuring widths.
    int32_t textHeight(const QString& text, const QFont& font) const;
    // Height of the text wrapped at `width`.
    int32_t wrappedTextHeight(const QString& text, const QFont& font, int32_t width) const;

    // Ends the document and puts the file in place. Raises 75 (path/file access), naming the file
    // and the reason, when it could not be written; an earlier file is then as it was. Nothing
    // may be drawn afterwards.
    void finish();

private:
    void startWriter(QIODevice* output);
    bool drawing() const { return m_painter.isActive(); }
    QRect printable() const;
    // Lines that lie within the printable area, joined to those before them when they continue
    // them.
    void continuePolyline(const QPolygon& points, Qt::PenStyle style);
    void flushPolyline();
    // The PDF's metrics of the font; those of the last font asked are kept, as a report measures
    // many texts in one font.
    const QFontMetrics& metricsOf(const QFont& font) const;

    PageGeometry m_geometry;
    QString m_fileName;
    std::optional<WholeFile> m_file; // outlives the writer, which writes into it; none when laying out
    QFile m_noOutput;                // the device of a writer that only lays out
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    int32_t m_pageCount = 1;
    QPolygon m_polyline;
    Qt::PenStyle m_polylineStyle = Qt::SolidLine;
    mutable QFont m_measuredFont;
    mutable std::optional<QFontMetrics> m_metrics;
};

} // namespace host
