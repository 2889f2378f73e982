/*
 * Exercises the grid storages, which are given a file name, block index and dims at Init and fetch
 * their coordinates only when a node is first read. The fixture registers in-memory blocks whose
 * load counts show when and how often a storage really loads. Node values encode block and
 * indices, so a read from the wrong place gives a wrong value. The tests follow the data through
 * loading, conversion, unloading, eviction and failure, including reads from several threads.
 * Bytes held are counted by one process-wide memory manager, which the tests share.
 */
#include "data/grid/CGridDoublePrecision.h"
#include "data/grid/CGridSinglePrecision.h"
#include "data/memory/CMemoryManager.h"
#include "support/CapturedMessages.h"
#include "support/data/CInMemoryGridReaders.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <QSemaphore>

#include <memory>
#include <thread>
#include <vector>

namespace {

const QString kFile = QStringLiteral("two-blocks.x");

// Node (i, j, k) of block b of the test file.
DVector3D BlockNode(int b, qint64 i, qint64 j, qint64 k)
{
    // The offset of 100 per block keeps x values of different blocks apart, and each axis has its
    // own formula, so swapped axes show up too. All the values used here are exact in single
    // precision: node (3, 2, 2) of block 1 is (103, 2.5, 4).
    return DVector3D{i + 100.0 * b, j + 0.5, k * 2.0};
}

class GridStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        readers.AddBlock(kFile, MakeBlock(IVector3D{2, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
                             return BlockNode(0, i, j, k);
                         }));
        readers.AddBlock(kFile, MakeBlock(IVector3D{3, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
                             return BlockNode(1, i, j, k);
                         }));
    }
    // The manager outlives each test, so a limit set by one would otherwise still hold in the
    // next.
    void TearDown() override { CMemoryManager::Instance().SetMemoryLimit(0); }

    // Makes a storage that has been described but not loaded. The index counts blocks from 0,
    // whereas node indices start at the origin, by default 1.
    template <typename Storage = CGridDoublePrecision>
    std::unique_ptr<Storage> Block(qint64 index, const IVector3D &dims, const QString &file = kFile,
                                   const IVector3D &origin = IVector3D{1, 1, 1})
    {
        auto storage = std::make_unique<Storage>();
        storage->Init(file, index, dims, origin, true);
        return storage;
    }

    CInMemoryGridReaders readers;
};

TEST_F(GridStorageTest, LoadsItsBlockOnFirstNodeAccess)
{
    auto storage = Block(1, IVector3D{3, 2, 2});
    // Neither the byte count nor the raw array triggers a load; both only report what is there.
    EXPECT_EQ(storage->GetLoadedBytes(), 0);
    EXPECT_EQ(storage->GetCoordinateArray(0), nullptr);
    EXPECT_EQ(readers.LoadCount(kFile, 1), 0);

    EXPECT_EQ(storage->GetNodeAt(3, 2, 2), BlockNode(1, 3, 2, 2));
    EXPECT_EQ(readers.LoadCount(kFile, 1), 1);
    EXPECT_EQ(readers.LoadCount(kFile, 0), 0);
    // Linear indices start at 0 with i running fastest: (3, 2, 2) in a 3 x 2 x 2 block is 2 + 3 *
    // (1 + 2 * 1) = 11.
    EXPECT_EQ(storage->GetNode(11), BlockNode(1, 3, 2, 2));
    EXPECT_EQ(storage->GetNode(1), BlockNode(1, 2, 1, 1));
    EXPECT_EQ(storage->GetNodeCount(), 12);
    // 12 nodes of three 8-byte doubles make 288 bytes.
    EXPECT_EQ(storage->GetLoadedBytes(), 288);
    EXPECT_EQ(storage->GetRequiredBytes(), 288);
    EXPECT_EQ(readers.LoadCount(kFile, 1), 1);
}

TEST_F(GridStorageTest, SinglePrecisionHoldsTwelveBytesPerNode)
{
    // The last argument of MakeBlock is the block's precision. It has to match the storage's own,
    // here 0, or the load fails.
    readers.AddBlock(QStringLiteral("single.x"),
                     MakeBlock(IVector3D{3, 2, 2}, [](qint64 i, qint64 j, qint64 k) { return BlockNode(0, i, j, k); },
                               0));
    auto storage = Block<CGridSinglePrecision>(0, IVector3D{3, 2, 2}, QStringLiteral("single.x"));
    EXPECT_EQ(storage->GetPrecision(), 0);
    EXPECT_EQ(storage->GetNodeAt(2, 2, 1), BlockNode(0, 2, 2, 1));
    EXPECT_EQ(storage->GetLoadedBytes(), 144);
    EXPECT_EQ(storage->GetRequiredBytes(), 144);
    ASSERT_NE(storage->GetCoordinateArray(2), nullptr);
    EXPECT_EQ(storage->GetCoordinateArray(2)[11], 4.0);
}

TEST_F(GridStorageTest, EveryAccessorReadsTheSameNode)
{
    auto storage = Block(1, IVector3D{3, 2, 2});
    const DVector3D expected = BlockNode(1, 2, 2, 1);
    const IVector3D ijk{2, 2, 1};
    // (2, 2, 1) in a 3 x 2 x 2 block is 1 + 3 * 1 = 4.
    const qint64 n = 4;
    DVector3D out[6];
    storage->GetNodeInto(n, out[0]);
    storage->GetNodeAtIJKInto(ijk, out[1]);
    storage->GetNodeAtInto(2, 2, 1, out[2]);
    storage->GetNodeInto2(n, out[3]);
    storage->GetNodeAtIJKInto2(ijk, out[4]);
    storage->GetNodeAtInto2(2, 2, 1, out[5]);
    for (const DVector3D &p : out)
        EXPECT_EQ(p, expected);
    EXPECT_EQ(storage->GetNode(n), expected);
    EXPECT_EQ(storage->GetNodeAtIJK(ijk), expected);
    EXPECT_EQ(storage->GetNodeAt(2, 2, 1), expected);
}

// An index outside the block reads no node, not even the one its linear
// index would address (such as (4, 1, 1) of a 3 x 2 x 2 block: node 3).
TEST_F(GridStorageTest, IndexOutsideTheBlockGivesZeroAndIsLogged)
{
    auto storage = Block(1, IVector3D{3, 2, 2});
    // Loads the block first, so the zeros below come from the index check and not from absent
    // data.
    storage->GetNode(0);
    struct SCase
    {
        qint64 i, j, k;
    };
    // The first four cases map to linear indices within 0 to 11, for example (0, 2, 1) to -1 + 3 =
    // 2, so checking the linear index alone would let them through. Each axis needs its own check.
    const SCase outside[] = {{4, 1, 1}, {0, 2, 1}, {1, 3, 1}, {1, 0, 2}, {1, 1, 3}, {3, 2, 0}};
    for (const SCase &c : outside) {
        CCapturedMessages log;
        EXPECT_EQ(storage->GetNodeAt(c.i, c.j, c.k), DVector3D{}) << c.i << c.j << c.k;
        EXPECT_EQ(log.Warnings().filter(QStringLiteral("Invalid Index")).size(), 1) << c.i << c.j << c.k;
    }
    for (const qint64 n : {qint64(-1), qint64(12)}) {
        CCapturedMessages log;
        EXPECT_EQ(storage->GetNode(n), DVector3D{});
        EXPECT_EQ(log.Warnings().filter(QStringLiteral("Invalid Index")).size(), 1);
    }
}

TEST_F(GridStorageTest, NonUnitOriginCountsDimsAsNodes)
{
    readers.AddBlock(QStringLiteral("window.x"),
                     MakeBlock(IVector3D{2, 3, 2}, [](qint64 i, qint64 j, qint64 k) { return BlockNode(2, i, j, k); }));
    auto storage = Block(0, IVector3D{2, 3, 2}, QStringLiteral("window.x"), IVector3D{5, 7, 3});
    EXPECT_EQ(storage->GetRequiredBytes(), 12 * 24);
    // The last index is origin + dims - 1 on each axis: 5 + 2 - 1 = 6, 7 + 3 - 1 = 9 and 3 + 2 - 1
    // = 4. Treating dims as the last index would give the wrong node count for such an origin.
    EXPECT_EQ(storage->GetIndexMax(), (IVector3D{6, 9, 4}));
    EXPECT_EQ(storage->GetNodeAt(5, 7, 3), BlockNode(2, 1, 1, 1));
    EXPECT_EQ(storage->GetNodeAt(6, 9, 4), BlockNode(2, 2, 3, 2));
    EXPECT_EQ(storage->GetLoadedBytes(), storage->GetRequiredBytes());
    CCapturedMessages log;
    // (1, 1, 1) lies before the origin although it would be valid in a block starting at 1; (7, 7,
    // 3) is one past the end in i.
    EXPECT_EQ(storage->GetNodeAt(1, 1, 1), DVector3D{});
    EXPECT_EQ(storage->GetNodeAt(7, 7, 3), DVector3D{});
    EXPECT_EQ(log.Warnings().filter(QStringLiteral("Invalid Index")).size(), 2);
}

TEST_F(GridStorageTest, UnloadDropsTheDataAndTheNextAccessReloads)
{
    auto storage = Block(1, IVector3D{3, 2, 2});
    storage->GetNode(0);
    ASSERT_NE(storage->GetFloatCoordinates(0), nullptr);
    storage->Unload();
    EXPECT_EQ(storage->GetLoadedBytes(), 0);
    // Unloading drops the converted copy along with the source data, so a pointer obtained earlier
    // must not be used after it.
    EXPECT_EQ(storage->GetFloatCoordinates(0), nullptr);
    EXPECT_EQ(storage->GetCoordinateArray(0), nullptr);
    EXPECT_EQ(storage->GetNode(5), BlockNode(1, 3, 2, 1));
    EXPECT_EQ(readers.LoadCount(kFile, 1), 2);
}

// Converted copies handed to readers must stay valid until the data is unloaded.
TEST_F(GridStorageTest, ConvertedCopiesLastUntilTheUnload)
{
    auto storage = Block(1, IVector3D{3, 2, 2});
    // Asking for a converted copy does not load the block, so it gives null until a node has been
    // read.
    EXPECT_EQ(storage->GetFloatCoordinates(0), nullptr);
    storage->GetNode(0);
    float *copy = storage->GetFloatCoordinates(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy[11], 103.0f);
    EXPECT_EQ(storage->GetFloatCoordinates(0), copy);
    // Releasing keeps the copy in place, since another reader may still hold the same pointer.
    storage->ReleaseCoordinates();
    EXPECT_EQ(storage->GetFloatCoordinates(0), copy);
    EXPECT_EQ(copy[11], 103.0f);
    // Axes run from 0 to 2; others give null.
    EXPECT_EQ(storage->GetFloatCoordinates(3), nullptr);
    EXPECT_EQ(storage->GetCoordinateArray(-1), nullptr);
}

TEST_F(GridStorageTest, ConcurrentFirstAccessLoadsOnceAndCountsOnce)
{
    auto storage = Block(1, IVector3D{3, 2, 2});
    // The manager may already hold bytes for other storages, so only the growth is compared. A
    // load counted twice would show as 576 instead of 288.
    const qint64 before = CMemoryManager::Instance().GetBytesHeld();
    std::vector<DVector3D> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes its own element and the vector is not resized meanwhile, so the results
    // need no lock.
    for (DVector3D &p : seen)
        threads.emplace_back([&storage, &p] { p = storage->GetNodeAt(3, 2, 2); });
    for (std::thread &thread : threads)
        thread.join();
    for (const DVector3D &p : seen)
        EXPECT_EQ(p, BlockNode(1, 3, 2, 2));
    EXPECT_EQ(readers.LoadCount(kFile, 1), 1);
    EXPECT_EQ(CMemoryManager::Instance().GetBytesHeld() - before, 288);
}

// A second reader that comes while the first load is still filling the
// arrays waits for the data instead of reading the zeros of the allocation.
TEST_F(GridStorageTest, ReadersDuringALoadSeeOnlyTheFinishedData)
{
    auto storage = Block(1, IVector3D{3, 2, 2});
    // The start value differs from both the zeros of a fresh allocation and the expected node, so
    // a read that never happened can be told from an early one.
    DVector3D seen{-1, -1, -1};
    QSemaphore read;
    std::thread second;
    readers.SetDuringLoad([&](IGrid &loading) {
        readers.SetDuringLoad(nullptr);
        second = std::thread([&] {
            seen = loading.GetNodeAt(3, 2, 2);
            read.release();
        });
        // Give the second reader every chance to read early.
        read.tryAcquire(1, 200);
    });
    EXPECT_EQ(storage->GetNodeAt(3, 2, 2), BlockNode(1, 3, 2, 2));
    // Joining comes before the check because the other thread writes seen.
    second.join();
    EXPECT_EQ(seen, BlockNode(1, 3, 2, 2));
    EXPECT_EQ(readers.LoadCount(kFile, 1), 1);
}

TEST_F(GridStorageTest, MismatchedDimsFailForGoodAndKeepTheFileDims)
{
    auto storage = Block(1, IVector3D{4, 2, 2});
    EXPECT_EQ(storage->GetNodeAt(1, 1, 1), DVector3D{});
    // The dims found in the file replace the requested 4 x 2 x 2, even though the load is refused.
    EXPECT_EQ(storage->GetNodeDims(), (IVector3D{3, 2, 2}));
    EXPECT_EQ(storage->GetLoadState(), LoadStateFailed);
    // A failed state is final: this second read gives zero again without going back to the file,
    // so the count stays at 1.
    EXPECT_EQ(storage->GetNodeAt(1, 1, 1), DVector3D{});
    EXPECT_EQ(readers.LoadCount(kFile, 1), 1);
}

TEST_F(GridStorageTest, FailedLoadsLeaveNoData)
{
    struct SCase
    {
        const char *name;
        qint64 block;
        bool failAfterAllocating;
        qint32 precision;
    };
    const SCase cases[] = {
        {"missing block", 5, false, 1},
        {"read failure after allocating", 0, true, 1},
        {"other precision", 0, false, 0},
    };
    for (const SCase &c : cases) {
        // Each case has a file of its own, so block 0 is the block just added and not one left by
        // an earlier case.
        const QString file = QStringLiteral("failing-%1.x").arg(c.name);
        CInMemoryGridReaders::SBlock block = MakeBlock(IVector3D{2, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
            return BlockNode(0, i, j, k);
        }, c.precision);
        block.failAfterAllocating = c.failAfterAllocating;
        readers.AddBlock(file, block);
        auto storage = Block(c.block, IVector3D{2, 2, 2}, file);
        EXPECT_EQ(storage->GetNodeAt(2, 2, 2), DVector3D{}) << c.name;
        EXPECT_EQ(storage->GetLoadedBytes(), 0) << c.name;
        EXPECT_EQ(storage->GetCoordinateArray(0), nullptr) << c.name;
        EXPECT_EQ(storage->GetLoadState(), LoadStateFailed) << c.name;
    }
}

TEST_F(GridStorageTest, LeastRecentlyUsedUnpinnedBlockIsEvictedAndReloads)
{
    CMemoryManager &manager = CMemoryManager::Instance();
    auto first = Block(0, IVector3D{2, 2, 2});
    auto second = Block(1, IVector3D{3, 2, 2});
    readers.AddBlock(QStringLiteral("third.x"), MakeBlock(IVector3D{2, 2, 2}, Lattice()));
    auto third = Block(0, IVector3D{2, 2, 2}, QStringLiteral("third.x"));
    auto pinned = Block(1, IVector3D{3, 2, 2});

    // A use that is added and not released pins the block. The add and release pairs below leave
    // first and second unpinned, with first the older of the two.
    manager.AddUse(pinned->GetMemoryId());
    pinned->GetNode(0);
    manager.AddUse(first->GetMemoryId());
    manager.ReleaseUse(first->GetMemoryId());
    first->GetNode(0);
    manager.AddUse(second->GetMemoryId());
    manager.ReleaseUse(second->GetMemoryId());
    second->GetNode(0);
    // The limit is exceeded by the second block; the next load frees the
    // oldest unused block, never the pinned one.
    manager.SetMemoryLimit(manager.GetBytesHeld() - 1);
    // The three loaded blocks hold 288 + 192 + 288 = 768 bytes, one over the limit. Dropping first
    // leaves 576, which is enough; the 192 bytes of third then come on top without costing second
    // its data.
    third->GetNode(0);
    EXPECT_EQ(first->GetLoadedBytes(), 0);
    EXPECT_EQ(pinned->GetLoadedBytes(), 288);
    EXPECT_EQ(second->GetLoadedBytes(), 288);
    EXPECT_EQ(third->GetLoadedBytes(), 192);

    EXPECT_EQ(first->GetNodeAt(2, 1, 2), BlockNode(0, 2, 1, 2));
    EXPECT_EQ(readers.LoadCount(kFile, 0), 2);
    manager.ReleaseUse(pinned->GetMemoryId());
}

TEST_F(GridStorageTest, BoundsScanEveryNodeAndKeepTheFirstExtreme)
{
    readers.AddBlock(QStringLiteral("ties.x"), MakeBlock(IVector3D{3, 2, 1}, [](qint64 i, qint64 j, qint64) {
                         return DVector3D{i == 2 ? 5.0 : 1.0, double(j), -double(i)};
                     }));
    auto storage = Block(0, IVector3D{3, 2, 1}, QStringLiteral("ties.x"));
    // With false nothing is computed, and the range is still the inverted empty one, whose minimum
    // is above its maximum, so that the first value scanned replaces both ends.
    EXPECT_EQ(storage->GetAxisRange(0, false), (GridRange{std::numeric_limits<double>::max(),
                                                          -std::numeric_limits<double>::max()}));
    EXPECT_EQ(storage->GetAxisRange(0, true), (GridRange{1.0, 5.0}));
    // x = 5 occurs at (2, 1, 1) and (2, 2, 1). The scan runs i fastest and keeps the first, so a
    // later equal value must not replace the location.
    EXPECT_EQ(storage->GetAxisMaxLocation(0), (IVector3D{2, 1, 1}));
    EXPECT_EQ(storage->GetAxisMinLocation(0), (IVector3D{1, 1, 1}));
    EXPECT_EQ(storage->GetAxisRange(2, true), (GridRange{-3.0, -1.0}));
    EXPECT_EQ(storage->GetAxisMinLocation(2), (IVector3D{3, 1, 1}));
}

TEST_F(GridStorageTest, SetNodeWritesOnlyInsideTheData)
{
    auto storage = Block(1, IVector3D{3, 2, 2});
    storage->GetNode(0);
    storage->SetNode(11, DVector3D{7, 8, 9});
    // 12 is one past the last node and -1 one before the first; both writes are dropped.
    storage->SetNode(12, DVector3D{1, 1, 1});
    storage->SetNode(-1, DVector3D{1, 1, 1});
    EXPECT_EQ(storage->GetNode(11), (DVector3D{7, 8, 9}));
    EXPECT_EQ(storage->GetNode(10), BlockNode(1, 2, 2, 2));
}

} // namespace
