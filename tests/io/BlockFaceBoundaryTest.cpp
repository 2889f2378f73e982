/*
 * Checks that faces 0 to 5 pick axis face / 2 and the minimum index on it, while numbers outside
 * that range give axis 0 and index 1.
 */
#include "io/BlockFaceBoundary.h"

#include <gtest/gtest.h>

TEST(BlockFaceBoundaryTest, TheConstantAxisAndIndexFollowTheFace)
{
    BlockFaceBoundary boundary;
    boundary.iMin = 2;
    boundary.jMin = 5;
    boundary.kMin = 7;
    const struct {
        qint32 face;
        qint32 direction;
        qint64 index;
    } cases[] = {{0, 0, 2}, {1, 0, 2}, {2, 1, 5}, {3, 1, 5}, {4, 2, 7}, {5, 2, 7}, {9, 0, 1}, {-1, 0, 1}};
    for (const auto &c : cases) {
        boundary.face = c.face;
        EXPECT_EQ(boundary.GetConstDirection(), c.direction) << c.face;
        EXPECT_EQ(boundary.GetConstIndex(), c.index) << c.face;
    }
}
