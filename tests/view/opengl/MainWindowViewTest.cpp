// The running application's main window shows the drawables of view 1.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/view/CGLViewFixture.h"

#include <QWindow>

namespace
{
class MainWindowViewTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
};
} // namespace

TEST_F(MainWindowViewTest, ASimulationsMeshAppearsInTheMainWindowsView)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(320, 240);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_nViewId, CMainWindow::kFirstViewId);
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));

    const qint64 simulationId = OpenTestSimulation(CMainWindow::kFirstViewId);
    CTestDrawable drawable(CMainWindow::kFirstViewId, simulationId);
    drawable.SetMesh(STestMesh::Rectangle(-0.5, -0.5, 0.5, 0.5));
    QStringList log;
    drawable.m_pLog = &log;
    drawable.m_Name = "mesh";
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
    EXPECT_TRUE(WaitUntil([&log] { return log.contains("mesh:draw"); })) << qPrintable(log.join(" "));

    const QImage image = view->grabFramebuffer();
    const QPoint centre(image.width() / 2, image.height() / 2);
    EXPECT_EQ(image.pixelColor(centre), drawable.m_ShadeColor);
    EXPECT_EQ(image.pixelColor(image.width() - 3, 3), kBackground);

    // Once the window is on screen an immediate refresh draws before it returns.
    ASSERT_TRUE(WaitUntil([&window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    log.clear();
    CWidgetManager::Instance()->UpdateViews(-1, true, false);
    EXPECT_TRUE(log.contains("mesh:draw"));
    view->makeCurrent();
}
