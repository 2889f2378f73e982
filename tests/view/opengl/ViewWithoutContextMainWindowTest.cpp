// The real window on a display where its view gets no OpenGL context: a
// PLOT3D data set still opens through "Analyze...", the view draws nothing
// and says so once, and the redraws and screenshots that follow go on.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "modules/ModuleTable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/CapturedMessages.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CPlot3DWindowScene.h"
#include "support/view/RefusedContext.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ViewWithoutContextMainWindowTest : public ::testing::Test
{
protected:
    // The window was built with a pointer to the registry, so it goes first and the registry last.
    // The managers are emptied in between, when no window is left to show their contents.
    void TearDown() override
    {
        {
            // The test's folder is gone: the display files written at close are refused.
            CScriptedPromptService prompts;
            m_Window.reset();
        }
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        m_Registry.reset();
    }

    // Declared first and so destroyed last, after the registry and the window.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CModuleRegistry> m_Registry;
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

TEST_F(ViewWithoutContextMainWindowTest, AWingOpensAndRedrawsAndScreenshotsGoOnWhileTheViewDrawsNothing)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    CPlot3DWindowScene scene;
    ASSERT_TRUE(scene.WriteWing(root.path()));

    CCapturedMessages messages;
    m_Registry = std::make_unique<CModuleRegistry>();
    RegisterModules(*m_Registry, ModuleTable());
    m_Window = std::make_unique<CMainWindow>(m_Registry.get());
    ASSERT_EQ(m_Window->GetViewers().size(), 1);
    COpenGLDrawer *view = m_Window->GetActiveViewer()->m_pDrawer;
    // Comes before show(), so that the view is refused its context from the first paint on.
    RefuseContext(*view);
    m_Window->resize(900, 700);
    m_Window->show();
    // windowHandle() is null until the native window exists, so it is tested before isExposed() is
    // asked.
    ASSERT_TRUE(WaitUntil([this] { return m_Window->windowHandle() && m_Window->windowHandle()->isExposed(); }));

    CScriptedPromptService prompts;
    ASSERT_TRUE(scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts));
    const qint64 viewId = view->m_nViewId;
    auto *simulation =
        dynamic_cast<CPlot3DSimulation *>(CSimulationManager::Instance()->FindViewSimulation(viewId));
    ASSERT_NE(simulation, nullptr);
    // An assertion that stops the test, because the next line reads the second entry.
    ASSERT_EQ(simulation->GetItemList(0).size(), 2);
    EXPECT_EQ(simulation->GetItemList(0)[1]->GetDescription(), "(3 x 3 x 2)");

    // Requests the redraw both at once and deferred; processEvents() then lets the deferred one
    // run, so that the view has met several redraws before the warnings are counted.
    for (bool immediate : {true, false})
        CWidgetManager::Instance()->UpdateViews(viewId, immediate, true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isValid());
    const QString line = QString("view %1 has no usable OpenGL context").arg(viewId);
    // Exactly one line for this view's id: none would mean that the failure went unreported, and
    // more that each redraw repeats it.
    EXPECT_EQ(messages.Warnings().filter(line).size(), 1);

    // The view alone has no picture; the whole window still has one.
    EXPECT_TRUE(m_Window->GrabViewImage(450, 350, 0, true, true, false, true).isNull());
    // Only the last argument differs from the call above: true asks for the view alone, false for
    // the whole window. The size asked for is in logical pixels, hence the device pixel ratio in
    // the expected size.
    const QImage window = m_Window->GrabViewImage(450, 350, 0, true, true, false, false);
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(window.size(), QSize(450, 350) * m_Window->devicePixelRatioF());
}
