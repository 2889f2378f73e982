// The Kelvo module in the real main window: "New Simulation..." → "Kelvo"
// shows its tab, menus and imports, an STL import adds the Geometry
// category, the solver dock follows the active simulation, and a simulation
// saved with "Save As..." opens again with its solver settings.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/ModuleTable.h"
#include "modules/kelvo/CKelvoModule.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/model/CKelvoSimulation.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/data/CScriptedTaskProgress.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CStlTestFiles.h"
#include "support/view/CGLViewFixture.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <memory>

namespace
{
class KelvoModuleWindowTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_Root.isValid());
        m_Registry = std::make_unique<CModuleRegistry>();
        RegisterModules(*m_Registry, ModuleTable());
        m_Window = std::make_unique<CMainWindow>(m_Registry.get());
        m_Window->resize(900, 700);
        m_Window->show();
        COglViewer *pane = m_Window->findChild<COglViewer *>();
        ASSERT_NE(pane, nullptr);
        COpenGLDrawer *view = pane->m_pDrawer;
        ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
        m_nViewId = view->m_nViewId;
    }

    void TearDown() override
    {
        if (m_Window) {
            CScriptedPromptService prompts;
            prompts.Answer(int(QMessageBox::Yes));
            m_Window.reset();
        }
        ResetSimulationManager();
        m_Registry.reset();
        CGLViewFixture::TearDown();
    }

    CKelvoModule *Module() const { return dynamic_cast<CKelvoModule *>(FindModuleByType(*m_Registry, 2)); }

    // The shown entry of the window's shown menus with the text, or null:
    // other modules have entries of the same texts, hidden.
    QAction *WindowAction(const QString &text) const
    {
        QList<QAction *> pending = m_Window->menuBar()->actions();
        while (!pending.isEmpty()) {
            QAction *action = pending.takeFirst();
            if (!action->isVisible())
                continue;
            if (action->text() == text)
                return action;
            if (action->menu())
                pending += action->menu()->actions();
        }
        return nullptr;
    }

    // The entries of the shown menu of the menu bar with the title; a
    // separator reads "-".
    QStringList ShownMenuEntries(const QString &title) const
    {
        for (QAction *action : m_Window->menuBar()->actions()) {
            if (!action->menu() || !action->isVisible() || action->text() != title)
                continue;
            QStringList entries;
            for (const QAction *entry : action->menu()->actions())
                entries.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
            return entries;
        }
        return {};
    }

    QStringList TabTexts() const
    {
        QStringList texts;
        for (CTabWidget *tabs : m_Window->findChildren<CTabWidget *>()) {
            for (int n = 0; n < tabs->count(); ++n)
                texts.append(tabs->tabText(n));
        }
        return texts;
    }

    CKelvoSimulation *ActiveKelvo() const
    {
        return dynamic_cast<CKelvoSimulation *>(CSimulationManager::Instance()->FindViewSimulation(m_nViewId));
    }

    CKelvoSimulation *NewKelvoSimulation()
    {
        QAction *entry = FindToolButtonEntry(*m_Window, "New Simulation...", "Kelvo");
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        entry->trigger();
        QCoreApplication::processEvents();
        return ActiveKelvo();
    }

    void MakeActive(qint64 simulationId)
    {
        CSimulationManager::Instance()->SetActiveSimulation(m_nViewId, simulationId);
        CWidgetManager::Instance()->ActiveSimulationChanged();
        QCoreApplication::processEvents();
    }

    QStringList CategoryTexts(qint64 simulationId) const
    {
        QStringList texts;
        for (const QAction *action : Module()->GetCategoryActionsFor(simulationId))
            texts.append(action->text());
        return texts;
    }

    CTemporarySettings m_Settings;
    QTemporaryDir m_Root;
    std::unique_ptr<CModuleRegistry> m_Registry;
    std::unique_ptr<CMainWindow> m_Window;
    qint64 m_nViewId = -1;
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
        EXPECT_EQ(WindowAction(action->text()), action) << action->text().toStdString();
}

TEST_F(KelvoModuleWindowTest, AnStlImportPutsGeometryBeforeLogFiles)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    EXPECT_FALSE(CategoryTexts(id).contains("Geometry"));
    const QString path = QDir(m_Root.path()).filePath("wing.stl");
    ASSERT_TRUE(CStlTestFiles::Write(path, CStlTestFiles::Binary(CStlTestFiles::Cube(2.0))));
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    CScriptedProgressScope progress;
    QAction *import = WindowAction("STL Geometry...");
    ASSERT_NE(import, nullptr);
    import->trigger();
    QCoreApplication::processEvents();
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
    QAction *solver = WindowAction("Solver...");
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
    QAction *saveAs = WindowAction("Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    const QString morva = casePath + ".morva";
    ASSERT_TRUE(QFileInfo::exists(morva));
    EXPECT_EQ(simulation->GetFilePath(), morva);

    CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
    CWidgetManager::Instance()->ActiveSimulationChanged();
    QCoreApplication::processEvents();
    ASSERT_EQ(ActiveKelvo(), nullptr);

    prompts.Answer(QStringList{morva});
    QAction *open = WindowAction("Open...");
    ASSERT_NE(open, nullptr);
    open->trigger();
    QCoreApplication::processEvents();
    CKelvoSimulation *opened = ActiveKelvo();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFilePath(), morva);
    CKelvoSolver expected;
    ASSERT_TRUE(expected.Load(solverBytes, -1));
    expected.SetInt("#SimulationId", opened->GetSimulationId(), -1);
    EXPECT_EQ(opened->GetSolverSettings().Save(), expected.Save());
    EXPECT_DOUBLE_EQ(opened->GetSolverSettings().GetDouble("Flow.Mach", 0.4), 0.85);
    EXPECT_EQ(opened->GetSavedData(), opened->Save());
}
} // namespace
