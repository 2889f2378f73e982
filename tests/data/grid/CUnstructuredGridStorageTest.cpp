/*
 * Runs one set of checks on two unstructured zone storages, with in-memory readers that supply the
 * zones and count the loads. A storage is set up with Init and stays empty until a call needs its
 * data; that first call loads the zone, and later calls work on what is held. The typed tests
 * cover what both storages share: node access, bounds, float copies, boundary lists, unloading and
 * failed loads. The plain tests at the end cover what a CGNS zone keeps or computes and where the
 * two storages differ.
 */
#include "data/grid/CGridCGNS.h"
#include "data/grid/CGridStarCDASCII.h"
#include "data/memory/CMemoryManager.h"
#include "foundation/geometry/CellTopology.h"
#include "support/CapturedMessages.h"
#include "support/data/CInMemoryGridReaders.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Key under which the tests register the zone with the readers and later ask for its load count;
// no file of that name is needed.
const QString kFile = QStringLiteral("zone.cgns");

// Five nodes, one tetrahedron and two boundaries listed B before A.
CInMemoryGridReaders::SZone FiveNodeZone()
{
    // The largest x, 2, occurs at nodes 1 and 2, so the bounds test can tell which of two equal
    // extremes is kept. Node 4 belongs to no cell but still counts as a node.
    CInMemoryGridReaders::SZone zone;
    zone.nodes = {{0, 0, 0}, {2, -1, 5}, {2, 3, 1}, {1, 1, 1}, {0.5, 0, 2}};
    zone.cells = {{CgnsTetra4, {0, 1, 2, 3}}};
    zone.boundaryNames = QStringList{QStringLiteral("B"), QStringLiteral("A")};
    zone.boundaryFaces = {{{0, 1, 2}}, {{1, 2, 3}, {0, 2, 3}}};
    return zone;
}

// Fixture for both storage types. The readers belong to the fixture and the storages are locals of
// the test bodies, so the readers outlive each storage.
template <typename Storage>
class UnstructuredStorageTest : public ::testing::Test
{
protected:
    void SetUp() override { m_readers.AddZone(kFile, FiveNodeZone()); }

    // Init alone reads nothing, so a test can check the state before the first load. The node dims
    // carry the count, 5, on the first axis.
    std::unique_ptr<Storage> MakeStorage(const QString &file = kFile)
    {
        auto storage = std::make_unique<Storage>();
        storage->Init(file, 0, IVector3D{5, 1, 1}, IVector3D{1, 1, 1}, false);
        return storage;
    }
    int Loads() const { return m_readers.LoadCount(kFile, 0); }

    CInMemoryGridReaders m_readers;
};

using Storages = ::testing::Types<CGridCGNS, CGridStarCDASCII>;
TYPED_TEST_SUITE(UnstructuredStorageTest, Storages);

// Three double coordinates take 24 bytes, so five nodes give 120. The second count request must be
// answered from memory. GetNode counts from zero but GetNodeAt from one, so GetNodeAt(2, 1, 1) is
// node 1.
TYPED_TEST(UnstructuredStorageTest, NodeCountLoadsOnceAndCountsTwentyFourBytesPerNode)
{
    auto storage = this->MakeStorage();
    EXPECT_EQ(storage->GetPrecision(), 1);
    EXPECT_EQ(storage->GetGridKind(), 2);
    EXPECT_EQ(storage->GetLoadedBytes(), 0);
    EXPECT_EQ(storage->GetNodeCount(), 5);
    EXPECT_EQ(storage->GetNodeCount(), 5);
    EXPECT_EQ(this->Loads(), 1);
    EXPECT_EQ(storage->GetLoadedBytes(), 120);
    EXPECT_EQ(storage->GetNode(2), (DVector3D{2, 3, 1}));
    EXPECT_EQ(storage->GetNodeAt(2, 1, 1), (DVector3D{2, -1, 5}));
}

TYPED_TEST(UnstructuredStorageTest, ConcurrentFirstAccessLoadsOnceAndCountsOnce)
{
    auto storage = this->MakeStorage();
    // The manager is shared by the whole process, so only the growth during this test can be
    // compared with 120.
    const qint64 before = CMemoryManager::Instance().GetBytesHeld();
    std::vector<DVector3D> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes to its own element of the vector, which no longer changes size, so the
    // test itself needs no lock.
    for (DVector3D &p : seen)
        threads.emplace_back([&storage, &p] { p = storage->GetNode(2); });
    for (std::thread &thread : threads)
        thread.join();
    for (const DVector3D &p : seen)
        EXPECT_EQ(p, (DVector3D{2, 3, 1}));
    EXPECT_EQ(this->Loads(), 1);
    EXPECT_EQ(CMemoryManager::Instance().GetBytesHeld() - before, 120);
}

TYPED_TEST(UnstructuredStorageTest, IndexOutsideTheNodesIsLoggedAndGivesTheOrigin)
{
    auto storage = this->MakeStorage();
    ASSERT_EQ(storage->GetNodeCount(), 5);
    for (const qint64 n : {qint64(5), qint64(-1)}) {
        CCapturedMessages messages;
        EXPECT_EQ(storage->GetNode(n), DVector3D{}) << n;
        // Starts away from the origin, so the check proves that a bad index overwrites the output
        // instead of leaving it alone.
        DVector3D out{9, 9, 9};
        storage->GetNodeInto2(n, out);
        EXPECT_EQ(out, DVector3D{});
        EXPECT_TRUE(messages.AnyContains(QStringLiteral("Invalid Index"))) << n;
    }
    // Index 5 is one past the last node: the write must not make the node array grow.
    storage->SetNode(5, DVector3D{7, 7, 7});
    EXPECT_EQ(storage->GetNodeCount(), 5);
}

TYPED_TEST(UnstructuredStorageTest, UnloadFreesTheArraysAndKeepsTheLists)
{
    auto storage = this->MakeStorage();
    ASSERT_EQ(storage->GetNodeCount(), 5);
    // Creates a float copy first, so that the unload has both kinds of array to free.
    ASSERT_NE(storage->GetFloatCoordinates(1), nullptr);
    const qint64 cells = storage->GetCellCount();

    storage->Unload();
    EXPECT_EQ(storage->GetLoadedBytes(), 0);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(storage->GetCoordinateArray(axis), nullptr);
        EXPECT_EQ(storage->GetFloatCoordinates(axis), nullptr);
    }
    // Compared with the count before the unload. Together with the load count below, this shows
    // that the lists were kept and not read again.
    EXPECT_EQ(storage->GetCellCount(), cells);
    EXPECT_EQ(storage->GetBoundaryNames(0).size(), 2);
    EXPECT_EQ(this->Loads(), 1);
}

TYPED_TEST(UnstructuredStorageTest, BoundaryListsLoadOnlyWhenAsked)
{
    auto storage = this->MakeStorage();
    // With argument 0 the getters return what is already held, here nothing; with 1 they load the
    // zone first.
    EXPECT_TRUE(storage->GetBoundaryNames(0).isEmpty());
    EXPECT_TRUE(storage->GetBoundaryFaces(0).empty());
    EXPECT_EQ(this->Loads(), 0);
    // The loader's order stays: no sorting in the storage.
    EXPECT_EQ(storage->GetBoundaryNames(1), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(this->Loads(), 1);
    ASSERT_EQ(storage->GetBoundaryFaces(1).size(), 2u);
    EXPECT_EQ(storage->GetBoundaryFaces(1)[1].size(), 2u);
}

TYPED_TEST(UnstructuredStorageTest, FloatCopiesStayUntilTheUnload)
{
    auto storage = this->MakeStorage();
    EXPECT_EQ(storage->GetFloatCoordinates(0), nullptr);
    ASSERT_EQ(storage->GetNodeCount(), 5);
    // The second call must return the same pointer, since a caller may still hold the first one.
    float *x = storage->GetFloatCoordinates(0);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(storage->GetFloatCoordinates(0), x);
    EXPECT_EQ(x[1], 2.0f);
    // A worker may still read the copy while another releases coordinates.
    storage->ReleaseCoordinates();
    EXPECT_EQ(storage->GetFloatCoordinates(0), x);
    EXPECT_EQ(storage->GetFloatCoordinates(3), nullptr);
}

// Locations count from one. In x the value 2 is found first at node 1, so the location is (2, 1,
// 1) although node 2 has the same x.
TYPED_TEST(UnstructuredStorageTest, BoundsKeepTheFirstNodeOfEachExtreme)
{
    auto storage = this->MakeStorage();
    storage->ComputeBounds();
    EXPECT_EQ(this->Loads(), 1);
    EXPECT_EQ(storage->GetAxisRange(0, false), (GridRange{0, 2}));
    EXPECT_EQ(storage->GetAxisRange(1, false), (GridRange{-1, 3}));
    EXPECT_EQ(storage->GetAxisRange(2, false), (GridRange{0, 5}));
    EXPECT_EQ(storage->GetAxisMaxLocation(0), (IVector3D{2, 1, 1}));
    EXPECT_EQ(storage->GetAxisMinLocation(0), (IVector3D{1, 1, 1}));
    EXPECT_EQ(storage->GetAxisMinLocation(1), (IVector3D{2, 1, 1}));
    EXPECT_EQ(storage->GetAxisMaxLocation(1), (IVector3D{3, 1, 1}));
    EXPECT_EQ(storage->GetAxisMaxLocation(2), (IVector3D{2, 1, 1}));
}

TYPED_TEST(UnstructuredStorageTest, FailedLoadLeavesNeitherNodesNorCellsNorLists)
{
    CInMemoryGridReaders::SZone zone = FiveNodeZone();
    // The zone has nodes, a cell and boundaries, so the empty results below show that a failed
    // load leaves none of them behind.
    zone.failAfterFilling = true;
    this->m_readers.AddZone(QStringLiteral("broken.cgns"), zone);
    auto storage = this->MakeStorage(QStringLiteral("broken.cgns"));
    EXPECT_EQ(CMemoryManager::Instance().Load(storage.get()), LoadStateFailed);
    EXPECT_EQ(storage->GetNodeCount(), 0);
    EXPECT_EQ(storage->GetCellCount(), 0);
    EXPECT_EQ(storage->GetIndexArrayCount(), 0);
    EXPECT_TRUE(storage->GetBoundaryNames(1).isEmpty());
    EXPECT_TRUE(storage->GetBoundaryFaces(1).empty());
    EXPECT_EQ(storage->GetNode(0), DVector3D{});
}

TEST(UnstructuredStorage, CgnsZoneKeepsItsCellsAcrossAnUnload)
{
    CInMemoryGridReaders readers;
    readers.AddZone(kFile, FiveNodeZone());
    CGridCGNS storage;
    storage.Init(kFile, 0, IVector3D{5, 1, 1}, IVector3D{1, 1, 1}, false);
    ASSERT_EQ(storage.GetNodeCount(), 5);
    storage.Unload();
    ASSERT_EQ(storage.GetCellCount(), 1);
    std::vector<qint64> nodes;
    EXPECT_EQ(storage.GetElementNodes(0, nodes), 4);
    EXPECT_EQ(nodes, (std::vector<qint64>{0, 1, 2, 3}));
    // 4 is the grid's own type number for a tetrahedron, not its CGNS code, which is 10.
    EXPECT_EQ(storage.GetElementType(0), 4);
}

TEST(UnstructuredStorage, EachStorageDecidesWhenItsDataIsThere)
{
    // After a load the zone's dims no longer match the loaded bytes: a CGNS
    // zone takes what it loaded as the whole zone, a STAR-CD zone reads
    // again until the bytes match.
    CInMemoryGridReaders readers;
    readers.AddZone(kFile, FiveNodeZone());
    CGridCGNS cgns;
    CGridStarCDASCII starCd;
    const struct
    {
        // The grid and item references name the same object, seen once as a grid and once as an
        // item that can be loaded.
        const char *name;
        IGrid &grid;
        CMemoryItem &item;
        int loads;
    } cases[] = {{"CGNS", cgns, cgns, 1}, {"STAR-CD", starCd, starCd, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.grid.Init(kFile, 0, IVector3D{5, 1, 1}, IVector3D{1, 1, 1}, false);
        // Both storages read the same zone, so the counter already holds the loads of the earlier
        // case.
        const int before = readers.LoadCount(kFile, 0);
        ASSERT_EQ(c.grid.GetNodeCount(), 5);
        EXPECT_EQ(c.item.Load(), LoadStateLoaded);
        EXPECT_EQ(readers.LoadCount(kFile, 0) - before, 1);
        // Seven nodes would take 168 bytes, but 120 are held. Both storages still report a
        // successful load; only the number of reads differs.
        c.grid.SetNodeDims(IVector3D{7, 1, 1});
        EXPECT_EQ(c.item.Load(), LoadStateLoaded);
        EXPECT_EQ(readers.LoadCount(kFile, 0) - before, c.loads);
    }
}

// The distance of a node is its dot product with the direction, which is not normalised: along (1,
// 1, 0) the nodes give 0, 1, 5, 2 and 0.5, hence the range 0 to 5.
TEST(UnstructuredStorage, CgnsDistanceRangeCoversEveryNode)
{
    CInMemoryGridReaders readers;
    readers.AddZone(kFile, FiveNodeZone());
    CGridCGNS storage;
    storage.Init(kFile, 0, IVector3D{5, 1, 1}, IVector3D{1, 1, 1}, false);
    // Loads first; the index range is not used.
    EXPECT_EQ(storage.GetDistanceRange(DVector3D{1, 1, 0}, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}),
              (GridRange{0, 5}));
    EXPECT_EQ(storage.GetDistanceRange(DVector3D{0, 0, -1}, IVector3D{}, IVector3D{}), (GridRange{-5, 0}));
}

} // namespace
