/*
 * Checks areas, normals and the signed plane distance on shapes whose results are known exactly.
 * The normal functions give two results: the normal through the last argument and, as return
 * value, its length before normalising, which is twice the area.
 */
#include "foundation/geometry/ElementaryGeometry.h"

#include <gtest/gtest.h>

TEST(ElementaryGeometryTest, QuadAreaAndNormal)
{
    struct Case {
        DVector3D a, b, c, d;
        double area;
        DVector3D normal;
        double normalLength;
    };
    const Case cases[] = {
        // Unit square counter-clockwise seen from +z.
        {DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(1, 1, 0),
         DVector3D::Set(0, 1, 0), 1.0, DVector3D::Set(0, 0, 1), 2.0},
        // Same square clockwise: the normal flips.
        {DVector3D::Set(0, 0, 0), DVector3D::Set(0, 1, 0), DVector3D::Set(1, 1, 0),
         DVector3D::Set(1, 0, 0), 1.0, DVector3D::Set(0, 0, -1), 2.0},
        // 2 x 3 rectangle in the x-z plane: the diagonals span twice the area.
        {DVector3D::Set(0, 0, 0), DVector3D::Set(0, 0, 3), DVector3D::Set(2, 0, 3),
         DVector3D::Set(2, 0, 0), 6.0, DVector3D::Set(0, 1, 0), 12.0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(QuadArea(c.a, c.b, c.c, c.d), c.area);
        DVector3D n;
        // For the unit square the diagonals (1, 1, 0) and (-1, 1, 0) have the cross product (0, 0,
        // 2), hence length 2 for area 1.
        EXPECT_DOUBLE_EQ(QuadNormal(c.a, c.b, c.c, c.d, n), c.normalLength);
        EXPECT_TRUE(n.Equals(c.normal)) << n.Join(" ").toStdString();
    }
}

TEST(ElementaryGeometryTest, TriangleNormalReturnsTwiceTheArea)
{
    const DVector3D a = DVector3D::Set(1, 1, 1);
    const DVector3D b = DVector3D::Set(3, 1, 1);
    const DVector3D c = DVector3D::Set(1, 4, 1);
    DVector3D n;
    EXPECT_DOUBLE_EQ(TriangleNormal(a, b, c, n), 2 * TriangleArea(a, b, c));
    EXPECT_DOUBLE_EQ(TriangleArea(a, b, c), 3.0);
    EXPECT_TRUE(n.Equals(DVector3D::Set(0, 0, 1)));
}

TEST(ElementaryGeometryTest, DegenerateTriangleGivesZeroNormal)
{
    const DVector3D p = DVector3D::Set(1, 2, 3);
    // Preset to a non-zero value to show that n is overwritten even when the triangle has no
    // normal.
    DVector3D n = DVector3D::Set(9, 9, 9);
    EXPECT_EQ(TriangleNormal(p, p, DVector3D::Set(2, 4, 6), n), 0.0);
    EXPECT_TRUE(n.Equals(DVector3D::Zero()));
}

TEST(ElementaryGeometryTest, PointPlaneDistanceIsSigned)
{
    struct Case {
        DVector3D p;
        double distance;
    };
    const DVector3D q = DVector3D::Set(0, 0, 2);
    const DVector3D n = DVector3D::Set(0, 0, 1);
    // The distance is (p - q) . n with n of unit length: against the plane z = 2, a point at z = 3
    // gives 1 and one at z = 0 gives -2.
    const Case cases[] = {
        {DVector3D::Set(5, 5, 3), 1.0},
        {DVector3D::Set(-1, 0, 0), -2.0},
        {DVector3D::Set(7, -3, 2), 0.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(PointPlaneDistance(c.p, q, n), c.distance);
}
