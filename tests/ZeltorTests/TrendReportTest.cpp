#include "data/CTrendCollection.h"
#include "data/CTrendPrinter.h"

#include "RecordingReport.h"
#include "TrendFixture.h"

#include <vector>

using namespace ZeltorTests;

// Trend blocks on a report whose printable area runs from x 1000 to 11000 with the print
// position at 1000: the frame spans x 1560 to 9880 and y 1280 to 4640, the graph area x 2540 to
// 9320 and y 1840 to 3940.
class TrendReportTest : public TrendFixture {
protected:
    // A trend "T1" from second 120 at 10-second intervals whose breath rate prints, with the
    // maxima 10, 20, 30 and the minima 5, 8, 12.
    std::shared_ptr<CTrend> breathRateTrend(const std::vector<std::pair<float, float>>& pairs = {{5, 10}, {8, 20}, {12, 30}})
    {
        auto trend = newTrend();
        trend->Initialize(QStringLiteral("T1"), 10, 120);
        const auto& breathRate = trend->Parameter(QStringLiteral("BRRA"));
        breathRate->setPrintOnReport(true);
        for (const auto& [min, max] : pairs)
            breathRate->AddSample(min, max);
        return trend;
    }

    void print(const CTrend& trend)
    {
        CTrendPrinter printer;
        trend.Print(printer, report);
    }

    RecordingReport report;
};

TEST_F(TrendReportTest, BlockHasFrameTitleLegendAxesAndBothCurves)
{
    print(*breathRateTrend());
    const QStringList expected{
        // Frame with its shadow, information line, margin rule and title.
        "FillStyle=0", "FillColor=C0C0C0", "Rectangle(1630,1350,9950,4710,0,0)", "FillColor=FFFFFF",
        "Rectangle(1560,1280,9880,4640,0,0)", "Font.Name=Arial", "Font.Size=6", "Font.Bold=0", "Font.Italic=1",
        "TextAlignment=1",
        "PrintText(Start time: 00:02:00    Sampling interval: 00:00:10    Elapsed time: 00:00:30,1560,4360,8320,1120,1,0,0)",
        "Line(11000,720,11000,4850)", "Font.Name=Arial", "Font.Size=8", "Font.Bold=1", "Font.Italic=0",
        "TextAlignment=1", "PrintText(Breath rate\r\n[Trend: T1],1700,1420,8180,420,1,0,0)", "CurrentY=4780",
        // Legend: dotted minimum above solid maximum, texts beside them.
        "Font.Size=6", "Font.Bold=0", "DrawStyle=4", "Line(8470,1390,8870,1390)", "DrawStyle=0",
        "Line(8470,1530,8870,1530)", "TextAlignment=0",
        "PrintText(Minimum values\r\nMaximum values,8970,1340,910,560,1,0,1)", "TextAlignment=1",
        // Time axis: 0 to 30 s in label steps of 5 s, labels from the trend's start time.
        "DrawStyle=0", "Font.Name=Arial", "Font.Size=7", "Font.Bold=0", "TextAlignment=1",
        "Line(2540,3940,9320,3940)",
        "PrintText(00:02:00,2140,4090,800,200,1,0,0)", "Line(2540,3880,2540,4000)",
        "PrintText(00:02:05,3270,4090,800,200,1,0,0)", "Line(3670,3880,3670,4000)",
        "PrintText(00:02:10,4400,4090,800,200,1,0,0)", "Line(4800,3880,4800,4000)",
        "PrintText(00:02:15,5530,4090,800,200,1,0,0)", "Line(5930,3880,5930,4000)",
        "PrintText(00:02:20,6660,4090,800,200,1,0,0)", "Line(7060,3880,7060,4000)",
        "PrintText(00:02:25,7790,4090,800,200,1,0,0)", "Line(8190,3880,8190,4000)",
        "PrintText(00:02:30,8920,4090,800,200,1,0,0)", "Line(9320,3880,9320,4000)",
        // Value axis: -6.6 to 36.6 fitted to both curves, ticks every 5, the unit written upwards.
        "Line(2540,1840,2540,3940)", "Font.Name=Arial", "Font.Size=7", "Font.Bold=1", "TextAlignment=1",
        "TextAngle=900", "PrintText(BPM,1640,2990,200,200,1,0,0)", "TextAngle=0", "Font.Name=Arial", "Font.Size=7",
        "Font.Bold=0", "TextAlignment=2",
        "Line(2480,3862,2600,3862)", "PrintText(-5,1790,3812,550,200,1,0,0)",
        "Line(2480,3619,2600,3619)", "PrintText(0,1790,3569,550,200,1,0,0)",
        "Line(2480,3376,2600,3376)", "PrintText(5,1790,3326,550,200,1,0,0)",
        "Line(2480,3133,2600,3133)", "PrintText(10,1790,3083,550,200,1,0,0)",
        "Line(2480,2890,2600,2890)", "PrintText(15,1790,2840,550,200,1,0,0)",
        "Line(2480,2647,2600,2647)", "PrintText(20,1790,2597,550,200,1,0,0)",
        "Line(2480,2404,2600,2404)", "PrintText(25,1790,2354,550,200,1,0,0)",
        "Line(2480,2161,2600,2161)", "PrintText(30,1790,2111,550,200,1,0,0)",
        "Line(2480,1918,2600,1918)", "PrintText(35,1790,1868,550,200,1,0,0)",
        // Maximum curve solid, minimum curve dotted; each sample at the end of its interval.
        "DrawStyle=0", "Polyline(4800,3133,7060,2647,9320,2161)",
        "DrawStyle=4", "Polyline(4800,3376,7060,3230,9320,3036)",
        // The print position at the frame's bottom edge.
        "DrawStyle=0", "CurrentY=4640"};
    EXPECT_EQ(report.calls, expected);
}

TEST_F(TrendReportTest, ABlockStartsANewPageOnlyWhenLessThanItsHeightIsLeft)
{
    for (const auto& [startY, newPage] : std::vector<std::pair<int32_t, bool>>{{12080, false}, {12081, true}}) {
        report.restart();
        report.currentY = startY;
        print(*breathRateTrend());
        EXPECT_EQ(report.calls.contains(QStringLiteral("NewPage")), newPage) << startY;
        const int32_t frameTop = (newPage ? report.pageTop : startY) + 280;
        EXPECT_TRUE(report.calls.contains(QStringLiteral("Rectangle(1560,%1,9880,%2,0,0)").arg(frameTop).arg(frameTop + 3360)))
            << startY;
    }
}

// A report laid out only, as the host lays it out to count its pages, gets every block as a
// printed one does, its print position and pages included, but no curve.
TEST_F(TrendReportTest, AReportLaidOutOnlyGetsEveryBlockButNoCurve)
{
    // Those of BlockHasFrameTitleLegendAxesAndBothCurves, on the page the block starts.
    const QStringList curves{"Polyline(4800,3133,7060,2647,9320,2161)", "Polyline(4800,3376,7060,3230,9320,3036)"};
    for (const int32_t startY : {1000, 12081}) { // the second block starts a new page
        report.restart();
        report.currentY = startY;
        report.laysOutOnly = false;
        print(*breathRateTrend());
        QStringList withoutCurves = report.calls;
        for (const QString& curve : curves)
            EXPECT_EQ(withoutCurves.removeAll(curve), 1) << startY << ' ' << curve.toStdString();

        report.restart();
        report.currentY = startY;
        report.laysOutOnly = true;
        print(*breathRateTrend());
        EXPECT_EQ(report.calls, withoutCurves) << startY;
    }
}

TEST_F(TrendReportTest, ParametersThatPrintStackTheirBlocks280Apart)
{
    const auto trend = breathRateTrend();
    trend->Parameter(QStringLiteral("INPF"))->setPrintOnReport(true);
    print(*trend);
    EXPECT_EQ(report.callsStartingWith({"Rectangle(1560", "PrintText(Breath", "PrintText(Inspiratory"}),
              (QStringList{"Rectangle(1560,1280,9880,4640,0,0)", "PrintText(Breath rate\r\n[Trend: T1],1700,1420,8180,420,1,0,0)",
                           "Rectangle(1560,4920,9880,8280,0,0)",
                           "PrintText(Inspiratory peak flow\r\n[Trend: T1],1700,5060,8180,420,1,0,0)"}));
    EXPECT_EQ(report.currentY, 8280);
}

TEST_F(TrendReportTest, AFixedScaleTakesTheSettingsRangesAndLeavesSamplesOutsideTheXRangeOut)
{
    const auto trend = breathRateTrend();
    const auto settings = trend->Parameter(QStringLiteral("BRRA"))->Settings();
    settings->setAutoScaleX(false);
    settings->setAutoScaleY(false);
    settings->setXmin(15);
    settings->setXmax(30);
    settings->setYmin(10);
    settings->setYmax(50);
    print(*trend);
    // X 15 to 30 s over 6780 twips, Y 10 to 50 over 2100: the sample at 10 s is left out, and
    // the minimum of 8 at 20 s lies below the area and is drawn on its bottom edge.
    EXPECT_TRUE(report.calls.contains(QStringLiteral("PrintText(10,1790,3890,550,200,1,0,0)")));
    EXPECT_EQ(report.callsStartingWith({"PrintText(00:"}).first(), QStringLiteral("PrintText(00:02:15,2140,4090,800,200,1,0,0)"));
    const QStringList tail = report.calls.mid(report.calls.lastIndexOf(QStringLiteral("PrintText(50,1790,1790,550,200,1,0,0)")) + 1);
    EXPECT_EQ(tail, (QStringList{"DrawStyle=0", "Polyline(4800,3415,9320,2890)", "DrawStyle=4",
                                 "Polyline(4800,3940,9320,3835)", "DrawStyle=0", "CurrentY=4640"}));
}

// The ranges a graph kept of a look, with its scales following the data, are not the trend's: the
// block prints the whole time and all values. An axis the user fixed keeps its range alone.
TEST_F(TrendReportTest, OnlyAnAxisTheUserFixedKeepsTheRangeOfItsGraph)
{
    struct Case {
        const char* name;
        bool autoScaleX;
        bool autoScaleY;
        const char* firstTimeLabel;
        const char* lastTimeLabel;
        const char* lowestValueLabel;
    };
    for (const Case& c : {Case{"a look", true, true, "00:02:00", "00:02:30", "-5"},
                          Case{"time fixed", false, true, "00:02:15", "00:02:20", "-5"},
                          Case{"values fixed", true, false, "00:02:00", "00:02:30", "10"}}) {
        report.restart();
        const auto trend = breathRateTrend();
        const auto settings = trend->Parameter(QStringLiteral("BRRA"))->Settings();
        settings->setAutoScaleX(c.autoScaleX);
        settings->setAutoScaleY(c.autoScaleY);
        settings->setXmin(15);
        settings->setXmax(20);
        settings->setYmin(10);
        settings->setYmax(50);
        print(*trend);
        const QStringList timeLabels = report.callsStartingWith({"PrintText(00:"});
        ASSERT_FALSE(timeLabels.isEmpty()) << c.name;
        EXPECT_TRUE(timeLabels.first().startsWith(QStringLiteral("PrintText(") + c.firstTimeLabel)) << c.name;
        EXPECT_TRUE(timeLabels.last().startsWith(QStringLiteral("PrintText(") + c.lastTimeLabel)) << c.name;
        const QStringList valueLabels = report.callsStartingWith({"PrintText(-", "PrintText(1", "PrintText(0,"});
        ASSERT_FALSE(valueLabels.isEmpty()) << c.name;
        EXPECT_TRUE(valueLabels.first().startsWith(QStringLiteral("PrintText(") + c.lowestValueLabel + ","))
            << c.name << ": " << valueLabels.first().toStdString();
    }
}

TEST_F(TrendReportTest, HiddenMaximumLeavesOnlyTheDottedMinimumButTheLegendKeepsBothEntries)
{
    const auto trend = breathRateTrend();
    trend->Parameter(QStringLiteral("BRRA"))->Settings()->setShowMax(false);
    print(*trend);
    const QStringList tail = report.calls.mid(report.calls.indexOf(QStringLiteral("PrintText(35,1790,1868,550,200,1,0,0)")) + 1);
    EXPECT_EQ(tail, (QStringList{"DrawStyle=4", "Polyline(4800,3376,7060,3230,9320,3036)", "DrawStyle=0",
                                 "CurrentY=4640"}));
    EXPECT_TRUE(report.calls.contains(QStringLiteral("PrintText(Minimum values\r\nMaximum values,8970,1340,910,560,1,0,1)")));
}

TEST_F(TrendReportTest, AnHourAtTenSecondsLabelsEverySeventyFiveSecondsAndCrowdedLabelsLoseTheirTextNotTheirTick)
{
    std::vector<std::pair<float, float>> pairs(60, {1.0f, 2.0f});
    print(*breathRateTrend(pairs));
    // 0 to 600 s, the first sample at 10 s.
    QStringList labels = report.callsStartingWith({"PrintText(00:"});
    EXPECT_EQ(labels.size(), 9);
    EXPECT_EQ(labels.at(1), QStringLiteral("PrintText(00:03:15,2988,4090,800,200,1,0,0)"));
    EXPECT_EQ(labels.last(), QStringLiteral("PrintText(00:12:00,8920,4090,800,200,1,0,0)"));
    EXPECT_EQ(report.callsStartingWith({"Polyline(2653,2161,2766,2161,"}).size(), 1);

    // On a narrow page the ticks lie 222.5 twips apart: a label needs 460 beyond the last one.
    report.restart();
    report.pageRight = report.pageLeft + 5000;
    print(*breathRateTrend(pairs));
    labels = report.callsStartingWith({"PrintText(00:"});
    EXPECT_EQ(labels, (QStringList{"PrintText(00:02:00,2140,4090,800,200,1,0,0)", "PrintText(00:05:45,2808,4090,800,200,1,0,0)",
                                   "PrintText(00:09:30,3475,4090,800,200,1,0,0)"}));
    EXPECT_EQ(report.callsStartingWith({"Line("}).filter(QStringLiteral(",3880,")).size(), 9);
}

// Trends that end at or near the last second of the clock, where a Single misses a time by up to
// 64 s: the axis still runs from the start time to the last sample, which the curves reach at the
// area's right edge.
TEST_F(TrendReportTest, ATrendEndingAtTheEndOfTheClockPrintsItsWholeAxisAndItsLastSample)
{
    const struct {
        int32_t startTime, interval, samples;
        const char* firstLabel;
        const char* lastLabel; // the hours wrap at 60
    } cases[] = {
        {1, 1073741823, 2, "00:00:01", "03:14:07"}, // the clock's last second, 2147483647
        {15, 1491305, 1440, "00:00:15", "02:00:15"}, // second 2147479215
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastLabel);
        report.restart();
        const auto trend = newTrend();
        trend->Initialize(QStringLiteral("T1"), c.interval, c.startTime);
        const auto& breathRate = trend->Parameter(QStringLiteral("BRRA"));
        breathRate->setPrintOnReport(true);
        for (int i = 0; i < c.samples; ++i)
            breathRate->AddSample(static_cast<float>(i % 7), static_cast<float>(10 + i % 5));
        print(*trend);

        // The time labels stand 150 below the area.
        const QStringList labels = report.callsStartingWith({"PrintText("}).filter(QStringLiteral(",4090,800,200,"));
        ASSERT_GE(labels.size(), 2);
        EXPECT_TRUE(labels.first().startsWith(QStringLiteral("PrintText(%1,2140,").arg(QString::fromLatin1(c.firstLabel))))
            << labels.first().toStdString();
        EXPECT_TRUE(labels.last().startsWith(QStringLiteral("PrintText(%1,8920,").arg(QString::fromLatin1(c.lastLabel))))
            << labels.last().toStdString();
        const QStringList curves = report.callsStartingWith({"Polyline("});
        ASSERT_EQ(curves.size(), 2);
        for (const QString& curve : curves) {
            const QStringList points = curve.chopped(1).split(QLatin1Char(','));
            EXPECT_EQ(points.at(points.size() - 2), QStringLiteral("9320")) << curve.right(40).toStdString();
        }
    }
}

TEST_F(TrendReportTest, ValueLabelsCarryTheDecimalsOfTheirStep)
{
    const auto trend = breathRateTrend();
    const auto settings = trend->Parameter(QStringLiteral("BRRA"))->Settings();
    settings->setAutoScaleY(false);
    settings->setYmin(-0.1f);
    settings->setYmax(0.25f);
    print(*trend);
    QStringList labels;
    for (const QString& call : report.callsStartingWith({"PrintText("}))
        if (call.contains(QStringLiteral(",1790,")))
            labels << call.section(QLatin1Char('('), 1).section(QLatin1Char(','), 0, 0);
    EXPECT_EQ(labels, (QStringList{"-0.10", "-0.05", "0.00", "0.05", "0.10", "0.15", "0.20", "0.25"}));
}

TEST_F(TrendReportTest, AUnitThatFailsToPrintLeavesTheTextUpright)
{
    report.failingText = QStringLiteral("BPM");
    print(*breathRateTrend());
    const qsizetype unit = report.calls.indexOf(QStringLiteral("PrintText(BPM,1640,2990,200,200,1,0,0)"));
    ASSERT_GE(unit, 0);
    EXPECT_EQ(report.calls.at(unit + 1), QStringLiteral("TextAngle=0"));
    // The value axis and the curves go on after it.
    EXPECT_TRUE(report.calls.contains(QStringLiteral("PrintText(35,1790,1868,550,200,1,0,0)")));
    EXPECT_EQ(report.calls.last(), QStringLiteral("CurrentY=4640"));
}

TEST_F(TrendReportTest, AParameterWithoutSamplesPrintsItsBlockWithoutCurves)
{
    print(*breathRateTrend({}));
    EXPECT_TRUE(report.calls.contains(QStringLiteral("PrintText(00:02:00,2140,4090,800,200,1,0,0)")));
    const QStringList tail = report.calls.mid(report.calls.indexOf(QStringLiteral("PrintText(0,1790,3890,550,200,1,0,0)")) + 1);
    EXPECT_EQ(tail, (QStringList{"DrawStyle=0", "DrawStyle=4", "DrawStyle=0", "CurrentY=4640"}));
}

TEST_F(TrendReportTest, CollectionPrintsItsHeadingLeftAlignedInItsOwnFontThenEveryTrend)
{
    CTrendCollection trends;
    trends.PrintReport(report);
    EXPECT_TRUE(report.calls.isEmpty());

    const auto night = trends.Add(QStringLiteral("N"), parameters);
    night->Initialize(QStringLiteral("Night"), 10, 0);
    night->Parameter(QStringLiteral("TIVO"))->setPrintOnReport(true);
    trends.Add(QStringLiteral("D"), parameters)->Initialize(QStringLiteral("Day"), 10, 0); // prints nothing
    const auto ward = trends.Add(QStringLiteral("W"), parameters);
    ward->Initialize(QStringLiteral("Ward"), 10, 0);
    ward->Parameter(QStringLiteral("BRRA"))->setPrintOnReport(true);
    report.currentY = 3000;
    trends.PrintReport(report);
    // 140 below the print position, the first frame 280 below the heading's line.
    EXPECT_EQ(report.calls.mid(0, 7),
              (QStringList{"TextAlignment=0", "Font.Name=Arial", "Font.Size=10", "Font.Bold=1", "Font.Italic=0",
                           "PrintText(Trend waveforms,1000,3140,100,100,1,0,1)", "CurrentY=3240"}));
    EXPECT_EQ(report.callsStartingWith({"PrintText(Tidal", "PrintText(Breath"}),
              (QStringList{"PrintText(Tidal volume\r\n[Trend: Night],1700,3660,8180,420,1,0,0)",
                           "PrintText(Breath rate\r\n[Trend: Ward],1700,7300,8180,420,1,0,0)"}));
}

// The heading goes to a new page with the first block when the two do not fit below the print
// position; a collection none of whose parameters prints shows its heading where it stands.
TEST_F(TrendReportTest, TheHeadingStandsOnThePageOfItsFirstBlock)
{
    const struct {
        int32_t currentY;
        bool printed;
        QStringList expected;
    } cases[] = {
        // 140 + 100 + 3920 fit exactly above the page bottom at 16000.
        {11840, true, {"PrintText(Trend waveforms,1000,11980,100,100,1,0,1)", "PrintText(Breath rate"}},
        {11841, true, {"NewPage", "PrintText(Trend waveforms,1000,1000,100,100,1,0,1)", "PrintText(Breath rate"}},
        {15000, false, {"PrintText(Trend waveforms,1000,15140,100,100,1,0,1)"}},
    };
    for (const auto& c : cases) {
        CTrendCollection trends;
        const auto trend = trends.Add(QStringLiteral("W"), parameters);
        trend->Initialize(QStringLiteral("Ward"), 10, 0);
        trend->Parameter(QStringLiteral("BRRA"))->setPrintOnReport(c.printed);
        report.restart();
        report.currentY = c.currentY;
        trends.PrintReport(report);
        QStringList printed = report.callsStartingWith({"NewPage", "PrintText(Trend", "PrintText(Breath"});
        for (QString& call : printed)
            if (call.startsWith(QStringLiteral("PrintText(Breath")))
                call = QStringLiteral("PrintText(Breath rate");
        EXPECT_EQ(printed, c.expected) << c.currentY;
    }
}
