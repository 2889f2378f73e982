// Point location in the blocks of a PLOT3D simulation, on grids the tests
// write: the hinted cell, its window, the hinted block, the other blocks.
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CBlockZoneSearch.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DFileSets.h"

#include "core/simulation/CSimulationManager.h"
#include "data/grid/CGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/TDisposeHandle.h"
#include "selection/tracing/CBlockCellLocator.h"
#include "support/core/ManagerReset.h"
#include "support/io/CPlot3DTestDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Stands for "no cell" both ways: handed in when there is no hint, and expected back when no block
// holds the point. It is 2^32 - 1, far above the cell numbers of these small grids.
constexpr qint64 kNone = 4294967295LL;

// Unit cells shifted along x; z bends with x so the cells are not boxes.
SPlot3DTestBlock Curved(const IVector3D &dims, double shift)
{
    SPlot3DTestBlock block;
    block.dims = dims;
    block.arrays.assign(3, {});
    for (qint64 k = 0; k < dims.k; ++k)
        for (qint64 j = 0; j < dims.j; ++j)
            for (qint64 i = 0; i < dims.i; ++i) {
                block.arrays[0].push_back(double(i) + shift);
                block.arrays[1].push_back(double(j));
                block.arrays[2].push_back(double(k) + 0.1 * std::sin(double(i)));
            }
    return block;
}

// Gives each test a loaded simulation of three blocks set apart along x, so a point lies in one
// block at most: block 0 spans x 0 to 5, block 1 spans 10 to 12, and block 2 spans 20 to 23 with a
// single K layer.
class Plot3DLocatePointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPlot3DWriter::SOptions options;
        const QString grid = m_Files.Write("wing.x", options,
                                           {Curved({6, 4, 3}, 0.0), Curved({3, 3, 2}, 10.0), Curved({4, 3, 1}, 20.0)});
        ASSERT_FALSE(grid.isEmpty());
        m_pSimulation = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(m_pSimulation, 1);
        CDataPack set = ProbeFileSet(grid, FileSetRole_e::Grid);
        // Asks for all three blocks of the file by their index; the tests reach them as
        // m_Blocks[0] to m_Blocks[2].
        set.SetIntList("FileIndexList", {0, 1, 2}, {});
        m_pSimulation->LoadDataSet(set, CDataPack(), {}, false, false);
        for (CItem *item : m_pSimulation->GetItemList(0))
            m_Blocks.push_back(dynamic_cast<CBlock *>(item));
        // The case tables index m_Blocks without a check, so a short load has to stop the test
        // here.
        ASSERT_EQ(m_Blocks.size(), 3u);
    }
    void TearDown() override
    {
        // The managers outlive the test as process-wide instances, so what is left in them would
        // reach the next test.
        ResetSimulationManager();
        ResetVariableManager();
        // Grids of the files this test wrote stay registered otherwise.
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
    }

    CPlot3DTestDir m_Files;
    CPlot3DSimulation *m_pSimulation = nullptr;
    std::vector<CBlock *> m_Blocks;
};

TEST_F(Plot3DLocatePointTest, HintsAreTriedFirstAndEveryBlockLast)
{
    // Cell (i, j, k) of block 0 starts at node i + 6 j + 24 k.
    const struct {
        // The hint is an index into m_Blocks, or -1 for none, and cellIn is the cell number passed
        // along with it. The expected block is coded the same way, with -1 for a null result. In
        // "far in the hinted block", cell 34 is (4, 1, 1) and the answer 36 is (0, 2, 1), four
        // cells back along I. The planar case puts z at 7.0, though the sheet stays within 0.1 of
        // z = 0, and still expects cell 6.
        const char *what;
        DVector3D point;
        int hint;
        qint64 cellIn;
        int block;
        qint64 cellOut;
    } cases[] = {
        {"in the hinted cell", {2.5, 1.5, 0.5}, 0, 2 + 6, 0, 2 + 6},
        {"two cells away", {4.5, 1.5, 1.5}, 0, 2 + 6, 0, 4 + 6 + 24},
        {"far in the hinted block", {0.5, 2.5, 1.5}, 0, 4 + 6 + 24, 0, 0 + 12 + 24},
        {"in another block", {11.5, 0.5, 0.5}, 0, 2 + 6, 1, 1},
        {"without a hint", {11.5, 1.5, 0.5}, -1, kNone, 1, 1 + 3},
        // Node 70 of block 0 lies outside block 1's arrays.
        {"a stale hint of a larger block", {10.5, 0.5, 0.5}, 1, 70, 1, 0},
        {"a planar block tests quadrilaterals", {22.5, 1.5, 7.0}, -1, kNone, 2, 2 + 4},
        {"nowhere", {50.0, 0.5, 0.5}, 0, 2 + 6, -1, kNone},
    };
    for (const auto &c : cases) {
        // LocatePoint reads its hint from this variable and writes its answer there, so each case
        // starts from a fresh copy. The "nowhere" case enters with 8 and must leave with kNone,
        // not with the old hint.
        qint64 cell = c.cellIn;
        CBlock *hint = c.hint < 0 ? nullptr : m_Blocks[size_t(c.hint)];
        CBlock *found = m_pSimulation->LocatePoint(5, c.point.x, c.point.y, c.point.z, hint, cell, -1.0);
        EXPECT_EQ(found, c.block < 0 ? nullptr : m_Blocks[size_t(c.block)]) << c.what;
        EXPECT_EQ(cell, c.cellOut) << c.what;
    }
    qint64 cell = kNone;
    // The search over the zones, called directly, must agree with the "without a hint" case above
    // for the same point.
    EXPECT_EQ(m_pSimulation->LocatePointInZones(5, 11.5, 1.5, 0.5, nullptr, cell, -1.0), m_Blocks[1]);
}

TEST_F(Plot3DLocatePointTest, EachFlipOfTheBlockGivesTheCellOfTheFlippedNodes)
{
    // Block 0 has 6 x 4 x 3 nodes at x = i, y = j; a flipped I reads node 5 - i, a flipped J node 3 - j.
    const struct {
        const char *what;
        int toggle;
        qint64 cell;
    } steps[] = {
        {"as read", -1, 1},
        {"I flipped", 0, 3},
        {"I and J flipped", 1, 3 + 2 * 6},
        {"J flipped", 0, 1 + 2 * 6},
        {"as read again", 1, 1},
    };
    CBlock *block = m_Blocks[0];
    for (const auto &step : steps) {
        // The first row has toggle -1 and looks at the block before any flip.
        if (step.toggle >= 0)
            CGridManager::Instance().ToggleGridFlip(block->GetSimulationId(), block->GetId(), step.toggle);
        qint64 cell = kNone;
        EXPECT_EQ(m_pSimulation->LocatePoint(5, 1.5, 0.5, 0.5, nullptr, cell, -1.0), block) << step.what;
        EXPECT_EQ(cell, step.cell) << step.what;
    }
}

TEST_F(Plot3DLocatePointTest, ThreadsLocatingAtOnceFindWhatOneThreadFinds)
{
    // Points on a lattice over all three blocks and past them; the first searches build the blocks' boxes.
    std::vector<DVector3D> points;
    // Gives 80 x 9 x 5 = 3600 points. Z runs fastest, so successive points are mostly close
    // neighbours and the previous answer is a useful hint.
    for (double x = -0.7; x < 24.0; x += 0.31)
        for (double y = -0.3; y < 3.5; y += 0.43)
            for (double z = -0.2; z < 2.5; z += 0.57)
                points.push_back({x, y, z});
    constexpr int kThreads = 8;
    // Sized in full before the threads start: each thread writes only to its own row, so no vector
    // grows while shared and the results need no lock.
    std::vector<std::vector<qint64>> cells(kThreads, std::vector<qint64>(points.size()));
    std::vector<std::vector<CBlock *>> blocks(kThreads, std::vector<CBlock *>(points.size()));
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop variable moves on while the thread
    // runs.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread walks the points from its own start, hinted by its previous answer.
            CBlock *hint = nullptr;
            qint64 cell = kNone;
            for (size_t n = 0; n < points.size(); ++n) {
                // With 3600 points and 8 threads, thread t starts at point 450 * t and wraps at
                // the end, so the threads meet the same point with different hints.
                const size_t p = (n + size_t(t) * points.size() / kThreads) % points.size();
                hint = m_pSimulation->LocatePoint(5, points[p].x, points[p].y, points[p].z, hint, cell, -1.0);
                blocks[size_t(t)][p] = hint;
                cells[size_t(t)][p] = cell;
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    int found = 0;
    // The single-threaded reference comes after the threads on purpose: run earlier, it would make
    // the first searches itself and the threads would no longer race to build the boxes. It passes
    // no hint, so the answers must not depend on one either.
    for (size_t p = 0; p < points.size(); ++p) {
        qint64 cell = kNone;
        CBlock *block = m_pSimulation->LocatePoint(5, points[p].x, points[p].y, points[p].z, nullptr, cell, -1.0);
        found += block != nullptr;
        for (int t = 0; t < kThreads; ++t) {
            ASSERT_EQ(blocks[size_t(t)][p], block) << p;
            ASSERT_EQ(cells[size_t(t)][p], cell) << p;
        }
    }
    // The comparisons above would also hold if every search found nothing, so a fair number of
    // hits is required.
    EXPECT_GT(found, 300);
}

TEST_F(Plot3DLocatePointTest, ARunOfSearchesFindsWhatEachSearchFindsAndTakesEachGridOnceForTheRun)
{
    // Each block's grid as the searches get it, with the uses of its storage.
    std::vector<std::unique_ptr<TDisposeHandle<IGrid>>> grids;
    std::vector<const CGrid *> storages;
    for (const CBlock *block : m_Blocks) {
        grids.push_back(std::make_unique<TDisposeHandle<IGrid>>(
            CGridManager::Instance().getGrid(m_pSimulation->GetSimulationId(), block->GetId(), -1, -1.0)));
        storages.push_back(dynamic_cast<const CGrid *>(grids.back()->Get()));
        ASSERT_NE(storages.back(), nullptr);
    }
    const auto uses = [&] {
        std::vector<qint64> counts;
        for (const CGrid *storage : storages)
            counts.push_back(storage->GetUseCount());
        return counts;
    };
    // Taken while the handles above are held, so their own uses are part of the baseline.
    const std::vector<qint64> before = uses();
    // The first run goes from x = -0.3 to 14.13, through block 0, the gap and block 1. The second
    // starts at x = 30, beyond the last block. The third falls from x = 23.2 to -2.9.
    const struct {
        const char *what;
        DVector3D start, step;
        int count;
    } runs[] = {
        {"along block 0 and into block 1", {-0.3, 1.3, 0.4}, {0.37, 0.0, 0.01}, 40},
        {"past every block", {30.0, 0.5, 0.5}, {0.5, 0.1, 0.0}, 12},
        {"up and down block 2 and back to block 0", {23.2, 0.4, -0.1}, {-0.9, 0.11, 0.07}, 30},
    };
    for (const auto &run : runs) {
        std::vector<CBlock *> blocks;
        std::vector<qint64> cells;
        {
            // The inner scope ends the search before the use counts are compared with the baseline
            // again.
            CBlockZoneSearch search(m_pSimulation->GetItemList(CBlock::kItemType), -1.0);
            CBlock *hint = nullptr;
            qint64 cell = kNone;
            for (int n = 0; n < run.count; ++n) {
                // Computed from the start each time instead of summed up, so the second loop below
                // gets exactly the same points.
                const DVector3D p = run.start + run.step * double(n);
                hint = search.LocatePoint(5, p.x, p.y, p.z, hint, cell);
                blocks.push_back(hint);
                cells.push_back(cell);
                // A block searched keeps its grid, taken once, until the run ends.
                const std::vector<qint64> during = uses();
                for (size_t b = 0; b < during.size(); ++b) {
                    ASSERT_LE(during[b], before[b] + 1) << run.what << " block " << b;
                    // A block that was just found has certainly been searched, so its count must
                    // be up by exactly one; for the others only the upper limit is known.
                    if (m_Blocks[b] == hint) {
                        ASSERT_EQ(during[b], before[b] + 1) << run.what << " block " << b;
                    }
                }
            }
        }
        EXPECT_EQ(uses(), before) << run.what;
        // Repeats the run with separate searches, hinted in the same way, as the reference for the
        // stored answers.
        CBlock *hint = nullptr;
        qint64 cell = kNone;
        for (int n = 0; n < run.count; ++n) {
            const DVector3D p = run.start + run.step * double(n);
            hint = m_pSimulation->LocatePoint(5, p.x, p.y, p.z, hint, cell, -1.0);
            EXPECT_EQ(hint, blocks[size_t(n)]) << run.what << " point " << n;
            EXPECT_EQ(cell, cells[size_t(n)]) << run.what << " point " << n;
        }
    }
}

TEST_F(Plot3DLocatePointTest, ADegenerateRangeEndsWithoutACell)
{
    const std::vector<double> x{0, 1, 0, 1, 0, 1, 0, 1}, y{0, 0, 1, 1, 0, 0, 1, 1}, z{0, 0, 0, 0, 1, 1, 1, 1};
    const CBlockCellLocator locator(x.data(), y.data(), z.data(), {2, 2, 2});
    // The bounds are first and last node of each direction, so K from 0 to 0 spans no cell, even
    // though the point lies on the cube's bottom face. The next call widens K to 0 to 1 and finds
    // cell 0.
    EXPECT_EQ(locator.LocateInRange(0.5, 0.5, 0.0, 0, 1, 0, 1, 0, 0), CBlockCellLocator::kNotFound);
    EXPECT_EQ(locator.LocateInRange(0.5, 0.5, 0.5, 0, 1, 0, 1, 0, 1), 0);
    EXPECT_EQ(locator.LocateInRange(0.5, 0.5, 1.5, 0, 1, 0, 1, 0, 1), CBlockCellLocator::kNotFound);
}

} // namespace
