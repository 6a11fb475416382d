/*
 * Tests ColumnExtremes, which reduces a stream of points that share an x column and hands the kept
 * points, in order, to a callback. The helper reduced feeds a whole curve and then calls finish
 * twice, so every expected list also shows that a second finish passes nothing more. The cases
 * cover empty input, single-point columns, level columns and a column that is met again after
 * others.
 */
#include "data/ColumnExtremes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using ZeltorTests::ColumnExtremes;

namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

Points reduced(const Points& curve)
{
    Points passed;
    ColumnExtremes columns([&passed](int32_t x, int32_t y) { passed.emplace_back(x, y); });
    for (const auto& [x, y] : curve)
        columns.add(x, y);
    columns.finish();
    // The second finish must add nothing, otherwise the last column would appear twice in the
    // results.
    columns.finish();
    return passed;
}

} // namespace

// Of each column's points its two extremes pass, in the order the curve reaches them, one when
// they are level; columns of one point pass whole.
TEST(ColumnExtremesTest, EachColumnKeepsItsExtremesInTheOrderReached)
{
    // Note the last case: column 10 appears again after column 12 and is treated as a new column,
    // so its point 7 passes on its own.
    const struct {
        const char* name;
        Points curve;
        Points expected;
    } cases[] = {
        {"no points", {}, {}},
        {"a point a column", {{1, 5}, {2, 9}, {3, 2}}, {{1, 5}, {2, 9}, {3, 2}}},
        {"climbing", {{4, 5}, {4, 4}, {4, 3}, {4, 2}}, {{4, 5}, {4, 2}}},
        {"falling", {{4, 2}, {4, 3}, {4, 5}}, {{4, 2}, {4, 5}}},
        {"up then down", {{4, 5}, {4, 1}, {4, 9}, {4, 6}}, {{4, 1}, {4, 9}}},
        {"down then up", {{4, 5}, {4, 9}, {4, 1}, {4, 6}}, {{4, 9}, {4, 1}}},
        {"noise", {{4, 5}, {4, 3}, {4, 7}, {4, 2}, {4, 8}, {4, 4}, {4, 6}}, {{4, 2}, {4, 8}}},
        {"level", {{4, 4}, {4, 4}, {4, 4}}, {{4, 4}}},
        {"columns in turn", {{10, 5}, {10, 1}, {11, 3}, {11, 3}, {12, 0}, {10, 7}},
         {{10, 5}, {10, 1}, {11, 3}, {12, 0}, {10, 7}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reduced(c.curve), c.expected) << c.name;
}
