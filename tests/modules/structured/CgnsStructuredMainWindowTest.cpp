// A structured CGNS file opened into the running main window: its reference
// state answers the seeded constants, its histories become items shown in
// the window's view and its boundary conditions reach the block.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "io/cgns/history/CCgnsConvergenceItem.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/structured/StructuredCgnsBoundaryConditions.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CCgnsStructSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"

#include <cgnslib.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the real main window for each test, with the test module registered once for the whole
// suite. The window is made by a member initializer, so it exists before SetUp runs but after
// SetUpTestSuite, which is why the modules are registered there.
class CgnsStructuredMainWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override { ClearCgnsMetadataCache(); }
    void TearDown() override
    {
        // The window goes first, while the managers still hold their simulations and variables.
        // Left to the fixture's destructor, it would be destroyed after they had been emptied.
        m_Window.reset();
        ResetSimulationManager();
        ResetVariableManager();
        ClearCgnsMetadataCache();
    }

    QString WriteRun()
    {
        // The zone has 5 x 4 x 3 vertices. The wall's range runs from (1,1,1) to (5,4,1), the full
        // i and j extent at k = 1, and the test expects it as face 4 of the block.
        CCgnsWriter::SZone zone = CCgnsWriter::Lattice({5, 4, 3});
        CCgnsWriter::SBoundaryCondition wall{"body", CCgnsFile::kPointRange, CCgnsFile::kLocationVertex,
                                             {1, 1, 1, 5, 4, 1}};
        wall.type = CGNS_ENUMV(BCWallViscous);
        zone.boundaryConditions = {wall};
        CCgnsWriter::SBase base = CCgnsWriter::MakeBase({zone});
        // The state leaves out the density on purpose of the check below: it has to follow from p
        // / (R T) = 1000 / (250 * 200) = 0.02.
        base.flow.referenceState = {CCgnsWriter::Array("Pressure", {1000.0}),
                                    CCgnsWriter::Array("Temperature", {200.0}),
                                    CCgnsWriter::Array("VelocityX", {30.0})};
        base.flow.gasModel = {CCgnsWriter::Array("SpecificHeatRatio", {1.3}),
                              CCgnsWriter::Array("IdealGasConstant", {250.0})};
        base.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1, 0.2, 0.3})};
        return m_Files.Write("run.cgns", {base});
    }

    // Returns the formula text of a constant, or "missing" when the simulation has no variable of
    // that name, so a failed lookup shows up as a readable mismatch and not as a null access.
    static QString ConstantFormula(qint64 simulationId, const char *name)
    {
        CVariableManager *variables = CVariableManager::Instance();
        const IVariable *variable =
            variables->FindVariable(variables->FindByName(simulationId, QString::fromLatin1(name), 0));
        return variable ? variable->GetFormula(false, false) : QStringLiteral("missing");
    }

    CCgnsTestDir m_Files;
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
};

TEST_F(CgnsStructuredMainWindowTest, TheFilesStateHistoriesAndConditionsReachTheWindow)
{
    m_Window->resize(320, 240);
    m_Window->show();
    const QString path = WriteRun();
    const qint64 viewId = m_Window->GetActiveViewId();

    auto *simulation = new CCgnsStructSimulation();
    // The state and the histories are read from the file before the simulation is registered; the
    // selectable for the history is looked up after SyncConvergenceItems, once the simulation
    // belongs to a view.
    simulation->SetReferenceState(simulation->ReadReferenceState(path));
    simulation->LoadConvergenceHistories(path);
    const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(simulation, viewId);
    CSimulationManager::Instance()->SetActiveSimulation(viewId, simulationId);
    EXPECT_EQ(m_Window->GetSimulationIdOfView(viewId), simulationId);

    const qint64 blockId = simulation->CreateItem(CBlock::kItemType, -1, true, -1, -1, 0);
    auto *block = dynamic_cast<CBlock *>(simulation->FindItem(blockId, -1));
    ASSERT_NE(block, nullptr);
    // Ties the block to the first zone of the file. The block and its index must be there before
    // the conditions are loaded, since they are attached to existing blocks.
    block->SetFileIndex(0);
    simulation->LoadBoundaryConditions(path, ReadStructuredCgnsBoundaryConditions(path));
    ASSERT_EQ(block->GetBoundarySurfaces().size(), 1);
    EXPECT_EQ(block->GetBoundarySurfaces()[0].face, 4);
    EXPECT_EQ(block->GetBoundarySurfaces()[0].conditionType, "Wall Viscous");

    simulation->SyncConvergenceItems();
    const QVector<CItem *> items = simulation->GetItemList(CCgnsStructSimulation::kConvergenceItemType);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->GetName(0), "GlobalConvergenceHistory");
    // Stays null if no selectable belongs to the history item, or if the one found is not a
    // CSelectable; the assertion below catches both.
    CSelectable *shown = nullptr;
    for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(viewId, simulationId)) {
        if (selectable->GetItemId() == items[0]->GetId())
            shown = dynamic_cast<CSelectable *>(selectable);
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetMask(), CCgnsStructSimulation::kConvergenceCategory);
    EXPECT_EQ(shown->GetAnalyzeDataFilterList(), QVector<qint64>({CCgnsConvergenceItem::kTabularDataFilter}));
    // One row per entry of the CL array, which has three values.
    EXPECT_EQ(items[0]->GetHistoryRowCount(), 3);

    simulation->SeedGasConstants();
    simulation->SeedFreeStreamConstants();
    EXPECT_EQ(ConstantFormula(simulationId, "gamma"), "1.3");
    EXPECT_EQ(ConstantFormula(simulationId, "Rgas"), "250");
    EXPECT_EQ(ConstantFormula(simulationId, "Pinf"), "1000");
    // Derived from pressure, temperature and gas constant, as the file gives no density. Vinf
    // below is 30 because VelocityX is the one velocity component present.
    EXPECT_EQ(ConstantFormula(simulationId, "Rhoinf"), "0.02");
    EXPECT_EQ(ConstantFormula(simulationId, "Vinf"), "30");
    // Gas data and flow state both came from the file, so neither may be reported as a default or
    // an assumption.
    EXPECT_FALSE(simulation->UsesDefaultGasProperties());
    EXPECT_FALSE(simulation->UsesAssumedFreeStream());
}

} // namespace
