#include "data/grid/cuts/SGridCutOutput.h"

#include <gtest/gtest.h>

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

} // namespace
