// Rotations about the coordinate axes put in front of a transform.
#include "foundation/geometry/AxisRotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(AxisRotationTest, RotationsAreRightHandedAndOtherAxesChangeNothing)
{
    // A positive quarter turn carries y to z about axis 0, z to x about axis 1 and x to y about
    // axis 2.
    const struct
    {
        int axis;
        DVector3D from, to;
    } cases[] = {
        {0, {0, 1, 0}, {0, 0, 1}},
        {1, {0, 0, 1}, {1, 0, 0}},
        {2, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto &c : cases) {
        STransformMatrix t;
        PreRotateAboutAxis(t, M_PI / 2, c.axis);
        const DVector3D turned = t.matrix.MapPoint(c.from);
        // The tolerance is needed because M_PI / 2 is rounded, so its cosine is about 6e-17 and
        // not 0.
        EXPECT_NEAR(turned.x, c.to.x, 1e-12) << c.axis;
        EXPECT_NEAR(turned.y, c.to.y, 1e-12) << c.axis;
        EXPECT_NEAR(turned.z, c.to.z, 1e-12) << c.axis;
        EXPECT_FALSE(t.IsIdentity());
    }
    STransformMatrix unchanged;
    // Axis 3 is outside 0 to 2, so even a non-zero angle must leave the identity exact.
    PreRotateAboutAxis(unchanged, 1.0, 3);
    EXPECT_TRUE(unchanged.IsIdentity());
}
} // namespace
