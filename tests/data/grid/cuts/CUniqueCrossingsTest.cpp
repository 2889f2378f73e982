#include "data/grid/cuts/CUniqueCrossings.h"
#include "data/gradients/ParallelChunks.h"
#include "support/data/FirstCrossings.h"

#include <gtest/gtest.h>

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
        const std::vector<qint64> expected = FirstOfEachCrossing(crossings, c.first);
        ASSERT_GT(expected.size(), 1000u);
        for (const int threads : {1, 2, 5, 0}) {
            SCOPED_TRACE(threads);
            SGridCutOutput out = crossings;
            CUniqueCrossings(out, c.nodeCount).Append(c.first, count, threads);
            ASSERT_EQ(out.uniqueCount, static_cast<qint64>(expected.size()));
            EXPECT_EQ(UniquePointsOf(out), expected);
        }
    }
}

// Points over edges near the multiples of 1024 among 40000 nodes, so that
// edges span the borders of the node buckets, each edge coming again every
// 3000 points; some at an end of their edge, some with nodes outside.
SGridCutOutput MakeBorderCrossings(qint64 count, qint64 nodeCount)
{
    SGridCutOutput out;
    out.EnsureCapacity(count);
    out.pointCount = 0;
    for (qint64 p = 0; p < count; ++p) {
        const qint64 e = p * 7919 % 3000;
        qint64 a = (e % 39 + 1) * 1024 + e / 39 % 3 - 1;
        qint64 b = a + 1 + e / 117 % 4;
        if (e % 23 == 0)
            b = nodeCount + e % 3;
        if (e % 29 == 0)
            a = -1 - e % 2;
        if (e % 31 == 0) {
            a = nodeCount + 5 + e % 2;
            b = nodeCount + 9;
        }
        if (e % 2)
            std::swap(a, b);
        const double weight = p % 11 == 0 ? 1.0 : p % 13 == 0 ? 0.0 : 0.5;
        out.AddPoint(DVector3D{}, IVector3D{a, 0, 0}, IVector3D{b, 0, 0}, weight);
    }
    return out;
}

TEST(UniqueCrossings, PointsWrittenInAnyRangesGiveTheFirstOfEachKey)
{
    const qint64 count = 100000;
    const qint64 nodeCount = 40000;
    const SGridCutOutput crossings = MakeBorderCrossings(count, nodeCount);
    const struct
    {
        const char *name;
        qint64 first;
        std::vector<qint64> borders;
    } cases[] = {
        {"one range", 0, {0, count}},
        {"even ranges", 0, {0, 25000, 50000, 75000, count}},
        {"uneven ranges, some empty or of one point",
         0,
         {0, 0, 1, 1, 2, 2999, 3000, 3001, 50000, 50000, count - 1, count, count}},
        {"after earlier points", 777, {777, 778, 10000, 33333, 33334, 90000, count}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<qint64> expected = FirstOfEachCrossing(crossings, c.first);
        ASSERT_GT(expected.size(), 500u);
        for (const int threads : {1, 2, 3, 16}) {
            SCOPED_TRACE(threads);
            SGridCutOutput out = crossings;
            CUniqueCrossings unique(out, nodeCount);
            // Ranges labelled and gathered and buckets searched last first,
            // on the pool.
            const size_t ranges = c.borders.size() - 1;
            if (unique.Begin(c.borders, threads))
                RunIndexed(ranges, [&](size_t r) { unique.Label(ranges - 1 - r); });
            const size_t buckets = unique.SearchCount();
            EXPECT_EQ(buckets > 1, threads > 1);
            RunIndexed(buckets, [&](size_t b) { unique.Search(buckets - 1 - b); });
            unique.Place();
            const size_t gathers = unique.GatherCount();
            RunIndexed(gathers, [&](size_t r) { unique.Gather(gathers - 1 - r); });
            unique.Collect();
            ASSERT_EQ(out.uniqueCount, static_cast<qint64>(expected.size()));
            EXPECT_EQ(UniquePointsOf(out), expected);
        }
    }
}

} // namespace
