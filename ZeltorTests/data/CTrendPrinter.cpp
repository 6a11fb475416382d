/*
 * Prints one trend parameter as a framed graph block on a report page. PrintTrend reads the
 * parameter's maximum and minimum series and its graph settings, then has PrintHeader print the
 * frame, information line and legend. It fits a CPrinterCoordinates to the graph area inside that
 * frame and draws the axes and the chosen curves through a ReportGraphBlock. The printer's only
 * state is the section heading, which goes to every frame and to FinishSection. Failures are
 * absorbed by the com::ignoreFailure and com::untilFirstFailure wrappers, so a failing part stops
 * only the steps it wraps.
 */
#include "data/CTrendPrinter.h"

#include "data/CPrinterCoordinates.h"
#include "data/CTrendParameter.h"
#include "data/ReportGraphBlock.h"

#include "GMiscConverters.h"
#include "Product.h"
#include "Report.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "format/Format.h"

#include <algorithm>
#include <utility>

namespace ZeltorTests {

namespace {

// Selectors handed to CTrendParameter::Values: this one reads the maximum curve, and the next
// reads the minimum curve.
constexpr int32_t kValuesMax = 2;
constexpr int32_t kValuesMin = 1;
// A time label needs this much room beyond its own width right of the label before it.
constexpr int32_t kTimeLabelGap = 60;
// The unit's box is this much wider than its text.
constexpr int32_t kUnitBoxWidening = 50;

// Start time, sampling interval and elapsed time are all seconds and all pass through here.
QString timeText(int32_t seconds) { return ZeltorConverter::GMiscConverters::SecondsToTimeString(seconds); }

} // namespace

// What one block is printed from.
struct CTrendPrinter::Block {
    // Every field refers to an argument of PrintTrend or an object it derived, so a Block must not
    // outlive that call.
    Nelvar::IReport& report;
    Nelvar::IReportPage& page;
    const CTrendParameter& parameter;
    const QString& title;
    // startTime and interval are seconds; interval also places each sample on the time axis, one
    // interval apart.
    int32_t startTime;
    int32_t interval;
};

CTrendPrinter::CTrendPrinter(ReportHeading sectionHeading)
    : m_sectionHeading(std::move(sectionHeading))
{
}

void CTrendPrinter::FinishSection(Nelvar::IReport& report)
{
    // The heading is printed even when the section printed no block; a failure here is dropped.
    com::ignoreFailure([&] { m_sectionHeading.printAbove(report, 0); });
}

void CTrendPrinter::PrintTrend(const CTrendParameter& parameter, const QString& title, int32_t startTime,
                               int32_t interval, Nelvar::IReport& report)
{
    // A failure anywhere below skips the rest of this block and is not raised to the caller.
    com::untilFirstFailure([&] {
        // Both series are read before anything is drawn, so a failure here leaves the page
        // untouched.
        const std::vector<float> maxima = parameter.Values(kValuesMax, true);
        const std::vector<float> minima = parameter.Values(kValuesMin, true);
        const auto settings = parameter.Settings();
        const ZeltorGraph::IGraphSettings& graph = com::required(settings);
        // Only a report that is also a page can be drawn on; any other report ends the block
        // silently.
        auto* page = dynamic_cast<Nelvar::IReportPage*>(&report);
        if (!page)
            return;
        const Block block{report, *page, parameter, title, startTime, interval};

        // The graph area comes from the printed frame, so the header has to be printed before any
        // axis or curve.
        const PageRect area = ReportGraphBlock::graphArea(PrintHeader(block));
        CPrinterCoordinates coordinates;
        coordinates.SetArea(area.left, area.top, area.right, area.bottom);
        // The whole time and all values, unless the user fixed a range: a graph that was only
        // looked at keeps the range it showed then, which is not the trend's.
        coordinates.FitY(maxima, interval);
        // Both series are fitted, maxima first, before any fixed range replaces the result.
        coordinates.FitY(minima, interval);
        // An axis counts as fixed only with autoscale off and a non-empty range: Xmin 0 with Xmax
        // 600 fixes X to 0..600, while Xmin equal to Xmax keeps the fitted X range.
        const bool fixedX = !graph.AutoScaleX() && graph.Xmin() != graph.Xmax();
        const bool fixedY = !graph.AutoScaleY() && graph.Ymin() != graph.Ymax();
        // Each axis independently takes either its fixed ends or the fitted ones, so a fixed Y can
        // pair with a fitted X.
        if (fixedX || fixedY)
            coordinates.SetRange(fixedX ? graph.Xmin() : coordinates.XMin(), fixedY ? graph.Ymin() : coordinates.YMin(),
                                 fixedX ? graph.Xmax() : coordinates.XMax(), fixedY ? graph.Ymax() : coordinates.YMax());
        coordinates.ComputeScale(1);

        ReportGraphBlock graphBlock(report, *page);
        // The axes are drawn solid whatever style the legend left behind.
        page->setDrawStyle(Nelvar::IReportPage::edsSolid);
        com::ignoreFailure([&] { graphBlock.printTimeAxis(coordinates, area, startTime, kTimeLabelGap); });
        com::ignoreFailure(
            [&] { graphBlock.printValueAxis(coordinates, area, parameter.Unit(), kUnitBoxWidening); });
        // Maximum solid and minimum dotted, matching the legend samples.
        if (graph.ShowMax()) {
            page->setDrawStyle(Nelvar::IReportPage::edsSolid);
            com::ignoreFailure([&] { PrintCurve(block, coordinates, area, maxima); });
        }
        if (graph.ShowMin()) {
            page->setDrawStyle(Nelvar::IReportPage::edsDot);
            com::ignoreFailure([&] { PrintCurve(block, coordinates, area, minima); });
        }
        graphBlock.finish(area);
    });
}

PageRect CTrendPrinter::PrintHeader(const Block& block)
{
    Nelvar::IReport& report = block.report;
    // Two lines: the parameter caption, then the trend title in brackets after a CRLF.
    const QString title = report.GetText(Zeltor::kProduct, block.parameter.Caption(false)) + QStringLiteral("\r\n[")
                          + report.GetText(Zeltor::kProduct, QStringLiteral("20510::Trend")) + QStringLiteral(": ")
                          + block.title + QLatin1Char(']');
    const QString gap = QStringLiteral("    ");
    const QString informationLine =
        report.GetText(Zeltor::kProduct, QStringLiteral("20372::Start time")) + QStringLiteral(": ")
        + timeText(block.startTime) + gap
        + report.GetText(Zeltor::kProduct, QStringLiteral("20145::Sampling interval")) + QStringLiteral(": ")
        + timeText(block.interval) + gap + report.GetText(Zeltor::kProduct, QStringLiteral("20377::Elapsed time"))
        + QStringLiteral(": ")
        + timeText(format::toInt32(static_cast<double>(block.parameter.SampleCount()) * block.interval));
    ReportGraphBlock graphBlock(report, block.page);
    const PageRect frame = graphBlock.printFrame(title, informationLine, m_sectionHeading);
    // A failed legend still returns the frame, so the graph is still drawn.
    com::ignoreFailure([&] { PrintLegend(block, frame); });
    return frame;
}

void CTrendPrinter::PrintLegend(const Block& block, const PageRect& frame)
{
    Nelvar::IReport& report = block.report;
    Nelvar::IReportPage& page = block.page;
    chooseReportFont(report, {{}, 6.0f, false, {}});
    const QString maxText = report.GetText(Zeltor::kProduct, QStringLiteral("20506::Maximum values"));
    const QString minText = report.GetText(Zeltor::kProduct, QStringLiteral("20507::Minimum values"));
    int32_t maxWidth = 0;
    int32_t minWidth = 0;
    report.TextWidth(maxText, maxWidth);
    report.TextWidth(minText, minWidth);
    // The legend sits left of the frame's right edge by the widest text plus fixed margins and the
    // 400-wide sample line: with right 10000 and widest text 900, x0 is 8390.
    const int32_t x0 = frame.right - 210 - 400 - std::max(maxWidth, minWidth) - 100;
    const int32_t y0 = frame.top + 210 - 100;
    // The dotted sample stands beside the first line of text (minimum), the solid one beside
    // the second (maximum).
    page.setDrawStyle(Nelvar::IReportPage::edsDot);
    page.Line(x0, y0, x0 + 400, y0);
    page.setDrawStyle(Nelvar::IReportPage::edsSolid);
    page.Line(x0, y0 + 140, x0 + 400, y0 + 140);
    // Left alignment is needed only for the legend text; it is set back to centred right after.
    report.setTextAlignment(Nelvar::IReport::etaLeft);
    int32_t textHeight = 0;
    report.TextHeight(maxText, textHeight);
    // Text starts 100 past the sample lines' end and is raised by half a text height so its first
    // line centres on the dotted sample.
    page.PrintText(minText + QStringLiteral("\r\n") + maxText, x0 + 500, y0 - format::toInt32(textHeight / 2.0),
                   frame.right - (x0 + 500), 560, true, false, true);
    report.setTextAlignment(Nelvar::IReport::etaCenter);
}

void CTrendPrinter::PrintCurve(const Block& block, const CPrinterCoordinates& coordinates, const PageRect& area,
                               const std::vector<float>& values)
{
    Nelvar::IReportPage& page = block.page;
    // A curve moves no print position: a report laid out only to count its pages goes without.
    if (page.LaysOutOnly())
        return;
    // Points go through ClippedCurve, which is bound to the graph area and the page.
    ClippedCurve curve(area, page);
    const double xMin = coordinates.XMin();
    const double xMax = coordinates.XMax();
    for (size_t i = 0; i < values.size(); ++i) {
        // A sample lies at the end of its interval.
        const double x = (static_cast<double>(i) + 1.0) * block.interval;
        // Samples outside the X window are skipped, not ended on: with interval 10 and window
        // 0..60, samples 0 to 5 sit at 10..60 and sample 6 at 70 is dropped.
        if (x < xMin || x > xMax)
            continue;
        curve.add(coordinates.ToPageX(x), coordinates.ToPageY(values[i]));
    }
    // The curve is closed only after every sample in the window was added.
    curve.finish();
}

} // namespace ZeltorTests
