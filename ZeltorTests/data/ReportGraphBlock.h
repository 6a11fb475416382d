#pragma once

#include "widgets/CurveColumns.h"

#include <QPolygon>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace Nelvar {
class IReport;
class IReportPage;
} // namespace Nelvar

namespace ZeltorTests {

class CPrinterCoordinates;
class ReportHeading;
struct AxisRecord;

// A rectangle on the report page, in twips.
struct PageRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// What the trend and snapshot graph blocks share on a report page: a shadowed frame with its
// title and information line, stacked below the print position (a new page when the block does
// not fit), the time axis along the graph area's bottom, the value axis with its unit along the
// area's left edge, and the end of the block. Positions are whole twips.
class ReportGraphBlock {
public:
    // Room a block takes below the print position: 280 above the frame, the frame, 280 below.
    static constexpr int32_t kBlockHeight = 3920;

    ReportGraphBlock(Nelvar::IReport& report, Nelvar::IReportPage& page);

    // Prints the section's heading when it is still to be printed, starts a new page when the
    // block does not fit, draws the frame with its shadow, the information line along the frame's
    // bottom, the margin rule at the page's right edge and the two-line title, and leaves the
    // page's print position 140 below the frame. Returns the frame with its left edge moved to
    // the title's (140 in).
    PageRect printFrame(const QString& title, const QString& informationLine, ReportHeading& sectionHeading);
    // The graph area inside such a frame: 840 in from the title's left edge, 560 below the top,
    // 560 in from the right, 700 above the bottom.
    static PageRect graphArea(const PageRect& frame);

    // The axis line, a tick at every label step and a centred label of the time since the start
    // of the run under each tick that lies more than the label's width plus `labelGap` right of
    // the label printed before it.
    void printTimeAxis(const CPrinterCoordinates& coordinates, const PageRect& area, int32_t startTime,
                       int32_t labelGap);
    // The axis line, the unit written upwards to its left (in a box `unitBoxWidening` wider than
    // the unit's text) and a right-aligned label at every tick, with the decimals the step needs.
    void printValueAxis(const CPrinterCoordinates& coordinates, const PageRect& area, const QString& unit,
                        int32_t unitBoxWidening);
    // Solid lines again, and the print position at the frame's bottom edge.
    void finish(const PageRect& area);

private:
    // Centred along the axis line, 900 left of it.
    void printUnitLabel(const AxisRecord& axis, const QString& unit, int32_t widening);

    Nelvar::IReport& m_report;
    Nelvar::IReportPage& m_page;
};

// The font the next texts print in; members left empty stay as they are.
struct ReportFontChoice {
    QString name;
    std::optional<float> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
};
void chooseReportFont(Nelvar::IReport& report, const ReportFontChoice& choice);

// Joins the points of a curve with lines, clipped to the area's top and bottom edges: a point
// beyond an edge is moved onto it, and a run of such points is joined by one slope to the edge
// and one slope back, never by a line along the edge. The first point starts the curve. Of many
// points in one column of the page only those the page shows are drawn (widgets::CurveColumns).
// The page gets each stretch of joined points as one polyline (IReportPage::Polyline), a curve
// that stays inside the area as one.
class ClippedCurve {
public:
    ClippedCurve(const PageRect& area, Nelvar::IReportPage& page);
    ClippedCurve(const ClippedCurve&) = delete;
    ClippedCurve& operator=(const ClippedCurve&) = delete;
    void add(int32_t x, int32_t y) { m_columns.add(x, y); }
    // Draws the rest of the curve, up to its last point.
    void finish();

private:
    void join(int32_t x, int32_t y);
    // Hands the stretch joined so far to the page.
    void drawStretch();

    widgets::CurveColumns m_columns;
    int32_t m_top;
    int32_t m_bottom;
    Nelvar::IReportPage& m_page;
    QPolygon m_stretch;
    int32_t m_previousX = 0;
    int32_t m_previousY = 0;
};

} // namespace ZeltorTests
