// The main window's viewer panes: the splitter tree that panes split, close
// and expand in, their renumbering, camera commands on linked panes and the
// composed frame grab.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CTestDrawable.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QSplitter>
#include <QWindow>

namespace
{
class ViewerPanesTest : public CGLViewFixture
{
protected:
    // The test module is registered once for all tests of the suite and taken out after the last,
    // so suites that run later in the process do not find it.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void MakeWindow(int width = 1280, int height = 900)
    {
        m_pWindow = std::make_unique<CMainWindow>();
        m_pWindow->resize(width, height);
        m_pWindow->show();
        ASSERT_TRUE(WaitUntil([this] { return m_pWindow->windowHandle()->isExposed(); }));
    }
    // Indices start at 1, count analysis panes too and shift when a pane closes. The result is
    // null for an index that is free or belongs to an analysis pane, and a test that follows one
    // pane across a close has to keep its pointer.
    COglViewer *Pane(qint64 index) const { return m_pWindow->FindViewerByIndex(index); }
    void Split(qint64 index, ViewSplit_e split, Qt::Orientation orientation = Qt::Horizontal)
    {
        m_pWindow->SlotViewerSplit(index, orientation, split, 0);
    }
    // Compares the whole text, and gives null when no action of the window has it.
    QAction *WindowAction(const QString &text) const
    {
        for (QAction *action : m_pWindow->GetWindowActions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Shared by the test on the normal display and the one that runs again at scale factor 2,
    // which is why all expected sizes are multiplied by the window's device pixel ratio.
    void CheckGrab()
    {
        MakeWindow(1000, 700);
        Split(1, ViewSplitCopy);
        UsePlainBackground();
        // Holds the drawables until the function ends, so they are still there for each of the
        // grabs below.
        QList<std::shared_ptr<CTestDrawable>> drawables;
        for (COglViewer *pane : m_pWindow->GetViewers()) {
            // A pane can only show its mesh once its OpenGL context exists and the layout has
            // given it a width.
            ASSERT_TRUE(WaitUntil([pane] { return pane->m_pDrawer->isValid() && pane->m_pDrawer->width() > 0; }));
            const qint64 simulationId = OpenTestSimulation(pane->m_nViewId);
            auto drawable = std::make_shared<CTestDrawable>(pane->m_nViewId, simulationId);
            drawable->SetMesh(STestMesh::Rectangle(-10, -10, 10, 10));
            drawables.append(drawable);
        }
        const double ratio = m_pWindow->devicePixelRatioF();
        // Twice the 1000 x 700 window, so every position in the window is found at twice its
        // coordinates in the picture.
        const QImage image = m_pWindow->GrabViewImage(2000, 1400, 0, false, false, false, false);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), qRound(2000 * ratio));
        // With a ratio of 1 the picture's coordinates are plain pixels. On a doubled display it is
        // 4000 wide, and a pane centre at x = 250 in the window is read at 250 * 2 * 2 = 1000.
        EXPECT_EQ(image.devicePixelRatio(), 1.0);
        for (COglViewer *pane : m_pWindow->GetViewers()) {
            const QPoint centre = pane->m_pDrawer->mapTo(m_pWindow.get(), pane->m_pDrawer->rect().center());
            EXPECT_EQ(image.pixelColor(qRound(centre.x() * 2 * ratio), qRound(centre.y() * 2 * ratio)),
                      drawables.first()->m_ShadeColor)
                << pane->m_nViewIndex;
        }

        m_pWindow->SlotViewerExpand(2, true);
        COpenGLDrawer *drawer = Pane(2)->m_pDrawer;
        // Expansion takes effect with the layout. A width above 600 is more than half of the 1000
        // pixel window, so the pane can no longer be in its place beside the other one.
        ASSERT_TRUE(WaitUntil([drawer, this] { return drawer->width() > 600 && Pane(2)->width() > 0; }));
        for (bool activeOnly : {false, true}) {
            // Asks for the pane's own width and a height of only 5. The picture still has the
            // drawer's full size, whether the active view or the whole window is the target.
            const QImage expanded = m_pWindow->GrabViewImage(Pane(2)->width(), 5, 0, false, false, false, activeOnly);
            EXPECT_EQ(expanded.width(), qRound(drawer->width() * ratio));
            EXPECT_EQ(expanded.height(), qRound(drawer->height() * ratio));
        }
        // A size whose image would not fit is refused before anything renders.
        EXPECT_TRUE(m_pWindow->GrabViewImage(qint64(1) << 40, 5, 0, false, false, false, true).isNull());
        // The same oversized request once more with the pane back in the splitter, as the refusal
        // must not depend on the expanded state. A width of zero also gives a null image.
        m_pWindow->SlotViewerExpand(2, false);
        EXPECT_TRUE(m_pWindow->GrabViewImage(qint64(1) << 40, 5, 0, false, false, false, true).isNull());
        EXPECT_TRUE(m_pWindow->GrabViewImage(0, 5, 0, false, false, false, false).isNull());
    }

    // Declared before the window, so the window is destroyed first, while the temporary settings
    // are still in place.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CMainWindow> m_pWindow;
};

// Counts the camera operations each pane receives and keeps the last record.
struct SCameraLog
{
    QMap<COglViewer *, int> counts;
    SCameraOperator last;
    CameraOperator_e lastKind = CameraOperatorPan;
    // The operation before the last one, kept because an axis command sends two in a row.
    CameraOperator_e previousKind = CameraOperatorPan;

    // The lambda keeps a pointer to this log, but the connection ends with the pane and not with
    // the log. The log must therefore stay in place as long as the panes may send. Kinds and
    // record are shared by all panes; only the counts are kept per pane.
    void Watch(const QList<COglViewer *> &panes)
    {
        for (COglViewer *pane : panes) {
            counts[pane] = 0;
            QObject::connect(pane, &COglViewer::SignalCameraChangeIn, pane,
                             [this, pane](CameraOperator_e kind, SCameraOperator record) {
                                 ++counts[pane];
                                 previousKind = lastKind;
                                 lastKind = kind;
                                 last = record;
                             });
        }
    }
};
} // namespace

TEST_F(ViewerPanesTest, ClosingAPaneRenumbersTheLaterOnesAndActivatesTheOneThatFollowed)
{
    MakeWindow();
    Split(1, ViewSplitCopy);
    Split(2, ViewSplitCopy, Qt::Vertical);
    ASSERT_EQ(m_pWindow->GetViewers().size(), 3);
    EXPECT_EQ(m_pWindow->GetActiveViewIndex(), 3);
    EXPECT_EQ(m_pWindow->GetNextViewIndex(), 4);
    // The leaves come in tree order. The vertical split puts panes 2 and 3 into the place that
    // pane 2 had, so the order still matches the indices.
    EXPECT_EQ(CMainWindow::CollectLeafWidgets(m_pWindow->GetViewSplitter()),
              (QList<QWidget *>{Pane(1), Pane(2), Pane(3)}));
    // Kept as a pointer because Pane(3) finds nothing after the close, when this pane has index 2.
    COglViewer *third = Pane(3);
    m_pWindow->SlotViewerActivated(2);
    EXPECT_TRUE(Pane(2)->m_bActive);

    CScriptedPromptService prompts;
    m_pWindow->SlotViewerClose(2);
    EXPECT_EQ(third->m_nViewIndex, 2);
    EXPECT_EQ(m_pWindow->GetNextViewIndex(), 3);
    EXPECT_EQ(m_pWindow->GetActiveViewIndex(), 2);
    EXPECT_TRUE(third->m_bActive);
    EXPECT_EQ(third->m_nPaneNumber, 2); // the closed view's number was 2
    EXPECT_EQ(CMainWindow::CollectLeafWidgets(m_pWindow->GetViewSplitter()), (QList<QWidget *>{Pane(1), third}));

    // Closing the active last pane makes the nearest lower one active; the
    // only remaining pane cannot be closed.
    m_pWindow->SlotViewerClose(2);
    EXPECT_EQ(m_pWindow->GetActiveViewIndex(), 1);
    m_pWindow->SlotViewerClose(1);
    EXPECT_EQ(m_pWindow->GetViewers().size(), 1);
}

TEST_F(ViewerPanesTest, AViewGoesWithItsLastInstancePaneAndOnlyAfterTheUserConfirms)
{
    MakeWindow();
    Split(1, ViewSplitEmpty);
    const qint64 viewId = Pane(2)->m_nViewId;
    EXPECT_EQ(viewId, 2);
    const qint64 simulationId = OpenTestSimulation(viewId);
    // An instance pane shows the same view as the pane it was split from, so view id and pane
    // number are equal and the simulation now has two panes.
    Split(2, ViewSplitInstance);
    EXPECT_EQ(Pane(3)->m_nViewId, viewId);
    EXPECT_EQ(Pane(3)->m_nPaneNumber, Pane(2)->m_nPaneNumber);

    CScriptedPromptService prompts;
    // Pane 2 still shows the view, so this close asks nothing and the simulation stays open.
    m_pWindow->SlotViewerClose(3);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIdsOfView(viewId), QVector<qint64>{simulationId});

    // The answer is queued before the close, which asks while it runs. After Cancel the pane must
    // still be there for the second attempt.
    prompts.Answer(int(QMessageBox::Cancel));
    m_pWindow->SlotViewerClose(2);
    EXPECT_EQ(prompts.Titles(), QStringList{"Close Simulation"});
    ASSERT_NE(Pane(2), nullptr);

    prompts.Answer(1); // "Close"
    m_pWindow->SlotViewerClose(2);
    // Once confirmed, pane, view and simulation all go together.
    EXPECT_EQ(Pane(2), nullptr);
    EXPECT_FALSE(CSimulationManager::Instance()->GetViewIdList().contains(viewId));
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(simulationId), nullptr);
}

TEST_F(ViewerPanesTest, SplittingWhileAPaneIsExpandedDoesNothingAndCollapsingPutsItBack)
{
    MakeWindow();
    Split(1, ViewSplitCopy);
    m_pWindow->SlotViewerExpand(2, true);
    EXPECT_EQ(m_pWindow->GetExpandedPaneKind(), 0);
    // The expanded pane is taken out of the splitter tree, so there is no place in the tree to
    // split. Both the expanded pane and the one left behind are tried, and the count stays at 2.
    EXPECT_FALSE(m_pWindow->GetViewSplitter()->isAncestorOf(Pane(2)));
    Split(2, ViewSplitCopy);
    Split(1, ViewSplitCopy);
    EXPECT_EQ(m_pWindow->GetViewers().size(), 2);
    m_pWindow->SlotViewerExpand(2, false);
    EXPECT_EQ(m_pWindow->GetExpandedPaneKind(), 2);
    EXPECT_EQ(CMainWindow::CollectLeafWidgets(m_pWindow->GetViewSplitter()), (QList<QWidget *>{Pane(1), Pane(2)}));
}

TEST_F(ViewerPanesTest, AnEmptySplitOfAnAnalysisPaneMakesA3DPaneNumberedZeroWithANewView)
{
    MakeWindow();
    Split(1, ViewSplitPlotter);
    ASSERT_EQ(m_pWindow->GetAnalysisViewers().size(), 1);
    IAnalyzeItemViewer *analysis = m_pWindow->FindAnalysisViewerByIndex(2);
    ASSERT_NE(analysis, nullptr);
    // The analysis pane holds index 2, so looking for a 3D pane under that index finds none. Panes
    // of both kinds share one numbering, and the next pane gets index 3.
    EXPECT_EQ(Pane(2), nullptr);
    EXPECT_EQ(m_pWindow->GetActiveViewIndex(), 1); // the active pane stays a 3D pane

    Split(2, ViewSplitEmpty);
    COglViewer *created = Pane(3);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->m_nPaneNumber, 0);
    EXPECT_EQ(created->m_nViewId, 2); // one above the 3D panes' views
    EXPECT_EQ(m_pWindow->GetActiveViewIndex(), 3);
}

TEST_F(ViewerPanesTest, CameraCommandsReachTheActivePaneOrEveryLinkedPane)
{
    MakeWindow();
    Split(1, ViewSplitCopy);
    Split(2, ViewSplitCopy);
    SCameraLog log;
    log.Watch(m_pWindow->GetViewers());
    m_pWindow->SlotViewerActivated(1);

    WindowAction("Zoom In")->trigger();
    // Pane 1 is the active one, but all three are still linked, so each receives the command once.
    for (COglViewer *pane : m_pWindow->GetViewers())
        EXPECT_EQ(log.counts.value(pane), 1) << pane->m_nViewIndex;
    EXPECT_EQ(log.lastKind, CameraOperatorZoom);
    EXPECT_EQ(log.last.zoomSteps, 1.0);

    // Without its link the active pane acts alone: its count goes to 2 while the other two stay at
    // 1.
    Pane(1)->m_bLinked = false;
    WindowAction("Zoom In")->trigger();
    EXPECT_EQ(log.counts.value(Pane(1)), 2);
    EXPECT_EQ(log.counts.value(Pane(2)), 1);
    EXPECT_EQ(log.counts.value(Pane(3)), 1);

    // An axis view turns the view, then fits the model to it.
    WindowAction("Z Negative")->trigger();
    EXPECT_EQ(log.previousKind, CameraOperatorSetViewMatrix);
    EXPECT_EQ(log.lastKind, CameraOperatorZoomToFit);
    // The values are given row by row: x is kept while y and z change sign, a half turn about the
    // x axis that takes (0, 0, 1) to (0, 0, -1). The record read here is that of the fit, which
    // still carries the matrix.
    EXPECT_EQ(log.last.viewMatrix, QMatrix4x4(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1));
    EXPECT_EQ(log.counts.value(Pane(2)), 1);
}

TEST_F(ViewerPanesTest, UpdatingEveryViewLeavesTheActionsAloneAndTheActiveViewUpdatesThem)
{
    MakeWindow();
    CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId,
                                                        OpenTestSimulation(CMainWindow::kFirstViewId));
    QAction *save = WindowAction("Select All");
    ASSERT_NE(save, nullptr);
    // Disabled by hand to leave a mark: a refresh of the actions would enable it again, as a
    // simulation is open. With view id -1 the mark must survive; with the active view's id it must
    // be gone.
    save->setEnabled(false);
    m_pWindow->UpdateViews(-1, true, true);
    EXPECT_FALSE(save->isEnabled());
    m_pWindow->UpdateViews(CMainWindow::kFirstViewId, true, true);
    EXPECT_TRUE(save->isEnabled());
}

// Pixels of every pane in place on the composed window picture, and the
// expanded pane's own picture whatever the target.
TEST_F(ViewerPanesTest, TheGrabComposesThePanesRenderedPixelsAtTheRequestedScale)
{
    CheckGrab();
}

// The same composition on a display that doubles every logical pixel: the
// test runs itself again under that scale factor.
TEST_F(ViewerPanesTest, TheGrabOfADoubledDisplayIsTwiceTheRequestedWidth)
{
    // This branch runs in the child process. The variable keeps the child from starting another
    // one, and the scale factor is checked first, since without it the grab would only repeat the
    // normal test.
    if (qEnvironmentVariableIsSet("MORVA_GRAB_SCALED")) {
        ASSERT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR"), "2");
        CheckGrab();
        return;
    }
    // Qt reads QT_SCALE_FACTOR when the application starts, so it cannot be changed for the
    // running process and a new one is needed.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MORVA_GRAB_SCALED", "1");
    environment.insert("QT_SCALE_FACTOR", "2");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ViewerPanesTest.TheGrabOfADoubledDisplayIsTwiceTheRequestedWidth"});
    // Waits up to two minutes. The child's merged output is attached to the checks below, as its
    // own failures would not be visible otherwise.
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
    // The exit code alone is not enough, because a filter that matches no test can also end with
    // 0. The summary line proves that one test ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << qPrintable(output);
}

TEST_F(ViewerPanesTest, AnAnalysisItemLoadedIntoOnePaneLeavesTheOtherPanesThatShowedIt)
{
    MakeWindow();
    Split(1, ViewSplitPlotter);
    // Below: a third pane in the row leaves no room for the docks.
    Split(1, ViewSplitPlotter, Qt::Vertical);
    ASSERT_EQ(m_pWindow->GetAnalysisViewers().size(), 2);
    IAnalyzeItemViewer *first = m_pWindow->GetAnalysisViewers().at(0);
    IAnalyzeItemViewer *second = m_pWindow->GetAnalysisViewers().at(1);
    // The plotter split has already put an item into the pane. An id of -1 stands for no item, and
    // with it the rest of the test would have nothing to share.
    const qint64 shared = first->m_nAnalyzeItemId;
    ASSERT_NE(shared, -1);
    ASSERT_NE(first->GetItemWidget(), nullptr);
    second->SetAnalyzeItem(shared, true, true);
    // Sent by hand to announce the load. It is after this signal that the first pane must have
    // given up the item, with its id back at -1 and no widget left.
    emit second->SignalAnalyzeItemLoaded(second->m_nViewIndex, shared);
    EXPECT_EQ(first->m_nAnalyzeItemId, -1);
    EXPECT_EQ(first->GetItemWidget(), nullptr);
    EXPECT_EQ(second->m_nAnalyzeItemId, shared);
    ASSERT_NE(second->GetItemWidget(), nullptr);
    // The pane has to contain the widget as a descendant, not just point to it.
    EXPECT_TRUE(second->isAncestorOf(second->GetItemWidget()));
}
