// Edits of the blocks of a two-block PLOT3D set that the test writes, in the
// running main window: Edit > "Undo" and "Redo" after a transform from the
// Edit menu's docks bring the block's transform back on its grids and in the
// pane; a changed line thickness in the preferences dialog reaches the
// surface dock; converting a block's axis mirrors its grids; Undo and Redo
// of "Import" > "Plot3D..." with another grid put the blocks back on the
// grid they had.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "gui/docks/CTranslateDataDock.h"
#include "gui/panels/CItemPanel.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/sections/CSurfaceDataDock.h"
#include "gui/preferences/CPreferencesDialog.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/ModuleTable.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/CapturedMessages.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace
{
class Plot3DBlockEditsMainWindowTest : public CPlot3DWindowFixture
{
protected:
    // The item panel finds the categories of its simulation's module here.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), ModuleTable()); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override
    {
        CPlot3DWindowFixture::SetUp();
        if (SetUpStopped())
            return;
        m_pSimulation = OpenWing();
        ASSERT_NE(m_pSimulation, nullptr);
        m_Blocks = m_pSimulation->GetItemList(0);
        ASSERT_EQ(m_Blocks.size(), 2);
    }

    void SelectOnly(const CItem *block)
    {
        CSelectableManager::Instance()->SetSelection(m_pView->m_nViewId, m_pSimulation->GetSimulationId(),
                                                     {block->GetMainSelectable(m_pView->m_nViewId)});
    }
    // The first node of the block's grid as the views draw it.
    DVector3D FirstNode(const CItem *block) const
    {
        IGrid *grid = CGridManager::Instance().GetTransformedGrid(m_pSimulation->GetSimulationId(), block->GetId(), -1.0);
        if (!grid)
            return DVector3D{-999.0, -999.0, -999.0};
        const DVector3D node = grid->GetNode(0);
        grid->Dispose();
        return node;
    }

    // Deletes the first block with Edit > Delete, then steps Undo, Redo and
    // Undo, checking what the pane and the panel show of the block each time.
    void DeleteUndoRedo()
    {
        const qint64 viewId = m_pView->m_nViewId;
        const qint64 simulationId = m_pSimulation->GetSimulationId();
        CSelectableManager *selectables = CSelectableManager::Instance();
        CDrawableManager *drawables = CDrawableManager::Instance();
        const qint64 deletedId = m_Blocks[0]->GetId();
        const QString name = m_Blocks[0]->GetName(0);
        const int allDrawables = drawables->GetDrawables(viewId, simulationId).size();
        const int blockSelectables = selectables->GetItemSelectables(viewId, simulationId, deletedId, -1).size();
        ASSERT_GT(blockSelectables, 0);
        const DVector3D firstNode = FirstNode(m_Blocks[0]);

        // What the view and the panel show of the block: its selectables, their
        // visible drawables and its entry in the category tree.
        auto shown = [&] {
            const QVector<ISelectable *> own = selectables->GetItemSelectables(viewId, simulationId, deletedId, -1);
            int visible = 0;
            for (IDrawable *drawable : drawables->GetDrawables(viewId, simulationId)) {
                for (const ISelectable *selectable : own)
                    visible += selectable->GetDrawables(true).contains(drawable) && drawable->IsVisible() ? 1 : 0;
            }
            const ISelectable *main = selectables->FindMainSelectable(viewId, simulationId, deletedId);
            CItemPanel *panel = FindItemPanel(*m_Window, viewId, simulationId);
            const bool inTree = main && panel && panel->FindCategoryEntry(main) != nullptr;
            return std::make_tuple(int(own.size()), visible, inTree);
        };
        const auto before = shown();
        ASSERT_GT(std::get<1>(before), 0);
        ASSERT_TRUE(std::get<2>(before));

        QAction *remove = MenuAction("Delete");
        QAction *undo = MenuAction("Undo");
        QAction *redo = MenuAction("Redo");
        ASSERT_TRUE(remove && undo && redo);
        CScriptedPromptService prompts;
        prompts.Answer(int(QMessageBox::Yes));
        SelectOnly(m_Blocks[0]);
        remove->trigger();
        ASSERT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(prompts.Prompts().first().title, "Delete Items");
        ASSERT_EQ(m_pSimulation->GetItemList(0).size(), 1);
        EXPECT_EQ(shown(), std::make_tuple(0, 0, false));
        // No drawable of the block stays behind in the view.
        const int afterDelete = drawables->GetDrawables(viewId, simulationId).size();
        EXPECT_LT(afterDelete, allDrawables);
        ASSERT_TRUE(undo->isEnabled());

        undo->trigger();
        ASSERT_EQ(m_pSimulation->GetItemList(0).size(), 2);
        const CItem *back = m_pSimulation->FindItem(deletedId, -1);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetName(0), name);
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(drawables->GetDrawables(viewId, simulationId).size(), allDrawables);
        EXPECT_EQ(FirstNode(back), firstNode);
        EXPECT_TRUE(redo->isEnabled());

        redo->trigger();
        EXPECT_EQ(m_pSimulation->GetItemList(0).size(), 1);
        EXPECT_EQ(shown(), std::make_tuple(0, 0, false));
        EXPECT_EQ(drawables->GetDrawables(viewId, simulationId).size(), afterDelete);
        undo->trigger();
        EXPECT_EQ(m_pSimulation->GetItemList(0).size(), 2);
        EXPECT_EQ(shown(), before);
        m_Blocks = m_pSimulation->GetItemList(0);
    }

    // "File" > "Import" > "Plot3D..." with the grid of the data set replaced
    // by the file, both its blocks chosen, and the q file taken away; false
    // when the dialog did not open.
    bool ReplaceGrid(const QString &path)
    {
        QAction *import = ShownMenuPath(*m_Window, {"File", "Import", "Plot3D..."});
        if (!import)
            return false;
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{path});
        prompts.Answer(QVariantMap{{"rows", QVariantList{0, 1}}});
        const TModalDialogDriver<CPlot3DDialog> driver([](CPlot3DDialog *dialog) {
            for (CPlot3DRowWidget *row : dialog->GetRowWidgets()) {
                if (row->GetRowId() == QPoint(0, 1))
                    QTest::mouseClick(row->GetButton(1), Qt::LeftButton);
            }
            for (CPlot3DRowWidget *row : dialog->GetRowWidgets()) {
                if (row->GetRowId() == QPoint(1, 1))
                    QTest::mouseClick(row->GetButton(0), Qt::LeftButton);
            }
            QTest::mouseClick(dialog->GetOKButton(), Qt::LeftButton);
        });
        import->trigger();
        return driver.Driven();
    }

    // No prompt is expected; one would otherwise wait for a user.
    CScriptedPromptService m_Prompts;
    CPlot3DSimulation *m_pSimulation = nullptr;
    QVector<CItem *> m_Blocks;
};
} // namespace

TEST_F(Plot3DBlockEditsMainWindowTest, UndoAndRedoBringATranslatedBlocksTransformBackOnItsGrids)
{
    SelectOnly(m_Blocks[0]);
    QAction *translate = MenuAction("Translate...");
    QAction *undo = MenuAction("Undo");
    QAction *redo = MenuAction("Redo");
    ASSERT_TRUE(translate && undo && redo);
    translate->trigger();
    auto *dock = dynamic_cast<CTranslateDataDock *>(m_Window->GetCommonDock(CommonDock_e::Translate));
    ASSERT_NE(dock, nullptr);
    dock->m_pOffsetE->setText("2 0 0");
    QTest::keyClick(dock->m_pOffsetE, Qt::Key_Return);
    dock->findChild<QPushButton *>("m_pApplyB")->click();
    ASSERT_EQ(FirstNode(m_Blocks[0]), (DVector3D{2, 0, 0}));
    EXPECT_TRUE(undo->isEnabled());

    const struct
    {
        QAction *action;
        double x; // of block 1's first node afterwards
    } steps[] = {{undo, 0.0}, {redo, 2.0}, {undo, 0.0}};
    for (const auto &step : steps) {
        ASSERT_TRUE(step.action->isEnabled()) << step.action->text().toStdString();
        step.action->trigger();
        EXPECT_EQ(m_Blocks[0]->GetTransform().MapPoint(DVector3D{0, 0, 0}), (DVector3D{step.x, 0, 0}))
            << step.action->text().toStdString();
        EXPECT_EQ(FirstNode(m_Blocks[0]), (DVector3D{step.x, 0, 0})) << step.action->text().toStdString();
        EXPECT_EQ(FirstNode(m_Blocks[1]), (DVector3D{7, 0, 0})) << step.action->text().toStdString();
    }
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    m_pView->makeCurrent();
}

TEST_F(Plot3DBlockEditsMainWindowTest, AnOffsetTypedAndConfirmedWithOkWithoutEnterIsApplied)
{
    SelectOnly(m_Blocks[0]);
    QAction *translate = MenuAction("Translate...");
    ASSERT_NE(translate, nullptr);
    const struct
    {
        const char *typed;
        DVector3D first; // block 1's first node afterwards
    } cases[] = {
        {"2 0 0", DVector3D{2, 0, 0}},
        {"1 0.5", DVector3D{3, 0.5, 0}},
        // Text that is no vector is refused, as at Enter: the offset the
        // dock restored from its last opening is the one applied.
        {"1,2", DVector3D{4, 1, 0}},
    };
    for (const auto &c : cases) {
        translate->trigger();
        auto *dock = dynamic_cast<CTranslateDataDock *>(m_Window->GetCommonDock(CommonDock_e::Translate));
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isVisible());
        dock->m_pOffsetE->clear();
        QTest::keyClicks(dock->m_pOffsetE, c.typed);
        auto *ok = dock->findChild<QPushButton *>("m_pApplyB");
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dock->isVisible()) << c.typed;
        EXPECT_EQ(FirstNode(m_Blocks[0]), c.first) << c.typed;
        EXPECT_EQ(FirstNode(m_Blocks[1]), (DVector3D{7, 0, 0})) << c.typed;
    }
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    m_pView->makeCurrent();
}

TEST_F(Plot3DBlockEditsMainWindowTest, OpeningASecondSimulationKeepsTheGridsOfTheFirst)
{
    CCapturedMessages messages;
    // The same set analysed again, from its folder, beside the first.
    CScriptedPromptService prompts;
    ASSERT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts));
    QVector<ISimulation *> open;
    for (const qint64 id : CSimulationManager::Instance()->GetSimulationIds())
        open.append(CSimulationManager::Instance()->FindSimulation(id));
    ASSERT_EQ(open.size(), 2);
    ASSERT_NE(open[0], open[1]);
    CWidgetManager::Instance()->UpdateViews(m_pView->m_nViewId, true, false);
    m_pView->grabFramebuffer();
    for (const ISimulation *simulation : open) {
        for (const CItem *block : simulation->GetItemList(0)) {
            IGrid *grid = CGridManager::Instance().getGrid(simulation->GetSimulationId(), block->GetId(), -1, -1.0);
            EXPECT_NE(grid, nullptr) << simulation->GetSimulationId() << " " << block->GetId();
            if (grid)
                grid->Dispose();
        }
    }
    EXPECT_FALSE(messages.AnyContains("NOT FOUND")) << messages.Warnings().join('\n').toStdString();
    m_pView->makeCurrent();
}

TEST_F(Plot3DBlockEditsMainWindowTest, ALineThicknessChangedInThePreferencesShowsInTheSurfaceDock)
{
    SelectOnly(m_Blocks[0]);
    QAction *createSurface = ToolBarAction("Create surface");
    ASSERT_NE(createSurface, nullptr);
    createSurface->trigger();
    auto *dock = dynamic_cast<CSurfaceDataDock *>(m_Window->GetCommonDock(CommonDock_e::Surface));
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(dock->FindSurface(), nullptr);
    const double before = dock->m_pLineThicknessE->value();

    QAction *preferences = MenuAction("Preferences...");
    ASSERT_NE(preferences, nullptr);
    TModalDialogDriver<CPreferencesDialog> driver([](CPreferencesDialog *dialog) {
        dialog->findChild<QDoubleSpinBox *>("m_pLineThicknessE")->setValue(4.0);
        dialog->findChild<QPushButton *>("m_pOKB")->click();
    });
    preferences->trigger();
    ASSERT_TRUE(driver.Driven());
    EXPECT_NE(before, 4.0);
    EXPECT_EQ(dock->FindSurface()->GetLineThickness(), 4.0);
    EXPECT_EQ(dock->m_pLineThicknessE->value(), 4.0);
    m_pView->makeCurrent();
}

TEST_F(Plot3DBlockEditsMainWindowTest, ConvertingAnAxisOfABlockMirrorsItsGridsAlongThatAxis)
{
    // Block 1 has 5 x 4 x 3 nodes at x = i, y = j, z = k (0-based).
    const struct
    {
        IVector3D flags;
        DVector3D first; // node 0 afterwards
    } cases[] = {
        {IVector3D{1, 0, 0}, DVector3D{4, 0, 0}},
        {IVector3D{0, 1, 0}, DVector3D{4, 3, 0}},
        {IVector3D{1, 0, 1}, DVector3D{0, 3, 2}},
    };
    for (const auto &c : cases) {
        m_Blocks[0]->SetConvert(c.flags, true);
        EXPECT_EQ(m_Blocks[0]->GetConvert(), c.flags);
        EXPECT_EQ(FirstNode(m_Blocks[0]), c.first) << c.flags.i << c.flags.j << c.flags.k;
        EXPECT_EQ(FirstNode(m_Blocks[1]), (DVector3D{7, 0, 0}));
    }
    m_pView->makeCurrent();
}

TEST_F(Plot3DBlockEditsMainWindowTest, ADeletedBlockLeavesTheViewAndComesBackWholeOnUndo)
{
    // Twice: the block brought back can be deleted and brought back again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        DeleteUndoRedo();
        if (HasFatalFailure())
            return;
    }
    m_pView->makeCurrent();
}

// The wing's grid replaced by one whose blocks lie 20 further along x: one
// undo step, which Undo takes back to the wing's nodes and Redo forward
// again, with blocks of the same sizes and of other sizes alike.
TEST_F(Plot3DBlockEditsMainWindowTest, UndoAndRedoOfAGridImportPutTheBlocksBackOnTheirGrid)
{
    QAction *undo = MenuAction("Undo");
    QAction *redo = MenuAction("Redo");
    ASSERT_TRUE(undo && redo);
    const struct
    {
        const char *name;
        IVector3D first;
    } cases[] = {{"same sizes", {5, 4, 3}}, {"other sizes", {4, 4, 3}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString other = QDir(m_Root.path()).filePath(QString("wing/other %1.x").arg(c.name));
        ASSERT_TRUE(CPlot3DWriter::WriteFile(other, CPlot3DWriter::SOptions(),
                                             {CPlot3DWriter::Lattice(c.first, 20.0),
                                              CPlot3DWriter::Lattice({3, 3, 2}, 27.0)}));
        const int steps = m_pSimulation->GetUndoCount();
        ASSERT_TRUE(ReplaceGrid(other));
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
        const struct
        {
            QAction *action;
            double x; // of the first block's first node afterwards
            QString gridFile;
        } moves[] = {{nullptr, 20.0, other}, {undo, 0.0, m_Scene.grid}, {redo, 20.0, other}, {undo, 0.0, m_Scene.grid}};
        for (const auto &move : moves) {
            if (move.action) {
                ASSERT_TRUE(move.action->isEnabled()) << move.action->text().toStdString();
                move.action->trigger();
            }
            const QString step = move.action ? move.action->text() : QString("import");
            const QVector<CItem *> blocks = m_pSimulation->GetItemList(0);
            ASSERT_EQ(blocks.size(), 2) << step.toStdString();
            EXPECT_EQ(m_pSimulation->GetGridFile().toStdString(), move.gridFile.toStdString()) << step.toStdString();
            EXPECT_EQ(FirstNode(blocks[0]), (DVector3D{move.x, 0, 0})) << step.toStdString();
            EXPECT_EQ(FirstNode(blocks[1]), (DVector3D{move.x + 7.0, 0, 0})) << step.toStdString();
            const QStringList files =
                CGridManager::Instance().GetGridFileNames(m_pSimulation->GetSimulationId(), blocks[0]->GetId());
            EXPECT_EQ(files.join(", ").toStdString(), move.gridFile.toStdString()) << step.toStdString();
        }
    }
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    m_pView->makeCurrent();
}
