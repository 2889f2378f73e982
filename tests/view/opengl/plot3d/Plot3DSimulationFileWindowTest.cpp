// The real window's File commands on a PLOT3D simulation and its display
// files: Save As writes a ".morva" file that File -> Open brings back, and a
// closed data set leaves a display file that the next analysis offers; both
// restore the blocks, the surface made on a block and the camera.
#include "gui/mainwindow/CMainWindow.h"
#include "gui/docks/CDockWidget.h"
#include "gui/docks/CommonDocks.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/ModuleTable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <memory>

namespace
{
// Each test gets its own temporary folder with the wing, its own module registry and its own main
// window, and works on the view of one pane of that window. A failed ASSERT in a helper returns
// from that helper alone, so a test checks for itself what it goes on to dereference.
class Plot3DSimulationFileWindowTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before a window is built. TearDown still runs after a skip and then finds both pointers
        // null, which reset() accepts.
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_Root.isValid());
        ASSERT_TRUE(m_Scene.WriteWing(m_Root.path()));
        m_Registry = std::make_unique<CModuleRegistry>();
        // The modules are registered before the window is constructed from the registry. The
        // window gets a bare pointer, so the registry has to outlive it.
        RegisterModules(*m_Registry, ModuleTable());
        m_Window = std::make_unique<CMainWindow>(m_Registry.get());
        m_Window->resize(900, 700);
        m_Window->show();
        m_pPane = m_Window->findChild<COglViewer *>();
        ASSERT_NE(m_pPane, nullptr);
        COpenGLDrawer *view = m_pPane->m_pDrawer;
        // A shown window need not have a usable drawer yet. The wait ends once the drawer is valid
        // and has a width, which the camera's fit to the pane's aspect depends on.
        ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
        m_nViewId = view->m_nViewId;
    }

    void TearDown() override
    {
        // The window goes first, while the simulations, grids, solutions and modules it may still
        // refer to exist. The managers are singletons and outlive the test, so they are emptied
        // here to keep this test's data out of the next one.
        m_Window.reset();
        ResetSimulationManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        m_Registry.reset();
        CGLViewFixture::TearDown();
    }

    CPlot3DSimulation *ShownSimulation() const
    {
        // Null both when the view shows no simulation and when it shows one of another type.
        // CloseShown relies on this to tell that the close took effect.
        return dynamic_cast<CPlot3DSimulation *>(CSimulationManager::Instance()->FindViewSimulation(m_nViewId));
    }

    // The module's create action on its tool bar.
    QAction *ToolBarAction(const QString &toolTip) const { return FindToolBarAction(*m_Window, toolTip); }

    // The surfaces (mask 1) of the block in the view.
    QVector<CSurfaceSelectable *> SurfacesOf(const CPlot3DSimulation &simulation, const CItem &block) const
    {
        QVector<CSurfaceSelectable *> surfaces;
        for (ISelectable *selectable : CSelectableManager::Instance()->GetItemSelectables(
                 m_nViewId, simulation.GetSimulationId(), block.GetId(), 1)) {
            // The type and the exact mask are checked again on each result, so a selectable whose
            // mask holds other bits besides 1 is left out.
            if (auto *surface = dynamic_cast<CSurfaceSelectable *>(selectable); surface && surface->GetMask() == 1)
                surfaces.append(surface);
        }
        return surfaces;
    }

    // Analyses the wing, makes a surface on its second block and moves the
    // camera; the camera the pane then has.
    SViewCamera AnalyzeWithSurface(CScriptedPromptService &prompts, const QVariantList &later = {})
    {
        // The checks here are EXPECT because ASSERT needs a function returning void. Where going
        // on would dereference null or index a missing block, the helper returns a default camera
        // instead.
        EXPECT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts, later));
        CPlot3DSimulation *analysed = ShownSimulation();
        EXPECT_NE(analysed, nullptr);
        if (!analysed || analysed->GetItemList(0).size() != 2)
            return SViewCamera();
        CItem *secondBlock = analysed->GetItemList(0)[1];
        ISelectable *secondMain = secondBlock->GetMainSelectable(m_nViewId);
        EXPECT_NE(secondMain, nullptr);
        // The second block alone is selected before the action is triggered, so the surface has to
        // land there. ExpectRestored later tells the two blocks apart by it.
        CSelectableManager::Instance()->SetSelection(m_nViewId, analysed->GetSimulationId(), {secondMain});
        QAction *surface = ToolBarAction("Create surface");
        EXPECT_NE(surface, nullptr);
        if (surface)
            surface->trigger();
        EXPECT_EQ(SurfacesOf(*analysed, *secondBlock).size(), 1);
        // The new surface opened in its dock; closed, the pane and the item
        // panel have their widths back once the layout has settled.
        if (CDockWidget *dock = m_Window->GetCommonDock(CommonDock_e::Surface))
            dock->Close();
        // One round of events can post further layout events, hence several rounds. They come
        // before the camera is set, because a pane resized afterwards would fit the view to
        // another aspect and the recorded width would no longer compare.
        for (int n = 0; n < 5; ++n)
            QCoreApplication::processEvents();

        // Moved and zoomed out, in the pane's own aspect.
        SViewCamera camera = m_pPane->GetCamera();
        camera.viewCenter = QPointF(0.75, -1.5);
        // Both sides grow by the same factor, so the aspect stays: 20 x 10 would become 30 x 15.
        camera.viewSize = camera.viewSize * 1.5;
        m_pPane->SetCamera(camera, -1);
        // Read back from the pane rather than returned from the local copy, so that the tests
        // compare with what the pane really took.
        return m_pPane->GetCamera();
    }

    // Closes the shown simulation through its tab ("Close").
    void CloseShown(CScriptedPromptService &prompts)
    {
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        ASSERT_NE(tabs, nullptr);
        // The answer is queued before the signal, since the close asks its question while the emit
        // is still running.
        prompts.Answer(1);
        emit tabs->tabCloseRequested(0);
        ASSERT_EQ(ShownSimulation(), nullptr);
        // The default camera replaces the moved one, so a later match can only come from a
        // restored file. This comes after the close, so the display file written by the close
        // still records the moved camera.
        m_pPane->SetCamera(SViewCamera(), -1);
    }

    // The blocks are the wing's, with the one surface on the second block's
    // first K plane, and the pane has the camera.
    void ExpectRestored(const CPlot3DSimulation &simulation, const SViewCamera &camera)
    {
        const QVector<CItem *> blocks = simulation.GetItemList(0);
        ASSERT_EQ(blocks.size(), 2);
        EXPECT_EQ(blocks[0]->GetName(0), "Block 1");
        EXPECT_EQ(blocks[1]->GetDescription(), "(3 x 3 x 2)");
        // No surface on the first block shows that the restored one went back to its own block and
        // was not put on both.
        EXPECT_TRUE(SurfacesOf(simulation, *blocks[0]).isEmpty());
        const QVector<CSurfaceSelectable *> surfaces = SurfacesOf(simulation, *blocks[1]);
        ASSERT_EQ(surfaces.size(), 1);
        EXPECT_EQ(surfaces[0]->GetConstDirection(), 2);
        // Indices along a direction count from 1, so the first plane is 1 and not 0.
        EXPECT_EQ(surfaces[0]->GetConstIndex(2), 1);
        EXPECT_EQ(m_pPane->GetCamera().viewCenter, camera.viewCenter);
        // The pane fits a restored camera to its own aspect by the recorded width.
        EXPECT_DOUBLE_EQ(m_pPane->GetCamera().viewSize.width(), camera.viewSize.width());
    }

    // Members are destroyed in reverse order, so the settings, declared first, outlast the window
    // and the registry, and the window goes before the registry here too.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    QTemporaryDir m_Root;
    CPlot3DWindowScene m_Scene;
    std::unique_ptr<CModuleRegistry> m_Registry;
    std::unique_ptr<CMainWindow> m_Window;
    // Owned by the window as its child, so it is not valid once TearDown has reset the window.
    COglViewer *m_pPane = nullptr;
    qint64 m_nViewId = -1;
};
} // namespace

TEST_F(Plot3DSimulationFileWindowTest, SaveAsThenOpenBringsBackBlocksSurfaceAndCamera)
{
    CScriptedPromptService prompts;
    const SViewCamera saved = AnalyzeWithSurface(prompts);
    CPlot3DSimulation *analysed = ShownSimulation();
    ASSERT_NE(analysed, nullptr);

    const QString casePath = QDir(m_Root.path()).filePath("case");
    // The path is given without a suffix, so the check below also shows that the command appends
    // it: "case" becomes "case.morva".
    prompts.Answer(QStringList{casePath});
    QAction *saveAs = FindMenuAction(*m_Window, "Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    const QString morva = casePath + ".morva";
    ASSERT_TRUE(QFileInfo::exists(morva));
    EXPECT_EQ(analysed->GetFilePath(), morva);
    CloseShown(prompts);

    // The display file the close wrote is offered too, and chosen.
    prompts.Answer(QStringList{morva});
    // Queued after the path because the display file is asked for last, as the check of the last
    // title confirms. 0 is the index of the first file offered.
    prompts.Answer(0);
    QAction *open = FindMenuAction(*m_Window, "Open...");
    ASSERT_NE(open, nullptr);
    open->trigger();
    CPlot3DSimulation *opened = ShownSimulation();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetName(), "wing-Plot3D");
    EXPECT_EQ(opened->GetFilePath(), morva);
    ExpectRestored(*opened, saved);
    EXPECT_EQ(prompts.Titles().last(), "Select Display File");
    // The blocks have their data whichever display was chosen.
    for (const CItem *block : opened->GetItemList(0)) {
        // The grid handed out is given back with Dispose. A block without one is reported by name
        // and the loop goes on to the next.
        IGrid *grid = CGridManager::Instance().getGrid(opened->GetSimulationId(), block->GetId(), 0, -1.0);
        EXPECT_NE(grid, nullptr) << qPrintable(block->GetName(0));
        if (grid)
            grid->Dispose();
    }
    // Nothing unsaved: the pack is the one just read.
    EXPECT_EQ(opened->Save(), opened->GetSavedData());
    // Ends with the pane's context current, since the work above may have left another one
    // current, or none.
    m_pPane->m_pDrawer->makeCurrent();
}

TEST_F(Plot3DSimulationFileWindowTest, AClosedDataSetLeavesADisplayFileTheNextAnalysisOffersFirst)
{
    CScriptedPromptService prompts;
    const SViewCamera saved = AnalyzeWithSurface(prompts);
    CloseShown(prompts);
    // The display file is looked for in the folder of the grid file, next to the data it belongs
    // to.
    const QDir wing(QFileInfo(m_Scene.grid).absolutePath());
    const QStringList written = wing.entryList({"*~analyze.disp"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);

    // Prompts pile up over the whole test, so the count so far marks where those of the second
    // analysis begin. With 3 recorded before, the scan starts at index 3.
    const int before = prompts.Prompts().size();
    ASSERT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts, {0}));
    QVector<CScriptedPromptService::SPrompt> offers;
    for (int p = before; p < prompts.Prompts().size(); ++p) {
        if (prompts.Prompts()[p].title == "Select Display File")
            offers.append(prompts.Prompts()[p]);
    }
    ASSERT_EQ(offers.size(), 1);
    // The offer shows the bare file name, while the simulation checked below holds the full path.
    EXPECT_EQ(offers[0].options.value(0), written.first());
    CPlot3DSimulation *analysed = ShownSimulation();
    ASSERT_NE(analysed, nullptr);
    ExpectRestored(*analysed, saved);
    EXPECT_EQ(analysed->GetDisplayFile(), wing.filePath(written.first()));
    m_pPane->m_pDrawer->makeCurrent();
}

TEST_F(Plot3DSimulationFileWindowTest, TheCreateToolBarCutsEveryBlockAndUndoTakesTheCutBack)
{
    CScriptedPromptService prompts;
    ASSERT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts));
    CPlot3DSimulation *simulation = ShownSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    CSelectableManager *selectables = CSelectableManager::Instance();
    selectables->SetSelection(m_nViewId, id, {});
    const struct
    {
        const char *toolTip;
        qint64 mask;
    } creates[] = {
        {"Create coordinate surface", 2},
        {"Create ISO surface", 4},
        {"Create extreme point", 32},
    };
    for (const auto &create : creates) {
        QAction *action = ToolBarAction(create.toolTip);
        ASSERT_NE(action, nullptr) << create.toolTip;
        // Cleared before each action, so that none works on what the one before it left selected.
        selectables->SetSelection(m_nViewId, id, {});
        action->trigger();
        EXPECT_EQ(selectables->GetSelectablesByMask(m_nViewId, id, create.mask, false).size(), 1) << create.toolTip;
    }
    auto *cut = dynamic_cast<CCoordinateSurfaceSelectable *>(
        selectables->GetSelectablesByMask(m_nViewId, id, 2, false).value(0));
    ASSERT_NE(cut, nullptr);
    // With nothing selected the cut takes the main selectable of every block, and the comparison
    // holds the serials to the same order too.
    EXPECT_EQ(cut->GetIntersector()->GetSubjects(), simulation->GetBlockMainSerials(m_nViewId));

    QAction *undo = FindMenuAction(*m_Window, "Undo");
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    // One Undo takes back one step: the extreme point, made last, is gone, while the coordinate
    // surface made two steps earlier stays.
    EXPECT_TRUE(selectables->GetSelectablesByMask(m_nViewId, id, 32, false).isEmpty());
    EXPECT_EQ(selectables->GetSelectablesByMask(m_nViewId, id, 2, false).size(), 1);
    m_pPane->m_pDrawer->makeCurrent();
}

TEST_F(Plot3DSimulationFileWindowTest, RedoFromTheMenuBringsBackTheExtremePointsBytesAndEveryItemsSelectables)
{
    CScriptedPromptService prompts;
    ASSERT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts));
    CPlot3DSimulation *simulation = ShownSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    CSelectableManager *selectables = CSelectableManager::Instance();
    const QByteArray before = simulation->Save();
    const int listedBefore = selectables->GetSelectableList(m_nViewId, id).size();
    QAction *create = ToolBarAction("Create extreme point");
    ASSERT_NE(create, nullptr);
    selectables->SetSelection(m_nViewId, id, {});
    create->trigger();
    const QByteArray after = simulation->Save();
    const QVector<qint64> itemsAfter = simulation->GetItemIdList(-1);
    const int listedAfter = selectables->GetSelectableList(m_nViewId, id).size();
    // Without this the counts compared in the loop would also agree if the action had added
    // nothing to the list.
    ASSERT_GT(listedAfter, listedBefore);

    QAction *undo = FindMenuAction(*m_Window, "Undo");
    QAction *redo = FindMenuAction(*m_Window, "Redo");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    // Twice, so that the second round starts from a registry the first one
    // emptied and refilled.
    for (int round = 0; round < 2; ++round) {
        undo->trigger();
        EXPECT_EQ(simulation->Save(), before) << round;
        EXPECT_EQ(selectables->GetSelectableList(m_nViewId, id).size(), listedBefore) << round;
        redo->trigger();
        EXPECT_EQ(simulation->Save(), after) << round;
        EXPECT_EQ(simulation->GetItemIdList(-1), itemsAfter) << round;
        EXPECT_EQ(selectables->GetSelectableList(m_nViewId, id).size(), listedAfter) << round;
        for (const qint64 itemId : itemsAfter) {
            ISelectable *main = simulation->FindItem(itemId, -1)->GetMainSelectable(m_nViewId);
            ASSERT_NE(main, nullptr) << round << " item " << itemId;
            // Compares addresses: the registry has to give, for the serial, the very object the
            // item holds, not an equal one left from before the Undo.
            EXPECT_EQ(selectables->FindSelectable(m_nViewId, id, main->GetSerial()), main) << round;
        }
    }
    // Exactly one after two rounds, so a Redo does not add a second point beside the first.
    EXPECT_EQ(selectables->GetSelectablesByMask(m_nViewId, id, 32, false).size(), 1);
    m_pPane->m_pDrawer->makeCurrent();
}
