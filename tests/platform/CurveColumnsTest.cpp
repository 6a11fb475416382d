#include "widgets/CurveColumns.h"

#include <QPolygon>

#include <gtest/gtest.h>

namespace {

// The curve as CurveColumns passes it on.
QPolygon reducedToColumns(const QPolygon& curve)
{
    QPolygon reduced;
    widgets::CurveColumns columns([&reduced](int32_t x, int32_t y) { reduced << QPoint(x, y); });
    for (const QPoint& point : curve)
        columns.add(point.x(), point.y());
    columns.finish();
    return reduced;
}

} // namespace

// Of each run of points in one column its first, lowest, highest and last point stay, each once
// and in the order the curve reaches them; a curve that comes back into a column starts a new run.
TEST(CurveColumnsTest, EachRunOfPointsInOneColumnKeepsItsFirstLowestHighestAndLastPoint)
{
    const struct {
        const char* name;
        QPolygon curve;
        QPolygon reduced;
    } cases[] = {
        {"no point", {}, {}},
        {"one point", QPolygon({QPoint(4, 4)}), QPolygon({QPoint(4, 4)})},
        {"a point a column", QPolygon({QPoint(1, 5), QPoint(2, 9), QPoint(3, 2)}),
         QPolygon({QPoint(1, 5), QPoint(2, 9), QPoint(3, 2)})},
        {"climbing only", QPolygon({QPoint(5, 3), QPoint(5, 4), QPoint(5, 5), QPoint(5, 9)}),
         QPolygon({QPoint(5, 3), QPoint(5, 9)})},
        {"falling only", QPolygon({QPoint(5, 9), QPoint(5, 6), QPoint(5, 2)}), QPolygon({QPoint(5, 9), QPoint(5, 2)})},
        {"up and down", QPolygon({QPoint(5, 5), QPoint(5, 9), QPoint(5, 3), QPoint(5, 4), QPoint(5, 7)}),
         QPolygon({QPoint(5, 5), QPoint(5, 9), QPoint(5, 3), QPoint(5, 7)})},
        {"down and up", QPolygon({QPoint(4, 5), QPoint(4, 1), QPoint(4, 9), QPoint(4, 6)}),
         QPolygon({QPoint(4, 5), QPoint(4, 1), QPoint(4, 9), QPoint(4, 6)})},
        {"from the top", QPolygon({QPoint(5, 9), QPoint(5, 6), QPoint(5, 3), QPoint(5, 7)}),
         QPolygon({QPoint(5, 9), QPoint(5, 3), QPoint(5, 7)})},
        {"noise", QPolygon({QPoint(4, 5), QPoint(4, 3), QPoint(4, 7), QPoint(4, 2), QPoint(4, 8), QPoint(4, 4), QPoint(4, 6)}),
         QPolygon({QPoint(4, 5), QPoint(4, 2), QPoint(4, 8), QPoint(4, 6)})},
        {"level", QPolygon({QPoint(4, 4), QPoint(4, 4), QPoint(4, 4)}), QPolygon({QPoint(4, 4)})},
        {"a point repeated", QPolygon({QPoint(1, 1), QPoint(1, 1), QPoint(2, 2)}), QPolygon({QPoint(1, 1), QPoint(2, 2)})},
        {"leftwards and back into a column",
         QPolygon({QPoint(7, 1), QPoint(7, 4), QPoint(7, 2), QPoint(6, 2), QPoint(6, 8), QPoint(7, 6), QPoint(7, 0),
                   QPoint(7, 3), QPoint(7, 9)}),
         QPolygon({QPoint(7, 1), QPoint(7, 4), QPoint(7, 2), QPoint(6, 2), QPoint(6, 8), QPoint(7, 6), QPoint(7, 0),
                   QPoint(7, 9)})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reducedToColumns(c.curve), c.reduced) << c.name;
}

// A curve handed on point by point passes each column as its last point arrives in the next one,
// and its last column when it is finished, once.
TEST(CurveColumnsTest, AStreamedCurvePassesEachColumnWhenTheNextBegins)
{
    QPolygon passed;
    widgets::CurveColumns columns([&passed](int32_t x, int32_t y) { passed << QPoint(x, y); });
    columns.add(10, 5);
    columns.add(10, 1);
    EXPECT_TRUE(passed.isEmpty());
    columns.add(11, 3);
    EXPECT_EQ(passed, QPolygon({QPoint(10, 5), QPoint(10, 1)}));
    columns.finish();
    columns.finish();
    EXPECT_EQ(passed, QPolygon({QPoint(10, 5), QPoint(10, 1), QPoint(11, 3)}));
}
