#include "data/managers/CItemPositions.h"

#include <gtest/gtest.h>

TEST(CItemPositionsTest, IdsKeepTheirOrderAndAreFoundAfterErasures)
{
    CItemPositions positions;
    for (const qint64 id : {40, 10, 30, 20})
        positions.Append(id);
    EXPECT_EQ(positions.Position(30), 2);
    EXPECT_EQ(positions.Position(99), -1);
    positions.Erase(1);
    EXPECT_EQ(positions.Ids(), (std::vector<qint64>{40, 30, 20}));
    EXPECT_EQ(positions.Position(10), -1);
    EXPECT_EQ(positions.Position(30), 1);
    EXPECT_EQ(positions.Position(20), 2);
    positions.Erase(2);
    EXPECT_EQ(positions.Append(10), 2);
    EXPECT_EQ(positions.Position(10), 2);
    EXPECT_EQ(positions.At(0), 40);
    EXPECT_EQ(positions.Size(), 3);
}
