#include "data/grid/cuts/CUniqueCrossings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Points over edges of 1000 nodes that repeat far apart, some at an end of
// their edge, some reaching nodes outside the tables.
SGridCutOutput MakeCrossings(qint64 count)
{
    SGridCutOutput out;
    out.EnsureCapacity(count + 5);
    out.pointCount = 0;
    for (qint64 p = 0; p < count; ++p) {
        const qint64 a = (p * 7919) % 1000;
        qint64 b = (p * 104729 + 13) % 997;
        if (p % 97 == 0)
            b = 1000 + p % 5;
        if (p % 89 == 0)
            b = -1 - p % 3;
        const double weight = p % 11 == 0 ? 1.0 : p % 13 == 0 ? 0.0 : 0.25;
        out.AddPoint(DVector3D{}, IVector3D{a, 0, 0}, IVector3D{b, 0, 0}, weight);
    }
    return out;
}

// The first point of every key in point order.
std::vector<qint64> FirstOfEachKey(const SGridCutOutput &out, qint64 first)
{
    std::set<std::pair<qint64, qint64>> seen;
    std::vector<qint64> unique;
    for (qint64 p = first; p < out.pointCount; ++p) {
        const auto at = static_cast<size_t>(p);
        const qint64 a = out.firstNodes[at].i;
        const qint64 b = out.secondNodes[at].i;
        const double w = out.weights[at];
        std::pair<qint64, qint64> key{std::min(a, b), std::max(a, b)};
        if (w == 1.0)
            key = {a, a};
        else if (w == 0.0)
            key = {b, b};
        if (seen.insert(key).second)
            unique.push_back(p);
    }
    return unique;
}

TEST(UniqueCrossings, EveryThreadCountFindsTheFirstPointOfEachKey)
{
    const qint64 count = 70000;
    const struct
    {
        const char *name;
        qint64 nodeCount;
        qint64 first;
    } cases[] = {
        {"tables for every node", 1000, 0},
        {"tables for some nodes", 300, 0},
        {"no tables", 0, 0},
        {"after earlier points", 1000, 12345},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SGridCutOutput crossings = MakeCrossings(count);
        const std::vector<qint64> expected = FirstOfEachKey(crossings, c.first);
        ASSERT_GT(expected.size(), 1000u);
        for (const int threads : {1, 2, 5, 0}) {
            SCOPED_TRACE(threads);
            SGridCutOutput out = crossings;
            CUniqueCrossings(out, c.nodeCount).Append(c.first, count, threads);
            ASSERT_EQ(out.uniqueCount, static_cast<qint64>(expected.size()));
            EXPECT_EQ(std::vector<qint64>(out.uniquePoints.begin(), out.uniquePoints.begin() + out.uniqueCount),
                      expected);
        }
    }
}

} // namespace
