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
    reduced.reserve(std::min<qsizetype>(polyline.size(), 64));
    for (qsizetype first = 0; first < polyline.size();) {
        const int x = polyline[first].x();
        qsizetype end = first + 1;
        int lowest = polyline[first].y();
        int highest = lowest;
        for (; end < polyline.size() && polyline[end].x() == x; ++end) {
            lowest = std::min(lowest, polyline[end].y());
            highest = std::max(highest, polyline[end].y());
        }
        const QPoint& start = polyline[first];
        const QPoint& last = polyline[end - 1];
        append(reduced, start);
        // Towards the nearer extreme first, so that a run that only climbs or only falls stays
        // one stroke.
        if (start.y() - lowest <= highest - start.y()) {
            append(reduced, QPoint(x, lowest));
            append(reduced, QPoint(x, highest));
        } else {
            append(reduced, QPoint(x, highest));
            append(reduced, QPoint(x, lowest));
        }
        append(reduced, last);
        first = end;
    }
    return reduced;
}

} // namespace host
