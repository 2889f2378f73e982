// The Kelvo module over a recording window: its categories, the Structural
// Points category of simulations with structural points, the solver dock
// and the run dialog.
#include "modules/kelvo/CKelvoModule.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"

#include <QAction>

#include <gtest/gtest.h>

namespace
{
// Each test gets its own recording window and module, with the window registered as the main
// window before the module builds its UI.
class CKelvoModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Window.m_nActiveViewId = 1;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_Module.CreateUi();
    }

    void TearDown() override
    {
        // Simulations are closed through the widget manager before the simulation manager is
        // reset, while the window and the module are still alive, as members outlast TearDown.
        CWidgetManager::Instance()->CloseAllSimulations(false);
        ResetSimulationManager();
    }

    // Creates a simulation through the module and makes it the window's active one. The result is
    // null when the manager does not find the id or holds another type under it, so callers assert
    // on it first.
    CKelvoSimulation *NewSimulation()
    {
        const qint64 id = m_Module.CreateSimulation();
        m_Window.m_nActiveSimulationId = id;
        return dynamic_cast<CKelvoSimulation *>(CSimulationManager::Instance()->FindSimulation(id));
    }

    // Keeps the order of the actions, so comparing the result with a list checks their order as
    // well as their texts.
    static QStringList Texts(const QList<QAction *> &actions)
    {
        QStringList texts;
        for (const QAction *action : actions)
            texts.append(action->text());
        return texts;
    }

    // Declared before the module, so it is destroyed after it and outlives the widgets the module
    // built over it.
    CRecordingMainWindow m_Window;
    CKelvoModule m_Module;
};

TEST_F(CKelvoModuleTest, StructuralPointsIsTheNinthCategory)
{
    EXPECT_EQ(m_Module.GetType(), 2);
    EXPECT_EQ(m_Module.GetName(), "Kelvo");
    // Categories are single bits: 256 is 2 to the power of 8, and the index counted from zero is
    // 8, the ninth place.
    EXPECT_EQ(m_Module.GetCategoryIndex(256), 8);
    EXPECT_EQ(m_Module.GetCategoryName(256), "Structural Points");
    EXPECT_EQ(m_Module.GetCategoryName(1), "Unstructured Blocks");
    EXPECT_EQ(m_Module.GetCategoryName(32), "Log Files");
    // 512 is the next bit after the last category and has no name.
    EXPECT_TRUE(m_Module.GetCategoryName(512).isEmpty());
    ASSERT_EQ(m_Module.GetCategoryActions().size(), 9);
    QAction *structural = m_Module.GetCategoryActions().last();
    EXPECT_EQ(structural, m_Module.GetStructuralPointsAction());
    EXPECT_TRUE(structural->isCheckable());
    EXPECT_TRUE(structural->isChecked());
    EXPECT_EQ(structural->toolTip(), "Structural Points");
    EXPECT_EQ(m_Module.GetWidgets().size(), 4);
    EXPECT_EQ(m_Module.GetWidgets().last(), m_Module.GetSolverDock());
}

TEST_F(CKelvoModuleTest, ItemTypesAndCategoryActionsFollowTheSimulationsItems)
{
    CKelvoSimulation *simulation = NewSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    struct Step
    {
        const char *name;
        // The item to create before the checks, or -1 to check the simulation as it stands.
        qint64 itemType;
        QVector<qint64> types;
        QStringList actions;
    };
    // The rows build on one another, as all of them use the same simulation: the third still
    // expects 128 from the geometry made in the second. The order is part of the expectation and
    // is not numeric. Geometry (128) goes in before Log Files (32), while Structural Points (256)
    // goes after it.
    const Step steps[] = {
        {"a new simulation", -1, {1, 2, 4, 8, 16, 64, 32},
         {"Boundary Conditions", "Blocks", "Coordinate Surfaces", "ISO Surfaces", "Extreme Point", "Streamlines",
          "Log Files"}},
        {"with STL geometry", CKelvoSimulation::GeometryItemType, {1, 2, 4, 8, 16, 64, 128, 32},
         {"Boundary Conditions", "Blocks", "Coordinate Surfaces", "ISO Surfaces", "Extreme Point", "Streamlines",
          "Geometry", "Log Files"}},
        {"with structural points", CKelvoSimulation::StructuralPointsItemType, {1, 2, 4, 8, 16, 64, 128, 32, 256},
         {"Boundary Conditions", "Blocks", "Coordinate Surfaces", "ISO Surfaces", "Extreme Point", "Streamlines",
          "Geometry", "Log Files", "Structural Points"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.itemType >= 0) {
            // An answer below 1 counts as a failed creation and ends the test, since the later
            // rows need this item.
            ASSERT_GE(simulation->CreateItem(step.itemType, -1, false, -1, -1, 0), 1);
        }
        EXPECT_EQ(m_Module.GetItemTypes(id), step.types);
        EXPECT_EQ(Texts(m_Module.GetCategoryActionsFor(id)), step.actions);
    }
    EXPECT_TRUE(m_Module.HasStructuralPoints(id));
    // Neither an id that no simulation has nor a simulation of another module may count as having
    // structural points.
    EXPECT_FALSE(m_Module.HasStructuralPoints(id + 100));
    const qint64 otherId = CSimulationManager::Instance()->AddSimulation(new CPlot3DSimulation(), 1);
    EXPECT_FALSE(m_Module.HasStructuralPoints(otherId));
    EXPECT_TRUE(m_Module.GetItemTypes(otherId).isEmpty());
}

TEST_F(CKelvoModuleTest, ItemTypeNamesAndModes)
{
    EXPECT_EQ(m_Module.GetItemTypeName(0), "Block");
    EXPECT_EQ(m_Module.GetItemTypeName(1), "Log");
    EXPECT_EQ(m_Module.GetItemTypeName(2), "Unknown");
    EXPECT_EQ(m_Module.GetItemTypeName(3), "Unknown");
    CKelvoSimulation *simulation = NewSimulation();
    ASSERT_NE(simulation, nullptr);
    // A new simulation starts in mode 0, so the 2 read below must come from the call in between.
    EXPECT_EQ(m_Module.GetSimulationMode(simulation), 0);
    m_Module.SetSimulationMode(simulation, m_Module.AnalysisSimulationMode());
    EXPECT_EQ(simulation->GetSimulationMode(), 2);
    EXPECT_EQ(m_Module.GetInstructionFileName(), "kelvo.ins");
}

TEST_F(CKelvoModuleTest, TheSolverDockBindsOnlyToKelvoSimulations)
{
    CKelvoSimulation *simulation = NewSimulation();
    ASSERT_NE(simulation, nullptr);
    CKelvoSolverDataDock *dock = m_Module.GetSolverDock();
    ASSERT_NE(dock, nullptr);
    m_Module.ShowSolverDock(simulation->GetSimulationId());
    EXPECT_TRUE(dock->IsAvailable());
    EXPECT_FALSE(dock->isHidden());
    EXPECT_EQ(dock->GetSimulationId(), simulation->GetSimulationId());

    const qint64 otherId = CSimulationManager::Instance()->AddSimulation(new CPlot3DSimulation(), 1);
    // The dock is already showing the Kelvo simulation, so this checks that a simulation of
    // another kind hides it again, not merely that it starts hidden.
    m_Module.ShowSolverDock(otherId);
    EXPECT_FALSE(dock->IsAvailable());
    EXPECT_TRUE(dock->isHidden());
    // Hidden, the dock keeps the simulation it showed.
    EXPECT_EQ(dock->GetSimulationId(), simulation->GetSimulationId());
}

TEST_F(CKelvoModuleTest, TheRunDialogIsGivenTheSimulationAndItsAnswerIsTheResult)
{
    const CKelvoSimulation *simulation = NewSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    // Both answers are tried, so a result that ignored the dialog would fail one of the rounds.
    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        // Starts at -1 so that the comparison with the id below fails if the opener is never
        // called.
        qint64 shownFor = -1;
        const CKelvoRunDialog::Opener before =
            CKelvoRunDialog::SetOpener([&shownFor, accepted](CKelvoRunDialog &dialog) {
                shownFor = dialog.GetSimulationId();
                return accepted;
            });
        EXPECT_EQ(m_Module.ExecRunDialog(id), accepted);
        EXPECT_EQ(shownFor, id);
        // The opener holds a reference to shownFor, which ends with this round, so the previous
        // opener has to be put back before then.
        CKelvoRunDialog::SetOpener(before);
    }
}
} // namespace
