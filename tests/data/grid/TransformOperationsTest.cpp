/*
 * Checks the exact quarter turns, which swap and negate coordinates, against the general rotation
 * by an angle in radians, which rounds.
 */
#include "data/grid/TransformOperations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TransformOperations, QuarterTurnsAreExact)
{
    struct SCase
    {
        int axis;
        DVector3D in, out;
    };
    // About axis 2, (x, y, z) becomes (-y, x, z). An axis outside 0 to 2 leaves the point
    // unchanged.
    const SCase cases[] = {
        {0, {1, 2, 3}, {1, -3, 2}}, {1, {1, 2, 3}, {3, 2, -1}}, {2, {1, 2, 3}, {-2, 1, 3}}, {5, {1, 2, 3}, {1, 2, 3}},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(RotateQuarterTurn(c.axis, c.in), c.out) << c.axis;
    const DVector3D turned = RotateQuarterTurn(2, DVector3D{1, 0, 0});
    // Negating y = 0 gives -0.0, which compares equal to 0.0, so only the sign bit shows it.
    EXPECT_TRUE(std::signbit(turned.x));
    EXPECT_EQ(turned.y, 1.0);
}

TEST(TransformOperations, RotationFollowsTheRightHand)
{
    const DVector3D p = RotatePointAboutAxis(M_PI / 2, 2, DVector3D{1, 0, 0});
    EXPECT_NEAR(p.x, 0.0, 1e-15);
    EXPECT_NEAR(p.y, 1.0, 1e-15);
    const DVector3D q = RotatePointAboutAxis(M_PI / 2, 0, DVector3D{0, 1, 0});
    EXPECT_NEAR(q.z, 1.0, 1e-15);
    EXPECT_EQ(RotatePointAboutAxis(1.0, 3, DVector3D{1, 2, 3}), (DVector3D{1, 2, 3}));
}

} // namespace
