/*
 * Checks that the solution lookup answers from what the solution and grid managers hold. Each test
 * writes a small Plot3D file, registers it for an item of a fresh simulation and then asks through
 * ISolutionLookup. Asking before the registration as well shows that the answer comes from the
 * registered data.
 */
#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CManagerSolutionLookup.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/io/CPlot3DTestDir.h"

#include <gtest/gtest.h>

namespace {

// Sets up one simulation with one variable named P for each test. The managers are reached through
// single shared instances, so whatever a test registers has to be taken out again afterwards.
class ManagerSolutionLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests of the variable layer install lookups of their own.
        ISolutionLookup::Install(&CManagerSolutionLookup::Instance());
        m_pSimulation = new CTestSimulation;
        m_simulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, 1);
        m_pVariable = new IVariable(m_simulationId, true);
        m_pVariable->SetName(QStringLiteral("P"));
    }

    void TearDown() override
    {
        // Clearing goes by simulation id, and the simulation manager is reset only after the other
        // managers have dropped what they hold under that id.
        CSolutionManager::Instance().RemoveSolutions(m_simulationId, -1, -1);
        CGridManager::Instance().RemoveGrids(m_simulationId, -1, -1);
        CVariableManager::Instance()->RemoveSimulationVariables(m_simulationId);
        ResetSimulationManager();
    }

    CTestSimulation *m_pSimulation = nullptr;
    qint64 m_simulationId = -1;
    IVariable *m_pVariable = nullptr;
    CPlot3DTestDir m_files;
};

TEST_F(ManagerSolutionLookupTest, AVariableRangeComesFromTheRegisteredSolutions)
{
    CPlot3DWriter::SOptions options;
    options.kind = CPlot3DWriter::KindFunction;
    SPlot3DTestBlock block;
    // 2 x 2 x 1 makes four nodes, one for each value below. The smallest and largest values are
    // neither first nor last, so the range -2.5 to 7.0 can only come from looking at all of them.
    block.dims = IVector3D{2, 2, 1};
    block.arrays = {{4.0, -2.5, 7.0, 1.0}};
    const QString path = m_files.Write(QStringLiteral("p.fun"), options, {block});
    CItem *item = m_pSimulation->Add(TestModule::kBlockType);
    item->SetGridType(1);
    item->SetDimensions(block.dims);

    EXPECT_FALSE(ISolutionLookup::Instance().HasSolution(m_pVariable->GetId(), m_simulationId));
    CSolutionManager::Instance().AddStructuredSolution(m_simulationId, item->GetId(), m_pVariable->GetId(), path, 0,
                                                       0, -1, block.dims, IVector3D{1, 1, 1}, false);
    EXPECT_TRUE(ISolutionLookup::Instance().HasSolution(m_pVariable->GetId(), m_simulationId));
    // The test passes no values itself; the range has to come from the file by way of the
    // registered solution.
    EXPECT_EQ(m_pVariable->GetValueRange(1, m_simulationId, item->GetId()), (VariableRange{-2.5, 7.0}));
}

TEST_F(ManagerSolutionLookupTest, GridsComeFromTheGridManager)
{
    CItem *item = m_pSimulation->Add(TestModule::kBlockType);
    EXPECT_EQ(ISolutionLookup::Instance().GetGrid(m_simulationId, item->GetId(), -1, -1), nullptr);
    CPlot3DWriter::SOptions options;
    const QString path = m_files.Write(QStringLiteral("block.x"), options,
                                       CPlot3DWriter::MakeBlocks({IVector3D{2, 2, 2}}, options));
    CGridManager::Instance().AddStructuredGrid(m_simulationId, item->GetId(), 0, path, 0, -1, IVector3D{2, 2, 2},
                                               IVector3D{1, 1, 1});
    IGrid *grid = ISolutionLookup::Instance().GetGrid(m_simulationId, item->GetId(), -1, -1);
    // Stops the test here on null, since the next lines use the pointer.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNodeDims(), (IVector3D{2, 2, 2}));
    // The caller gives the grid back once done with it, so the dimensions are read before this
    // call.
    grid->Dispose();

    // A grid whose file is no grid file is not handed out.
    CItem *refused = m_pSimulation->Add(TestModule::kBlockType);
    // Nothing here writes none.x. The registration itself reports nothing to the test; the failure
    // shows only when the grid is asked for. A second item is used so that the grid registered
    // above cannot answer.
    CGridManager::Instance().AddStructuredGrid(m_simulationId, refused->GetId(), 0,
                                               m_files.Path(QStringLiteral("none.x")), 0, -1, IVector3D{2, 2, 2},
                                               IVector3D{1, 1, 1});
    EXPECT_EQ(ISolutionLookup::Instance().GetGrid(m_simulationId, refused->GetId(), -1, -1), nullptr);
}

} // namespace
