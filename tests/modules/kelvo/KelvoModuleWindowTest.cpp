// The Kelvo module in the real main window: "New Simulation..." → "Kelvo"
// shows its tab, menus and imports, an STL import adds the Geometry
// category, the solver dock follows the active simulation, and a simulation
// saved with "Save As..." opens again with its solver settings, and the
// Create commands make their derived objects in the view.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/kelvo/CKelvoModule.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/model/CKelvoSimulation.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CStlTestFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolBar>

namespace
{
class KelvoModuleWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_Root.isValid());
    }

    CKelvoModule *Module() const { return FindModule<CKelvoModule>(CKelvoModule::kType); }

    CKelvoSimulation *ActiveKelvo() const { return dynamic_cast<CKelvoSimulation *>(ActiveSimulation()); }

    CKelvoSimulation *NewKelvoSimulation() { return dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo")); }

    QStringList CategoryTexts(qint64 simulationId) const
    {
        QStringList texts;
        for (const QAction *action : Module()->GetCategoryActionsFor(simulationId))
            texts.append(action->text());
        return texts;
    }

    // Imports a cube from an STL file through the window's "STL Geometry...".
    void ImportStlCube()
    {
        const QString path = QDir(m_Root.path()).filePath("wing.stl");
        ASSERT_TRUE(CStlTestFiles::Write(path, CStlTestFiles::Binary(CStlTestFiles::Cube(2.0))));
        ImportStl(path);
    }

    QTemporaryDir m_Root;
};

TEST_F(KelvoModuleWindowTest, ANewSimulationShowsTheKelvoTabMenusAndImports)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    EXPECT_TRUE(TabTexts().contains("Kelvo")) << TabTexts().join(", ").toStdString();
    EXPECT_EQ(ShownMenuEntries("Simulation"), (QStringList{"Solver...", "-", "Start Run...", "Stop Run"}));
    QStringList imports;
    for (const QAction *action : Module()->GetImportActions())
        imports.append(action->text());
    EXPECT_EQ(imports, (QStringList{"STAR CD...", "CGNS...", "Analyze Display...", "STL Geometry..."}));
    for (QAction *action : Module()->GetImportActions())
        EXPECT_EQ(ShownMenuAction(action->text()), action) << action->text().toStdString();
}

// The first window deletes the toolbars and docks it took in; a window made
// after it in the same process has every module's again and working.
TEST_F(KelvoModuleWindowTest, AWindowMadeAfterAnotherHasTheModulesToolbarsAndDocks)
{
    const auto toolBarNames = [this] {
        QStringList names;
        for (const QToolBar *toolBar : m_Window->findChildren<QToolBar *>())
            names.append(toolBar->objectName());
        names.sort();
        return names;
    };
    const QStringList first = toolBarNames();
    ASSERT_TRUE(first.contains("CreateToolbar")) << first.join(", ").toStdString();
    TearDown();
    SetUp();
    ASSERT_NE(m_Window, nullptr);
    EXPECT_EQ(toolBarNames(), first);
    ASSERT_NE(NewKelvoSimulation(), nullptr);
    EXPECT_EQ(ShownMenuEntries("Simulation"), (QStringList{"Solver...", "-", "Start Run...", "Stop Run"}));
    QAction *solver = ShownMenuAction("Solver...");
    ASSERT_NE(solver, nullptr);
    solver->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(Module()->GetSolverDock(), nullptr);
    EXPECT_TRUE(Module()->GetSolverDock()->isVisible());
    EXPECT_EQ(Module()->GetSolverDock()->window(), m_Window.get());
}

TEST_F(KelvoModuleWindowTest, AnStlImportPutsGeometryBeforeLogFiles)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    EXPECT_FALSE(CategoryTexts(id).contains("Geometry"));
    ASSERT_NO_FATAL_FAILURE(ImportStlCube());
    ASSERT_EQ(simulation->GetItemList(CKelvoSimulation::GeometryItemType).size(), 1);
    const QStringList categories = CategoryTexts(id);
    ASSERT_TRUE(categories.contains("Geometry"));
    EXPECT_EQ(categories.indexOf("Geometry") + 1, categories.indexOf("Log Files"));
    EXPECT_EQ(categories.last(), "Log Files");
}

TEST_F(KelvoModuleWindowTest, TheSolverDockClosesWhenAnotherModulesSimulationBecomesActive)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 kelvoId = simulation->GetSimulationId();
    QAction *solver = ShownMenuAction("Solver...");
    ASSERT_NE(solver, nullptr);
    solver->trigger();
    QCoreApplication::processEvents();
    CKelvoSolverDataDock *dock = Module()->GetSolverDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->GetSimulationId(), kelvoId);

    const qint64 otherId = CSimulationManager::Instance()->AddSimulation(new CPlot3DSimulation(), m_nViewId);
    MakeActive(otherId);
    EXPECT_FALSE(dock->isVisible());
}

TEST_F(KelvoModuleWindowTest, SaveAsThenOpenGivesAnEqualSolverPackWithNoUnsavedChanges)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    simulation->GetSolverSettings().SetDouble("Flow.Mach", 0.85, 0.4);
    simulation->GetSolverSettings().SetInt("CFL.Preset", 2, 1);
    const QByteArray solverBytes = simulation->GetSolverSettings().Save();

    CScriptedPromptService prompts;
    const QString casePath = QDir(m_Root.path()).filePath("case");
    prompts.Answer(QStringList{casePath});
    QAction *saveAs = ShownMenuAction("Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    const QString morva = casePath + ".morva";
    ASSERT_TRUE(QFileInfo::exists(morva));
    EXPECT_EQ(simulation->GetFilePath(), morva);

    Discard(simulation->GetSimulationId());
    ASSERT_EQ(ActiveKelvo(), nullptr);

    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenThroughMenu(prompts, morva));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFilePath(), morva);
    CKelvoSolver expected;
    ASSERT_TRUE(expected.Load(solverBytes, -1));
    expected.SetInt("#SimulationId", opened->GetSimulationId(), -1);
    EXPECT_EQ(opened->GetSolverSettings().Save(), expected.Save());
    EXPECT_DOUBLE_EQ(opened->GetSolverSettings().GetDouble("Flow.Mach", 0.4), 0.85);
    EXPECT_EQ(opened->GetSavedData(), opened->Save());
}

TEST_F(KelvoModuleWindowTest, TheCreateCommandsMakeTheirObjectsSelectedInTheView)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    // Geometry is no block: nothing the derived objects take by default.
    ASSERT_NO_FATAL_FAILURE(ImportStlCube());
    ASSERT_EQ(simulation->GetItemList(CKelvoSimulation::GeometryItemType).size(), 1);

    struct Case
    {
        const char *command;
        qint64 category;
    };
    const Case cases[] = {
        {"Coordinate Surface", 4},
        {"Extreme Point", 16},
        {"ISO Surface", 8},
        {"Streamlines", 64},
    };
    CSelectableManager *selectables = CSelectableManager::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        QAction *create = ShownMenuAction(c.command);
        ASSERT_NE(create, nullptr);
        create->trigger();
        QCoreApplication::processEvents();
        const QVector<ISelectable *> made = selectables->GetSelectablesByMask(m_nViewId, id, c.category, false);
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made.first()->GetItemId(), -1);
        EXPECT_EQ(selectables->GetSelectedSelectables(m_nViewId, id, -1), made);
    }
    const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(
        selectables->GetSelectablesByMask(m_nViewId, id, 4, false).value(0));
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->GetIntersector()->GetSubjects().isEmpty());
    const auto *iso = dynamic_cast<const CISOSurfaceSelectable *>(
        selectables->GetSelectablesByMask(m_nViewId, id, 8, false).value(0));
    ASSERT_NE(iso, nullptr);
    EXPECT_TRUE(iso->GetSubjectItems().isEmpty());
    // The coordinate surface was the selection when the extreme point was made.
    const auto *extreme = dynamic_cast<const CExtremePointSelectable *>(
        selectables->GetSelectablesByMask(m_nViewId, id, 16, false).value(0));
    ASSERT_NE(extreme, nullptr);
    EXPECT_EQ(extreme->GetSubjects(), QVector<qint64>{surface->GetSerial()});
}
} // namespace

TEST_F(KelvoModuleWindowTest, ClosingTheTabOfAnUnsavedSimulationAsksBeforeItsDataIsLost)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    ExpectTabCloseAsksAboutUnsavedData(*simulation, m_Root.path(), [](ISimulation &edited) {
        dynamic_cast<CKelvoSimulation &>(edited).GetSolverSettings().SetDouble("Flow.Mach", 0.85, 0.4);
    });
}
