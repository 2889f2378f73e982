/*
 * Runs the whole path from files to values: a grid file and a q file are written, their blocks are
 * registered with the grid and solution managers under a test simulation, and the managers are
 * then asked for them, checking nodes, q values and use counts. The managers are singletons, so
 * the fixture removes in TearDown what SetUp and the test put in.
 */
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

const IVector3D kWholeBlock{1, 1, 1};

// A two-block grid file and its q file, registered with the grid and the
// solution managers as the data module does (one item per block) and read
// back through the file readers the storages use by default.
class Plot3DManagersEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_simulationId = CSimulationManager::Instance()->AddSimulation(new CTestSimulation, 1);
        const CPlot3DWriter::SOptions gridOptions = Plot3DGridOptions(2);
        m_gridPath =
            m_files.Write(QStringLiteral("wing.x"), gridOptions, CPlot3DWriter::MakeBlocks(m_blockDims, gridOptions));
        const CPlot3DWriter::SOptions qOptions = Plot3DSolutionOptions(49);
        m_qPath = m_files.Write(QStringLiteral("wing.q"), qOptions, CPlot3DWriter::MakeBlocks(m_blockDims, qOptions));
        // An empty path means the write failed; a failed ASSERT here skips the test body, while
        // TearDown still runs.
        ASSERT_FALSE(m_gridPath.isEmpty());
        ASSERT_FALSE(m_qPath.isEmpty());
    }

    void TearDown() override
    {
        // What belongs to the simulation is removed by its id before the simulation manager is
        // reset; the file caches go last, so that data read here does not reach a later test.
        CGridManager::Instance().RemoveGrids(m_simulationId, -1, -1);
        CSolutionManager::Instance().RemoveSolutions(m_simulationId, -1, -1);
        CVariableManager::Instance()->RemoveSimulationVariables(m_simulationId);
        ResetSimulationManager();
        CGridManager::Instance().ClearFileCaches();
        CSolutionManager::Instance().ClearFileCaches();
    }

    // A primary scalar variable of the simulation for q variable q.
    qint64 NewQVariable(qint64 q)
    {
        // The fixture keeps just the id; TearDown removes the variables by simulation. Names count
        // from 1, so q 0 becomes Q1.
        auto *variable = new IVariable(m_simulationId, true);
        variable->SetName(QStringLiteral("Q%1").arg(q + 1));
        return variable->GetId();
    }

    // Item numbers start at 1 and blocks at 0.
    static qint64 ItemOf(qint64 block) { return block + 1; }

    static qint64 UseCount(IGrid *grid)
    {
        auto *item = dynamic_cast<CMemoryItem *>(grid);
        // The -1 keeps a grid that is no memory item apart from one with a use count of 0.
        return item ? CMemoryManager::Instance().GetUseCount(item->GetMemoryId()) : -1;
    }

    // These are 24 and 30 nodes with different i and j, so a mixed-up block or swapped axes show
    // in the comparison.
    const std::vector<IVector3D> m_blockDims{{4, 3, 2}, {3, 5, 2}};
    CPlot3DTestDir m_files;
    QString m_gridPath;
    QString m_qPath;
    qint64 m_simulationId = -1;
};

TEST_F(Plot3DManagersEndToEndTest, EveryBlockGivesTheWrittenNodesAndQValues)
{
    CGridManager &grids = CGridManager::Instance();
    CSolutionManager &solutions = CSolutionManager::Instance();

    // q variables 0 (density) and 4 (energy): the first and the last of a
    // point, so a wrong variable offset or stride shows.
    const std::vector<qint64> qIndices{0, 4};
    std::vector<qint64> variableIds;
    for (qint64 q : qIndices)
        variableIds.push_back(NewQVariable(q));

    // Both blocks are registered before either is read, so a lookup has to choose the right item.
    // Block 1 becomes item 2, with one solution per q variable on it.
    for (qint64 b = 0; b < 2; ++b) {
        const IVector3D &dims = m_blockDims[static_cast<size_t>(b)];
        EXPECT_GT(grids.AddStructuredGrid(m_simulationId, ItemOf(b), 0, m_gridPath, b, -1, dims, kWholeBlock), 0);
        for (size_t v = 0; v < qIndices.size(); ++v)
            solutions.AddStructuredSolution(m_simulationId, ItemOf(b), variableIds[v], m_qPath, b, qIndices[v], -1,
                                            dims, kWholeBlock, false);
    }
    for (qint64 id : variableIds)
        EXPECT_TRUE(solutions.HasSolution(id, m_simulationId));

    for (qint64 b = 0; b < 2; ++b) {
        SCOPED_TRACE(testing::Message() << "block " << b);
        const IVector3D &dims = m_blockDims[static_cast<size_t>(b)];

        IGrid *grid = grids.getGrid(m_simulationId, ItemOf(b), -1, -1);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetFileName(), m_gridPath);
        EXPECT_EQ(grid->GetNodeDims(), dims);
        EXPECT_EQ(grid->GetNodeCount(), dims.i * dims.j * dims.k);
        // Follows the order of the file, i fastest, from 0, while i, j and k start at 1: in block
        // 1, three nodes wide, node (1, 2, 1) is point 3.
        qint64 point = 0;
        for (qint64 k = 1; k <= dims.k; ++k)
            for (qint64 j = 1; j <= dims.j; ++j)
                for (qint64 i = 1; i <= dims.i; ++i, ++point)
                    ASSERT_EQ(grid->GetNodeAt(i, j, k),
                              DVector3D({CPlot3DWriter::Value(b, 0, point), CPlot3DWriter::Value(b, 1, point),
                                         CPlot3DWriter::Value(b, 2, point)}))
                        << "node " << i << ", " << j << ", " << k;
        // The one use is that of getGrid, which the Dispose below gives back.
        EXPECT_EQ(UseCount(grid), 1);

        for (size_t v = 0; v < qIndices.size(); ++v) {
            SCOPED_TRACE(testing::Message() << "q variable " << qIndices[v]);
            ISolution *solution = solutions.GetSolution(variableIds[v], m_simulationId, ItemOf(b), -1,
                                                        CSolutionManager::WholeWindowMin(),
                                                        CSolutionManager::WholeWindowMax());
            ASSERT_NE(solution, nullptr);
            auto *structured = dynamic_cast<IStructredSolution *>(solution);
            ASSERT_NE(structured, nullptr);
            EXPECT_EQ(solution->GetFileName(), m_qPath);
            EXPECT_EQ(solution->GetBlockIndex(), b);
            EXPECT_EQ(solution->GetSolutionIndex(), qIndices[v]);
            point = 0;
            for (qint64 k = 1; k <= dims.k; ++k)
                for (qint64 j = 1; j <= dims.j; ++j)
                    for (qint64 i = 1; i <= dims.i; ++i, ++point) {
                        const double expected = CPlot3DWriter::Value(b, qIndices[v], point);
                        ASSERT_EQ(structured->GetValueAt(i, j, k), expected)
                            << "node " << i << ", " << j << ", " << k;
                        // The linear index has to give the same value, so both ways of addressing
                        // a node agree.
                        ASSERT_EQ(solution->GetValue(point), expected) << "point " << point;
                    }
            // Pairs with the GetSolution of this pass.
            solution->Dispose();
        }

        auto *memoryItem = dynamic_cast<CMemoryItem *>(grid);
        ASSERT_NE(memoryItem, nullptr);
        // Read before Dispose, so that the final check asks the manager by id and does not touch
        // the grid after giving it up.
        const qint64 memoryId = memoryItem->GetMemoryId();
        grid->Dispose();
        EXPECT_EQ(CMemoryManager::Instance().GetUseCount(memoryId), 0);
    }
}

} // namespace
