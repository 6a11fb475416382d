#include "widgets/CurveColumns.h"

#include <utility>

namespace widgets {

CurveColumns::CurveColumns(PointSink sink)
    : m_sink(std::move(sink))
{
}

void CurveColumns::add(int32_t x, int32_t y)
{
    if (m_columnOpen && x != m_x)
        passColumn();
    const Point point{y, m_count++};
    if (!m_columnOpen) {
        m_columnOpen = true;
        m_x = x;
        m_first = m_lowest = m_highest = point;
    } else if (y < m_lowest.y) {
        m_lowest = point;
    } else if (y > m_highest.y) {
        m_highest = point;
    }
    m_last = point;
}

void CurveColumns::finish()
{
    if (m_columnOpen)
        passColumn();
}

void CurveColumns::passColumn()
{
    m_columnOpen = false;
    m_passedInColumn = false;
    // The extremes in the order the curve reaches them, so that a run that only climbs or only
    // falls stays one stroke.
    const bool lowestFirst = m_lowest.order < m_highest.order;
    pass(m_first.y);
    pass(lowestFirst ? m_lowest.y : m_highest.y);
    pass(lowestFirst ? m_highest.y : m_lowest.y);
    pass(m_last.y);
}

void CurveColumns::pass(int32_t y)
{
    if (m_passedInColumn && y == m_passedY)
        return;
    m_passedInColumn = true;
    m_passedY = y;
    m_sink(m_x, y);
}

} // namespace widgets
