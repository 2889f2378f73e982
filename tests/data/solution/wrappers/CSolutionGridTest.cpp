/*
 * Wraps a small grid in a solution and checks that node positions come back as vectors and their x
 * coordinate as the scalar value. The one test goes from reading through ranges to a range written
 * back to the grid, and ends with the disposal.
 */
#include "data/solution/wrappers/CSolutionGrid.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

namespace {

IGrid *g_disposed = nullptr;

// Each axis has its own scale and k a negative one, so swapped axes show: node (3, 2, 1) lies at
// (3, 20, -100).
DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{double(i), 10.0 * j, -100.0 * k};
}

TEST(CSolutionGridTest, ShowsTheNodesAsVectorsAndXAsTheValue)
{
    auto grid = MakeGrid({3, 2, 2}, Place, {2, 1, 1});
    auto *solution = new CSolutionGrid(grid.get());
    EXPECT_EQ(solution->GetNodeDims(), (IVector3D{3, 2, 2}));
    EXPECT_EQ(solution->GetOrigin(), (IVector3D{2, 1, 1}));
    EXPECT_EQ(solution->GetWindowMax(), (IVector3D{4, 2, 2}));
    EXPECT_EQ(solution->GetPrecision(), grid->GetPrecision());
    EXPECT_EQ(solution->GetMemoryId(), grid->GetMemoryId());
    // Index 4 is 1 + 3 * 1, the offset (1, 1, 0), which the origin (2, 1, 1) turns into node (3,
    // 2, 1).
    EXPECT_EQ(solution->GetVector(4), Place(3, 2, 1));
    EXPECT_EQ(solution->GetValue(4), 3.0);
    EXPECT_EQ(solution->GetVectorAt(4, 2, 2), Place(4, 2, 2));
    EXPECT_EQ(solution->GetValueAtIJK({3, 1, 2}), 3.0);
    DVector3D into;
    EXPECT_EQ(solution->GetVectorAtInto(2, 2, 1, into), 2.0);
    EXPECT_EQ(into, Place(2, 2, 1));
    EXPECT_TRUE(solution->IsNodeValid(4, 2, 2));
    EXPECT_FALSE(solution->IsIndexInside(1, 1, 1));
    EXPECT_TRUE(solution->GetPartList().empty());

    // Component c is the range of axis c.
    EXPECT_EQ(solution->GetValueRange(0, true), (SolutionRange{2.0, 4.0}));
    EXPECT_EQ(solution->GetValueRange(1, true), (SolutionRange{10.0, 20.0}));
    EXPECT_EQ(solution->GetValueRange(2, true), (SolutionRange{-200.0, -100.0}));
    EXPECT_EQ(solution->GetValueMinLocation(2), grid->GetAxisMinLocation(2));
    solution->SetValueRange(1, SolutionRange{0.0, 1.0});
    EXPECT_EQ(grid->GetAxisRange(1, false), (GridRange{0.0, 1.0}));

    const CGrid::DisposeHandler previous = CGrid::SetDisposeHandler([](IGrid *disposed) { g_disposed = disposed; });
    solution->Dispose();
    // The handler is shared by all grids, so the previous one goes back before anything else is
    // disposed.
    CGrid::SetDisposeHandler(previous);
    EXPECT_EQ(g_disposed, grid.get());
}

} // namespace
