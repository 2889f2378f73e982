/*
 * Checks a wrapper that mirrors node indices along chosen axes while the base grid keeps its data.
 * Tell puts the index into the coordinates, so each node read names the base node it came from.
 * With no axis flipped the wrapper names the base as the data grid; with one flipped it names
 * itself and makes arrays in the mirrored order.
 */
#include "data/grid/wrappers/CFlippedGrid.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Node (i, j, k) at (i, 10 j, 100 k): every node tells its own index.
DVector3D Tell(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{double(i), 10.0 * j, 100.0 * k};
}

TEST(FlippedGridTest, MirrorsEachFlippedDirection)
{
    struct SCase
    {
        IVector3D dims, origin;
        bool flip[3];
        IVector3D asked, read;
    };
    // An index turns into first + last - index on a flipped axis. With 4 nodes from 1, i = 3 reads
    // 1 + 4 - 3 = 2; in the window of 3 nodes from 2, i = 2 reads 2 + 4 - 2 = 4.
    const SCase cases[] = {
        {{4, 3, 2}, {1, 1, 1}, {true, false, false}, {1, 1, 1}, {4, 1, 1}},
        {{4, 3, 2}, {1, 1, 1}, {true, false, false}, {3, 2, 2}, {2, 2, 2}},
        {{4, 3, 2}, {1, 1, 1}, {false, true, false}, {1, 1, 1}, {1, 3, 1}},
        {{4, 3, 2}, {1, 1, 1}, {false, false, true}, {2, 3, 1}, {2, 3, 2}},
        {{4, 3, 2}, {1, 1, 1}, {true, true, true}, {1, 1, 1}, {4, 3, 2}},
        // A window: the ends of each flipped axis swap inside the window.
        {{3, 2, 2}, {2, 1, 1}, {true, false, false}, {2, 1, 1}, {4, 1, 1}},
        {{3, 2, 2}, {2, 5, 7}, {true, true, true}, {3, 5, 8}, {3, 6, 7}},
    };
    for (const SCase &c : cases) {
        auto base = MakeGrid(c.dims, Tell, c.origin);
        CFlippedGrid flipped(base.get());
        for (int a = 0; a < 3; ++a)
            flipped.SetFlip(a, c.flip[a]);
        EXPECT_TRUE(flipped.IsAnyFlipped());
        EXPECT_EQ(flipped.GetDataGrid(), &flipped);
        const DVector3D expected = Tell(c.read.i, c.read.j, c.read.k);
        for (const DVector3D &read : ReadNodeEveryWay(flipped, c.asked))
            EXPECT_EQ(read, expected) << c.asked.i << c.asked.j << c.asked.k;
    }
}

TEST(FlippedGridTest, TogglingTwiceRestoresAndStepsAside)
{
    auto base = MakeGrid(IVector3D{4, 3, 2}, Tell);
    CFlippedGrid flipped(base.get());
    EXPECT_FALSE(flipped.IsAnyFlipped());
    EXPECT_EQ(flipped.GetDataGrid(), base.get());
    flipped.SetFlip(0, true);
    EXPECT_EQ(flipped.GetNode(0), Tell(4, 1, 1));
    flipped.SetFlip(0, false);
    EXPECT_FALSE(flipped.IsAnyFlipped());
    EXPECT_EQ(flipped.GetDataGrid(), base.get());
    for (const DVector3D &read : ReadNodeEveryWay(flipped, IVector3D{1, 2, 1}))
        EXPECT_EQ(read, Tell(1, 2, 1));
}

TEST(FlippedGridTest, ArraysFollowTheCurrentOrientation)
{
    const double big = std::numeric_limits<double>::max();
    auto base = MakeGrid(IVector3D{3, 2, 1}, Tell);
    CFlippedGrid flipped(base.get());
    const double *unflipped = flipped.GetCoordinateArray(0);
    ASSERT_NE(unflipped, nullptr);
    EXPECT_EQ(unflipped[0], 1.0);
    EXPECT_EQ(flipped.GetAxisMinLocation(0), (IVector3D{1, 1, 1}));

    flipped.SetFlip(0, true);
    // The false argument asks only for a range already worked out; there is none here, so the
    // inverted pair comes back.
    EXPECT_EQ(flipped.GetAxisRange(0, false), (GridRange{big, -big}));
    EXPECT_EQ(flipped.GetAxisMinLocation(0), (IVector3D{3, 1, 1}));
    const double *x = flipped.GetCoordinateArray(0);
    const float *y = flipped.GetFloatCoordinates(1);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    // The i index runs fastest, so the reversed row 3, 2, 1 repeats for the second j, while y
    // stays 10 for the first three nodes and 20 for the rest.
    const double expectedX[] = {3, 2, 1, 3, 2, 1};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(x[n], expectedX[n]) << n;
        EXPECT_EQ(y[n], n < 3 ? 10.0f : 20.0f) << n;
    }
}

TEST(FlippedGridTest, IndexChecksUseItsOwnBox)
{
    auto base = MakeGrid(IVector3D{3, 2, 2}, Tell, IVector3D{2, 1, 1});
    CFlippedGrid flipped(base.get());
    flipped.SetFlip(1, true);
    EXPECT_EQ(flipped.GetOrigin(), (IVector3D{2, 1, 1}));
    EXPECT_EQ(flipped.GetNodeDims(), (IVector3D{3, 2, 2}));
    // Flipping leaves the box as it was: i runs from 2 to 4, so 4 is valid while 1 and 5 lie
    // outside.
    EXPECT_TRUE(flipped.IsNodeValid(4, 2, 2));
    EXPECT_FALSE(flipped.IsNodeValid(1, 1, 1));
    EXPECT_FALSE(flipped.IsIndexInside(5, 1, 1));
}

} // namespace
