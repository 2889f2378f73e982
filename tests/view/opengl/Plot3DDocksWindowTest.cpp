// The docks on a two-block PLOT3D set in the running application's main
// window: Block 1 translated through Edit > Transform > "Translate..." moves
// in the pane; an extreme point over both blocks shows the q file's
// extremes of R in its dock.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "gui/docks/CExtremeDataDock.h"
#include "gui/docks/CTranslateDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/ModuleTable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DFileSets.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CTemporarySettings.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/view/CGLViewFixture.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace
{
// Runs docks of the real main window on a two-block PLOT3D set loaded straight into a simulation,
// without the data-set dialog. SetUp builds the registry, the window and the view pointer; each
// test waits for a valid GL view, calls OpenTwoBlocks and then works a dock through its widgets.
// One test compares the mean column of the drawn pixels before and after a translation, the other
// reads the extreme values and their indices from the dock's fields. The loaded data sits in
// process-wide managers, which TearDown empties.
class Plot3DDocksWindowTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        m_Registry = std::make_unique<CModuleRegistry>();
        RegisterModules(*m_Registry, ModuleTable());
        m_Window = std::make_unique<CMainWindow>(m_Registry.get());
        m_Window->resize(900, 700);
        m_Window->show();
        // Borrowed from the window's active viewer, so it is valid only until TearDown resets
        // m_Window.
        m_pView = m_Window->GetActiveViewer()->m_pDrawer;
    }
    void TearDown() override
    {
        // The window is destroyed before the managers are emptied and before the registry it holds
        // by raw pointer goes away.
        m_Window.reset();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        m_Registry.reset();
        CGLViewFixture::TearDown();
    }

    // Blocks of 5 x 4 x 3 nodes from x = 0 and 3 x 3 x 2 from x = 7 with their q file,
    // opened in the view.
    CPlot3DSimulation *OpenTwoBlocks()
    {
        CPlot3DWriter::SOptions gridOptions;
        CPlot3DWriter::SOptions qOptions;
        qOptions.kind = CPlot3DWriter::KindQ;
        const std::vector<IVector3D> dims{{5, 4, 3}, {3, 3, 2}};
        const QString grid = m_Files.Write(
            "wing.x", gridOptions, {CPlot3DWriter::Lattice(dims[0], 0.0), CPlot3DWriter::Lattice(dims[1], 7.0)});
        const QString q = m_Files.Write("wing.q", qOptions, CPlot3DWriter::MakeBlocks(dims, qOptions));
        auto *simulation = new CPlot3DSimulation();
        CSimulationManager *simulations = CSimulationManager::Instance();
        // Added to the view before loading; once the data is in, the simulation is made the active
        // one and the window's slot is called directly, so the window takes up the change before
        // this returns.
        simulations->AddSimulation(simulation, m_pView->m_nViewId);
        CDataPack gridSet = ProbeFileSet(grid, FileSetRole_e::Grid);
        // Zero-based indices of the blocks to load, here both; this replaces picking rows in the
        // grid list.
        gridSet.SetIntList("FileIndexList", {0, 1}, {});
        simulation->LoadDataSet(gridSet, ProbeFileSet(q, FileSetRole_e::Q), {}, true, false);
        simulations->SetActiveSimulation(m_pView->m_nViewId, simulation->GetSimulationId());
        m_Window->SlotActiveSimulationChanged();
        return simulation;
    }

    // Returns the first action in the window's menus whose text matches exactly, including the
    // trailing dots of "Translate...", or null when there is none.
    QAction *MenuAction(const QString &text) const
    {
        for (const QMenu *menu : m_Window->findChildren<QMenu *>()) {
            for (QAction *action : menu->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        return nullptr;
    }

    // The mean x of the pane's scene pixels, -1 for none.
    double SceneCentreX() const
    {
        // Brings the view up to date and lets pending events run before the grab, so that the
        // image shows the latest change to the scene.
        CWidgetManager::Instance()->UpdateViews(m_pView->m_nViewId, true, false);
        QCoreApplication::processEvents();
        const QImage image = m_pView->grabFramebuffer();
        double sum = 0.0;
        qint64 count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Each scene pixel weighs the same: pixels in columns 10, 20 and 60 give a mean of
                // 30.
                if (image.pixelColor(x, y) != kBackground) {
                    sum += x;
                    ++count;
                }
            }
        // Columns start at 0, so -1 cannot be a real mean, and the division by a zero count is
        // avoided.
        return count == 0 ? -1.0 : sum / double(count);
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    CPlot3DTestDir m_Files;
    std::unique_ptr<CModuleRegistry> m_Registry;
    std::unique_ptr<CMainWindow> m_Window;
    COpenGLDrawer *m_pView = nullptr;
};
} // namespace

TEST_F(Plot3DDocksWindowTest, TranslatingBlockOneMovesItInThePane)
{
    COpenGLDrawer *view = m_pView;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();
    CPlot3DSimulation *simulation = OpenTwoBlocks();
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    ASSERT_EQ(blocks[0]->GetName(0), "Block 1");
    // The box is fixed, with room on both sides of the blocks, and is fitted once before the first
    // measurement, so that both means are taken from the same starting view.
    view->FitToBox(DVector3D{-1.0, -1.0, -1.0}, DVector3D{9.0, 5.0, 4.0});
    ASSERT_TRUE(WaitUntil([this] { return SceneCentreX() > 0.0; }));
    const double before = SceneCentreX();

    ISelectable *block = blocks[0]->GetMainSelectable(view->m_nViewId);
    ASSERT_NE(block, nullptr);
    // The block reaches the dock through the selection, as nothing below names it; it has to be
    // selected before the action is triggered.
    block->SetSelected(true);
    ASSERT_NE(MenuAction("Translate..."), nullptr);
    MenuAction("Translate...")->trigger();
    auto *translate = dynamic_cast<CTranslateDataDock *>(m_Window->GetCommonDock(CommonDock_e::Translate));
    ASSERT_NE(translate, nullptr);
    ASSERT_FALSE(translate->isHidden());
    translate->m_pOffsetE->setText("2 0 0");
    // setText() alone does not send the signals of a finished entry, so Return is pressed before
    // Apply is clicked.
    QTest::keyClick(translate->m_pOffsetE, Qt::Key_Return);
    translate->findChild<QPushButton *>("m_pApplyB")->click();
    EXPECT_EQ(blocks[0]->GetTransform().MapPoint(DVector3D{1, 1, 1}), (DVector3D{3, 1, 1}));
    const double moved = SceneCentreX();
    // The mean covers both blocks, and only one moves, so it shifts less than the block does: if
    // block 1 held 300 of 400 scene pixels and moved 40 columns, the mean would move 30.
    EXPECT_GT(moved, before + 1.0);

    view->makeCurrent();
}

TEST_F(Plot3DDocksWindowTest, AnExtremePointOverBothBlocksShowsTheQFilesMinimumAndMaximumOfR)
{
    COpenGLDrawer *view = m_pView;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    CPlot3DSimulation *simulation = OpenTwoBlocks();
    QVector<qint64> subjects;
    for (const CItem *block : simulation->GetItemList(0))
        subjects.append(block->GetMainSelectable(view->m_nViewId)->GetSerial());
    // A local of the test body, so it is gone before TearDown destroys the window and empties the
    // managers.
    CExtremePointSelectable extreme(32, simulation->GetSimulationId(), view->m_nViewId, -1, true);
    extreme.SetSubjects(subjects);
    extreme.DoubleClicked();
    auto *dock = dynamic_cast<CExtremeDataDock *>(m_Window->GetCommonDock(CommonDock_e::Extreme));
    ASSERT_NE(dock, nullptr);
    ASSERT_FALSE(dock->isHidden());

    bool chosen = false;
    // Queued before the click below, which opens a modal dialog and returns only when that closes;
    // the lambda runs in the dialog's event loop.
    QTimer::singleShot(0, [&chosen] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *tree = dialog->findChild<QTreeWidget *>("m_pVariableTree");
        // The exact match keeps RU, RV, RW and RE out, and the recursive flag also finds an entry
        // nested below a top-level row.
        const QList<QTreeWidgetItem *> rows = tree->findItems("R", Qt::MatchExactly | Qt::MatchRecursive);
        if (!rows.isEmpty()) {
            tree->setCurrentItem(rows.first());
            chosen = true;
        }
        // Pressed even when R was not found, so the dialog closes and the check on chosen reports
        // it.
        dialog->findChild<QPushButton *>("m_pOKB")->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    dock->m_pVariableB->click();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(dock->m_pVariableE->text(), "R");
    // R of point n in block b is b x 1000 + n x 0.25 (CPlot3DWriter::Value).
    EXPECT_EQ(dock->m_pValueE[0]->text(), QString::number(CPlot3DWriter::Value(0, 0, 0)));
    // The maximum is at the last of the second block's 18 nodes: 1 x 1000 + 17 x 0.25 = 1004.25.
    // The first block's 60 nodes reach only 59 x 0.25 = 14.75.
    EXPECT_EQ(dock->m_pValueE[1]->text(), QString::number(CPlot3DWriter::Value(1, 0, 3 * 3 * 2 - 1)));
    EXPECT_FALSE(dock->m_pIJKLabel[0]->isHidden()); // the blocks are structured
    // That last node of the 3 x 3 x 2 block reads i = 3 and k = 2, so the dock counts indices from
    // 1 and within the block.
    EXPECT_EQ(dock->m_pIJKE[1][0]->text(), "3");
    EXPECT_EQ(dock->m_pIJKE[1][2]->text(), "2");
    view->makeCurrent();
}
