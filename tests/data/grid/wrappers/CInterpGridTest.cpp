/*
 * Checks a grid that blends two grids node by node as w * first + (1 - w) * second. Reads, arrays
 * and validity depend on both grids, while the box comes from the first. Disposing the blend
 * disposes both, which the counting grids record.
 */
#include "data/grid/wrappers/CInterpGrid.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two time levels of a 3x2x1 block: node (i, j, k) at (i - 1, j - 1, 0) and
// at four and eight times that plus (4, 8, 0).
class InterpGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        earlier = MakeCountingGrid(IVector3D{3, 2, 1}, Lattice(1.0));
        later = MakeCountingGrid(IVector3D{3, 2, 1}, [](qint64 i, qint64 j, qint64) {
            return DVector3D{4.0 * i, 8.0 * j, 0.0};
        });
    }

    std::unique_ptr<CCountingGrid> earlier;
    std::unique_ptr<CCountingGrid> later;
};

TEST_F(InterpGridTest, BlendsWithTheFirstGridsWeight)
{
    struct SCase
    {
        double w;
        IVector3D ijk;
        DVector3D expected;
    };
    // For w = 0.25 at (1, 1, 1), x is 0.25 * 0 + 0.75 * 4 = 3 and y is 0.75 * 8 = 6. The weights
    // are binary fractions, so exact comparison holds.
    const SCase cases[] = {
        {0.25, {1, 1, 1}, {3, 6, 0}},
        {0.25, {3, 2, 1}, {0.25 * 2 + 0.75 * 12, 0.25 * 1 + 0.75 * 16, 0}},
        {0.5, {2, 1, 1}, {4.5, 4, 0}},
        {1.0, {3, 2, 1}, {2, 1, 0}},
        {0.0, {3, 2, 1}, {12, 16, 0}},
    };
    for (const SCase &c : cases) {
        auto *blend = new CInterpGrid(earlier.get(), later.get(), c.w);
        for (const DVector3D &read : ReadNodeEveryWay(*blend, c.ijk))
            EXPECT_EQ(read, c.expected) << c.w << " " << c.ijk.i << c.ijk.j;
        blend->Dispose();
    }
}

TEST_F(InterpGridTest, ArraysHoldTheBlendedNodes)
{
    auto *blend = new CInterpGrid(earlier.get(), later.get(), 0.25);
    ASSERT_EQ(blend->GetNodeCount(), 6);
    const double *x = blend->GetCoordinateArray(0);
    const float *y = blend->GetFloatCoordinates(1);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    for (qint64 n = 0; n < 6; ++n) {
        EXPECT_EQ(x[n], blend->GetNode(n).x) << n;
        EXPECT_EQ(y[n], static_cast<float>(blend->GetNode(n).y)) << n;
    }
    // Releasing gives up the arrays, so x and y are not read after this; the next request must
    // deliver the blended values again.
    blend->ReleaseCoordinates();
    EXPECT_EQ(blend->GetCoordinateArray(0)[0], 3.0);
    blend->Dispose();
}

TEST_F(InterpGridTest, DisposingReleasesBothGridsOnce)
{
    auto *blend = new CInterpGrid(earlier.get(), later.get(), 0.5);
    EXPECT_EQ(blend->GetPartList(), (std::vector<IGrid *>{earlier.get(), later.get()}));
    EXPECT_EQ(blend->GetRootGrid(), earlier.get());
    // No single grid holds the blended nodes, so the blend is its own data grid.
    EXPECT_EQ(blend->GetDataGrid(), blend);
    blend->Dispose();
    EXPECT_EQ(earlier->disposals, 1);
    EXPECT_EQ(later->disposals, 1);
}

TEST_F(InterpGridTest, NeedsBothGridsForStorageAndValidity)
{
    auto smaller = MakeCountingGrid(IVector3D{2, 2, 1}, Lattice(1.0));
    smaller->hasStorage = false;
    auto *blend = new CInterpGrid(earlier.get(), smaller.get(), 0.5);
    EXPECT_TRUE(blend->IsNodeValid(2, 2, 1));
    // i = 3 lies inside the blend's box, taken from the first grid, but the second grid ends at i
    // = 2, and a node needs both to be valid.
    EXPECT_FALSE(blend->IsNodeValid(3, 2, 1));
    EXPECT_FALSE(blend->IsIndexInside(3, 1, 1));
    EXPECT_FALSE(blend->HasStorage());
    blend->CreateStorage();
    EXPECT_TRUE(blend->HasStorage());
    EXPECT_EQ(smaller->storagesCreated, 1);
    EXPECT_EQ(blend->GetNodeDims(), (IVector3D{3, 2, 1}));
    blend->Dispose();
}

} // namespace
