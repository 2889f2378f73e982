// The index triples of the display files.
#include "foundation/geometry/IVector3DJson.h"

#include <gtest/gtest.h>

namespace
{
TEST(IVector3DJsonTest, ShortArraysReadAsZeroAndNumbersTruncate)
{
    struct Case {
        QJsonArray array;
        IVector3D want;
    };
    // Fewer than three elements give the zero vector, not a partly filled one. A fourth element is
    // ignored, and fractions are cut toward zero: -2.7 becomes -2.
    const Case cases[] = {
        {QJsonArray{1, 2}, IVector3D{0, 0, 0}},
        {QJsonArray{1.9, -2.7, 3, 99}, IVector3D{1, -2, 3}},
        {QJsonArray(), IVector3D{0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(IVector3DFromJson(c.array).Equals(c.want));
    EXPECT_EQ(IVector3DToJson(IVector3D{4, 5, 6}), (QJsonArray{4, 5, 6}));
}
} // namespace
