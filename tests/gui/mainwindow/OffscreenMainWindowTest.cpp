// The real main window shown where no OpenGL context can be made (the
// offscreen platform these tests run on): it opens a saved PLOT3D simulation,
// redraws and grabs its view, and closes, drawing nothing but never hanging;
// the application's own start with a file argument shows it and returns
// when the window is closed.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "foundation/CDebugLog.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/ModuleTable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The simulation the window's view shows.
CPlot3DSimulation *ShownSimulation(const CMainWindow &window)
{
    auto *pane = window.findChild<COglViewer *>();
    if (!pane || !pane->m_pDrawer)
        return nullptr;
    return dynamic_cast<CPlot3DSimulation *>(
        CSimulationManager::Instance()->FindViewSimulation(pane->m_pDrawer->m_nViewId));
}

class OffscreenMainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Root.isValid());
        ASSERT_TRUE(m_Scene.WriteWing(m_Root.path()));
        m_Registry = std::make_unique<CModuleRegistry>();
        RegisterModules(*m_Registry, ModuleTable());
    }

    void TearDown() override
    {
        ResetSimulationManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        m_Registry.reset();
        // The application's start fills the process's registry from the
        // installed table: both go, as a later test expects none.
        UnregisterModules(GetModuleRegistry());
        static const std::vector<ModuleFactory> kNone;
        InstallModuleTable(kNone);
    }

    // Analyses the wing in a shown window and saves it as <root>/case.morva;
    // the path, or empty when it was not written.
    QString SaveWing(CMainWindow &window, CScriptedPromptService &prompts)
    {
        EXPECT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(window, "PLOT3D"), prompts));
        if (!ShownSimulation(window))
            return QString();
        // The blocks shaded, so that the close leaves a display file.
        for (const char *command : {"Select All", "Shaded"}) {
            QAction *action = FindWindowCommand(window, command);
            EXPECT_NE(action, nullptr) << command;
            if (action)
                action->trigger();
        }
        const QString casePath = QDir(m_Root.path()).filePath("case");
        prompts.Answer(QStringList{casePath});
        QAction *saveAs = FindMenuAction(window, "Save As...");
        EXPECT_NE(saveAs, nullptr);
        if (saveAs)
            saveAs->trigger();
        const QString saved = casePath + ".morva";
        return QFileInfo::exists(saved) ? saved : QString();
    }

    CTemporarySettings m_Settings;
    QTemporaryDir m_Root;
    CPlot3DWindowScene m_Scene;
    std::unique_ptr<CModuleRegistry> m_Registry;
};
} // namespace

TEST_F(OffscreenMainWindowTest, AShownWindowOpensASavedSimulationRedrawsGrabsAndCloses)
{
    CScriptedPromptService prompts;
    auto window = std::make_unique<CMainWindow>(m_Registry.get());
    window->resize(900, 700);
    window->show();
    ASSERT_TRUE(WaitUntil([&window] { return window->isVisible(); }));
    const QString saved = SaveWing(*window, prompts);
    ASSERT_FALSE(saved.isEmpty());

    // Closed through its tab, then opened again through File -> Open.
    auto *tabs = window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    prompts.Answer(1);
    emit tabs->tabCloseRequested(0);
    ASSERT_EQ(ShownSimulation(*window), nullptr);
    prompts.Answer(QStringList{saved});
    prompts.Answer(0);
    QAction *open = FindMenuAction(*window, "Open...");
    ASSERT_NE(open, nullptr);
    open->trigger();
    CPlot3DSimulation *opened = ShownSimulation(*window);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFilePath(), saved);
    EXPECT_EQ(opened->GetItemList(0).size(), 2);

    auto *pane = window->findChild<COglViewer *>();
    ASSERT_NE(pane, nullptr);
    COpenGLDrawer *view = pane->m_pDrawer;
    ASSERT_NE(view, nullptr);
    view->RefreshView(true);
    QCoreApplication::processEvents();
    const QImage grabbed = view->grabFramebuffer();
    const QPixmap shown = window->grab();
    EXPECT_FALSE(shown.isNull());
    if (!view->isValid()) {
        // No context: nothing drawn, and the view says so in the log.
        EXPECT_TRUE(grabbed.isNull() || grabbed.size() == view->size() * view->devicePixelRatioF());
    }

    prompts.Answer(1); // "Close", not "Save As..." for the display file
    EXPECT_TRUE(window->close());
    ASSERT_TRUE(WaitUntil([&window] { return !window->isVisible(); }));
    window.reset();
}

TEST_F(OffscreenMainWindowTest, TheApplicationsStartWithAFileShowsItAndReturnsWhenTheWindowCloses)
{
    QString saved;
    {
        CScriptedPromptService prompts;
        CMainWindow window(m_Registry.get());
        window.show();
        saved = SaveWing(window, prompts);
        ASSERT_FALSE(saved.isEmpty());
        prompts.Answer(1);
        window.close();
    }
    ResetSimulationManager();

    InstallModuleTable(ModuleTable());
    CScriptedPromptService prompts;
    prompts.Answer(0); // the display file the save wrote
    prompts.Answer(1); // "Close" when the window closes
    QString shownPath;
    bool closed = false;
    // Once the file is open, the user closes the window.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<CMainWindow *>(top);
            CPlot3DSimulation *simulation = window && window->isVisible() ? ShownSimulation(*window) : nullptr;
            if (!simulation)
                continue;
            shownPath = simulation->GetFilePath();
            closer.stop();
            closed = window->close();
        }
    });
    closer.start(50);
    // A guard against a hang: the loop ends after a minute whatever happens.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(2); });
    QByteArray program("morva");
    QByteArray file = saved.toLocal8Bit();
    char *argv[] = {program.data(), file.data(), nullptr};
    const int exitCode = CMainWindow::RunInteractive(2, argv);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(shownPath, saved);
}
