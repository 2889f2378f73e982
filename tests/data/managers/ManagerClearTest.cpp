/*
 * Checks what ReleaseLoadedData does to registered grids and solutions, depending on whether their
 * simulation is still open and whether someone still holds the data. Each test registers a PLOT3D
 * grid and q file, loads them through a lookup, releases, and then compares the records in the two
 * managers with the bytes and items in the memory manager. Closed simulations lose records and
 * data, open ones lose just the loaded data and read it again. Data in use stays until its last
 * Dispose.
 */
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/CMemoryItem.h"
#include "data/memory/CMemoryManager.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/Plot3DTestOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The block has 4 x 3 x 2 = 24 nodes with i running fastest, so node (2, 1, 1) has index 1 and
// node (1, 2, 1) index 4.
const IVector3D kDims{4, 3, 2};
const IVector3D kOrigin{1, 1, 1};
const qint64 kItem = 1;

// A one-block PLOT3D grid and q file of the test's own, registered with the
// grid and the solution managers and read through the product's readers.
class ManagerClearTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_simulationId = CSimulationManager::Instance()->AddSimulation(new CTestSimulation, 1);
        const CPlot3DWriter::SOptions gridOptions = Plot3DGridOptions(2);
        m_gridPath =
            m_files.Write(QStringLiteral("box.x"), gridOptions, CPlot3DWriter::MakeBlocks({kDims}, gridOptions));
        const CPlot3DWriter::SOptions qOptions = Plot3DSolutionOptions(49);
        m_qPath = m_files.Write(QStringLiteral("box.q"), qOptions, CPlot3DWriter::MakeBlocks({kDims}, qOptions));
        ASSERT_FALSE(m_gridPath.isEmpty());
        ASSERT_FALSE(m_qPath.isEmpty());
        auto *variable = new IVariable(m_simulationId, true);
        variable->SetName(QStringLiteral("Q1"));
        m_variableId = variable->GetId();
        // Taken before anything is registered or loaded, this is the level the byte count must
        // return to. Comparing with it rather than with 0 allows for bytes held by earlier tests
        // in the same process.
        m_bytesBefore = memory.GetBytesHeld();
    }

    // Grids and solutions are removed before the variable and the simulation they belong to. The
    // file caches are emptied as well, so no layout read from this test's files is left for the
    // next test.
    void TearDown() override
    {
        grids.RemoveGrids(m_simulationId, -1, -1);
        solutions.RemoveSolutions(m_simulationId, -1, -1);
        CVariableManager::Instance()->RemoveSimulationVariables(m_simulationId);
        ResetSimulationManager();
        grids.ClearFileCaches();
        solutions.ClearFileCaches();
    }

    // Registers steady entries, time -1, for both files and returns the grid's id. It can be
    // called again after the simulation has closed, and the grid then gets a new record.
    qint64 Register()
    {
        solutions.AddStructuredSolution(m_simulationId, kItem, m_variableId, m_qPath, 0, 0, -1, kDims, kOrigin,
                                        false);
        return grids.AddStructuredGrid(m_simulationId, kItem, 0, m_gridPath, 0, -1, kDims, kOrigin);
    }

    // A lookup whose data is loaded; null when nothing is registered.
    IGrid *LoadedGrid()
    {
        IGrid *grid = grids.getGrid(m_simulationId, kItem, -1, -1);
        if (grid) {
            // Reading a node makes sure the coordinates are really loaded, which the byte counts
            // rely on. Value takes block, component and node index, so x of node (2, 1, 1) is
            // Value(0, 0, 1).
            EXPECT_EQ(grid->GetNodeAt(2, 1, 1).x, CPlot3DWriter::Value(0, 0, 1));
        }
        return grid;
    }
    ISolution *LoadedSolution()
    {
        // Returns null when the variable has no entry, which the tests use after a release; the
        // value check is then skipped. A result that is not null must be disposed by the caller.
        ISolution *solution = solutions.GetSolution(m_variableId, m_simulationId, kItem, -1,
                                                    CSolutionManager::WholeWindowMin(),
                                                    CSolutionManager::WholeWindowMax());
        if (solution) {
            EXPECT_EQ(solution->GetValue(1), CPlot3DWriter::Value(0, 0, 1));
        }
        return solution;
    }

    // What modules call before results are analysed or reloaded.
    static void ReleaseBoth() { ReleaseLoadedData(); }
    // The test's simulation closed, as its last view went.
    void CloseSimulation()
    {
        // The view number is the one given to AddSimulation in SetUp. With that view gone the
        // simulation must no longer be found, otherwise the release would treat it as open.
        CSimulationManager::Instance()->CloseSimulationInView(m_simulationId, 1);
        ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(m_simulationId), nullptr);
    }

    template <class T> static qint64 MemoryIdOf(T *data)
    {
        // Gives -1 for an object that is not a memory item. The tests take the id before Dispose,
        // since the pointer may be dead afterwards while the id can still be looked up.
        auto *item = dynamic_cast<CMemoryItem *>(data);
        return item ? item->GetMemoryId() : -1;
    }

    CGridManager &grids = CGridManager::Instance();
    CSolutionManager &solutions = CSolutionManager::Instance();
    CMemoryManager &memory = CMemoryManager::Instance();
    CPlot3DTestDir m_files;
    QString m_gridPath;
    QString m_qPath;
    qint64 m_simulationId = -1;
    qint64 m_variableId = -1;
    qint64 m_bytesBefore = 0;
};

// Nothing is held when the release comes, so both the records and the data go at once.
TEST_F(ManagerClearTest, ForgetsTheGridsAndSolutionsOfAClosedSimulationAndFreesTheirData)
{
    const qint64 gridId = Register();
    ASSERT_GT(gridId, 0);
    IGrid *grid = LoadedGrid();
    ASSERT_NE(grid, nullptr);
    const qint64 gridMemoryId = MemoryIdOf(grid);
    grid->Dispose();
    ISolution *solution = LoadedSolution();
    ASSERT_NE(solution, nullptr);
    const qint64 solutionMemoryId = MemoryIdOf(solution);
    solution->Dispose();
    // Disposing alone frees nothing: the bytes stay above the starting level, so the drop after
    // the release has to come from the release.
    EXPECT_GT(memory.GetBytesHeld(), m_bytesBefore);

    // The order matters, because a release with the simulation still open would keep the records.
    CloseSimulation();
    ReleaseBoth();
    EXPECT_EQ(memory.GetBytesHeld(), m_bytesBefore);
    EXPECT_EQ(memory.FindItem(gridMemoryId, false), nullptr);
    EXPECT_EQ(memory.FindItem(solutionMemoryId, false), nullptr);
    EXPECT_FALSE(grids.HasGrid(gridId));
    EXPECT_EQ(grids.getGrid(m_simulationId, kItem, -1, -1), nullptr);
    EXPECT_FALSE(solutions.HasSolution(m_variableId, m_simulationId));
    EXPECT_EQ(LoadedSolution(), nullptr);

    // Registered again, the grid is read again from the file (the closed
    // simulation's variables went with it; an open one's solutions read
    // again below).
    EXPECT_GT(Register(), gridId);
    grid = LoadedGrid();
    ASSERT_NE(grid, nullptr);
    grid->Dispose();
}

// The grid is held twice and the solution once across the closing and the release. The records
// vanish immediately, while the data stays readable and goes piece by piece with the last Dispose
// of each.
TEST_F(ManagerClearTest, HeldDataLivesUntilItsLastDispose)
{
    const qint64 gridId = Register();
    IGrid *grid = LoadedGrid();
    IGrid *again = LoadedGrid();
    ISolution *solution = LoadedSolution();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(solution, nullptr);
    const qint64 gridMemoryId = MemoryIdOf(grid);
    const qint64 solutionMemoryId = MemoryIdOf(solution);

    CloseSimulation();
    ReleaseBoth();
    EXPECT_FALSE(grids.HasGrid(gridId));
    EXPECT_EQ(grids.getGrid(m_simulationId, kItem, -1, -1), nullptr);
    EXPECT_EQ(LoadedSolution(), nullptr);
    // Still readable by their holders.
    EXPECT_EQ(grid->GetNodeAt(1, 2, 1).y, CPlot3DWriter::Value(0, 1, 4));
    // Node 2 of the first q variable, read after its record has gone.
    EXPECT_EQ(solution->GetValue(2), CPlot3DWriter::Value(0, 0, 2));

    // Both grid lookups use the same memory item, so the first Dispose leaves it alive and the
    // second frees it. The solution's item is not affected, which keeps the byte count above the
    // starting level until it is disposed too.
    grid->Dispose();
    EXPECT_NE(memory.FindItem(gridMemoryId, false), nullptr);
    again->Dispose();
    EXPECT_EQ(memory.FindItem(gridMemoryId, false), nullptr);
    EXPECT_NE(memory.FindItem(solutionMemoryId, false), nullptr);
    EXPECT_GT(memory.GetBytesHeld(), m_bytesBefore);
    solution->Dispose();
    EXPECT_EQ(memory.FindItem(solutionMemoryId, false), nullptr);
    EXPECT_EQ(memory.GetBytesHeld(), m_bytesBefore);
}

// A release with open simulations must empty the memory without forgetting what was registered,
// for more than one simulation at a time.
TEST_F(ManagerClearTest, OpenSimulationsKeepTheirGridsAndSolutionsAndReadThemAgain)
{
    // A second open simulation beside the test's, with the same files.
    const qint64 other = CSimulationManager::Instance()->AddSimulation(new CTestSimulation, 1);
    ASSERT_NE(other, m_simulationId);
    const qint64 gridId = Register();
    ASSERT_GT(gridId, 0);
    const qint64 otherGridId = grids.AddStructuredGrid(other, kItem, 0, m_gridPath, 0, -1, kDims, kOrigin);
    ASSERT_GT(otherGridId, 0);
    // LoadedGrid is bound to the fixture's simulation, so the lookups for both simulations are
    // written out here.
    for (const qint64 simulation : {m_simulationId, other}) {
        IGrid *grid = grids.getGrid(simulation, kItem, -1, -1);
        ASSERT_NE(grid, nullptr) << simulation;
        grid->Dispose();
    }
    ISolution *solution = LoadedSolution();
    ASSERT_NE(solution, nullptr);
    solution->Dispose();
    EXPECT_GT(memory.GetBytesHeld(), m_bytesBefore);

    ReleaseBoth();
    // The data is let go, the records stay and read the files again.
    EXPECT_EQ(memory.GetBytesHeld(), m_bytesBefore);
    EXPECT_TRUE(grids.HasGrid(gridId));
    EXPECT_TRUE(grids.HasGrid(otherGridId));
    EXPECT_TRUE(solutions.HasSolution(m_variableId, m_simulationId));
    IGrid *grid = LoadedGrid();
    ASSERT_NE(grid, nullptr);
    grid->Dispose();
    IGrid *otherGrid = grids.getGrid(other, kItem, -1, -1);
    ASSERT_NE(otherGrid, nullptr);
    // The second simulation's grid gives the right node after the release, so its record could
    // read the file again.
    EXPECT_EQ(otherGrid->GetNodeAt(2, 1, 1).x, CPlot3DWriter::Value(0, 0, 1));
    otherGrid->Dispose();
    solution = LoadedSolution();
    ASSERT_NE(solution, nullptr);
    solution->Dispose();
    // TearDown clears just the fixture's simulation, so the entry of the second one has to be
    // removed here.
    grids.RemoveGrids(other, -1, -1);
}

} // namespace
