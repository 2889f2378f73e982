// Picks in the running main window's view on PLOT3D data sets that the test
// writes: a click or a band on a block selects it as the item panel does, so
// the panel, the colormap dialog and the docks follow; a probe tells the
// selectable registry what it hit; the view turns about the content it was
// fitted to.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/sections/CSurfaceDataDock.h"
#include "gui/panels/CItemPanel.h"
#include "gui/preferences/CPreferencesDialog.h"
#include "gui/widgets/CTreeWidget.h"
#include "modules/ModuleTable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/OpenPlot3DCase.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CPlot3DWindowScene.h"
#include "support/view/ViewInput.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

namespace
{
constexpr qint64 kBlockMask = 16;

class PicksFollowMainWindowTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        if (IsSkipped())
            return;
        // The modules in the application's own registry, as the program
        // starts: the views' picks ask it for the categories shown.
        RegisterModules(GetModuleRegistry(), ModuleTable());
        m_Window = std::make_unique<CMainWindow>(&GetModuleRegistry());
        m_Window->resize(900, 700);
        m_Window->show();
        m_pView = m_Window->GetActiveViewer()->m_pDrawer;
        ASSERT_TRUE(WaitUntil([this] { return m_pView->isValid() && m_pView->GetViewportWidth() > 0; }));
        ASSERT_TRUE(m_Root.isValid());
    }
    void TearDown() override
    {
        if (m_pView)
            m_pView->makeCurrent();
        m_Window.reset();
        // The window took the modules' toolbars and docks with it: the next
        // window gets modules made afresh.
        UnregisterModules(GetModuleRegistry());
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        CGLViewFixture::TearDown();
    }

    // The "wing" set (block 1 over x 0 to 4, block 2 over x 7 to 9, both
    // from y = 0) opened through "Analyze..." > "PLOT3D", drawn once so that
    // its pick trees exist.
    CPlot3DSimulation *OpenWing()
    {
        CScriptedPromptService prompts;
        if (!m_Scene.WriteWing(m_Root.path()) ||
            !m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts))
            return nullptr;
        Draw();
        return Shown();
    }
    CPlot3DSimulation *Shown() const
    {
        return dynamic_cast<CPlot3DSimulation *>(CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId));
    }
    void Draw()
    {
        CWidgetManager::Instance()->UpdateViews(m_pView->m_nViewId, true, false);
        QCoreApplication::processEvents();
        m_pView->grabFramebuffer();
    }
    bool Hover(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return MovePointer(m_pView, pos, modifiers);
    }
    // Hovers the point's pixel, moves the highlight on with Toggle Hover (the
    // space key) from the face under the pointer to its block, and clicks
    // there; the candidate the click took, null on empty space.
    ISelectable *ClickOn(const DVector3D &point, qint64 mask = kBlockMask)
    {
        const QPoint pos = m_pView->ProjectToWidget(point);
        if (!Hover(pos))
            return nullptr;
        const auto current = [this] {
            return m_pView->GetHoverCandidates().value(int(m_pView->GetHoverIndex()));
        };
        for (int n = 0; n < m_pView->GetHoverCandidates().size() && current()->GetMask() != mask; ++n)
            QTest::keyClick(m_pView, Qt::Key_Space);
        ISelectable *picked = current();
        QTest::mouseClick(m_pView, Qt::LeftButton, Qt::NoModifier, pos);
        return picked;
    }
    QVector<ISelectable *> Selection() const
    {
        const CPlot3DSimulation *simulation = Shown();
        return CSelectableManager::Instance()->GetSelectedSelectables(m_pView->m_nViewId,
                                                                      simulation->GetSimulationId(), -1);
    }
    CItemPanel *Panel() const
    {
        return dynamic_cast<CItemPanel *>(
            CSimulationManager::Instance()->FindViewObject(m_pView->m_nViewId, Shown()->GetSimulationId()));
    }
    bool PanelShowsSelected(ISelectable *selectable) const
    {
        const QTreeWidgetItem *entry = Panel() ? Panel()->FindCategoryEntry(selectable) : nullptr;
        return entry && entry->isSelected();
    }
    // Makes the selectable's row current in the tree the panel shows; false when
    // the panel does not list it.
    bool PickPanelRow(ISelectable *selectable)
    {
        CItemPanel *panel = Panel();
        if (!panel)
            return false;
        QTreeWidgetItem *entry = panel->GetCategoryTree()->isVisible() ? panel->FindCategoryEntry(selectable)
                                                                        : panel->FindHierarchyEntry(selectable);
        if (!entry)
            return false;
        // As the arrow keys move the current row.
        QTreeWidget *tree = entry->treeWidget();
        tree->setFocus();
        tree->setCurrentItem(entry);
        return true;
    }
    // A surface on the default face of the block under the point, made from
    // the toolbar after a click on the block; null when none was made.
    CSurfaceSelectable *CreateSurfaceOn(const DVector3D &point)
    {
        FitAfterDockChange();
        if (!ClickOn(point)) {
            ADD_FAILURE() << "no block under the pointer";
            return nullptr;
        }
        QAction *create = FindToolBarAction(*m_Window, "Create surface");
        if (!create || !create->isEnabled()) {
            ADD_FAILURE() << "no Create surface command";
            return nullptr;
        }
        create->trigger();
        Draw();
        const QVector<ISelectable *> selected = Selection();
        return selected.size() == 1 ? dynamic_cast<CSurfaceSelectable *>(selected.first()) : nullptr;
    }
    // A dock shown or hidden resizes the view: fit the content again.
    void FitAfterDockChange()
    {
        QCoreApplication::processEvents();
        if (QAction *fit = WindowAction("Zoom To Fit"))
            fit->trigger();
        Draw();
    }
    CTreeWidget *ShownTree() const
    {
        return Panel()->GetCategoryTree()->isVisible() ? Panel()->GetCategoryTree() : Panel()->GetHierarchyTree();
    }
    CSurfaceDataDock *SurfaceDock() const
    {
        return dynamic_cast<CSurfaceDataDock *>(m_Window->GetCommonDock(CommonDock_e::Surface));
    }
    QAction *WindowAction(const QString &text) const
    {
        for (QAction *action : m_Window->GetWindowActions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    // No prompt is expected; one would otherwise wait for a user.
    CScriptedPromptService m_Prompts;
    QTemporaryDir m_Root;
    CPlot3DWindowScene m_Scene;
    std::unique_ptr<CMainWindow> m_Window;
    COpenGLDrawer *m_pView = nullptr;
};
} // namespace

TEST_F(PicksFollowMainWindowTest, AClickSelectsTheBlockAndThePanelAndTheColormapDialogFollow)
{
    CPlot3DSimulation *simulation = OpenWing();
    ASSERT_NE(simulation, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    QSignalSpy changes(CSelectableManager::Instance(), &CSelectableManager::SignalSelectionChanged);

    ISelectable *first = ClickOn(DVector3D{2.0, 0.0, 0.0});
    if (!first && !Hover(QPoint(5, 5)))
        GTEST_SKIP() << "the pointer cannot be moved here";
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetItemId(), blocks[0]->GetId());
    EXPECT_EQ(Selection(), QVector<ISelectable *>{first});
    EXPECT_TRUE(PanelShowsSelected(first));
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().at(0).toLongLong(), m_pView->m_nViewId);
    EXPECT_EQ(changes.last().at(1).toLongLong(), simulation->GetSimulationId());

    // The modeless colormap dialog opened on that pick follows the next ones.
    QAction *colormap = WindowAction("Colormap");
    ASSERT_NE(colormap, nullptr);
    ASSERT_TRUE(colormap->isEnabled());
    colormap->trigger();
    auto *dialog = m_Window->findChild<CColormapDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSelectables(), QVector<ISelectable *>{first});

    const struct
    {
        const char *where;
        DVector3D point;
        qint64 block; // -1: empty space
    } clicks[] = {
        {"block 2", DVector3D{8.0, 0.0, 0.0}, 1},
        {"block 1", DVector3D{2.0, 0.0, 0.0}, 0},
        {"empty space", DVector3D{5.5, 2.5, 0.0}, -1},
    };
    for (const auto &c : clicks) {
        ISelectable *picked = ClickOn(c.point);
        const QVector<ISelectable *> expected =
            c.block < 0 ? QVector<ISelectable *>() : QVector<ISelectable *>{picked};
        if (c.block >= 0) {
            ASSERT_NE(picked, nullptr) << c.where;
            EXPECT_EQ(picked->GetItemId(), blocks[int(c.block)]->GetId()) << c.where;
            EXPECT_TRUE(PanelShowsSelected(picked)) << c.where;
        } else {
            EXPECT_EQ(picked, nullptr) << c.where;
        }
        EXPECT_EQ(Selection(), expected) << c.where;
        EXPECT_EQ(dialog->GetSelectables(), expected) << c.where;
    }
    EXPECT_FALSE(PanelShowsSelected(first));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    dialog->close();
}

TEST_F(PicksFollowMainWindowTest, ABandDraggedOverBlockTwoSelectsItInThePanelAlone)
{
    CPlot3DSimulation *simulation = OpenWing();
    ASSERT_NE(simulation, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    QSignalSpy changes(CSelectableManager::Instance(), &CSelectableManager::SignalSelectionChanged);
    // Select On Box is a left drag: from beside block 2 to across its lower edge.
    const QPoint from = m_pView->ProjectToWidget(DVector3D{6.0, 1.0, 0.0});
    const QPoint to = m_pView->ProjectToWidget(DVector3D{8.5, -0.5, 0.0});
    SendMouse(m_pView, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    SendMouse(m_pView, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_pView, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(m_pView, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(m_pView, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

    // The band touches block 2 and its lower face; the panel lists the block.
    const QVector<ISelectable *> selected = Selection();
    ISelectable *block = blocks[1]->GetMainSelectable(m_pView->m_nViewId);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(selected.contains(block));
    EXPECT_TRUE(PanelShowsSelected(block));
    EXPECT_FALSE(PanelShowsSelected(blocks[0]->GetMainSelectable(m_pView->m_nViewId)));
    for (ISelectable *selectable : selected)
        EXPECT_EQ(selectable->GetItemId(), blocks[1]->GetId());
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().at(1).toLongLong(), simulation->GetSimulationId());
}

TEST_F(PicksFollowMainWindowTest, APointInformationProbeTellsTheRegistryWhatItHit)
{
    CPlot3DSimulation *simulation = OpenWing();
    ASSERT_NE(simulation, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    CSelectableManager *registry = CSelectableManager::Instance();
    // Point Information: the pointer moved with Alt held probes the nodes.
    const struct
    {
        const char *where;
        DVector3D point;
        qint64 block; // -1: nothing
    } probes[] = {
        {"a corner of block 1", DVector3D{4.0, 3.0, 0.0}, 0},
        {"empty space", DVector3D{5.5, 2.5, 0.0}, -1},
        {"a corner of block 2", DVector3D{7.0, 2.0, 0.0}, 1},
    };
    m_pView->setFocus();
    QTest::keyPress(m_pView, Qt::Key_Alt, Qt::AltModifier);
    for (const auto &p : probes) {
        if (!Hover(m_pView->ProjectToWidget(p.point), Qt::AltModifier))
            GTEST_SKIP() << "the pointer cannot be moved here";
        const ISelectable *probed = registry->GetProbedSelectable();
        EXPECT_EQ(m_pView->IsProbeFound(), p.block >= 0) << p.where;
        if (p.block < 0) {
            EXPECT_EQ(probed, nullptr) << p.where;
            continue;
        }
        ASSERT_NE(probed, nullptr) << p.where;
        EXPECT_EQ(probed->GetItemId(), blocks[int(p.block)]->GetId()) << p.where;
    }
    QTest::keyRelease(m_pView, Qt::Key_Alt);
}

TEST_F(PicksFollowMainWindowTest, ABlockFarFromTheOriginTurnsInPlaceAfterTheFit)
{
    // One 3 x 3 x 2 block over x 100 to 102.
    const QString grid = QDir(m_Root.path()).filePath("far.x");
    const QString q = QDir(m_Root.path()).filePath("far.q");
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(grid, CPlot3DWriter::SOptions(), {CPlot3DWriter::Lattice({3, 3, 2}, 100.0)}));
    ASSERT_TRUE(CPlot3DWriter::WriteFile(q, qOptions, CPlot3DWriter::MakeBlocks({{3, 3, 2}}, qOptions)));
    ASSERT_TRUE(OpenPlot3DCase(*m_Window, grid, q));
    ASSERT_NE(Shown(), nullptr);
    const DVector3D centre{101.0, 1.0, 0.5};
    EXPECT_NEAR(m_pView->m_RotationPoint.x, centre.x, 1e-4);
    EXPECT_NEAR(m_pView->m_RotationPoint.y, centre.y, 1e-4);
    EXPECT_NEAR(m_pView->m_RotationPoint.z, centre.z, 1e-4);
    const QPoint before = m_pView->ProjectToWidget(centre);
    ASSERT_TRUE(m_pView->rect().contains(before));

    // Rotate Screen Z (the 9 key) by 45 degrees, then Zoom To Fit from the
    // window's action after a pan: the block stays where it was.
    m_pView->setFocus();
    QTest::keyClick(m_pView, Qt::Key_9);
    const QPoint turned = m_pView->ProjectToWidget(centre);
    EXPECT_LE((turned - before).manhattanLength(), 2);
    m_pView->Pan(50.0, 0.0);
    QAction *fit = WindowAction("Zoom To Fit");
    ASSERT_NE(fit, nullptr);
    fit->trigger();
    QTest::keyClick(m_pView, Qt::Key_9);
    EXPECT_LE((m_pView->ProjectToWidget(centre) - before).manhattanLength(), 2);
}

TEST_F(PicksFollowMainWindowTest, AnOpenSurfaceDockFollowsAPickInTheViewAndARowPickedInThePanel)
{
    CPlot3DSimulation *simulation = OpenWing();
    ASSERT_NE(simulation, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    if (!Hover(QPoint(5, 5)))
        GTEST_SKIP() << "the pointer cannot be moved here";
    CSurfaceSelectable *first = CreateSurfaceOn(DVector3D{2.0, 0.0, 0.0});
    ASSERT_NE(first, nullptr);
    CSurfaceSelectable *second = CreateSurfaceOn(DVector3D{8.0, 0.0, 0.0});
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    CSurfaceDataDock *dock = SurfaceDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    ASSERT_EQ(dock->FindSurface(), second);

    // A click on the first surface in the view: the dock shows it.
    FitAfterDockChange();
    ISelectable *picked = ClickOn(DVector3D{2.0, 0.0, 0.0}, first->GetMask());
    ASSERT_EQ(picked, first);
    EXPECT_EQ(Selection(), QVector<ISelectable *>{first});
    EXPECT_TRUE(PanelShowsSelected(first));
    EXPECT_EQ(dock->FindSurface(), first);
    EXPECT_EQ(dock->windowTitle(), QString("Surface: [Zone %1]").arg(blocks[0]->GetDisplayName()));

    // The second surface's row picked in the item panel: the dock follows.
    ASSERT_TRUE(PickPanelRow(second));
    EXPECT_EQ(Selection(), QVector<ISelectable *>{second});
    EXPECT_EQ(dock->FindSurface(), second);
    EXPECT_EQ(dock->windowTitle(), QString("Surface: [Zone %1]").arg(blocks[1]->GetDisplayName()));

    // A pick of a block keeps the dock on its surface; a closed dock stays closed.
    ASSERT_NE(ClickOn(DVector3D{2.0, 0.0, 0.0}), nullptr);
    EXPECT_EQ(dock->FindSurface(), second);
    dock->Close();
    FitAfterDockChange();
    ASSERT_EQ(ClickOn(DVector3D{2.0, 0.0, 0.0}, first->GetMask()), first);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(PicksFollowMainWindowTest, ModifyOpensTheDockOfOneSurfaceAndIsNotOfferedForBlocks)
{
    CPlot3DSimulation *simulation = OpenWing();
    ASSERT_NE(simulation, nullptr);
    if (!Hover(QPoint(5, 5)))
        GTEST_SKIP() << "the pointer cannot be moved here";
    CSurfaceSelectable *surface = CreateSurfaceOn(DVector3D{2.0, 0.0, 0.0});
    ASSERT_NE(surface, nullptr);
    CSurfaceDataDock *dock = SurfaceDock();
    ASSERT_NE(dock, nullptr);
    dock->Close();
    ASSERT_FALSE(dock->isVisible());
    FitAfterDockChange();

    // The PLOT3D module's command, the first entry of the panel's pop-up menu.
    IModuleInterface *module = FindModuleByType(GetModuleRegistry(), 1);
    ASSERT_NE(module, nullptr);
    QMenu popup;
    module->FillContextMenu(&popup, simulation->GetSimulationId());
    QAction *modify = popup.actions().value(0);
    ASSERT_NE(modify, nullptr);
    ASSERT_EQ(modify->text(), "Modify");
    // A block: no dock edits it, so the command is not offered and the
    // panel's Enter key does nothing.
    ASSERT_NE(ClickOn(DVector3D{8.0, 0.0, 0.0}), nullptr);
    EXPECT_FALSE(modify->isEnabled());
    QTest::keyClick(ShownTree(), Qt::Key_Return);
    EXPECT_FALSE(dock->isVisible());

    // The surface picked in the panel: Enter opens its dock, as Modify does.
    ASSERT_TRUE(PickPanelRow(surface));
    ASSERT_TRUE(modify->isEnabled());
    QTest::keyClick(ShownTree(), Qt::Key_Return);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->FindSurface(), surface);
    dock->Close();
    modify->trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->FindSurface(), surface);
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(PicksFollowMainWindowTest, APickShowsTheSelectionColourOnceThePreferencesAskForItInAnalysis)
{
    CPlot3DSimulation *simulation = OpenWing();
    ASSERT_NE(simulation, nullptr);
    if (!Hover(QPoint(5, 5)))
        GTEST_SKIP() << "the pointer cannot be moved here";
    // Pixels of the selection colour (magenta by default) in the view, the
    // pointer moved off the picked block (a hovered one shows the hover
    // highlight instead).
    const auto selectColoured = [this] {
        Hover(QPoint(5, 5));
        CWidgetManager::Instance()->UpdateViews(m_pView->m_nViewId, true, false);
        QCoreApplication::processEvents();
        const QImage frame = m_pView->grabFramebuffer();
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QColor c = frame.pixelColor(x, y);
                count += c.red() > 200 && c.green() < 60 && c.blue() > 200 ? 1 : 0;
            }
        return count;
    };
    // An analysed data set shows no selection colour unless asked to.
    ASSERT_NE(ClickOn(DVector3D{2.0, 0.0, 0.0}), nullptr);
    EXPECT_EQ(selectColoured(), 0);

    QAction *preferences = WindowAction("Preferences...");
    ASSERT_NE(preferences, nullptr);
    TModalDialogDriver<CPreferencesDialog> driver([](CPreferencesDialog *dialog) {
        dialog->m_pHighlightSelectInAnalyze->click();
        dialog->m_pOKB->click();
    });
    preferences->trigger();
    ASSERT_TRUE(driver.Driven());
    EXPECT_GT(selectColoured(), 0);
    // A click on empty space takes the selection and its colour away.
    EXPECT_EQ(ClickOn(DVector3D{5.5, 2.5, 0.0}), nullptr);
    EXPECT_EQ(selectColoured(), 0);
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}
