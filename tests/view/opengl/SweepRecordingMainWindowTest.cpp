// A block surface's section sweep recorded from its dock in the running main
// window.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/sections/CSurfaceDataDock.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/ClearApplicationExit.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/gui/CMovieOptionsDriver.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/MovieProbe.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CSurfaceBlockScene.h"
#include "view/panes/COglViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace
{
class SweepRecordingMainWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
};
} // namespace

TEST_F(SweepRecordingMainWindowTest, ASeamlessSweepOfABlockSurfaceRecords200FramesAndPutsTheSurfaceBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto window = std::make_unique<CMainWindow>();
    window->resize(421, 341);
    window->show();
    COpenGLDrawer *view = window->GetActiveViewer()->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();

    CSurfaceBlockScene scene;
    CSurfaceSelectable surface(1, scene.SimulationId(), CMainWindow::kFirstViewId, scene.ItemId(), 2, 3,
                               IVector3D{1, 1, 1}, IVector3D{5, 5, 5}, true);
    view->FitToBox(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 6.0});
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);

    // The surface's dock: Animate Forward at speed 1, held by a pause of all
    // animating surfaces (so it stays at its index), one seamless sweep.
    // As opening a simulation in the view does.
    CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId, scene.SimulationId());
    window->SlotActiveSimulationChanged();
    surface.DoubleClicked();
    auto *dock = dynamic_cast<CSurfaceDataDock *>(window->GetCommonDock(CommonDock_e::Surface));
    ASSERT_NE(dock, nullptr);
    ASSERT_FALSE(dock->isHidden());
    // The dock has its place, docked or floating, once the layout settles.
    for (int n = 0; n < 5; ++n)
        QCoreApplication::processEvents();
    dock->m_pAnimSpeedSB->setValue(1);
    dock->m_pAnimRecScopeCB->setCurrentIndex(1);
    dock->m_pAnimateCB->setCurrentIndex(1);
    dock->m_pAnimPauseB->click();
    dock->m_pAnimRecLoopCB->setChecked(true);
    ASSERT_TRUE(surface.IsAnimating());
    ASSERT_EQ(surface.GetConstIndex(2), 3);
    EXPECT_EQ(surface.Animation().minimum, 1);
    EXPECT_EQ(surface.Animation().maximum, 5);

    // A view of an odd width and height, which no movie is written at.
    const QSize odd(view->width() | 1, view->height() | 1);
    window->resize(window->size() + (odd - view->size()));
    ASSERT_TRUE(WaitUntil([view, odd] { return view->size() == odd; })) << view->width() << " x " << view->height();

    CScriptedPromptService prompts;
    const QString path = dir.filePath("sweep");
    prompts.Answer(QStringList{path, "MPEG4 movie (*.mp4)"});
    const CMovieOptionsDriver options;
    ClearApplicationExit();
    dock->m_pAnimRecordB->click();

    // The view's size made even, as the movie is written.
    EXPECT_EQ(options.shown, QSize(odd.width() - 1, odd.height() - 1));
    EXPECT_EQ(prompts.Titles(), QStringList{"Choose file name"});
    const SMovieProbe probe = ProbeMovie(path + ".mp4");
    EXPECT_EQ(probe.codecId, 12);
    EXPECT_EQ(probe.decodedFrames, 200);
    EXPECT_EQ(QSize(probe.width, probe.height), options.shown);
    EXPECT_EQ(surface.GetConstDirection(), 2);
    EXPECT_EQ(surface.GetConstIndex(2), 3);
    EXPECT_TRUE(surface.Animation().animating); // as before the recording
    EXPECT_FALSE(dock->IsRecording());
    EXPECT_TRUE(dock->m_pAnimRecordB->isEnabled());
    EXPECT_FALSE(dock->GetAnimationTimer()->isActive()); // paused before, paused after
    dock->m_pAnimRecScopeCB->setCurrentIndex(0);
    dock->m_pAnimPauseB->click();
    EXPECT_FALSE(surface.IsAnimating());
    EXPECT_EQ(surface.GetConstIndex(2), 3);
    view->makeCurrent();
}
