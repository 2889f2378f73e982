/*
 * Checks the queries a grid answers from its dims, its origin and its nodes: counts, conversion
 * between linear and (i, j, k) indices, handedness, reference points, cell centres and faces,
 * boxes and axis ranges. Indices run from the origin to origin + dims - 1, while linear numbers
 * start at 0 with i running fastest. Most tests place the nodes by a simple rule, so that a
 * coordinate reveals which node was read. Where reading outside the block would only log a
 * warning, the messages are captured and searched.
 */
#include "support/CapturedMessages.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <limits>

namespace {


TEST(Grid, CountsFollowTheNodeDims)
{
    struct SCase
    {
        IVector3D dims;
        bool planar;
        IVector3D cells;
        qint64 cellCount, edgeCount, faceCount;
    };
    // A direction with one node counts as one cell layer, in edges and faces too. For 10 x 1 x 5
    // the cells are 9 x 1 x 4, the edges 9 * 1 * 5 + 10 * 1 * 5 + 10 * 1 * 4 = 135 and the faces
    // 10 * 1 * 4 + 9 * 1 * 4 + 9 * 1 * 5 = 121.
    const SCase cases[] = {
        {{10, 1, 5}, true, {9, 1, 4}, 36, 135, 121},
        {{2, 2, 2}, false, {1, 1, 1}, 1, 12, 6},
        {{4, 3, 2}, false, {3, 2, 1}, 6, 3 * 3 * 2 + 4 * 2 * 2 + 4 * 3 * 1, 4 * 2 * 1 + 3 * 3 * 1 + 3 * 2 * 2},
        {{0, 0, 0}, false, {0, 0, 0}, 0, 0, 0},
    };
    for (const SCase &c : cases) {
        auto grid = MakeGrid(c.dims, Lattice());
        EXPECT_EQ(grid->IsPlanar(), c.planar);
        // Volume simply means not planar, so the grid without nodes counts as a volume as well.
        EXPECT_EQ(grid->IsVolume(), !c.planar);
        EXPECT_EQ(grid->GetCellDims(), c.cells);
        EXPECT_EQ(grid->GetCellCount(), c.cellCount);
        EXPECT_EQ(grid->GetEdgeCount(), c.edgeCount);
        EXPECT_EQ(grid->GetFaceCount(), c.faceCount);
        EXPECT_EQ(grid->GetNodeCount(), c.dims.i * c.dims.j * c.dims.k);
    }
}

TEST(Grid, IndexArithmeticHonoursTheOrigin)
{
    struct SCase
    {
        IVector3D origin;
        qint64 linear;
        IVector3D ijk;
    };
    // dims (4, 3, 2)
    const SCase cases[] = {
        {{1, 1, 1}, 17, {2, 2, 2}},
        {{1, 1, 1}, 0, {1, 1, 1}},
        {{1, 1, 1}, 23, {4, 3, 2}},
        {{3, 5, 2}, 17, {4, 6, 3}},
        {{0, 0, 0}, 5, {1, 1, 0}},
    };
    for (const SCase &c : cases) {
        auto grid = MakeGrid(IVector3D{4, 3, 2}, Lattice(), c.origin);
        EXPECT_EQ(grid->GetNodeIJK(c.linear), c.ijk);
        EXPECT_EQ(grid->GetIndexMin(), c.origin);
        EXPECT_EQ(grid->GetIndexMax(), (c.origin + IVector3D{3, 2, 1}));
        EXPECT_TRUE(grid->IsIndexInside(c.ijk.i, c.ijk.j, c.ijk.k));
        EXPECT_FALSE(grid->IsIndexInside(c.origin.i + 4, c.origin.j, c.origin.k));
        EXPECT_FALSE(grid->IsNodeValid(c.origin.i, c.origin.j - 1, c.origin.k));
        // Cells are numbered by their own dims, 3 x 2 x 1 here: one step along i and one along j
        // give 1 * 3 + 1 = 4, where a node would have 1 * 4 + 1 = 5.
        EXPECT_EQ(grid->GetCellIndex(c.origin.i + 1, c.origin.j + 1, c.origin.k), 4);
        EXPECT_EQ(grid->MirrorIndex(0, c.origin.i), c.origin.i + 3);
    }
}

// A block whose origin is not 1 is planar by its node counts, not by
// comparing counts with the origin.
TEST(Grid, PlanarityUsesCountsWhateverTheOrigin)
{
    EXPECT_TRUE(MakeGrid(IVector3D{4, 1, 3}, Lattice(), IVector3D{1, 5, 1})->IsPlanar());
    // The count of 5 along j equals the origin index 5, and the next grid has two such pairs;
    // neither makes a grid planar.
    EXPECT_FALSE(MakeGrid(IVector3D{4, 5, 3}, Lattice(), IVector3D{1, 5, 1})->IsPlanar());
    EXPECT_FALSE(MakeGrid(IVector3D{4, 2, 3}, Lattice(), IVector3D{2, 2, 3})->IsPlanar());
}

TEST(Grid, MirrorIndexSwapsTheEnds)
{
    auto grid = MakeGrid(IVector3D{10, 2, 2}, Lattice());
    EXPECT_EQ(grid->MirrorIndex(0, 1), 10);
    EXPECT_EQ(grid->MirrorIndex(0, 10), 1);
    EXPECT_EQ(grid->MirrorIndex(1, 1), 2);
}

TEST(Grid, RightHandednessFromTheTestNode)
{
    auto right = MakeGrid(IVector3D{3, 3, 3}, Lattice());
    EXPECT_TRUE(right->IsRightHanded());
    // Negating x mirrors the block and turns its handedness.
    auto left = MakeGrid(IVector3D{3, 3, 3}, [](qint64 i, qint64 j, qint64 k) { return DVector3D{-double(i), double(j), double(k)}; });
    EXPECT_FALSE(left->IsRightHanded());
    // Planar grids and windows answer without reading a node.
    auto planar = MakeGrid(IVector3D{3, 3, 1}, [](qint64 i, qint64 j, qint64 k) { return DVector3D{-double(i), double(j), double(k)}; });
    EXPECT_TRUE(planar->IsRightHanded());
    auto window = MakeGrid(IVector3D{3, 3, 3}, [](qint64 i, qint64 j, qint64 k) { return DVector3D{-double(i), double(j), double(k)}; },
                           IVector3D{2, 1, 1});
    EXPECT_TRUE(window->IsRightHanded());
}

TEST(Grid, ReferencePointsStayInTheBlock)
{
    struct SCase
    {
        IVector3D dims, origin;
        int kind;
        IVector3D node;
    };
    // Kind 0 is the first node, kind 2 the last, and kind 1 the middle at origin + n / 2 in whole
    // numbers: 9, 5 and 4 nodes give 1 + 4, 1 + 2 and 1 + 2. With a single node, n / 2 is 0 and
    // the index stays at the origin.
    const SCase cases[] = {
        {{9, 5, 4}, {1, 1, 1}, 0, {1, 1, 1}},
        {{9, 5, 4}, {1, 1, 1}, 1, {5, 3, 3}},
        {{9, 5, 4}, {1, 1, 1}, 2, {9, 5, 4}},
        {{9, 5, 4}, {1, 1, 1}, 3, {3, 3, 4}},
        {{1, 5, 4}, {1, 1, 1}, 1, {1, 3, 3}},
        {{9, 5, 4}, {3, 2, 7}, 0, {3, 2, 7}},
        {{9, 5, 4}, {3, 2, 7}, 2, {11, 6, 10}},
        {{9, 5, 4}, {3, 2, 7}, 1, {7, 4, 9}},
    };
    // Each node lies at its own indices, so the returned point names the node it came from.
    const auto place = [](qint64 i, qint64 j, qint64 k) { return DVector3D{double(i), double(j), double(k)}; };
    for (const SCase &c : cases) {
        auto grid = MakeGrid(c.dims, place, c.origin);
        CCapturedMessages log;
        EXPECT_EQ(grid->GetReferencePoint(c.kind), place(c.node.i, c.node.j, c.node.k)) << c.kind;
        EXPECT_EQ(log.Warnings().filter(QStringLiteral("Invalid Index")).size(), 0);
    }
    // An unknown kind gives a zero vector.
    EXPECT_EQ(MakeGrid(IVector3D{3, 3, 3}, place)->GetReferencePoint(5), DVector3D{});
    EXPECT_EQ(MakeGrid(IVector3D{3, 3, 3}, place)->GetGeometryKey().size(), 4u);
}

TEST(Grid, DimsKeyListsAxesThenTheLattice)
{
    auto grid = MakeGrid(IVector3D{9, 9, 1}, Lattice());
    const std::vector<IVector3D> key = grid->GetDimsKey();
    const std::vector<IVector3D> head = {{1, 2, 1}, {9, 1, 1}, {1, 9, 1}, {1, 1, 1}, {9, 9, 1}};
    // Stops the test if the key is shorter, since the comparison and the fixed positions below
    // would read past its end.
    ASSERT_EQ(key.size(), head.size() + 9);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), key.begin()));
    EXPECT_EQ(key[5], (IVector3D{1, 1, 1}));
    // The nine lattice entries take 1, 4 and 7 along i and j, with j running faster: (1, 4, 1)
    // comes second and (4, 1, 1) fourth.
    EXPECT_EQ(key[6], (IVector3D{1, 4, 1}));
    EXPECT_EQ(key[8], (IVector3D{4, 1, 1}));
    EXPECT_EQ(key.back(), (IVector3D{7, 7, 1}));
    EXPECT_EQ(MakeGrid(IVector3D{2, 2, 2}, Lattice())->GetDimsKey().front(), (IVector3D{1, 1, 2}));
    EXPECT_EQ(MakeGrid(IVector3D{5, 1, 1}, Lattice())->GetDimsKey().front(), (IVector3D{5, 1, 1}));
}

TEST(Grid, CellCentreCountsCoincidentCornersOnce)
{
    auto collapsed = MakeGrid(IVector3D{2, 2, 2}, [](qint64, qint64, qint64) { return DVector3D{1, 2, 3}; });
    // A tolerance of 0 still merges corners that are exactly equal.
    EXPECT_EQ(collapsed->GetCellCenter(1, 1, 1, 0.0), (DVector3D{1, 2, 3}));
    // A wedge: the four corners at k = 2 collapse onto two points.
    auto wedge = MakeGrid(IVector3D{2, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
        return DVector3D{k == 2 ? 0.0 : double(i - 1), double(j - 1), double(k - 1)};
    });
    const DVector3D centre = wedge->GetCellCenter(1, 1, 1, 1e-9);
    // Six distinct corners remain: four at k = 1 and two at k = 2. Their x sum to 2 and their z to
    // 2, so both means are 2 / 6. Counting all eight corners would give 0.25 for x and 0.5 for z.
    EXPECT_DOUBLE_EQ(centre.x, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(centre.y, 0.5);
    EXPECT_DOUBLE_EQ(centre.z, 1.0 / 3.0);
    DVector3D into{9, 9, 9};
    wedge->GetCellCenterIJKInto(IVector3D{1, 1, 1}, into, 1e-9);
    EXPECT_EQ(into, centre);
    // Corners outside the block do not count.
    auto line = MakeGrid(IVector3D{2, 1, 1}, Lattice());
    // Only two of the eight corners exist, at x = 0 and 1. When none exists, as for cell (5, 5,
    // 5), the result is a zero vector instead of a division by zero.
    EXPECT_EQ(line->GetCellCenter(1, 1, 1, 0.0), (DVector3D{0.5, 0, 0}));
    EXPECT_EQ(line->GetCellCenter(5, 5, 5, 0.0), DVector3D{});
}

TEST(Grid, CellFaceNodesByFace)
{
    auto grid = MakeGrid(IVector3D{3, 3, 3}, Lattice());
    struct SCase
    {
        int face;
        IVector3D p1, p2, p3, p4;
    };
    // The four nodes come in rows of two, not around the face: on faces 0 and 1 j changes first,
    // then k; on 2 and 3 k, then i; on 4 and 5 i, then j. Code that draws the outline has to swap
    // the last two. A face number out of range returns the cell's first node four times.
    const SCase cases[] = {
        {0, {1, 1, 1}, {1, 2, 1}, {1, 1, 2}, {1, 2, 2}},
        {1, {2, 1, 1}, {2, 2, 1}, {2, 1, 2}, {2, 2, 2}},
        {2, {1, 1, 1}, {1, 1, 2}, {2, 1, 1}, {2, 1, 2}},
        {3, {1, 2, 1}, {1, 2, 2}, {2, 2, 1}, {2, 2, 2}},
        {4, {1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}},
        {5, {1, 1, 2}, {2, 1, 2}, {1, 2, 2}, {2, 2, 2}},
        {7, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
    };
    const auto at = [](const IVector3D &n) { return Lattice()(n.i, n.j, n.k); };
    for (const SCase &c : cases) {
        DVector3D p1, p2, p3, p4;
        grid->GetCellFaceNodes(1, 1, 1, c.face, p1, p2, p3, p4);
        EXPECT_EQ(p1, at(c.p1)) << c.face;
        EXPECT_EQ(p2, at(c.p2)) << c.face;
        EXPECT_EQ(p3, at(c.p3)) << c.face;
        EXPECT_EQ(p4, at(c.p4)) << c.face;
    }
}

TEST(Grid, RangesOverTheFacesOfAnIndexRange)
{
    auto grid = MakeGrid(IVector3D{4, 3, 2}, Lattice(2.0, DVector3D{1, 0, -1}));
    DVector3D lo, hi;
    grid->GetRangeBoundingBox(IVector3D{2, 1, 1}, IVector3D{3, 3, 2}, lo, hi, 0.5);
    // Along x the nodes lie at 1 + 2 * (i - 1), so i = 2..3 spans 3 to 5, and the margin of 0.5
    // widens it to 2.5 to 5.5.
    EXPECT_EQ(lo, (DVector3D{2.5, -0.5, -1.5}));
    EXPECT_EQ(hi, (DVector3D{5.5, 4.5, 1.5}));
    const GridRange distance = grid->GetDistanceRange(DVector3D{1, 1, 0}, IVector3D{1, 1, 1}, IVector3D{4, 3, 2});
    EXPECT_EQ(distance, (GridRange{1.0, 11.0}));
    // A range that holds no valid node keeps the initial box.
    grid->GetRangeBoundingBox(IVector3D{7, 7, 7}, IVector3D{8, 8, 8}, lo, hi, 0.0);
    // The box is set anew at the start of the call, as lo and hi held the previous result. Its
    // minimum above its maximum marks it as empty, which callers have to check before using it.
    EXPECT_EQ(lo.x, std::numeric_limits<double>::max());
    EXPECT_EQ(hi.x, -std::numeric_limits<double>::max());
}

TEST(Grid, AxisRangesAreComputedOnDemandAndKept)
{
    auto grid = MakeGrid(IVector3D{3, 3, 3}, Lattice());
    // The inverted range stands for not computed.
    const GridRange unset{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    // With false the stored range is returned as it is, and with true a missing one is computed
    // first.
    EXPECT_EQ(grid->GetAxisRange(1, false), unset);
    EXPECT_EQ(grid->GetAxisRange(1, true), (GridRange{0, 2}));
    // Three nodes along j reach y = 2 on a whole layer; the location given is the one with the
    // lowest i and k.
    EXPECT_EQ(grid->GetAxisMaxLocation(1), (IVector3D{1, 3, 1}));
    grid->SetAxisRange(1, GridRange{-4, 4});
    // A range set from outside counts as present, so asking with true doesn't replace it by the
    // nodes' 0 to 2.
    EXPECT_EQ(grid->GetAxisRange(1, true), (GridRange{-4, 4}));
    // Axis 3 doesn't exist and stays unset even when computing is asked for.
    EXPECT_EQ(grid->GetAxisRange(3, true), unset);
}

TEST(Grid, RangeRatioIsTheFirstEndsWeight)
{
    // The result w solves w * first + (1 - w) * second = 0, so it is second / (second - first): 3
    // / 2 for (1, 3) and 3 / 4 for (-1, 3). It exceeds 1 when zero lies outside the range on the
    // side of the first end.
    EXPECT_DOUBLE_EQ(CGrid::RangeRatio(1, 3), 1.5);
    EXPECT_DOUBLE_EQ(CGrid::RangeRatio(-1, 3), 0.75);
}

} // namespace
