/*
 * Covers conversion from and comparison with the double vector, and the stream form, of a vector
 * with 64-bit integer components.
 */
#include "foundation/geometry/IVector3D.h"

#include "foundation/geometry/DVector3D.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

TEST(IVector3DTest, FromDVector3DTruncatesTowardZero)
{
    struct Case {
        DVector3D v;
        IVector3D expected;
    };
    // 1e12 does not fit in 32 bits, so narrowing on the way would show; -0.2 becomes 0, where
    // rounding down would give -1.
    const Case cases[] = {
        {DVector3D::Set(-1.7, 1.7, 2.0), IVector3D::Set(-1, 1, 2)},
        {DVector3D::Set(-0.2, 0.99, 1e12), IVector3D::Set(0, 0, 1000000000000LL)},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(IVector3D::FromDVector3D(c.v).Equals(c.expected));
}

TEST(IVector3DTest, EqualsDVector3DIsExact)
{
    const IVector3D v = IVector3D::Set(1, -2, 3);
    EXPECT_TRUE(v.EqualsDVector3D(DVector3D::Set(1, -2, 3)));
    EXPECT_FALSE(v.EqualsDVector3D(DVector3D::Set(1, -2, 3.0000001)));
}

TEST(IVector3DTest, StreamCarriesSixtyFourBitComponents)
{
    // 1 << 40 needs more than 32 bits.
    const IVector3D v = IVector3D::Set(1LL << 40, -7, 0);
    const QByteArray bytes = ToStreamBytes(v);
    EXPECT_EQ(bytes.size(), 24);
    EXPECT_TRUE(FromStreamBytes<IVector3D>(bytes).Equals(v));
}
