#include "report/CurveColumns.h"

#include <algorithm>

namespace host {

namespace {

// Appends the point unless it repeats the last one: a repeated point draws nothing.
void append(QPolygon& polyline, const QPoint& point)
{
    if (polyline.isEmpty() || polyline.last() != point)
        polyline << point;
}

} // namespace

QPolygon reducedToColumns(const QPolygon& polyline)
{
    QPolygon reduced;
    for (qsizetype first = 0; first < polyline.size();) {
        const int x = polyline[first].x();
        qsizetype lowest = first;
        qsizetype highest = first;
        qsizetype end = first + 1;
        for (; end < polyline.size() && polyline[end].x() == x; ++end) {
            if (polyline[end].y() < polyline[lowest].y())
                lowest = end;
            if (polyline[end].y() > polyline[highest].y())
                highest = end;
        }
        // The extremes in the order the curve reaches them, so that a run that only climbs or only
        // falls stays one stroke.
        append(reduced, polyline[first]);
        append(reduced, polyline[std::min(lowest, highest)]);
        append(reduced, polyline[std::max(lowest, highest)]);
        append(reduced, polyline[end - 1]);
        first = end;
    }
    return reduced;
}

} // namespace host
