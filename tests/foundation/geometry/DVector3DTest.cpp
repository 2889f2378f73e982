/*
 * Pins the exact arithmetic and text of the double vector: normalising, negating, comparing,
 * dividing, joining and streaming. Vectors are compared with Equals, which has no tolerance, so a
 * change of rounding fails as surely as a wrong formula.
 */
#include "foundation/geometry/DVector3D.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(DVector3DTest, NormalizedAndNormalizeInPlace)
{
    struct Case {
        DVector3D v;
        DVector3D unit;
        double length;
    };
    const Case cases[] = {
        {DVector3D::Set(3, 0, 4), DVector3D::Set(0.6, 0, 0.8), 5.0},
        {DVector3D::Set(0, -2, 0), DVector3D::Set(0, -1, 0), 2.0},
        {DVector3D::Zero(), DVector3D::Zero(), 0.0},
    };
    for (const Case &c : cases) {
        // The match is exact: 3 / 5 rounds to the double 0.6, while 3 * (1 / 5.0) lands just above
        // it, so the components have to be divided by the length.
        EXPECT_TRUE(c.v.Normalized().Equals(c.unit)) << c.v.Join(" ").toStdString();
        DVector3D inPlace = c.v;
        EXPECT_DOUBLE_EQ(inPlace.NormalizeInPlace(), c.length);
        EXPECT_TRUE(inPlace.Equals(c.unit));
    }
}

TEST(DVector3DTest, NegatedZeroEqualsZero)
{
    const DVector3D negated = DVector3D::Zero().Negate();
    EXPECT_TRUE(negated.Equals(DVector3D::Zero()));
    // Negating gives -0.0, which compares equal to 0.0; only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(negated.x));
}

TEST(DVector3DTest, EqualityIsExact)
{
    const DVector3D a = DVector3D::Set(1, 2, 3);
    EXPECT_TRUE(a.Equals(DVector3D::Set(1, 2, 3)));
    // Doubles near 3 are about 4.4e-16 apart, so 3 + 1e-15 is a different value.
    EXPECT_FALSE(a.Equals(DVector3D::Set(1, 2, 3 + 1e-15)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const DVector3D n = DVector3D::Set(nan, 0, 0);
    EXPECT_FALSE(n.Equals(n));
}

TEST(DVector3DTest, DivideByZeroCountGivesInfinityOrNaN)
{
    const DVector3D r = DVector3D::Set(1, -1, 0).DivideByCount(0);
    EXPECT_TRUE(std::isinf(r.x) && r.x > 0);
    EXPECT_TRUE(std::isinf(r.y) && r.y < 0);
    EXPECT_TRUE(std::isnan(r.z));
    EXPECT_TRUE(DVector3D::Set(2, 4, 6).DivideByCount(2).Equals(DVector3D::Set(1, 2, 3)));
}

TEST(DVector3DTest, JoinFormatsSixSignificantDigits)
{
    struct Case {
        DVector3D v;
        QString separator;
        QString text;
    };
    const Case cases[] = {
        {DVector3D::Set(1, 0.5, 1e-7), " ", "1 0.5 1e-07"},
        {DVector3D::Set(1.23456789, -2, 1234567), ", ", "1.23457, -2, 1.23457e+06"},
        {DVector3D::Zero(), "", "000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.v.Join(c.separator), c.text);
}

TEST(DVector3DTest, StreamRoundTripsAsThreeDoubles)
{
    const DVector3D v = DVector3D::Set(-1.5, 2.25, 1e300);
    const QByteArray bytes = ToStreamBytes(v);
    // Three doubles of 8 bytes; 1e300 would not survive a pass through float.
    EXPECT_EQ(bytes.size(), 24);
    EXPECT_TRUE(FromStreamBytes<DVector3D>(bytes).Equals(v));
}
