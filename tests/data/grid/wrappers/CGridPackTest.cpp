/*
 * Checks a grid that joins several part grids into one index box and answers node reads from its
 * parts in list order. The x coordinate carries 1000 times the part number, so a value shows which
 * part answered. Packs made on the heap end with Dispose, which passes on to the parts; the
 * counting grids record that call and stay owned by the fixture or the test.
 */
#include "data/grid/CGridSinglePrecision.h"
#include "data/grid/wrappers/CGridPack.h"
#include "data/grid/wrappers/CInterpGrid.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Node (i, j, k) of part p at (i, j, k) plus 1000 p.
NodePlacement PartPlacement(int p)
{
    return [p](qint64 i, qint64 j, qint64 k) { return DVector3D{i + 1000.0 * p, double(j), double(k)}; };
}

// Two stacked parts: origins (1, 1, 1) and (1, 1, 5), dims (3, 3, 4) and
// (3, 3, 2). The pack does not own its parts here: their disposals are
// counted.
class GridPackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lower = MakeCountingGrid(IVector3D{3, 3, 4}, PartPlacement(0));
        upper = MakeCountingGrid(IVector3D{3, 3, 2}, PartPlacement(1), IVector3D{1, 1, 5});
    }
    CGridPack *Pack() { return new CGridPack({lower.get(), upper.get()}); }

    std::unique_ptr<CCountingGrid> lower;
    std::unique_ptr<CCountingGrid> upper;
};

TEST_F(GridPackTest, SpansTheUnionOfItsParts)
{
    CGridPack *pack = Pack();
    EXPECT_EQ(pack->GetOrigin(), (IVector3D{1, 1, 1}));
    // Layers 1 to 4 come from the lower part and 5 to 6 from the upper, giving 6 in k and 3 * 3 *
    // 6 = 54 nodes.
    EXPECT_EQ(pack->GetNodeDims(), (IVector3D{3, 3, 6}));
    EXPECT_EQ(pack->GetNodeCount(), 54);
    EXPECT_EQ(pack->GetNodeAt(2, 2, 6), (DVector3D{1002, 2, 6}));
    EXPECT_EQ(pack->GetNodeAt(2, 2, 4), (DVector3D{2, 2, 4}));
    // A node outside the box reads as zeros, so IsNodeValid is what tells it from a real node at
    // the origin.
    EXPECT_EQ(pack->GetNodeAt(2, 2, 9), (DVector3D{0, 0, 0}));
    EXPECT_FALSE(pack->IsNodeValid(2, 2, 9));
    EXPECT_TRUE(pack->IsNodeValid(2, 2, 6));
    for (const DVector3D &read : ReadNodeEveryWay(*pack, IVector3D{3, 1, 5}))
        EXPECT_EQ(read, (DVector3D{1003, 1, 5}));
    EXPECT_EQ(pack->GetDataGrid(), lower.get());
    pack->Dispose();
}

TEST_F(GridPackTest, OverlappingPartsAnswerInListOrder)
{
    auto overlapping = MakeCountingGrid(IVector3D{3, 3, 3}, PartPlacement(2), IVector3D{1, 1, 3});
    auto *pack = new CGridPack({lower.get(), overlapping.get()});
    // Both parts hold layer 4, and the lower one is first in the list, so x is 1; layer 5 exists
    // only in the second part, so x is 2001.
    EXPECT_EQ(pack->GetNodeAt(1, 1, 4), (DVector3D{1, 1, 4}));
    EXPECT_EQ(pack->GetNodeAt(1, 1, 5), (DVector3D{2001, 1, 5}));
    pack->Dispose();
}

TEST_F(GridPackTest, ArraysSpanThePackNotItsFirstPart)
{
    CGridPack *pack = Pack();
    const qint64 count = pack->GetNodeCount();
    for (int axis = 0; axis < 3; ++axis) {
        const double *values = pack->GetCoordinateArray(axis);
        const float *floats = pack->GetFloatCoordinates(axis);
        ASSERT_NE(values, nullptr);
        ASSERT_NE(floats, nullptr);
        // The first part has arrays of 36 values only; handing those on would let the loop read
        // past them up to 54.
        EXPECT_NE(values, lower->GetCoordinateArray(axis));
        for (qint64 n = 0; n < count; ++n) {
            const DVector3D p = pack->GetNode(n);
            const double expected = axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
            EXPECT_EQ(values[n], expected) << n;
            EXPECT_EQ(floats[n], static_cast<float>(expected)) << n;
        }
    }
    EXPECT_EQ(pack->GetCoordinateArray(0)[53], 1003.0);
    pack->Dispose();
}

TEST_F(GridPackTest, StorageIsCreatedForEveryPartThatLacksOne)
{
    upper->hasStorage = false;
    CGridPack *pack = Pack();
    EXPECT_FALSE(pack->HasStorage());
    // Only parts without storage may get one, so the lower part must count none.
    pack->CreateStorage();
    EXPECT_TRUE(pack->HasStorage());
    EXPECT_EQ(lower->storagesCreated, 0);
    EXPECT_EQ(upper->storagesCreated, 1);
    pack->Dispose();
}

TEST_F(GridPackTest, DisposingAPackOfBlendsDisposesEveryGridOnce)
{
    auto lowerLater = MakeCountingGrid(IVector3D{3, 3, 4}, PartPlacement(0));
    auto upperLater = MakeCountingGrid(IVector3D{3, 3, 2}, PartPlacement(1), IVector3D{1, 1, 5});
    // The pack holds the blends and each blend two grids, so one Dispose has to travel down both
    // levels. The part list skips the blends and names the four grids below.
    auto *pack = new CGridPack({new CInterpGrid(lower.get(), lowerLater.get(), 0.5),
                                new CInterpGrid(upper.get(), upperLater.get(), 0.5)});
    EXPECT_EQ(pack->GetPartList(),
              (std::vector<IGrid *>{lower.get(), lowerLater.get(), upper.get(), upperLater.get()}));
    pack->Dispose();
    for (const CCountingGrid *grid : {lower.get(), lowerLater.get(), upper.get(), upperLater.get()})
        EXPECT_EQ(grid->disposals, 1);
}

TEST_F(GridPackTest, PrecisionIsDoubleWhenAnyPartIsDouble)
{
    struct SCase
    {
        qint32 lower, upper, pack;
    };
    const SCase cases[] = {{1, 0, 1}, {0, 1, 1}, {0, 0, 0}};
    for (const SCase &c : cases) {
        CGridSinglePrecision single;
        single.Init(QStringLiteral("single"), 0, IVector3D{2, 2, 2}, IVector3D{1, 1, 1}, true);
        CGridDoublePrecision &doubleGrid = *lower;
        // The cast gives both branches of the conditional a common type; 1 stands for double
        // precision and 0 for single.
        IGrid *first = c.lower == 1 ? static_cast<IGrid *>(&doubleGrid) : &single;
        IGrid *second = c.upper == 1 ? static_cast<IGrid *>(&doubleGrid) : &single;
        CGridPack pack({first, second});
        EXPECT_EQ(pack.GetPrecision(), c.pack) << c.lower << c.upper;
    }
}

TEST_F(GridPackTest, EmptyPackIsItsOwnDataGrid)
{
    CGridPack pack({});
    EXPECT_EQ(pack.GetNodeDims(), (IVector3D{0, 0, 0}));
    // A running minimum over no parts would leave its start value, the largest signed 32-bit
    // integer.
    EXPECT_EQ(pack.GetOrigin(), (IVector3D{2147483647, 2147483647, 2147483647}));
    EXPECT_EQ(pack.GetDataGrid(), &pack);
    EXPECT_EQ(pack.GetRootGrid(), &pack);
    EXPECT_TRUE(pack.HasStorage());
    EXPECT_TRUE(pack.GetBoundaryNames().isEmpty());
    EXPECT_EQ(pack.GetCoordinateArray(0), nullptr);
    EXPECT_TRUE(pack.GetPartList().empty());
}

} // namespace
