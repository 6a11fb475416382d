/*
 * Checks CPrinterCoordinates, which maps data values onto a page rectangle in twips. Each test
 * sets the rectangle with SetArea, sets the data range with FitY or SetRange, and then calls
 * ComputeScale with the time division. ToPageX, ToPageY and the two AxisRecords then read the
 * result. The cases trace the range margins, the mapping to the edges, the tick steps of both
 * axes, zero-width ranges and values beyond 32 bits.
 */
#include "data/CPrinterCoordinates.h"

#include "com/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ZeltorTests;

namespace {

// An area of 1000 x 1000 twips from (1000, 1000).
CPrinterCoordinates coordinatesOver(const std::vector<std::vector<float>>& fits, int32_t factor, int32_t division)
{
    CPrinterCoordinates coordinates;
    coordinates.SetArea(1000, 1000, 2000, 2000);
    // Each fit widens the Y range and sets X from 0 to the sample count times factor.
    for (const auto& values : fits)
        coordinates.FitY(values, factor);
    coordinates.ComputeScale(division);
    return coordinates;
}

// SetRange takes both ranges as given, with no margin added, and must come before ComputeScale.
CPrinterCoordinates coordinatesOverRange(double xMin, float yMin, double xMax, float yMax, int32_t division)
{
    CPrinterCoordinates coordinates;
    coordinates.SetArea(1000, 1000, 2000, 2000);
    coordinates.SetRange(xMin, yMin, xMax, yMax);
    coordinates.ComputeScale(division);
    return coordinates;
}

} // namespace

TEST(PrinterCoordinatesTest, FittingPullsInZeroAndAddsTenPercentOfTheSpanOnEachSide)
{
    struct Case {
        std::vector<std::vector<float>> fits;
        float yMin, yMax;
    };
    const std::vector<Case> cases{
        {{{10, 20, 30}}, -3.0f, 33.0f},
        // A second fit widens the first, margin included, and adds 10 % of the widened span.
        {{{10, 20, 30}, {5, 8, 12}}, -6.6f, 36.6f},
        {{{-10, -20, -30}}, -33.0f, 3.0f},
        {{{0, 0, 0}}, 0.0f, 0.0f},
        {{{-5, 15}}, -7.0f, 17.0f},
    };
    // Worked case: 10 to 30 is pulled to 0 to 30, and 10 % of that span of 30 on each side gives
    // -3 to 33; likewise -5 to 15 spans 20 and gives -7 to 17.
    for (const Case& c : cases) {
        const CPrinterCoordinates coordinates = coordinatesOver(c.fits, 10, 1);
        EXPECT_FLOAT_EQ(coordinates.YMin(), c.yMin) << c.yMax;
        EXPECT_FLOAT_EQ(coordinates.YMax(), c.yMax) << c.yMin;
    }
    // Three samples at factor 10 give an X range of 0 to 30.
    const CPrinterCoordinates fitted = coordinatesOver({{10, 20, 30}}, 10, 1);
    EXPECT_EQ(fitted.XMin(), 0.0);
    EXPECT_EQ(fitted.XMax(), 30.0);
    // Exactly, up to the end of the 32-bit clock: 1440 samples of 1491305 s, which a Single would
    // hold as 2147479168, and the clock's last second, which it would hold as 2^31.
    const CPrinterCoordinates day = coordinatesOver({std::vector<float>(1440, 1.0f)}, 1491305, 1);
    EXPECT_EQ(day.XMax(), 2147479200.0);
    EXPECT_EQ(day.XAxis().lastTick, 2147479200);
    EXPECT_EQ(coordinatesOver({{1.0f}}, 2147483647, 1).XAxis().lastTick, 2147483647);
}

TEST(PrinterCoordinatesTest, RangeEdgesMapToTheAreaEdges)
{
    const CPrinterCoordinates coordinates = coordinatesOver({{10, 20, 30}, {5, 8, 12}}, 10, 1);
    // Values map linearly between the edges: X 15, half of 30, lands at 1500, and Y grows upward,
    // so the top value 36.6 lands on the top edge at 1000.
    EXPECT_EQ(coordinates.ToPageX(0.0f), 1000);
    EXPECT_EQ(coordinates.ToPageX(30.0f), 2000);
    EXPECT_EQ(coordinates.ToPageX(15.0f), 1500);
    EXPECT_EQ(coordinates.ToPageY(-6.6f), 2000);
    EXPECT_EQ(coordinates.ToPageY(36.6f), 1000);
    EXPECT_EQ(coordinates.ToPageY(0.0f), 1847); // 1000 + 1000 x 36.6 / 43.2

    const AxisRecord x = coordinates.XAxis();
    // The X axis runs along the bottom edge and the Y axis up the left edge; each offset is where
    // value 0 falls, 1000 for X and 1847 for Y.
    EXPECT_EQ((std::vector<int32_t>{x.x1, x.y1, x.x2, x.y2}), (std::vector<int32_t>{1000, 2000, 2000, 2000}));
    EXPECT_EQ(x.offset, 1000);
    EXPECT_FLOAT_EQ(x.scale, 1000.0f / 30.0f);
    const AxisRecord y = coordinates.YAxis();
    EXPECT_EQ((std::vector<int32_t>{y.x1, y.y1, y.x2, y.y2}), (std::vector<int32_t>{1000, 1000, 1000, 2000}));
    EXPECT_EQ(y.offset, 1847);
}

TEST(PrinterCoordinatesTest, ValueAxisStepsAreOneTwoOrFiveTimesAPowerOfTenWithAtMostElevenIntervals)
{
    struct Case {
        float yMin, yMax;
        int32_t first, last, step, multiplier;
    };
    // First, last and step are read with the multiplier: -50 to 350 by 50 at 10 stands for -5 to
    // 35 by 5, eight intervals over 43.2; the -0.5 to 5.5 case shows that the last tick may lie
    // past the end of the range.
    for (const Case& c : std::vector<Case>{
             {-6.6f, 36.6f, -50, 350, 50, 10},
             {-0.1f, 0.25f, -10, 25, 5, 100},
             {0.0f, 11.0f, 0, 11, 1, 1},
             {0.0f, 12.0f, 0, 12, 2, 1},
             {-3.0f, 33.0f, 0, 30, 5, 1},
             {0.0f, 0.0f, 0, 0, 1, 1},
             {-0.5f, 5.5f, 0, 6, 1, 1},
             {0.0f, 1000000.0f, 0, 1000000, 100000, 1},
         }) {
        const AxisRecord y = coordinatesOverRange(0, c.yMin, 10, c.yMax, 1).YAxis();
        EXPECT_EQ((std::vector<int32_t>{y.firstTick, y.lastTick, y.step, y.unit}),
                  (std::vector<int32_t>{c.first, c.last, c.step, c.multiplier}))
            << c.yMin << " to " << c.yMax;
    }
}

TEST(PrinterCoordinatesTest, TimeAxisGetsAtMostEightLabelIntervalsOnWholeDivisions)
{
    struct Case {
        double xMin, xMax;
        int32_t division, first, last, labelStep;
    };
    // Each step divides last − first into at most eight intervals and is a whole number of
    // divisions. For 70 the step is 10, giving seven intervals, since 7 would need ten; 7 to 23 in
    // divisions of 5 has ticks only at 10 and 20; 0 to 0 gets step 0.
    for (const Case& c : std::vector<Case>{
             {0, 600, 1, 0, 600, 75},
             {0, 70, 1, 0, 70, 10},
             {0, 13, 1, 0, 13, 13},
             {0, 1, 1, 0, 1, 1},
             {0, 3000, 50, 0, 3000, 500},
             {7, 23, 5, 10, 20, 5},
             {0, 0, 1, 0, 0, 0},
             // To the clock's last second, a prime number of seconds: labels at both ends only.
             {0, 2147483647, 1, 0, 2147483647, 2147483647},
         }) {
        const AxisRecord x = coordinatesOverRange(c.xMin, 0, c.xMax, 10, c.division).XAxis();
        EXPECT_EQ((std::vector<int32_t>{x.firstTick, x.lastTick, x.step, x.unit}),
                  (std::vector<int32_t>{c.first, c.last, c.labelStep, c.division}))
            << c.xMin << " to " << c.xMax;
    }
}

TEST(PrinterCoordinatesTest, ZeroWidthRangesKeepAScaleOfZeroAndMapToOneEdge)
{
    // All-zero data leave a Y span of zero, so the scale stays 0 and every value maps to the
    // bottom edge.
    const CPrinterCoordinates flat = coordinatesOver({{0, 0, 0}}, 1, 1);
    EXPECT_EQ(flat.YAxis().scale, 0.0f);
    EXPECT_EQ(flat.ToPageY(0.0f), 2000);
    EXPECT_EQ(flat.ToPageY(25.0f), 2000);

    // An empty curve: X 0 to 0, Y untouched; nothing is read from the array.
    const CPrinterCoordinates empty = coordinatesOver({{}, {}}, 10, 1);
    EXPECT_EQ(empty.XMax(), 0.0f);
    EXPECT_EQ(empty.XAxis().scale, 0.0f);
    // With an X scale of 0, every X maps to the left edge; the Y axis keeps step 1 and unit 1,
    // with its ticks at 0.
    EXPECT_EQ(empty.ToPageX(100.0f), 1000);
    EXPECT_EQ(empty.ToPageY(1.0f), 2000);
    const AxisRecord y = empty.YAxis();
    EXPECT_EQ((std::vector<int32_t>{y.firstTick, y.lastTick, y.step, y.unit}), (std::vector<int32_t>{0, 0, 1, 1}));
}

TEST(PrinterCoordinatesTest, PositionsBeyondThirtyTwoBitsRaiseOverflowAndRangesBeyondThemLeaveTheAxisUndivided)
{
    const CPrinterCoordinates coordinates = coordinatesOverRange(0, -3e9f, 10, 3e9f, 1);
    // Page positions that do not fit in 32 bits, such as those for 1e12 or NaN, raise com::Error.
    EXPECT_THROW(coordinates.ToPageX(1e12f), com::Error);
    EXPECT_THROW(coordinates.ToPageY(std::nanf("")), com::Error);
    // The Y ticks need more than 32 bits: the axis keeps its empty record.
    EXPECT_EQ(coordinates.YAxis().step, 0);
    // Zero maps halfway up because the range is symmetric about it.
    EXPECT_EQ(coordinates.ToPageY(0.0f), 1500);
}
