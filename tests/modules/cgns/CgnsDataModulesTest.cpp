// The two CGNS data modules: their categories follow the simulation's
// convergence histories, the structured one never lists surfaces, and
// neither makes, opens, saves or analyses simulations of its own.
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/variables/CVariableManager.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "modules/kelvo/CCgnsUnstructModule.h"
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "modules/structured/CCgnsStructModule.h"
#include "modules/structured/model/CCgnsStructSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"

#include <QAction>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

constexpr qint64 kViewId = 1;

// The tests register their simulations with process-wide managers, so the fixture has to leave
// those empty for whichever test runs next. The modules are made inside each test and are handed
// only a simulation's id.
class CgnsDataModulesTest : public ::testing::Test
{
protected:
    // Cleared before the test as well as after it, so that metadata cached by a test outside this
    // fixture cannot carry over into this one.
    void SetUp() override { ClearCgnsMetadataCache(); }
    // No test discards the simulation it adds; that is left to the reset here.
    void TearDown() override
    {
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        ClearCgnsMetadataCache();
    }
    // Writes one base holding a single 2x2x2 lattice and a two-value history "CL", and returns
    // what the writer gives back for "run.cgns". The history sits on the base's flow data, not on
    // a zone.
    QString WriteHistory()
    {
        CCgnsWriter::SBase base = CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})});
        base.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1, 0.2})};
        return m_Files.Write("run.cgns", {base});
    }
    CCgnsTestDir m_Files;
};

} // namespace

TEST_F(CgnsDataModulesTest, TheStructuredModuleListsHistoriesOnlyWhenThereAreSomeAndNeverSurfaces)
{
    CCgnsStructModule module;
    module.CreateUi();
    EXPECT_EQ(module.GetType(), 7);
    EXPECT_EQ(module.GetName(), "CGNS Structured");
    // Joined with ||, so a single true answer among the three fails the check.
    EXPECT_FALSE(module.CanAnalyze() || module.CanOpen() || module.CanCreateSimulation());
    EXPECT_EQ(module.CreateSimulation(), -1);
    ASSERT_NE(module.GetConvergenceHistoryAction(), nullptr);
    EXPECT_EQ(module.GetConvergenceHistoryAction()->text(), "Convergence History");
    EXPECT_TRUE(module.GetConvergenceHistoryAction()->isChecked());
    EXPECT_EQ(module.GetCategoryName(256), "Convergence History");
    EXPECT_EQ(module.GetCategoryName(128), "Boundary Conditions");

    auto *simulation = new CCgnsStructSimulation();
    const qint64 id = CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
    // The block gives the simulation something to list, so the missing 1 and 256 below are not
    // just the result of an empty list.
    simulation->CreateBlockItem(QString(), 0, {2, 2, 2});
    EXPECT_FALSE(module.CanSave(id));
    QVector<qint64> types = module.GetItemTypes(id);
    EXPECT_FALSE(types.isEmpty());
    EXPECT_FALSE(types.contains(1));
    EXPECT_FALSE(types.contains(256));
    EXPECT_FALSE(module.GetCategoryActionsFor(id).contains(module.GetConvergenceHistoryAction()));

    // The same module and id are asked again after loading, which shows that the lists follow the
    // simulation's present state.
    simulation->LoadConvergenceHistories(WriteHistory());
    types = module.GetItemTypes(id);
    EXPECT_FALSE(types.contains(1));
    EXPECT_EQ(types.last(), 256);
    EXPECT_EQ(module.GetCategoryActionsFor(id).last(), module.GetConvergenceHistoryAction());
    // Another module's simulation lists nothing.
    EXPECT_TRUE(module.GetItemTypes(id + 1000).isEmpty());
}

TEST_F(CgnsDataModulesTest, TheUnstructuredModuleListsHistoriesOnlyWhenThereAreSome)
{
    CCgnsUnstructModule module;
    module.CreateUi();
    EXPECT_EQ(module.GetType(), 8);
    EXPECT_EQ(module.GetName(), "CGNS Unstructured");
    EXPECT_FALSE(module.CanAnalyze() || module.CanOpen() || module.CanCreateSimulation());
    ASSERT_NE(module.GetConvergenceHistoryAction(), nullptr);
    EXPECT_EQ(module.GetCategoryName(32), "Convergence History");
    EXPECT_EQ(module.GetWidgets().size(), 2);

    // The module only makes the object here; the test itself adds it to the manager, which yields
    // the id used below.
    auto *simulation = dynamic_cast<CCgnsUnstructSimulation *>(module.NewSimulationObject());
    ASSERT_NE(simulation, nullptr);
    const qint64 id = CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
    EXPECT_FALSE(module.CanSave(id));
    EXPECT_FALSE(module.GetItemTypes(id).contains(32));
    // This loader is given the folder that holds run.cgns, whereas the structured simulation above
    // is given the file's own path.
    simulation->LoadConvergenceHistories(QFileInfo(WriteHistory()).absolutePath());
    // The history category is 32 in this module and 256 in the structured one, so the numbers
    // cannot be shared between them.
    EXPECT_EQ(module.GetItemTypes(id).last(), 32);
    EXPECT_EQ(module.GetCategoryActionsFor(id).last(), module.GetConvergenceHistoryAction());
}
