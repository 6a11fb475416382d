/*
 * Prints one graph block of a report. printFrame draws the shadowed frame with its title and
 * information line, first moving to a new page when the block does not fit, and graphArea insets
 * the plotting area from the frame it returns. The axis methods draw ticks and labels from the
 * coordinates' axis records, and finish moves the report's current Y below the block. ClippedCurve
 * reduces curve points per column, clamps them to the area and draws each connected stretch as one
 * polyline.
 */
#include "data/ReportGraphBlock.h"

#include "data/CPrinterCoordinates.h"
#include "data/ReportHeading.h"

#include "GMiscConverters.h"
#include "Report.h"

#include "com/Error.h"
#include "com/Failure.h"
#include "com/Required.h"
#include "format/Format.h"

#include <QScopeGuard>

#include <limits>

namespace ZeltorTests {

namespace {

const QString kArial = QStringLiteral("Arial");
constexpr int32_t kShadowGrey = 0xC0C0C0; // RGB(192, 192, 192)
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kTickHalfLength = 60;
constexpr int32_t kLabelHeight = 200;

// The digits after the decimal point of step / multiplier, the multiplier being a power of ten.
int decimalsOf(int32_t step, int32_t multiplier)
{
    // Counts the zeros of the multiplier, then drops one for each trailing zero of the step: step
    // 50 over 100 gives 2, then 1, so 0.5 shows one decimal; step 100 over 100 gives none.
    int decimals = 0;
    for (int32_t m = multiplier; m >= 10; m /= 10)
        ++decimals;
    for (int32_t s = step; s != 0 && s % 10 == 0 && decimals > 0; s /= 10)
        --decimals;
    return decimals;
}

int32_t checkedSeconds(int64_t seconds)
{
    // Raises overflow rather than letting a time label wrap when a tick's seconds plus the start
    // time leave the 32-bit range.
    if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
        throw com::Error::overflow();
    return static_cast<int32_t>(seconds);
}

} // namespace

void chooseReportFont(Nelvar::IReport& report, const ReportFontChoice& choice)
{
    const auto font = report.Font();
    Nelvar::IReportFont& target = com::required(font);
    // Only the fields the choice sets change the font; an empty name or unset option keeps what
    // the previous choice left.
    if (!choice.name.isEmpty())
        target.setName(choice.name);
    if (choice.size)
        target.setSize(*choice.size);
    if (choice.bold)
        target.setBold(*choice.bold);
    if (choice.italic)
        target.setItalic(*choice.italic);
}

ReportGraphBlock::ReportGraphBlock(Nelvar::IReport& report, Nelvar::IReportPage& page)
    : m_report(report)
    , m_page(page)
{
}

PageRect ReportGraphBlock::printFrame(const QString& title, const QString& informationLine,
                                      ReportHeading& sectionHeading)
{
    // The heading keeps room for the block below it, on its own page.
    com::ignoreFailure([&] { sectionHeading.printAbove(m_report, kBlockHeight); });
    int32_t pageBottom = 0;
    m_report.PageBottom(Nelvar::IReport::kCurrentPage, pageBottom);
    // Summed in 64 bits so a current Y near the int32 limit cannot wrap and skip the new page.
    if (static_cast<int64_t>(m_report.CurrentY()) + kBlockHeight > pageBottom)
        m_report.NewPage();
    int32_t pageLeft = 0;
    int32_t pageRight = 0;
    m_report.PageLeft(Nelvar::IReport::kCurrentPage, pageLeft);
    m_report.PageRight(Nelvar::IReport::kCurrentPage, pageRight);
    PageRect frame;
    frame.left = pageLeft + 560;
    frame.right = pageRight - 1120;
    frame.top = m_report.CurrentY() + 280;
    frame.bottom = frame.top + 3360;

    m_page.setFillStyle(Nelvar::IReportPage::efsSolid);
    m_page.setFillColor(kShadowGrey);
    // The grey rectangle, shifted 70 right and down, goes first so the white frame covers all of
    // it but an edge on the right and bottom.
    m_page.Rectangle(frame.left + 70, frame.top + 70, frame.right + 70, frame.bottom + 70, 0, 0);
    m_page.setFillColor(kWhite);
    m_page.Rectangle(frame.left, frame.top, frame.right, frame.bottom, 0, 0);

    chooseReportFont(m_report, {kArial, 6.0f, false, true});
    m_report.setTextAlignment(Nelvar::IReport::etaCenter);
    m_page.PrintText(informationLine, frame.left, frame.bottom - 280, frame.right - frame.left, 1120, true, false,
                     false);
    m_page.Line(pageRight, frame.top - 560, pageRight, frame.bottom + 210);

    chooseReportFont(m_report, {kArial, 8.0f, true, false});
    m_report.setTextAlignment(Nelvar::IReport::etaCenter);
    // The inset moves the title and the returned frame, so graphArea measures its left margin from
    // here.
    frame.left += 140;
    // Two lines of 8 points fit the title box.
    m_page.PrintText(title, frame.left, frame.top + 140, frame.right - frame.left, 420, true, false, false);
    m_page.setCurrentY(frame.bottom + 140);
    return frame;
}

PageRect ReportGraphBlock::graphArea(const PageRect& frame)
{
    // Margins inside the frame: 840 left, 560 at the top below the title, 560 right and 700 at the
    // bottom.
    return {frame.left + 840, frame.top + 560, frame.right - 560, frame.bottom - 700};
}

void ReportGraphBlock::printTimeAxis(const CPrinterCoordinates& coordinates, const PageRect& area, int32_t startTime,
                                     int32_t labelGap)
{
    chooseReportFont(m_report, {kArial, 7.0f, false, {}});
    m_report.setTextAlignment(Nelvar::IReport::etaCenter);
    int32_t labelWidth = 0;
    m_report.TextWidth(QStringLiteral("00:00:00"), labelWidth);
    const AxisRecord axis = coordinates.XAxis();
    m_page.Line(axis.x1, axis.y2, axis.x2, axis.y2);
    if (axis.unit <= 0)
        return; // the axis was never divided
    const int64_t step = axis.step > 0 ? axis.step : 1;
    int64_t lastLabelX = 0;
    for (int64_t t = axis.firstTick; t <= axis.lastTick; t += step) {
        const int32_t x = coordinates.ToPageX(static_cast<double>(t));
        // Every tick gets a mark, but a label only when it clears the last label by its width plus
        // the gap; lastLabelX starts at 0.
        if (x > lastLabelX + labelWidth + labelGap) {
            // Ticks are in axis units: seconds are t / unit, truncated, plus the start time; t
            // 1500 at unit 50 after start 3600 gives 3630.
            const QString label =
                ZeltorConverter::GMiscConverters::SecondsToTimeString(checkedSeconds(t / axis.unit + startTime));
            m_page.PrintText(label, x - labelWidth, area.bottom + 150, 2 * labelWidth, kLabelHeight, true, false,
                             false);
            lastLabelX = x;
        }
        m_page.Line(x, area.bottom - kTickHalfLength, x, area.bottom + kTickHalfLength);
    }
}

void ReportGraphBlock::printValueAxis(const CPrinterCoordinates& coordinates, const PageRect& area,
                                      const QString& unit, int32_t unitBoxWidening)
{
    const AxisRecord axis = coordinates.YAxis();
    m_page.Line(axis.x1, axis.y1, axis.x2, axis.y2);
    // A failing unit label is absorbed so the ticks and numbers still print.
    com::ignoreFailure([&] { printUnitLabel(axis, unit, unitBoxWidening); });

    chooseReportFont(m_report, {kArial, 7.0f, false, {}});
    m_report.setTextAlignment(Nelvar::IReport::etaRight);
    int32_t textHeight = 0;
    m_report.TextHeight(QStringLiteral("0"), textHeight);
    if (axis.step <= 0 || axis.unit <= 0)
        return; // the axis was never divided
    QString pattern = QStringLiteral("# ##0");
    // Decimals appear only when the unit exceeds the step: unit 100 with step 50 gives "# ##0.0",
    // and tick 150 prints 1.5.
    if (axis.unit > axis.step) {
        const int decimals = decimalsOf(axis.step, axis.unit);
        if (decimals > 0)
            pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    }
    const int32_t halfHeight = format::toInt32(textHeight / 2.0);
    for (int64_t t = axis.firstTick; t <= axis.lastTick; t += axis.step) {
        const double value = static_cast<double>(t) / axis.unit;
        const int32_t y = coordinates.ToPageY(static_cast<float>(value));
        m_page.Line(area.left - kTickHalfLength, y, area.left + kTickHalfLength, y);
        m_page.PrintText(format::formatNumber(value, pattern), area.left - 750, y - halfHeight, 550, kLabelHeight,
                         true, false, false);
    }
}

void ReportGraphBlock::printUnitLabel(const AxisRecord& axis, const QString& unit, int32_t widening)
{
    chooseReportFont(m_report, {kArial, 7.0f, true, {}});
    m_report.setTextAlignment(Nelvar::IReport::etaCenter);
    int32_t width = 0;
    m_report.TextWidth(unit, width);
    const int32_t savedAngle = m_page.TextAngle();
    m_page.setTextAngle(900);
    // The angle goes back even when the text fails, so the rest of the report is not turned.
    const auto restoreAngle = qScopeGuard([&] { m_page.setTextAngle(savedAngle); });
    // Placed 900 left of the axis; the start Y lies half the text's length, plus widening, below
    // the axis middle: y1 1000, y2 3000, width 400 gives 2200.
    m_page.PrintText(unit, axis.x1 - 900, axis.y1 + ((axis.y2 - axis.y1) + width + widening) / 2, width + widening,
                     kLabelHeight, true, false, false);
}

void ReportGraphBlock::finish(const PageRect& area)
{
    m_page.setDrawStyle(Nelvar::IReportPage::edsSolid);
    m_report.setCurrentY(area.bottom + 700);
}

ClippedCurve::ClippedCurve(const PageRect& area, Nelvar::IReportPage& page)
    : m_columns([this](int32_t x, int32_t y) { join(x, y); })
    , m_top(area.top)
    , m_bottom(area.bottom)
    , m_page(page)
{
}

void ClippedCurve::finish()
{
    // The columns flush first because they may still join the last points; the stretch is drawn
    // after.
    m_columns.finish();
    drawStretch();
}

void ClippedCurve::join(int32_t x, int32_t y)
{
    bool joined = true;
    if (y < m_top) {
        y = m_top;
        // A point clamped to the same edge as the one before is not joined, so a curve beyond the
        // area leaves a gap rather than a line along the edge, resuming from the clamped point.
        joined = m_previousY != m_top;
    } else if (y > m_bottom) {
        y = m_bottom;
        joined = m_previousY != m_bottom;
    }
    // Page positions are never 0 inside a graph area: 0 marks "no point yet".
    const QPoint previous(m_previousX, m_previousY);
    if (joined && m_previousX != 0 && m_previousY != 0) {
        // A new stretch starts at the previous point, so its first segment is drawn.
        if (m_stretch.isEmpty())
            m_stretch << previous;
        m_stretch << QPoint(x, y);
    } else if (QPoint(x, y) != previous) {
        // The curve goes on from elsewhere; from the same point it goes on in the same stroke.
        drawStretch();
    }
    m_previousX = x;
    m_previousY = y;
}

void ClippedCurve::drawStretch()
{
    if (!m_stretch.isEmpty())
        m_page.Polyline(m_stretch);
    m_stretch.clear();
}

} // namespace ZeltorTests
