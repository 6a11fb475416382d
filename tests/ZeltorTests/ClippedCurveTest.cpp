#include "data/ReportGraphBlock.h"

#include "PdfPages.h"
#include "RecordingReport.h"

#include "report/HostReport.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace ZeltorTests;

// A curve of more points than its graph has columns enters and leaves each column where its
// points do: the line to the next column starts at the column's last point, not at an extreme.
// The page gets each stretch of joined points as one polyline: a curve clipped at an edge goes on
// in a new one where it comes back from along the edge, and in the same one where it comes back
// from the point it reached the edge at.
TEST(ClippedCurveTest, EachStretchOfJoinedPointsReachesThePageAsOnePolyline)
{
    struct Case {
        const char* name;
        std::vector<QPoint> points;
        QStringList polylines;
    };
    const std::vector<Case> cases{
        {"a crowded column",
         {{3000, 2500}, {3000, 2100}, {3000, 2900}, {3000, 2600}, {3001, 2400}},
         {"Polyline(3000,2500,3000,2100,3000,2900,3000,2600,3001,2400)"}},
        {"a run beyond the top edge",
         {{3000, 2000}, {3001, 500}, {3002, 400}, {3003, 2000}},
         {"Polyline(3000,2000,3001,1000)", "Polyline(3002,1000,3003,2000)"}},
        {"a run beyond the bottom edge within one column",
         {{2999, 2000}, {3000, 4100}, {3000, 4200}, {3000, 2000}, {3001, 2100}},
         {"Polyline(2999,2000,3000,4000,3000,2000,3001,2100)"}},
        {"a single point", {{3000, 2000}}, {}},
    };
    for (const Case& c : cases) {
        RecordingReport report;
        ClippedCurve curve({2000, 1000, 9000, 4000}, report);
        for (const QPoint& point : c.points)
            curve.add(point.x(), point.y());
        curve.finish();
        EXPECT_EQ(report.calls, c.polylines) << c.name;
    }
}

namespace {

// A measured curve as a trend prints it: far more samples than the page has columns of twips,
// running up and down within a column, with flat stretches and single spikes.
QPolygon denseCurve()
{
    QPolygon curve;
    uint32_t seed = 7;
    for (int32_t i = 0; i < 60000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int32_t x = 2000 + i / 30;
        const int32_t swing = static_cast<int32_t>(600.0 * std::sin(i / 4000.0));
        const int32_t noise = (i / 6000) % 2 == 0 ? static_cast<int32_t>((seed >> 16) % 120) : 0;
        const int32_t spike = i % 12000 == 6000 ? -900 : 0;
        curve << QPoint(x, 5000 + swing + noise + spike);
    }
    return curve;
}

// The curves drawn with every point, each in the report's pen of its style, into a PDF of the
// report's page.
void drawEveryPoint(const QString& path, const std::vector<std::pair<QPolygon, Qt::PenStyle>>& curves)
{
    QPdfWriter writer(path);
    writer.setResolution(1440);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    for (const auto& [curve, style] : curves) {
        QPen pen(Qt::black, 10, style, Qt::FlatCap, Qt::RoundJoin);
        if (style == Qt::DotLine)
            pen.setDashPattern({2.0, 4.0});
        painter.setPen(pen);
        painter.drawPolyline(curve);
    }
}

// The pixels of a rectangle of twips on a page rendered at 600 dots per inch (2.4 twips each).
QRect pixelsOf(const QRect& twips)
{
    return {QPoint(static_cast<int>(twips.left() / 2.4), static_cast<int>(twips.top() / 2.4)),
            QPoint(static_cast<int>(twips.right() / 2.4), static_cast<int>(twips.bottom() / 2.4))};
}

// The pixels of the rectangle inked on `page` where `band`, `offset` pixels further up, is not.
int inkedOutside(const QImage& page, const QRect& rect, const QImage& band, int offset)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += page.pixelColor(x, y) != QColor(Qt::white) && band.pixelColor(x, y - offset) == QColor(Qt::white);
    return count;
}

} // namespace

// A curve keeps of each column of twips only its first, lowest, highest and last point: printed
// into the host's report, at a printer's resolution a solid curve shows exactly what drawing every
// point showed, from a file a fraction of the size. A dotted curve's dots follow the shorter line,
// so where the curve runs up and down within a column they fall elsewhere, but always on the
// curve and about as many.
TEST(ClippedCurveTest, ACurveOfManySamplesToAColumnPrintsAsEveryPointDrawn)
{
    const QTemporaryDir folder;
    const QString printedPath = folder.filePath(QStringLiteral("printed.pdf"));
    host::HostReport report(printedPath);
    const QPolygon solid = denseCurve();
    const QPolygon dotted = solid.translated(0, 3000);
    const auto print = [&](const QPolygon& curve, int32_t style) {
        report.setDrawStyle(style);
        ClippedCurve clipped({1500, 3000, 9500, 9000}, report);
        for (const QPoint& point : curve)
            clipped.add(point.x(), point.y());
        clipped.finish();
    };
    print(solid, Nelvar::IReportPage::edsSolid);
    print(dotted, Nelvar::IReportPage::edsDot);
    report.finish();
    const QString everyPoint = folder.filePath(QStringLiteral("every-point.pdf"));
    drawEveryPoint(everyPoint, {{solid, Qt::SolidLine}, {dotted, Qt::DotLine}});

    const auto printed = pdfPagesAsPrinted(printedPath);
    const auto expected = pdfPagesAsPrinted(everyPoint);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    // Each curve with a margin around it (the page number below stays out).
    const QRect solidPixels = pixelsOf(solid.boundingRect().adjusted(-100, -100, 100, 100));
    const QRect dottedPixels = pixelsOf(dotted.boundingRect().adjusted(-100, -100, 100, 100));
    EXPECT_GT(inkedPixels(expected.front(), solidPixels), 10000);
    EXPECT_EQ(differingPixels(printed.front(), expected.front(), solidPixels), 0);
    const int dots = inkedPixels(printed.front(), dottedPixels);
    const int dotsOfEveryPoint = inkedPixels(expected.front(), dottedPixels);
    EXPECT_NEAR(dots, dotsOfEveryPoint, dotsOfEveryPoint / 20);
    EXPECT_EQ(inkedOutside(printed.front(), dottedPixels, expected.front(), 1250), 0) << "dots beside the curve";
    EXPECT_LT(QFileInfo(printedPath).size(), QFileInfo(everyPoint).size() / 2);
}
