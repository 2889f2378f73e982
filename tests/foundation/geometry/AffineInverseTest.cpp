// The inverse of an affine matrix, and a singular one refused.
#include "foundation/geometry/AffineInverse.h"

#include "foundation/geometry/AxisRotation.h"

#include <gtest/gtest.h>

namespace
{
TEST(AffineInverseTest, TheInverseTakesMappedPointsBack)
{
    // Each step acts after those before it. Uneven scaling with a negative factor gives the linear
    // part the determinant 2 * 0.5 * -3 = -3, so a plain transpose would not undo it.
    STransformMatrix t;
    PreRotateAboutAxis(t, 0.7, 2);
    PreRotateAboutAxis(t, -1.1, 0);
    t.matrix.AxisScaling(DVector3D{2.0, 0.5, -3.0});
    t.PreTranslate(DVector3D{4.0, -5.0, 6.0});
    DMatrix4x4 inverse;
    ASSERT_TRUE(InvertAffine(t.matrix, inverse));
    for (const DVector3D &p : {DVector3D{0.0, 0.0, 0.0}, DVector3D{1.0, 2.0, 3.0}, DVector3D{-7.0, 0.5, 9.0}}) {
        const DVector3D back = inverse.MapPoint(t.matrix.MapPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-12);
        EXPECT_NEAR(back.y, p.y, 1e-12);
        EXPECT_NEAR(back.z, p.z, 1e-12);
    }
}

TEST(AffineInverseTest, ASingularMatrixHasNone)
{
    DMatrix4x4 flat;
    // A zero factor flattens y, so different points share one image and no inverse exists.
    flat.AxisScaling(DVector3D{1.0, 0.0, 1.0});
    DMatrix4x4 inverse;
    // Spoils the output first, to show that a refusal resets it to the identity rather than
    // leaving it alone.
    inverse.At(0, 3) = 5.0;
    EXPECT_FALSE(InvertAffine(flat, inverse));
    EXPECT_TRUE(inverse.IsIdentity());
}
} // namespace
