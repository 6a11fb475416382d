/*
 * Groups consecutive points sharing an X, tracking the lowest and highest of each run with an
 * arrival count; a change of X or finish passes the run to the sink, earlier extreme first.
 */
#include "data/ColumnExtremes.h"

#include <utility>

namespace ZeltorTests {

ColumnExtremes::ColumnExtremes(PointSink sink)
    : m_sink(std::move(sink))
{
}

void ColumnExtremes::add(int32_t x, int32_t y)
{
    // Only consecutive points group: an X seen again after another X opens a new run.
    if (m_columnOpen && x != m_x)
        passColumn();
    const Point point{y, m_count++};
    if (!m_columnOpen) {
        m_columnOpen = true;
        m_x = x;
        m_lowest = m_highest = point;
    } else if (y < m_lowest.y) {
        m_lowest = point;
    } else if (y > m_highest.y) {
        m_highest = point;
    }
}

void ColumnExtremes::finish()
{
    if (m_columnOpen)
        passColumn();
}

void ColumnExtremes::passColumn()
{
    m_columnOpen = false;
    const bool lowestFirst = m_lowest.order < m_highest.order;
    m_sink(m_x, lowestFirst ? m_lowest.y : m_highest.y);
    // Level extremes are one point: a second would draw nothing.
    if (m_lowest.y != m_highest.y)
        m_sink(m_x, lowestFirst ? m_highest.y : m_lowest.y);
}

} // namespace ZeltorTests
