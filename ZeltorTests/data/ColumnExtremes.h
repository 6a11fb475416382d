#pragma once

#include <cstdint>
#include <functional>

namespace ZeltorTests {

// The points of a printed curve reduced to what the page shows of them: of each run of points in
// one column of the page (one X in twips, the report's device unit) it passes on the highest and
// the lowest, in the order the curve reaches them (one point when they are level). The curve then
// covers the same span in every column and goes from column to column as the whole curve does,
// so a day of samples on a graph a few thousand twips wide prints as it would whole, with at most
// two points to the column.
class ColumnExtremes {
public:
    using PointSink = std::function<void(int32_t x, int32_t y)>;

    explicit ColumnExtremes(PointSink sink);

    void add(int32_t x, int32_t y);
    // Passes on the points of the last column.
    void finish();

private:
    struct Point {
        int32_t y = 0;
        int64_t order = 0;
    };

    void passColumn();

    PointSink m_sink;
    bool m_columnOpen = false;
    int32_t m_x = 0;
    int64_t m_count = 0;
    Point m_lowest;
    Point m_highest;
};

} // namespace ZeltorTests
