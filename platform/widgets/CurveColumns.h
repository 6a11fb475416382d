#pragma once

#include <cstdint>
#include <functional>

namespace widgets {

// The points of a curve reduced to what a pen draws of them on a page of columns (one X in the
// page's device units, twips on a report): of every run of consecutive points in one column it
// passes on the first, the lowest, the highest and the last, each once and in the order the curve
// reaches them. The reduced curve passes over exactly the same points of the page, enters and
// leaves each column where the whole curve does, so a solid pen inks exactly the same area, and a
// day of samples on a graph a few thousand twips wide keeps at most four points to the column. A
// dotted pen's dots follow the shorter line: where a curve runs up and down within a column they
// fall elsewhere in the band it covers there.
class CurveColumns {
public:
    using PointSink = std::function<void(int32_t x, int32_t y)>;

    explicit CurveColumns(PointSink sink);

    void add(int32_t x, int32_t y);
    // Passes on the points of the last column.
    void finish();

private:
    struct Point {
        int32_t y = 0;
        int64_t order = 0;
    };

    void passColumn();
    // Passes the point on unless it repeats the one passed before it: a repeated point draws nothing.
    void pass(int32_t y);

    PointSink m_sink;
    bool m_columnOpen = false;
    int32_t m_x = 0;
    int64_t m_count = 0;
    Point m_first;
    Point m_lowest;
    Point m_highest;
    Point m_last;
    bool m_passedInColumn = false;
    int32_t m_passedY = 0;
};

} // namespace widgets
