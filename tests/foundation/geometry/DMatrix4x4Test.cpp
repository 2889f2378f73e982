/*
 * Checks the matrix's conventions: row-major storage, translation in the last column, points
 * mapped as columns, and each new step applied after those already in the matrix. Expected points
 * are small enough to work out by hand. Comparisons are exact where the arithmetic is, and use a
 * tolerance of 1e-12 for rotated points. Conversions to QMatrix4x4 and streams are checked by a
 * round trip.
 */
#include "foundation/geometry/DMatrix4x4.h"

#include "support/StreamBytes.h"

#include <QDataStream>
#include <QMatrix4x4>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void ExpectNear(const DVector3D &actual, const DVector3D &expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

} // namespace

TEST(DMatrix4x4Test, IdentityTestIsExact)
{
    struct Case {
        int index;
        double value;
        bool identity;
    };
    // Index n is row n / 4, column n % 4. Even the next double above 1 on the diagonal fails, and
    // NaN equals nothing, but -0.0 compares equal to 0.
    const Case cases[] = {
        {0, 1.0, true},
        {1, 1e-17, false},
        {5, 1.0 + 2.2e-16, false},
        {15, std::numeric_limits<double>::quiet_NaN(), false},
        {12, -0.0, true},
    };
    for (const Case &c : cases) {
        DMatrix4x4 m;
        m.m[c.index] = c.value;
        EXPECT_EQ(m.IsIdentity(), c.identity) << c.index;
    }
}

TEST(DMatrix4x4Test, StepsComposeInFrontOfTheMatrix)
{
    // (1, 1, 1) is doubled to (2, 2, 2) and moved to (3, 4, 5). In the other order it moves to (2,
    // 3, 4) and doubles to (4, 6, 8).
    DMatrix4x4 scaleThenMove;
    scaleThenMove.Scaling(2.0);
    scaleThenMove.Translation(DVector3D::Set(1, 2, 3));
    EXPECT_TRUE(scaleThenMove.MapPoint(DVector3D::Set(1, 1, 1)).Equals(DVector3D::Set(3, 4, 5)));

    DMatrix4x4 moveThenScale;
    moveThenScale.Translation(DVector3D::Set(1, 2, 3));
    moveThenScale.Scaling(2.0);
    EXPECT_TRUE(moveThenScale.MapPoint(DVector3D::Set(1, 1, 1)).Equals(DVector3D::Set(4, 6, 8)));

    DMatrix4x4 axis;
    axis.AxisScaling(DVector3D::Set(1, 2, 3));
    axis.Translation(DVector3D::Set(1, 0, 0));
    EXPECT_TRUE(axis.MapPoint(DVector3D::Set(1, 1, 1)).Equals(DVector3D::Set(2, 2, 3)));
}

TEST(DMatrix4x4Test, RotationIsRightHanded)
{
    struct Case {
        double angle;
        DVector3D axis;
        DVector3D point;
        DVector3D expected;
    };
    const double quarter = M_PI / 2;
    // The axis of length 5 must turn the point just as the unit axis does, so its length has no
    // effect.
    const Case cases[] = {
        {quarter, DVector3D::Set(0, 0, 1), DVector3D::Set(1, 0, 0), DVector3D::Set(0, 1, 0)},
        {quarter, DVector3D::Set(0, 0, 5), DVector3D::Set(1, 0, 0), DVector3D::Set(0, 1, 0)},
        {quarter, DVector3D::Set(1, 0, 0), DVector3D::Set(0, 1, 0), DVector3D::Set(0, 0, 1)},
        {quarter, DVector3D::Set(0, 1, 0), DVector3D::Set(0, 0, 1), DVector3D::Set(1, 0, 0)},
        {-quarter, DVector3D::Set(0, 0, 1), DVector3D::Set(1, 0, 0), DVector3D::Set(0, -1, 0)},
    };
    for (const Case &c : cases) {
        DMatrix4x4 m;
        m.Rotation(c.angle, c.axis);
        ExpectNear(m.MapPoint(c.point), c.expected);
    }
}

TEST(DMatrix4x4Test, FullTurnIsNotExactlyTheIdentity)
{
    DMatrix4x4 m;
    // 2 * M_PI is rounded, so its sine is about -2.4e-16 instead of 0. Code that looks for an
    // exact identity will not recognise a full turn.
    m.Rotation(2 * M_PI, DVector3D::Set(0, 0, 1));
    EXPECT_FALSE(m.IsIdentity());
    EXPECT_NE(m.At(0, 1), 0.0);
    EXPECT_LT(std::fabs(m.At(0, 1)), 1e-15);
}

TEST(DMatrix4x4Test, RotationAboutZeroAxisKeepsOnlyCosineTerms)
{
    const double angle = 0.7;
    DMatrix4x4 m;
    // With no axis, the terms built from its components vanish and only the cosine, about 0.765
    // for 0.7, stays on the first three diagonal entries. The result is a shrinking, not a
    // rotation or the identity.
    m.Rotation(angle, DVector3D::Zero());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double expected = r == c ? 1.0 : 0.0;
            if (r == c && r < 3)
                expected = std::cos(angle);
            EXPECT_EQ(m.At(r, c), expected) << r << "," << c;
        }
}

TEST(DMatrix4x4Test, MapPointIgnoresBottomRow)
{
    // A projective mapping would divide by 5 * 1 + 2 = 7. Here x is just 1 + 1 = 2, and y and z
    // stay as they were.
    DMatrix4x4 m;
    m.At(3, 3) = 2.0;
    m.At(3, 0) = 5.0;
    m.At(0, 3) = 1.0;
    DVector3D p = DVector3D::Set(1, 2, 3);
    EXPECT_TRUE(m.MapPoint(p).Equals(DVector3D::Set(2, 2, 3)));
    m.MapPointInPlace(p);
    EXPECT_TRUE(p.Equals(DVector3D::Set(2, 2, 3)));
}

TEST(DMatrix4x4Test, MultiplyIsRowByColumn)
{
    DMatrix4x4 a;
    DMatrix4x4 b;
    for (int n = 0; n < 16; ++n) {
        a.m[n] = n + 1;
        b.m[n] = 16 - n;
    }
    const DMatrix4x4 p = a.Multiply(b);
    // Row 0 of a is 1..4, column 0 of b is 16, 12, 8, 4.
    EXPECT_EQ(p.At(0, 0), 1 * 16 + 2 * 12 + 3 * 8 + 4 * 4);
    // Row 3 of a is 13..16, column 2 of b is 14, 10, 6, 2.
    EXPECT_EQ(p.At(3, 2), 13 * 14 + 14 * 10 + 15 * 6 + 16 * 2);
    // Matrix products depend on the order, so swapped operands must show.
    EXPECT_FALSE(p.Equals(b.Multiply(a)));
}

TEST(DMatrix4x4Test, ToQMatrix4x4KeepsRowAndColumn)
{
    // 4, 5 and 6 are exact as floats, so the way through QMatrix4x4 loses nothing here. A
    // transposed copy would put the 4 at (3, 0).
    DMatrix4x4 m;
    m.Translation(DVector3D::Set(4, 5, 6));
    const QMatrix4x4 q = m.ToQMatrix4x4();
    EXPECT_EQ(q(0, 3), 4.0f);
    EXPECT_EQ(q(2, 3), 6.0f);
    EXPECT_EQ(q(3, 0), 0.0f);
    EXPECT_TRUE(DMatrix4x4::FromQMatrix4x4(q).Equals(m));
}

TEST(DMatrix4x4Test, ToTextOfIdentity)
{
    const QStringList fields = DMatrix4x4::Identity().ToText().split(',');
    ASSERT_EQ(fields.size(), 16);
    // The diagonal entries lie at 0, 5, 10 and 15, the multiples of 5.
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(fields[n], n % 5 == 0 ? "1" : "0") << n;
    DMatrix4x4 m;
    // A third is written with ten digits, so the text does not hold the full double.
    m.m[1] = 1.0 / 3.0;
    EXPECT_TRUE(m.ToText().startsWith("1,0.3333333333,0,"));
}

TEST(DMatrix4x4Test, StreamIsSixteenDoublesInRowOrder)
{
    DMatrix4x4 m;
    m.Translation(DVector3D::Set(7, 8, 9));
    const QByteArray bytes = ToStreamBytes(m);
    // Sixteen doubles of 8 bytes each, with no header or version in front.
    ASSERT_EQ(bytes.size(), 128);
    QDataStream in(bytes);
    double first[4];
    for (double &v : first)
        in >> v;
    // The x shift comes fourth, at the end of row 0; column order would put it thirteenth.
    EXPECT_EQ(first[3], 7.0);
    QDataStream again(bytes);
    DMatrix4x4 back;
    // Starts from a changed entry, to show that reading overwrites it.
    back.m[0] = 42;
    again >> back;
    EXPECT_TRUE(back.Equals(m));
}
