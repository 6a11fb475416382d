/*
 * Draws one waveform channel of a snapshot as a framed graph block on a report page. PrintSnapshot
 * builds the block's two-line heading and its information line from translated texts, and lets
 * ReportGraphBlock print the frame, passing the shared section heading along. It then sets
 * CPrinterCoordinates either from the channel's stored graph range or from the values themselves,
 * scales X at 50 samples a second, and draws the time axis, the value axis and the curve, each
 * under its own failure guard. FinishSection covers a section in which no block printed the
 * heading. One printer is kept across all snapshots of a report so that the heading state is
 * shared.
 */
#include "data/CSnapshotPrinter.h"

#include "data/CPrinterCoordinates.h"
#include "data/CZeltorMeasurementTable.h"
#include "data/ReportGraphBlock.h"

#include "GMiscConverters.h"
#include "Product.h"
#include "Report.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "format/Format.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ZeltorTests {

namespace {

// One tick a second at 50 samples per second.
constexpr int32_t kSamplesPerSecond = 50;

QString timeText(int32_t seconds) { return ZeltorConverter::GMiscConverters::SecondsToTimeString(seconds); }

// The channel's samples inside the X range, from sample 0 at the earliest to the last sample at
// the latest, joined as one curve. A curve moves no print position: a report laid out only to
// count its pages goes without.
void printCurve(Nelvar::IReportPage& page, const CPrinterCoordinates& coordinates, const PageRect& area,
                const std::vector<float>& values)
{
    if (page.LaysOutOnly())
        return;
    ClippedCurve curve(area, page);
    // The X range is turned into sample indices and clamped to the data. With 300 values and an X
    // range of -10 to 400, samples 0 to 299 are drawn.
    const int64_t first = std::max(format::toInt32(coordinates.XMin()), 0);
    // The bound is computed in 64 bits, so an empty vector gives last = -1 and the loop draws
    // nothing, instead of size() - 1 wrapping around.
    const int64_t last = std::min<int64_t>(format::toInt32(coordinates.XMax()), static_cast<int64_t>(values.size()) - 1);
    for (int64_t i = first; i <= last; ++i)
        curve.add(coordinates.ToPageX(static_cast<double>(i)), coordinates.ToPageY(values[static_cast<size_t>(i)]));
    curve.finish();
}

} // namespace

CSnapshotPrinter::CSnapshotPrinter(ReportHeading sectionHeading)
    : m_sectionHeading(std::move(sectionHeading))
{
}

void CSnapshotPrinter::FinishSection(Nelvar::IReport& report)
{
    com::ignoreFailure([&] { m_sectionHeading.printAbove(report, 0); });
}

void CSnapshotPrinter::PrintSnapshot(const CZeltorMeasurementTable& table, const QString& title, int32_t startTime,
                                     int32_t length, Nelvar::IReport& report)
{
    // A failure while building the frame or the coordinates ends the whole block. The axes and the
    // curve further down each have their own guard, so if one of them fails the others are still
    // drawn.
    com::untilFirstFailure([&] {
        const std::vector<float> values = table.Values(true);
        const auto settings = table.Settings();
        // A table without settings fails here, before anything has been printed.
        const ZeltorGraph::IGraphSettings& graph = com::required(settings);
        auto* page = dynamic_cast<Nelvar::IReportPage*>(&report);
        // A report that is not a page returns before any text is looked up or printed.
        if (!page)
            return;

        // The first line holds the channel caption. The second line is "[Snapshot: title]", with
        // both words translated through the report.
        const QString heading = report.GetText(Zeltor::kProduct, table.Caption(false)) + QStringLiteral("\r\n[")
                                + report.GetText(Zeltor::kProduct, QStringLiteral("20555::Snapshot"))
                                + QStringLiteral(": ") + title + QLatin1Char(']');
        const QString informationLine =
            report.GetText(Zeltor::kProduct, QStringLiteral("20372::Start time")) + QStringLiteral(": ")
            + timeText(startTime) + QStringLiteral("    ")
            + report.GetText(Zeltor::kProduct, QStringLiteral("20554::Length")) + QStringLiteral(": ")
            + timeText(length);
        ReportGraphBlock block(report, *page);
        // The graph is drawn only inside the area left within the frame that printFrame returned.
        const PageRect area = ReportGraphBlock::graphArea(block.printFrame(heading, informationLine, m_sectionHeading));

        CPrinterCoordinates coordinates;
        coordinates.SetArea(area.left, area.top, area.right, area.bottom);
        // A stored Y range of zero height, for example Ymin = Ymax = 0, counts as unset, and Y is
        // then fitted to the values. A stored range also sets X from the settings' Xmin and Xmax.
        if (graph.Ymin() != graph.Ymax())
            coordinates.SetRange(graph.Xmin(), graph.Ymin(), graph.Xmax(), graph.Ymax());
        else
            coordinates.FitY(values, 1);
        // The time axis and X scaling assume 50 samples per second, so sample 100 lies 2 seconds
        // after the start time.
        coordinates.ComputeScale(kSamplesPerSecond);

        com::ignoreFailure([&] { block.printTimeAxis(coordinates, area, startTime, 0); });
        com::ignoreFailure([&] { block.printValueAxis(coordinates, area, table.Unit(), 0); });
        // The solid style is set here so the curve does not take on a style left over from the
        // axes.
        page->setDrawStyle(Nelvar::IReportPage::edsSolid);
        com::ignoreFailure([&] { printCurve(*page, coordinates, area, values); });
        block.finish(area);
    });
}

} // namespace ZeltorTests
