// The running application's main window shows the drawables of view 1.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "gui/help/CAboutDialog.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/ViewInput.h"
#include "view/panes/COglViewer.h"

#include <QLabel>
#include <QTest>

#include <QWindow>

namespace
{
// The module registry is shared by the whole process, so the suite registers the test module once
// before its first test and unregisters after its last, instead of doing so around each test.
class MainWindowViewTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    // The window reads the stored preferences: none, so the fixture's stay.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
};
} // namespace

TEST_F(MainWindowViewTest, ASimulationsMeshAppearsInTheMainWindowsView)
{
    auto window = std::make_unique<CMainWindow>();
    // Room for the toolbars, the item dock and a pane.
    window->resize(900, 700);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_nViewId, CMainWindow::kFirstViewId);
    // The view becomes valid only when its OpenGL context has been set up, which happens after the
    // window is shown, and its viewport has no width before the first resize; drawing and pixel
    // checks need both.
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();

    const qint64 simulationId = OpenTestSimulation(CMainWindow::kFirstViewId);
    CTestDrawable drawable(CMainWindow::kFirstViewId, simulationId);
    // The rectangle spans the origin and stays clear of the view's corners, so the centre pixel
    // must show the mesh and the top right one the background.
    drawable.SetMesh(STestMesh::Rectangle(-0.5, -0.5, 0.5, 0.5));
    QStringList log;
    drawable.m_pLog = &log;
    drawable.m_Name = "mesh";
    // With the second argument false the draw may come later from the event loop, hence the wait
    // on the log. The log entry is the drawable's name followed by ":draw".
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
    EXPECT_TRUE(WaitUntil([&log] { return log.contains("mesh:draw"); })) << qPrintable(log.join(" "));

    const QImage image = view->grabFramebuffer();
    const QPoint centre(image.width() / 2, image.height() / 2);
    EXPECT_EQ(image.pixelColor(centre), drawable.m_ShadeColor);
    EXPECT_EQ(image.pixelColor(image.width() - 3, 3), kBackground);

    // Once the window is on screen an immediate refresh draws before it returns.
    ASSERT_TRUE(WaitUntil([&window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    // Emptied so that the entry of the earlier draw cannot satisfy the check below, which is made
    // without a wait because the second argument now asks for an immediate refresh.
    log.clear();
    CWidgetManager::Instance()->UpdateViews(-1, true, false);
    EXPECT_TRUE(log.contains("mesh:draw"));
    // OpenGL objects can be released only while their context is current, so the view's context is
    // made current before the locals and the fixture are torn down.
    view->makeCurrent();
}

TEST_F(MainWindowViewTest, TheRunningWindowsPaneZoomsPansAndFitsItsViewFromUserInput)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(900, 700);
    window->show();
    auto *pane = window->findChild<COglViewer *>();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(window->centralWidget()->isAncestorOf(pane));
    COpenGLDrawer *view = pane->m_pDrawer;
    EXPECT_TRUE(view->m_bActive);
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));

    const double width = view->m_dRight - view->m_dLeft;
    SendWheel(view, QPoint(view->width() / 2, view->height() / 2), +1);
    // One wheel step scales the visible width by 0.9 and the minus key then scales the result by
    // 1.1. The two do not cancel out: a width of 10 becomes 9, then 9.9, which is the 0.99
    // expected below.
    EXPECT_NEAR(view->m_dRight - view->m_dLeft, width * 0.9, 1e-9);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_NEAR(view->m_dRight - view->m_dLeft, width * 0.99, 1e-9);

    // Shift and a right drag pan while the timer runs.
    const double left = view->m_dLeft;
    SendMouse(view, QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    QTest::keyPress(view, Qt::Key_Shift, Qt::ShiftModifier);
    SendMouse(view, QEvent::MouseMove, QPoint(90, 80), Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
    // The pan is applied by the timer's slot. Calling it directly, between the move and the
    // release, spares the test from depending on when the timer fires.
    view->SlotTimerUpdate();
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(90, 80), Qt::RightButton, Qt::NoButton, Qt::ShiftModifier);
    QTest::keyRelease(view, Qt::Key_Shift, Qt::NoModifier);
    // Dragging 40 pixels to the right carries the scene along with the pointer, so the left bound
    // of the visible range falls.
    EXPECT_LT(view->m_dLeft, left);

    // The window hands the pane's camera out and takes one back.
    SViewCamera camera;
    DVector3D point;
    ASSERT_TRUE(window->GetActiveViewerCamera(camera, point));
    EXPECT_EQ(camera, view->GetCamera());
    // Only the centre is changed in the camera just read; the middle of the view's left and right
    // bounds must then be 7.
    camera.viewCenter = QPointF(7.0, 7.0);
    window->SetActiveViewerCamera(camera, DVector3D{1.0, 0.0, 0.0});
    EXPECT_DOUBLE_EQ((view->m_dLeft + view->m_dRight) / 2.0, 7.0);
    EXPECT_EQ(view->m_RotationPoint, (DVector3D{1.0, 0.0, 0.0}));
    view->makeCurrent();
}

TEST_F(MainWindowViewTest, TheAboutBoxShowsTheActiveViewsOpenGLInformation)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(900, 700);
    window->show();
    COpenGLDrawer *view = window->GetActiveViewer()->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    const QString information = view->GetSystemInfo();
    // An empty text is ruled out first, as otherwise the comparison with the dialog's label could
    // pass with nothing shown.
    ASSERT_FALSE(information.isEmpty());
    // Declared after the window, so the dialog is destroyed before it.
    CAboutDialog about(window.get());
    EXPECT_EQ(about.m_pMORVAVersionT->text(), "MORVA version 0.1 (IO 2.9)");
    EXPECT_EQ(about.m_pCompatibleT->text(), information);
    view->makeCurrent();
}
