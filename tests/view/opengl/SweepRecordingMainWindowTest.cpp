// A block surface's section sweep recorded from the running main window.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "gui/playback/CScreenshotDialog.h"
#include "gui/playback/CSurfaceSweepTarget.h"
#include "gui/playback/CSweepRecorder.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/ClearApplicationExit.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/MovieProbe.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CSurfaceBlockScene.h"
#include "view/panes/COglViewer.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

namespace
{
class SweepRecordingMainWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }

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
    surface.Animation().minimum = 1;
    surface.Animation().maximum = 5;
    surface.Animation().rangeSet = true;
    surface.Animation().step = 1;
    view->FitToBox(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 6.0});
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);

    CScriptedPromptService prompts;
    const QString path = dir.filePath("sweep");
    prompts.Answer(QStringList{path, "MPEG4 movie (*.mp4)"});
    QSize shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<CScreenshotDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            poll.stop();
            shown = QSize(dialog->m_pImageWidthE->value(), dialog->m_pImageHeightE->value());
            dialog->m_pSaveImageB->click();
            return;
        }
    });
    poll.start();

    QWidget dock;
    QPushButton record(&dock);
    bool recording = false;
    SSweepRecordContext context;
    context.parent = &dock;
    context.recording = &recording;
    context.recordButton = &record;
    context.viewId = CMainWindow::kFirstViewId;
    context.ticksPerFrame = 1;
    context.seamlessLoop = true;
    qint64 provided = 0;
    ClearApplicationExit();
    RecordSweepMovie(context, [&] {
        ++provided;
        return QVector<ISweepRecordTarget *>{new CSurfaceSweepTarget(surface)};
    });

    EXPECT_EQ(provided, 1);
    EXPECT_EQ(shown, view->size());
    EXPECT_EQ(prompts.Titles(), QStringList{"Choose file name"});
    const SMovieProbe probe = ProbeMovie(path + ".mp4");
    EXPECT_EQ(probe.codecId, 12);
    EXPECT_EQ(probe.decodedFrames, 200);
    EXPECT_EQ(probe.width, view->width() & ~1);
    EXPECT_EQ(probe.height, view->height() & ~1);
    EXPECT_EQ(surface.GetConstDirection(), 2);
    EXPECT_EQ(surface.GetConstIndex(2), 3);
    EXPECT_FALSE(surface.Animation().animating);
    EXPECT_FALSE(recording);
    EXPECT_TRUE(record.isEnabled());
    view->makeCurrent();
}
