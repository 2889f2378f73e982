#include "data/grid/cuts/SGridCutOutput.h"

#include "data/gradients/ParallelChunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(GridCutOutput, UniquePointsAddedTogetherGrowTheListAsOneByOne)
{
    const struct
    {
        size_t size;
        qint64 count;
        size_t added;
    } cases[] = {
        {0, 0, 1}, {0, 0, 10}, {0, 0, 11}, {10, 3, 7}, {10, 3, 8}, {10, 9, 100}, {25, 25, 1}, {40, 0, 41}, {7, -2, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.count << " " << c.added);
        SGridCutOutput oneByOne;
        oneByOne.uniquePoints.assign(c.size, -7);
        oneByOne.uniqueCount = c.count;
        SGridCutOutput together = oneByOne;
        std::vector<qint64> indices;
        for (size_t n = 0; n < c.added; ++n) {
            indices.push_back(static_cast<qint64>(100 + n));
            oneByOne.AddUniquePoint(indices.back());
        }
        together.AddUniquePoints(indices.data(), indices.size());
        EXPECT_EQ(together.uniqueCount, oneByOne.uniqueCount);
        EXPECT_EQ(together.uniquePoints, oneByOne.uniquePoints);
    }
}

TEST(GridCutOutput, ThePointListsGrowAlikeWhetherResizedInTurnOrOnThreads)
{
    const struct
    {
        const char *name;
        size_t sizes[4];
        qint64 capacity;
    } cases[] = {
        {"all empty", {0, 0, 0, 0}, 12},
        {"alike and long enough", {5, 5, 5, 5}, 3},
        {"of different lengths", {5, 2, 7, 0}, 6},
        {"the first longest", {9, 2, 7, 0}, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SGridCutOutput inTurn;
        inTurn.points.assign(c.sizes[0], DVector3D{1, 2, 3});
        inTurn.firstNodes.assign(c.sizes[1], IVector3D{4, 5, 6});
        inTurn.secondNodes.assign(c.sizes[2], IVector3D{7, 8, 9});
        inTurn.weights.assign(c.sizes[3], 0.5);
        SGridCutOutput onThreads = inTurn;
        inTurn.EnsureCapacity(c.capacity);
        onThreads.EnsureCapacity(c.capacity, RunIndexed);
        const size_t size = std::max(c.sizes[0], static_cast<size_t>(c.capacity));
        EXPECT_EQ(inTurn.points.size(), size);
        EXPECT_EQ(inTurn.weights.size(), size);
        EXPECT_EQ(onThreads.points, inTurn.points);
        EXPECT_EQ(onThreads.firstNodes, inTurn.firstNodes);
        EXPECT_EQ(onThreads.secondNodes, inTurn.secondNodes);
        EXPECT_EQ(onThreads.weights, inTurn.weights);
    }
}

} // namespace
