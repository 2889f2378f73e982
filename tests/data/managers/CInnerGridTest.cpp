/*
 * Checks how a time-ordered series of grids takes in, finds and drops entries. Grids go in by sub
 * id, grid id and time, and a lookup hands back two grid ids with a weight and the time it
 * matched. The tables of cases cover times inside, outside and exactly on the stored ones, and the
 * special time -1. Removal is checked last, since it depends on both the sub ids and the time
 * order.
 */
#include "data/managers/CInnerGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A series whose grid id is ten times the index plus one and whose sub id
// is the index.
CInnerGrid Series(const std::vector<double> &times)
{
    CInnerGrid series;
    // Each insertion must return -1, so the times passed in have to differ from one another; a
    // repeated time would return the id it replaced.
    for (size_t n = 0; n < times.size(); ++n)
        EXPECT_EQ(series.InsertGrid(qint64(n), qint64(10 * n + 1), times[n]), -1);
    return series;
}

TEST(InnerGridTest, KeepsTimesSortedAndReplacesEqualTimes)
{
    struct SCase
    {
        std::vector<double> times;
        double inserted;
        qint64 replaced;
        std::vector<double> after;
    };
    // Inserting 20 into {10, 20, 30} returns 11, the grid id at index 1, and the count stays at
    // three. A new time returns -1, and -1 as a time sorts in front like a plain number.
    const SCase cases[] = {
        {{}, 5, -1, {5}},
        {{10, 20}, 15, -1, {10, 15, 20}},
        {{10, 20}, 5, -1, {5, 10, 20}},
        {{10, 20}, 25, -1, {10, 20, 25}},
        {{10, 20}, -1, -1, {-1, 10, 20}},
        {{10, 20, 30}, 20, 11, {10, 20, 30}},
        {{10, 20, 30}, 10, 1, {10, 20, 30}},
        {{10, 20, 30}, 30, 21, {10, 20, 30}},
        {{-1, 10}, -1, 1, {-1, 10}},
    };
    for (const SCase &c : cases) {
        CInnerGrid series;
        for (size_t n = 0; n < c.times.size(); ++n)
            series.InsertGrid(qint64(n), qint64(10 * n + 1), c.times[n]);
        EXPECT_EQ(series.InsertGrid(99, 999, c.inserted), c.replaced) << c.inserted;
        std::vector<double> times;
        // The times alone would look right even if the old grid had stayed, so grid 999 must also
        // be found at the inserted time.
        bool newGridIn = false;
        for (const auto &entry : series.Entries()) {
            times.push_back(entry.time);
            newGridIn = newGridIn || (entry.gridId == 999 && entry.time == c.inserted);
        }
        EXPECT_EQ(times, c.after) << c.inserted;
        EXPECT_TRUE(newGridIn) << c.inserted;
    }
}

TEST(InnerGridTest, InterpolatingLookupBlendsTheEnclosingTimes)
{
    struct SCase
    {
        std::vector<double> times;
        double t;
        qint64 first, second;
        double weight, matched;
    };
    // The weight belongs to the first grid: 12 between 10 and 20 gives (20 - 12) / 10 = 0.8.
    // Outside the range the nearest end fills both ids with weight 1. An entry at -1 is not
    // blended: 5 in {-1, 10, 20} yields the grid at 10.
    const SCase cases[] = {
        {{10, 20}, 15, 1, 11, 0.5, 15},
        {{10, 20}, 12, 1, 11, 0.8, 12},
        {{10, 20}, 5, 1, 1, 1, 10},
        {{10, 20}, 25, 11, 11, 1, 20},
        {{10, 20}, 20, 11, 11, 1, 20},
        {{10, 20}, -1, 1, 1, 1, 10},
        {{-1, 10, 20}, -1, 1, 1, 1, -1},
        {{-1, 10, 20}, 5, 11, 11, 1, 10},
        {{-1, 10, 20}, 15, 11, 21, 0.5, 15},
        {{10, 20, 30}, 20, 11, 11, 1, 20},
        {{10, 20, 30}, 27.5, 11, 21, 0.25, 27.5},
        {{7}, 100, 1, 1, 1, 7},
    };
    for (const SCase &c : cases) {
        const CInnerGrid series = Series(c.times);
        const SGridEntry entry = series.LookupTime(-1, c.t, false);
        EXPECT_EQ(entry.first, c.first) << c.t;
        EXPECT_EQ(entry.second, c.second) << c.t;
        EXPECT_DOUBLE_EQ(entry.weight, c.weight) << c.t;
        EXPECT_EQ(entry.matchedTime, c.matched) << c.t;
    }
}

TEST(InnerGridTest, SubIdsFilterSingleAndExactLookups)
{
    struct SCase
    {
        std::vector<double> times;
        qint64 subId;
        double t;
        bool exact;
        qint64 found;
    };
    // With a single entry a foreign sub id finds nothing, but with two entries the inexact lookup
    // for sub id 5 still returns grid 1. An exact lookup of time 0 also accepts an entry at -1.
    const SCase cases[] = {
        {{7}, 0, 3, false, 1},
        {{7}, 1, 3, false, -1},
        {{7}, 0, 3, true, 1},
        {{0, 10}, -1, 0, true, 1},
        {{0, 10}, 1, 10, true, 11},
        {{0, 10}, 0, 10, true, -1},
        {{5, 10}, -1, 0, true, -1},
        {{-1, 10}, -1, 0, true, 1},
        {{10, 20}, 5, 15, false, 1},
    };
    for (const SCase &c : cases) {
        const CInnerGrid series = Series(c.times);
        const SGridEntry entry = series.LookupTime(c.subId, c.t, c.exact);
        EXPECT_EQ(entry.first, c.found) << c.subId << " " << c.t << " " << c.exact;
    }
    // NaN compares false with every stored time, so it must end as not found and not as one of the
    // ends.
    EXPECT_FALSE(Series({10, 20}).LookupTime(-1, std::nan(""), false).IsFound());
    EXPECT_FALSE(CInnerGrid().LookupTime(-1, 5, false).IsFound());
}

TEST(InnerGridTest, RemovesOneSubIdFromTheEnd)
{
    CInnerGrid series;
    series.InsertGrid(1, 101, 10);
    series.InsertGrid(2, 102, 20);
    series.InsertGrid(1, 103, 30);
    // Ids come back from the latest time to the earliest, hence 103 before 101.
    EXPECT_EQ(series.RemoveSubGrids(1), (std::vector<qint64>{103, 101}));
    ASSERT_EQ(series.Count(), 1);
    EXPECT_EQ(series.Entries().front().gridId, 102);
    // Sub id -1 matches whatever is left.
    EXPECT_EQ(series.RemoveSubGrids(-1), (std::vector<qint64>{102}));
    EXPECT_TRUE(series.IsEmpty());
}

} // namespace
