/*
 * Checks the storage behind gradient fields: one array for each pair of field and direction, its
 * size in bytes, and what reads get outside its bounds. A field starts out invalid, becomes usable
 * through Allocate, and goes back to the empty state through Clear or a failed Allocate.
 */
#include "data/gradients/CGradientFieldBase.h"

#include <gtest/gtest.h>

namespace {

class CTestField : public CGradientFieldBase
{
};

TEST(GradientFieldBase, HoldsThreeArraysPerFieldAndCountsTheirBytes)
{
    CTestField field;
    EXPECT_FALSE(field.IsValid());
    EXPECT_EQ(field.GetMemoryBytes(), 0);
    ASSERT_TRUE(field.Allocate(1000, 3));
    EXPECT_TRUE(field.IsValid());
    EXPECT_EQ(field.GetNodeCount(), 1000);
    EXPECT_EQ(field.GetFieldCount(), 3);
    // Three fields times three directions make 9 arrays of 1000 doubles, 72000 bytes.
    EXPECT_EQ(field.GetMemoryBytes(), 9 * 1000 * 8);

    for (int f = 0; f < 3; ++f)
        for (int d = 0; d < 3; ++d)
            field.ComponentArray(f, d)[999] = 10.0 * f + d;
    EXPECT_EQ(field.GetGradient(999, 2), (DVector3D{20, 21, 22}));
    EXPECT_EQ(field.GetGradientArray(1, 2), field.ComponentArray(1, 2));

    field.Clear();
    EXPECT_FALSE(field.IsValid());
    EXPECT_EQ(field.GetNodeCount(), 0);
    EXPECT_EQ(field.GetFieldCount(), 0);
}

TEST(GradientFieldBase, ReadsOutsideTheFieldGiveZerosAndNoArray)
{
    CTestField field;
    ASSERT_TRUE(field.Allocate(4, 1));
    // Filled with ones, so that a zero read below cannot come from the stored values.
    for (int d = 0; d < 3; ++d)
        for (qint64 n = 0; n < 4; ++n)
            field.ComponentArray(0, d)[n] = 1.0;
    const struct
    {
        qint64 node;
        int field;
    } outside[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 1}};
    for (const auto &c : outside)
        EXPECT_EQ(field.GetGradient(c.node, c.field), DVector3D{}) << c.node << " " << c.field;
    EXPECT_EQ(field.GetGradientArray(0, -1), nullptr);
    EXPECT_EQ(field.GetGradientArray(0, 3), nullptr);
    EXPECT_EQ(field.GetGradientArray(1, 0), nullptr);
    EXPECT_EQ(field.GetGradientArray(-1, 0), nullptr);
}

TEST(GradientFieldBase, AllocationWithoutNodesOrFieldsFailsAndClears)
{
    const struct
    {
        qint64 nodes;
        // The last case asks for 2^62 nodes, whose size in bytes does not fit in 64 bits.
        int fields;
    } cases[] = {{0, 1}, {-5, 1}, {10, 0}, {10, -1}, {qint64(1) << 62, 1}};
    for (const auto &c : cases) {
        CTestField field;
        // Allocated successfully first, to show that the failing call also drops what was there.
        ASSERT_TRUE(field.Allocate(2, 2));
        EXPECT_FALSE(field.Allocate(c.nodes, c.fields)) << c.nodes << " " << c.fields;
        EXPECT_FALSE(field.IsValid());
        EXPECT_EQ(field.GetNodeCount(), 0);
        EXPECT_EQ(field.GetMemoryBytes(), 0);
    }
}

} // namespace
