/*
 * Checks how grid blocks match faces along a common edge, and the per-face edge data behind it:
 * curve, inward vectors, normals and box, kept for a face number 0 to 5 and a part number 0 to 3.
 * The matching tests build pairs of small blocks that meet at x = 1 or along y = 1 and ask one
 * block about the other. The cache tests read the edge data of a single grid, including what
 * happens after its nodes move. The angle limit is a preference shared by the whole process, so
 * the fixture puts it back after each matching test.
 */
#include "core/preferences/CPreferences.h"
#include "data/grid/CGridFaceCache.h"
#include "support/CapturedMessages.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Block A spans x 0..1 and block B x 1..2 (3 x 3 x 3 nodes each), so they
// share the plane x = 1.
std::unique_ptr<CGridDoublePrecision> HalfUnitBlock(double x0)
{
    return MakeGrid(IVector3D{3, 3, 3}, Lattice(0.5, DVector3D{x0, 0, 0}));
}

// B turned by `degrees` about the line x = 1, y = 0.
std::unique_ptr<CGridDoublePrecision> TiltedBlock(double degrees)
{
    // The nodes with i = 1 and j = 1 have x = y = 0 before the turn, so they stay on the line x =
    // 1, y = 0 at any angle. Only the direction of the face leaving that edge changes, which
    // isolates the normal check from the edge check.
    const double a = degrees * M_PI / 180.0;
    return MakeGrid(IVector3D{3, 3, 3}, [a](qint64 i, qint64 j, qint64 k) {
        const double x = 0.5 * (i - 1);
        const double y = 0.5 * (j - 1);
        return DVector3D{1.0 + x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), 0.5 * (k - 1)};
    });
}

class FaceMatchTest : public ::testing::Test
{
protected:
    // Runs also when a test fails half way, so a limit raised by one test can't decide the outcome
    // of the next.
    void TearDown() override { CPreferences::Instance().Set(PreferenceKey::AngleLimit, PreferenceKey::AngleLimit.Default); }
};

// Face 2 (j-min) of A ends in part 2 on x = 1; face 2 of B starts there in part 0.
TEST_F(FaceMatchTest, AdjacentFacesAcrossASharedEdgeMatch)
{
    auto a = HalfUnitBlock(0.0);
    auto b = HalfUnitBlock(1.0);
    // A pair has to match from either side, hence the second call with the blocks swapped.
    EXPECT_TRUE(a->MatchFace(2, 2, b.get(), 2, 0));
    EXPECT_TRUE(b->MatchFace(2, 0, a.get(), 2, 2));
    // On face 5 (k-max) part 3 is the i-max edge and part 1 the i-min edge, so both lie on x = 1,
    // z = 1.
    EXPECT_TRUE(a->MatchFace(5, 3, b.get(), 5, 1));
    // Edges that do not meet, and the shared face itself (its edges lie on
    // the same side of each other).
    EXPECT_FALSE(a->MatchFace(2, 0, b.get(), 2, 0));
    EXPECT_FALSE(a->MatchFace(1, 0, b.get(), 0, 0));
    // A missing partner, a face number past 5 and a part number past 3 are answered with false.
    EXPECT_FALSE(a->MatchFace(2, 2, nullptr, 2, 0));
    EXPECT_FALSE(a->MatchFace(6, 0, b.get(), 2, 0));
    EXPECT_FALSE(a->MatchFace(2, 4, b.get(), 2, 0));
}

TEST_F(FaceMatchTest, NormalsMustAgreeWithinTheAngleLimit)
{
    auto a = HalfUnitBlock(0.0);
    auto tilted = TiltedBlock(40.0);
    // The default limit lies between the two turns tried here: 40 degrees is refused and 20
    // degrees accepted. The 40 degree block matches only after the limit is raised, so the refusal
    // comes from the angle and not from the edges.
    EXPECT_FALSE(a->MatchFace(2, 2, tilted.get(), 2, 0));
    CPreferences::Instance().Set(PreferenceKey::AngleLimit, 0.8);
    EXPECT_TRUE(a->MatchFace(2, 2, tilted.get(), 2, 0));
    auto slightly = TiltedBlock(20.0);
    CPreferences::Instance().Set(PreferenceKey::AngleLimit, PreferenceKey::AngleLimit.Default);
    EXPECT_TRUE(a->MatchFace(2, 2, slightly.get(), 2, 0));
}

TEST_F(FaceMatchTest, FacesOnTheSameSideNeverMatch)
{
    auto a = HalfUnitBlock(0.0);
    // B folded back over A: its face leaves the shared edge towards -x too.
    auto folded = MakeGrid(IVector3D{3, 3, 3}, [](qint64 i, qint64 j, qint64 k) {
        // Node i of the folded block lies where node 4 - i of A lies: x runs 1, 0.5, 0. The edges
        // at x = 1 coincide exactly, which leaves the direction into the face as what tells the
        // pair from a true neighbour.
        return DVector3D{1.0 - 0.5 * (i - 1), 0.5 * (j - 1), 0.5 * (k - 1)};
    });
    EXPECT_FALSE(a->MatchFace(2, 2, folded.get(), 2, 0));
}

TEST_F(FaceMatchTest, PartlyOverlappingEdgesMatchOnTheOverlap)
{
    auto a = MakeGrid(IVector3D{3, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
        return DVector3D{double(i - 1), double(j - 1), double(k - 1)};
    });
    auto b = MakeGrid(IVector3D{3, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
        return DVector3D{double(i), double(j), double(k - 1)};
    });
    // A's j-max edge runs along y = 1 from x = 0 to 2 and B's j-min edge from x = 1 to 3, so they
    // share the stretch from 1 to 2. The end points of the edges need not coincide.
    EXPECT_TRUE(a->MatchFace(5, 2, b.get(), 5, 0));
    EXPECT_TRUE(b->MatchFace(5, 0, a.get(), 5, 2));
    // Touching only at one end point is no overlap.
    auto far = MakeGrid(IVector3D{3, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
        // Shifts the block so that its edge runs from x = 2 to 4, sharing just the point x = 2
        // with A's edge.
        return DVector3D{double(i + 1), double(j), double(k - 1)};
    });
    EXPECT_FALSE(a->MatchFace(5, 2, far.get(), 5, 0));
}

TEST(FaceCache, PolylineNodeLookup)
{
    const std::vector<DVector3D> polyline = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    struct SCase
    {
        DVector3D point;
        qint64 index;
    };
    // The lookup finds nodes, not points on segments: (1, 0, 0) lies on the line but halfway
    // between two nodes and gives -1. An offset of 1e-10 still counts as the node while 1e-8 does
    // not, so the tolerance lies between them.
    const SCase cases[] = {
        {{2, 0, 0}, 1}, {{4, 0, 0}, 2}, {{0, 0, 0}, 0}, {{2, 1e-10, 0}, 1}, {{1, 0, 0}, -1}, {{2, 1e-8, 0}, -1},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(CGridFaceCache::FindPolylineNode(c.point, polyline), c.index) << c.point.x << " " << c.point.y;
    EXPECT_EQ(CGridFaceCache::FindPolylineNode(DVector3D{}, {}), -1);
    const std::vector<DVector3D> repeated = {{1, 1, 1}, {1, 1, 1}};
    // With coincident nodes the lowest index is returned.
    EXPECT_EQ(CGridFaceCache::FindPolylineNode(DVector3D{1, 1, 1}, repeated), 0);
}

TEST(FaceCache, EdgesRunAlongTheFace)
{
    // Four, three and two nodes give the extents 3, 2 and 1, all different, so an edge taken along
    // the wrong direction ends at a visibly wrong point.
    auto grid = MakeGrid(IVector3D{4, 3, 2}, Lattice());
    struct SCase
    {
        int face, part;
        DVector3D first, last, inward;
    };
    // Curves run towards rising indices, and the inward vector is a unit vector from the edge into
    // its face. For face 1, part 3, that is the j-max edge of the i-max face: it runs along k from
    // (3, 2, 0) to (3, 2, 1) and the face lies towards -y.
    const SCase cases[] = {
        {0, 0, {0, 0, 0}, {0, 2, 0}, {0, 0, 1}},
        {0, 1, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {0, 2, {0, 0, 1}, {0, 2, 1}, {0, 0, -1}},
        {1, 3, {3, 2, 0}, {3, 2, 1}, {0, -1, 0}},
        {2, 0, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {5, 1, {0, 0, 1}, {0, 2, 1}, {1, 0, 0}},
    };
    for (const SCase &c : cases) {
        const std::vector<DVector3D> &curve = grid->GetFaceCurve(c.face, c.part);
        // The front() and back() calls below are undefined on an empty curve, so the test must
        // stop here.
        ASSERT_FALSE(curve.empty());
        EXPECT_EQ(curve.front(), c.first) << c.face << c.part;
        EXPECT_EQ(curve.back(), c.last) << c.face << c.part;
        EXPECT_EQ(grid->GetFaceInwardVectors(c.face, c.part).front(), c.inward) << c.face << c.part;
        EXPECT_EQ(grid->GetFaceEdgeNormals(c.face, c.part).size(), curve.size());
        EXPECT_DOUBLE_EQ(grid->GetFaceEdgeNormals(c.face, c.part).back().Length(), 1.0);
    }
    EXPECT_TRUE(grid->GetFaceCurve(6, 0).empty());
}

TEST(FaceCache, BoxesFollowTheNodesAfterAReset)
{
    auto grid = MakeGrid(IVector3D{3, 3, 3}, Lattice());
    EXPECT_EQ(grid->GetFaceBoxMin(0, 0), (DVector3D{0, 0, 0}));
    // The box belongs to the edge, not to the face: face 0 reaches z = 2, but its part 0 stays at
    // z = 0.
    EXPECT_EQ(grid->GetFaceBoxMax(0, 0), (DVector3D{0, 2, 0}));
    for (qint64 n = 0; n < grid->GetNodeCount(); ++n)
        grid->SetNode(n, grid->GetNode(n) + DVector3D{10, 0, 0});
    // Moving nodes doesn't touch the cached box. Whoever changes coordinates has to call
    // ResetFaceCache before relying on face data again.
    EXPECT_EQ(grid->GetFaceBoxMin(0, 0), (DVector3D{0, 0, 0}));
    grid->ResetFaceCache();
    EXPECT_EQ(grid->GetFaceBoxMin(0, 0), (DVector3D{10, 0, 0}));
    EXPECT_EQ(grid->GetFaceBoxMax(0, 0), (DVector3D{10, 2, 0}));
    // The query box starts 5e-10 beyond the flat edge box at x = 10 and still overlaps, so a small
    // tolerance applies. A gap of 0.1 is too wide.
    EXPECT_TRUE(grid->FaceBoxOverlaps(0, 0, DVector3D{10 + 5e-10, 2, 0}, DVector3D{11, 3, 1}));
    EXPECT_FALSE(grid->FaceBoxOverlaps(0, 0, DVector3D{10.1, 0, 0}, DVector3D{11, 3, 1}));
}

// Face edges of windows and single node layers are read inside the block.
TEST(FaceCache, EdgesNeverReadOutsideTheBlock)
{
    struct SCase
    {
        IVector3D dims, origin;
    };
    // The first block is a window with indices 4..6, 2..4 and 7..9; the others have a single node
    // along one or two directions, where an edge has no neighbour to take an inward vector from.
    const SCase cases[] = {{{3, 3, 3}, {4, 2, 7}}, {{3, 3, 1}, {1, 1, 1}}, {{1, 4, 1}, {2, 2, 2}}};
    for (const SCase &c : cases) {
        auto grid = MakeGrid(c.dims, Lattice(), c.origin);
        // Starts capturing after the grid is made, so warnings counted below come from building
        // the face data.
        CCapturedMessages log;
        for (int face = 0; face < 6; ++face)
            for (int part = 0; part < 4; ++part)
                grid->BuildFaceCache(face, part);
        EXPECT_EQ(log.Warnings().filter(QStringLiteral("Invalid Index")).size(), 0);
        // Face 1, part 0 starts at the largest i and the smallest j and k, in the block's own
        // indices: for the window that is node (6, 2, 7).
        EXPECT_EQ(grid->GetFaceCurve(1, 0).front(), Lattice()(c.origin.i + c.dims.i - 1, c.origin.j, c.origin.k));
    }
}

} // namespace
