/*
 * Checks a wrapper that applies a matrix to the nodes of the grid below it, here a flipped grid on
 * a block or zone. Under the identity it forwards to that grid and names the block as the data
 * grid; under a translation it works out its own arrays, ranges and search tree. SetTransform
 * drops what was derived from the old matrix, so array pointers have to be fetched again after it.
 * The last test follows the coordinate stamps, which change in a wrapper when coordinates at or
 * below it are rewritten.
 */
#include "data/grid/wrappers/CFlippedGrid.h"
#include "data/grid/wrappers/CTransformGrid.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

STransformMatrix Translation(const DVector3D &v)
{
    DMatrix4x4 m;
    m.Translation(v);
    return STransformMatrix::FromMatrix(m);
}

// A zone whose node count exceeds its node dims, as unstructured zones
// registered with dims (1, 1, 1) report, and is known only once a node has
// been read (the zone is loaded then).
class CZoneLikeGrid : public CGridDoublePrecision
{
public:
    explicit CZoneLikeGrid(qint64 nodes) : m_nNodes(nodes)
    {
        Init(QStringLiteral("zone"), 0, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
        AllocateNodes(nodes);
        for (qint64 n = 0; n < nodes; ++n)
            SetNode(n, DVector3D{double(n), 2.0 * n, 0.0});
    }
    // The count stays 0 until GetNodeInto2 has read a node, so a wrapper that asks for the count
    // first would size its arrays to nothing.
    qint64 GetNodeCount() override { return m_bRead ? m_nNodes : 0; }
    void GetNodeInto2(qint64 n, DVector3D &out) override
    {
        m_bRead = true;
        CGridDoublePrecision::GetNodeInto2(n, out);
    }

private:
    qint64 m_nNodes;
    bool m_bRead = false;
};

// The chain the grid manager builds on a block: flipped grid, then
// transform grid.
class TransformGridTest : public ::testing::Test
{
protected:
    // The wrappers keep raw pointers to the grid below, so each call builds the whole chain anew,
    // and pointers taken from an earlier chain are no longer valid.
    void Build(const IVector3D &dims, const IVector3D &origin = IVector3D{1, 1, 1})
    {
        base = MakeGrid(dims, Lattice(1.0), origin);
        flipped = std::make_unique<CFlippedGrid>(base.get());
        transform = std::make_unique<CTransformGrid>(flipped.get(), STransformMatrix());
    }

    // Members are destroyed in reverse order, so the transform goes first and the base, which the
    // others point to, last.
    std::unique_ptr<CGridDoublePrecision> base;
    std::unique_ptr<CFlippedGrid> flipped;
    std::unique_ptr<CTransformGrid> transform;
};

TEST_F(TransformGridTest, IdentityStepsAside)
{
    Build(IVector3D{4, 3, 2});
    EXPECT_EQ(transform->GetDataGrid(), base.get());
    EXPECT_EQ(flipped->GetDataGrid(), base.get());
    for (const IVector3D ijk : {IVector3D{1, 1, 1}, IVector3D{3, 2, 2}, IVector3D{4, 3, 2}}) {
        const DVector3D expected = base->GetNodeAt(ijk.i, ijk.j, ijk.k);
        for (const DVector3D &read : ReadNodeEveryWay(*transform, ijk))
            EXPECT_EQ(read, expected) << ijk.i << ijk.j << ijk.k;
    }
    // The flipped grid always makes its own arrays; the transform hands them on.
    EXPECT_EQ(transform->GetCoordinateArray(1), flipped->GetCoordinateArray(1));
    // Entry 23 is the last of 4 * 3 * 2 nodes, at j = 3, where the lattice has y = 2.
    EXPECT_EQ(transform->GetCoordinateArray(1)[23], 2.0);
    EXPECT_EQ(transform->GetMemoryId(), base->GetMemoryId());
    EXPECT_EQ(transform->GetRootGrid(), base.get());
}

TEST_F(TransformGridTest, TranslationMovesEveryGetter)
{
    Build(IVector3D{4, 3, 2});
    transform->SetTransform(Translation(DVector3D{1, 2, 3}));
    EXPECT_EQ(transform->GetDataGrid(), transform.get());
    EXPECT_EQ(base->GetNodeAt(1, 1, 1), (DVector3D{0, 0, 0}));
    for (const DVector3D &read : ReadNodeEveryWay(*transform, IVector3D{1, 1, 1}))
        EXPECT_EQ(read, (DVector3D{1, 2, 3}));
    for (const DVector3D &read : ReadNodeEveryWay(*transform, IVector3D{4, 3, 2}))
        EXPECT_EQ(read, (DVector3D{4, 4, 4}));
}

TEST_F(TransformGridTest, OwnArraysCoverEveryNodeAlsoWithAWindowOrigin)
{
    struct SCase
    {
        IVector3D dims, origin;
    };
    // Node numbers count from 0 whatever the origin, so windows starting at (3, 2, 1) or (5, 7, 9)
    // show whether indices are taken relative to it when the arrays are filled.
    const SCase cases[] = {
        {{4, 3, 2}, {1, 1, 1}},
        {{2, 2, 2}, {3, 2, 1}},
        {{3, 2, 2}, {5, 7, 9}},
    };
    for (const SCase &c : cases) {
        Build(c.dims, c.origin);
        transform->SetTransform(Translation(DVector3D{10, 20, 30}));
        const qint64 count = c.dims.i * c.dims.j * c.dims.k;
        ASSERT_EQ(transform->GetNodeCount(), count);
        for (int axis = 0; axis < 3; ++axis) {
            const double *values = transform->GetCoordinateArray(axis);
            const float *floats = transform->GetFloatCoordinates(axis);
            ASSERT_NE(values, nullptr);
            ASSERT_NE(floats, nullptr);
            for (qint64 n = 0; n < count; ++n) {
                const DVector3D p = base->GetNode(n) + DVector3D{10, 20, 30};
                const double expected = axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
                EXPECT_EQ(values[n], expected) << c.origin.i << " node " << n;
                EXPECT_EQ(floats[n], static_cast<float>(expected)) << c.origin.i << " node " << n;
            }
        }
    }
}

TEST_F(TransformGridTest, OwnArraysCoverTheNodeCountOfAZone)
{
    CZoneLikeGrid zone(6);
    CFlippedGrid zoneFlipped(&zone);
    CTransformGrid zoneTransform(&zoneFlipped, Translation(DVector3D{0, 0, 5}));
    // The arrays are asked for before anything else has read a node. Six entries must come out,
    // neither the 0 nodes reported at first nor the single node of the dims.
    const double *z = zoneTransform.GetCoordinateArray(2);
    const double *y = zoneTransform.GetCoordinateArray(1);
    ASSERT_NE(z, nullptr);
    ASSERT_NE(y, nullptr);
    ASSERT_EQ(zoneTransform.GetNodeCount(), 6);
    for (qint64 n = 0; n < 6; ++n) {
        EXPECT_EQ(z[n], 5.0) << n;
        EXPECT_EQ(y[n], 2.0 * n) << n;
    }
}

TEST_F(TransformGridTest, BothPrecisionsStayValidTogether)
{
    Build(IVector3D{3, 2, 2});
    transform->SetTransform(Translation(DVector3D{1, 0, 0}));
    const double *doubles = transform->GetCoordinateArray(0);
    const float *floats = transform->GetFloatCoordinates(0);
    ASSERT_NE(floats, nullptr);
    // Making the float array must not free or move the double one, whose pointer is still read
    // below.
    EXPECT_EQ(transform->GetCoordinateArray(0), doubles);
    EXPECT_EQ(doubles[2], 3.0);
    EXPECT_EQ(floats[2], 3.0f);
}

TEST_F(TransformGridTest, ChangingTheTransformForgetsWhatTheOldOneMade)
{
    const double big = std::numeric_limits<double>::max();
    Build(IVector3D{3, 2, 2});
    transform->SetTransform(Translation(DVector3D{1, 0, 0}));
    const double *before = transform->GetCoordinateArray(0);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before[0], 1.0);
    // The block spans x from 0 to 2, and the shift by 1 gives 1 to 3. Passing true works the range
    // out.
    EXPECT_EQ(transform->GetAxisRange(0, true), (GridRange{1.0, 3.0}));
    transform->BuildSpatialTree();
    // Taking off the shift, 2.5 becomes 1.5, between the nodes at 1 and 2, hence cell 2 in i.
    EXPECT_EQ(transform->FindContainingCell(DVector3D{2.5, 0.5, 0.5}), (IVector3D{2, 1, 1}));

    transform->SetTransform(Translation(DVector3D{-5, 0, 0}));
    // This query has to come before the one with true: it shows that the old range is gone, and
    // the next one fills it again.
    EXPECT_EQ(transform->GetAxisRange(0, false), (GridRange{big, -big}));
    EXPECT_EQ(transform->GetAxisRange(0, true), (GridRange{-5.0, -3.0}));
    const double *after = transform->GetCoordinateArray(0);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after[0], -5.0);
    EXPECT_EQ(after[2], -3.0);
    // The tree is dropped, not rebuilt, so BuildSpatialTree has to run again before cells are
    // looked up. The point -3.5 then maps back to 1.5 in the same cell, while 2.5 is outside and
    // gives -1 in each index.
    EXPECT_EQ(transform->GetSpatialTree(), nullptr);
    transform->BuildSpatialTree();
    EXPECT_EQ(transform->FindContainingCell(DVector3D{-3.5, 0.5, 0.5}), (IVector3D{2, 1, 1}));
    EXPECT_EQ(transform->FindContainingCell(DVector3D{2.5, 0.5, 0.5}), (IVector3D{-1, -1, -1}));
}

TEST_F(TransformGridTest, BackToIdentityForwardsAgain)
{
    const double big = std::numeric_limits<double>::max();
    Build(IVector3D{3, 2, 2});
    transform->SetTransform(Translation(DVector3D{1, 2, 3}));
    transform->GetAxisRange(1, true);
    transform->SetTransform(STransformMatrix());
    EXPECT_TRUE(transform->IsIdentity());
    EXPECT_TRUE(transform->GetTransform().IsIdentity());
    EXPECT_EQ(transform->GetDataGrid(), base.get());
    EXPECT_EQ(transform->GetNodeAt(1, 1, 1), (DVector3D{0, 0, 0}));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(transform->GetAxisRange(axis, false), (GridRange{big, -big}));
    EXPECT_EQ(transform->GetCoordinateArray(0), flipped->GetCoordinateArray(0));
}

TEST_F(TransformGridTest, ForwardsTheFrontOfTheWrappedGrid)
{
    Build(IVector3D{3, 2, 1});
    transform->SetTransform(Translation(DVector3D{1, 0, 0}));
    EXPECT_EQ(transform->GetFileName(), base->GetFileName());
    EXPECT_EQ(transform->GetPrecision(), 1);
    EXPECT_TRUE(transform->IsPlanar());
    EXPECT_EQ(transform->GetCellCount(), base->GetCellCount());
    EXPECT_EQ(&transform->GetBoundaryNames(), &base->GetBoundaryNames());
    EXPECT_EQ(transform->GetPartList(), std::vector<IGrid *>{base.get()});
    EXPECT_FALSE(transform->IsNodeValid(4, 1, 1));
    EXPECT_TRUE(transform->IsNodeValid(3, 2, 1));
    // Writing through the transform must leave the base node as it was.
    transform->SetNode(0, DVector3D{9, 9, 9});
    EXPECT_EQ(base->GetNode(0), (DVector3D{0, 0, 0}));
}

} // namespace

TEST_F(TransformGridTest, EveryRewriteOfTheCoordinatesGivesANewStamp)
{
    const struct {
        const char *what;
        // The changes reach the grids through `this` when they run, so they act on the chain that
        // Build made for the current case.
        std::function<void()> change;
        bool transformed;
        bool flipped;
    } cases[] = {
        {"reading nodes and arrays",
         [this] {
             // Making arrays derives values without rewriting coordinates, so no stamp may change.
             transform->GetNodeAt(2, 2, 1);
             transform->GetCoordinateArray(0);
             flipped->GetCoordinateArray(1);
         },
         false, false},
        {"the same flip again", [this] { flipped->SetFlip(1, false); }, false, false},
        {"a new transform", [this] { transform->SetTransform(Translation({0, 0, 1})); }, true,
         false},
        {"a flip below the transform", [this] { flipped->SetFlip(0, true); }, true, true},
        {"a node of the data", [this] { base->SetNode(3, DVector3D{9, 9, 9}); }, true, true},
        {"new node arrays", [this] { base->AllocateNodes(24); }, true, true},
        {"an unload", [this] { base->Unload(); }, true, true},
    };
    // The new node arrays have the same 24 entries as the block, so the stamp must follow the
    // rewrite, not the size.
    for (const auto &c : cases) {
        Build(IVector3D{4, 3, 2});
        transform->SetTransform(Translation({1, 2, 3}));
        transform->GetCoordinateArray(0);
        const quint64 before[3] = {transform->GetCoordinateStamp(), flipped->GetCoordinateStamp(),
                                   base->GetCoordinateStamp()};
        c.change();
        const quint64 after[3] = {transform->GetCoordinateStamp(), flipped->GetCoordinateStamp(),
                                  base->GetCoordinateStamp()};
        for (int g = 0; g < 3; ++g)
            EXPECT_NE(before[g], 0u) << c.what;
        // The wrappers follow what lies below them.
        EXPECT_EQ(after[0] != before[0], c.transformed) << c.what;
        // The flipped grid changes with its own flip or with the base, but not with the transform
        // above it.
        EXPECT_EQ(after[1] != before[1], c.flipped) << c.what;
    }
}
