// The docks on a two-block PLOT3D set in the running application's main
// window: Block 1 translated through Edit > Transform > "Translate..." moves
// in the pane; Create > "Extreme Point" opens the new point's dock, which
// shows the q file's extremes of R over both blocks; a surface on Block 1 swept from its
// dock records one seamless movie.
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
#include "gui/docks/sections/CSurfaceDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/ModuleTable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/ClearApplicationExit.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/CMovieOptionsDriver.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/MovieProbe.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

namespace
{
// Gives the tests a two-block data set and a way to measure where the scene lies in the pane. Each
// test waits for a valid view, loads the blocks, works through the menus, tool bar and docks as a
// user does, and then checks the model, the dock's fields, the drawn pixels or the recorded movie.
class Plot3DDocksWindowTest : public CPlot3DWindowFixture
{
protected:
    CPlot3DSimulation *OpenTwoBlocks() { return OpenWing(); }

    // The mean x of the pane's scene pixels, -1 for none.
    double SceneCentreX() const
    {
        // The view is updated and the waiting events are handled before the grab, so that a change
        // made just before the call can show in the image.
        CWidgetManager::Instance()->UpdateViews(m_pView->m_nViewId, true, false);
        QCoreApplication::processEvents();
        const QImage image = m_pView->grabFramebuffer();
        double sum = 0.0;
        qint64 count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // A scene pixel is one that differs at all from kBackground, so a caller must set
                // the plain background first; otherwise background pixels would count too and pull
                // the mean towards the middle of the pane.
                if (image.pixelColor(x, y) != kBackground) {
                    sum += x;
                    ++count;
                }
            }
        // Scene pixels at x = 100, 101 and 105 give 306 / 3 = 102. A real mean is never negative,
        // so -1 cannot be mistaken for one, and a caller can wait for a value above 0 to know that
        // something is drawn.
        return count == 0 ? -1.0 : sum / double(count);
    }

};
} // namespace

TEST_F(Plot3DDocksWindowTest, TranslatingBlockOneMovesItInThePane)
{
    COpenGLDrawer *view = m_pView;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();
    CPlot3DSimulation *simulation = OpenTwoBlocks();
    ASSERT_NE(simulation, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    ASSERT_EQ(blocks[0]->GetName(0), "Block 1");
    // The camera is set once on a fixed box, before the first measurement, and is not fitted again
    // by the test. A new fit between the two measurements could cancel the very shift that is to
    // be seen.
    view->FitToBox(DVector3D{-1.0, -1.0, -1.0}, DVector3D{9.0, 5.0, 4.0});
    ASSERT_TRUE(WaitUntil([this] { return SceneCentreX() > 0.0; }));
    const double before = SceneCentreX();

    // Block 1 is selected before the command is triggered, since nothing else in the test tells
    // the dock which item to move.
    ISelectable *block = blocks[0]->GetMainSelectable(view->m_nViewId);
    ASSERT_NE(block, nullptr);
    block->SetSelected(true);
    ASSERT_NE(MenuAction("Translate..."), nullptr);
    MenuAction("Translate...")->trigger();
    auto *translate = dynamic_cast<CTranslateDataDock *>(m_Window->GetCommonDock(CommonDock_e::Translate));
    ASSERT_NE(translate, nullptr);
    ASSERT_FALSE(translate->isHidden());
    translate->m_pOffsetE->setText("2 0 0");
    // setText alone does not emit editingFinished; the Return key ends the edit as a user would,
    // before Apply is clicked.
    QTest::keyClick(translate->m_pOffsetE, Qt::Key_Return);
    translate->findChild<QPushButton *>("m_pApplyB")->click();
    // The offset 2 0 0 takes (1, 1, 1) to (3, 1, 1). These small whole numbers are exact in
    // floating point, so the points can be compared for equality.
    EXPECT_EQ(blocks[0]->GetTransform().MapPoint(DVector3D{1, 1, 1}), (DVector3D{3, 1, 1}));
    // The mean covers the pixels of both blocks and only one block moved, so the centre need not
    // move as far as Block 1 does. More than one pixel to the right is enough to pass.
    const double moved = SceneCentreX();
    EXPECT_GT(moved, before + 1.0);

    view->makeCurrent();
}

TEST_F(Plot3DDocksWindowTest, CreateExtremePointOverBothBlocksShowsTheQFilesMinimumAndMaximumOfR)
{
    COpenGLDrawer *view = m_pView;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    CPlot3DSimulation *simulation = OpenTwoBlocks();
    ASSERT_NE(simulation, nullptr);
    QAction *create = nullptr;
    // Menu texts may hold the mnemonic mark, so "&Create" is compared as "Create". The entries
    // inside the menu are compared as they stand.
    for (const QAction *entry : m_Window->menuBar()->actions()) {
        // Other modules' "Create" menus are there too, hidden.
        if (!entry->menu() || !entry->isVisible() || entry->text().remove('&') != "Create")
            continue;
        for (QAction *action : entry->menu()->actions()) {
            if (action->text() == "Extreme Point")
                create = action;
        }
    }
    ASSERT_NE(create, nullptr);
    create->trigger();
    auto *dock = dynamic_cast<CExtremeDataDock *>(m_Window->GetCommonDock(CommonDock_e::Extreme));
    ASSERT_NE(dock, nullptr);
    ASSERT_FALSE(dock->isHidden());

    bool chosen = false;
    // The timer is started before the click because the click opens a modal dialog and returns
    // only when that closes; the lambda runs in the dialog's own event loop. If no dialog is
    // active it does nothing, and chosen stays false.
    QTimer::singleShot(0, [&chosen] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *tree = dialog->findChild<QTreeWidget *>("m_pVariableTree");
        // The search is recursive because a variable may sit below a parent row, and exact so that
        // a longer name containing R does not match.
        const QList<QTreeWidgetItem *> rows = tree->findItems("R", Qt::MatchExactly | Qt::MatchRecursive);
        if (!rows.isEmpty()) {
            tree->setCurrentItem(rows.first());
            chosen = true;
        }
        // OK is pressed even if R was not found, and a dialog that stays open is then rejected.
        // Without this the click that opened it would not return and the test would hang.
        dialog->findChild<QPushButton *>("m_pOKB")->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    dock->m_pVariableB->click();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(dock->m_pVariableE->text(), "R");
    // R of point n in block b is b x 1000 + n x 0.25 (CPlot3DWriter::Value).
    EXPECT_EQ(dock->m_pValueE[0]->text(), QString::number(CPlot3DWriter::Value(0, 0, 0)));
    // The second block has 3 x 3 x 2 = 18 points, so its last is number 17 counted from 0. By the
    // formula above its R is 1000 + 17 x 0.25 = 1004.25, the largest of both blocks.
    EXPECT_EQ(dock->m_pValueE[1]->text(), QString::number(CPlot3DWriter::Value(1, 0, 3 * 3 * 2 - 1)));
    EXPECT_FALSE(dock->m_pIJKLabel[0]->isHidden()); // the blocks are structured
    // The dock counts I, J and K from 1, so the maximum at the last point of a 3 x 3 x 2 block
    // shows I = 3 and K = 2.
    EXPECT_EQ(dock->m_pIJKE[1][0]->text(), "3");
    EXPECT_EQ(dock->m_pIJKE[1][2]->text(), "2");

    // Add Point makes another one and the dock moves to it.
    const qint64 first = dock->GetSerial();
    dock->m_pAddPointB->click();
    EXPECT_NE(dock->GetSerial(), first);
    EXPECT_NE(dock->FindExtreme(), nullptr);
    // The variable chosen for the first point is not carried over to the new one.
    EXPECT_TRUE(dock->m_pVariableE->text().isEmpty());
    view->makeCurrent();
}

TEST_F(Plot3DDocksWindowTest, ASurfaceOnBlockOneSweptFromItsDockRecordsOneSeamlessMovieAndGoesBack)
{
    COpenGLDrawer *view = m_pView;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    CPlot3DSimulation *simulation = OpenTwoBlocks();
    ASSERT_NE(simulation, nullptr);
    CItem *block = simulation->GetItemList(0).value(0);
    ASSERT_NE(block, nullptr);
    // The surface is created on the selected block, so the selection has to be made before the
    // action; the item id checked below proves that it landed there.
    CSelectableManager::Instance()->SetSelection(view->m_nViewId, simulation->GetSimulationId(),
                                                 {block->GetMainSelectable(view->m_nViewId)});
    QAction *createSurface = ToolBarAction("Create surface");
    ASSERT_NE(createSurface, nullptr);
    createSurface->trigger();
    auto *dock = dynamic_cast<CSurfaceDataDock *>(m_Window->GetCommonDock(CommonDock_e::Surface));
    ASSERT_NE(dock, nullptr);
    ASSERT_FALSE(dock->isHidden());
    CSurfaceSelectable *surface = dock->FindSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetItemId(), block->GetId());
    QCoreApplication::processEvents();
    // The position before the sweep is kept, to show later that the recording puts the surface
    // back.
    const int direction = surface->GetConstDirection();
    const qint64 index = surface->GetConstIndex(direction);

    // Animate Forward at speed 1, held by a pause of all animating surfaces
    // (so it stays at its index), one seamless sweep.
    dock->m_pAnimSpeedSB->setValue(1);
    dock->m_pAnimRecScopeCB->setCurrentIndex(1);
    dock->m_pAnimateCB->setCurrentIndex(1);
    dock->m_pAnimPauseB->click();
    dock->m_pAnimRecLoopCB->setChecked(true);
    // A paused surface still counts as animating. This is asserted before recording, so that a
    // failed start is not mistaken for a fault in the movie.
    ASSERT_TRUE(surface->IsAnimating());

    QTemporaryDir movies;
    ASSERT_TRUE(movies.isValid());
    // The path is given without a suffix, and the movie is later looked for under the same path
    // with .mp4 added.
    const QString path = movies.filePath("sweep");
    CScriptedPromptService prompts;
    // The file answer and the options driver must both be in place before Record is clicked,
    // because the prompts come up while that click is still running.
    prompts.Answer(QStringList{path, "MPEG4 movie (*.mp4)"});
    const CMovieOptionsDriver options;
    ClearApplicationExit();
    dock->m_pAnimRecordB->click();

    EXPECT_TRUE(options.pressed);
    const SMovieProbe probe = ProbeMovie(path + ".mp4");
    EXPECT_EQ(probe.decodedFrames, 200);
    // Clearing the lowest bit rounds down to an even size: a pane 801 pixels wide gives a movie of
    // 800, and one of 800 stays at 800.
    EXPECT_EQ(probe.width, view->width() & ~1);
    EXPECT_EQ(probe.height, view->height() & ~1);
    EXPECT_EQ(surface->GetConstDirection(), direction);
    EXPECT_EQ(surface->GetConstIndex(direction), index);
    // With the scope back on its first entry, the pause button ends this surface's animation,
    // whereas under the other scope it only held it.
    dock->m_pAnimRecScopeCB->setCurrentIndex(0);
    dock->m_pAnimPauseB->click();
    EXPECT_FALSE(surface->IsAnimating());
    view->makeCurrent();
}
