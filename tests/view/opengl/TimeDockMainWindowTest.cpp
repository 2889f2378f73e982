// The running main window's time dock over a transient simulation.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "gui/playback/CMovieRecording.h"
#include "gui/playback/CTimeDock.h"
#include "gui/widgets/CLineEdit.h"
#include "support/ClearApplicationExit.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CMovieOptionsDriver.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/MovieProbe.h"
#include "support/view/CGLViewFixture.h"
#include "view/panes/COglViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{
// Each test gets its own window and simulation from ShowThreeStepSeries and then works through the
// dock it returns. The view is remembered only once it is ready, which TearDown relies on.
class TimeDockMainWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void TearDown() override
    {
        // Null if the window never became ready. Otherwise the context is made current while the
        // window and its view are destroyed.
        if (m_pView)
            m_pView->makeCurrent();
        m_Window.reset();
        CGLViewFixture::TearDown();
    }

    // A shown main window whose active simulation has the steps 100, 200
    // and 300; its time dock, null when the window or dock is missing.
    CTimeDock *ShowThreeStepSeries()
    {
        m_Window = std::make_unique<CMainWindow>();
        m_Window->resize(500, 400);
        m_Window->show();
        COpenGLDrawer *view = m_Window->GetActiveViewer()->m_pDrawer;
        // A drawer without a valid context or with an empty viewport cannot supply frames, so
        // nothing is opened until both are there.
        if (!WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }))
            return nullptr;
        m_pView = view;
        CTestSimulation *simulation = nullptr;
        const qint64 simulationId = OpenTestSimulation(CMainWindow::kFirstViewId, &simulation);
        // Step and time differ by a factor of 1000: step 100 has time 0.1 and step 300 has time
        // 0.3.
        for (qint64 step : {100, 200, 300})
            simulation->AddTime(double(step) / 1000.0, step);
        // The steps are added before the simulation becomes active, and the slot is called
        // directly, so the dock is up to date when this method returns.
        CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId, simulationId);
        m_Window->SlotActiveSimulationChanged();
        return qobject_cast<CTimeDock *>(m_Window->GetCommonDock(CommonDock_e::Time));
    }

    // Declared before the window, so the settings are in place when it is built and outlast it.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CMainWindow> m_Window;
    COpenGLDrawer *m_pView = nullptr;
};
} // namespace

TEST_F(TimeDockMainWindowTest, AThreeStepSeriesShowsIndexOneToThreeAndRecordsThreeFrames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CTimeDock *dock = ShowThreeStepSeries();
    ASSERT_NE(dock, nullptr);
    // The dock has its place, docked or floating, once the layout settles.
    for (int n = 0; n < 5; ++n)
        QCoreApplication::processEvents();
    COpenGLDrawer *view = m_pView;
    EXPECT_FALSE(dock->isHidden());
    // The index counts positions from 1, while the step fields show the simulation's own numbers:
    // index 3 is step 300.
    EXPECT_EQ(dock->m_pIndexMinE->text(), "1");
    EXPECT_EQ(dock->m_pIndexMaxE->text(), "3");
    EXPECT_EQ(dock->m_pStepMinE->text(), "100");
    EXPECT_EQ(dock->m_pStepMaxE->text(), "300");

    CScriptedPromptService prompts;
    const QString path = dir.filePath("times");
    // The answer is queued before the click because the prompt opens during it. The path has no
    // suffix; the movie is later looked for with .mp4 added.
    prompts.Answer(QStringList{path, "MPEG4 movie (*.mp4)"});
    CMovieOptionsDriver movieOptions;
    ClearApplicationExit();
    // The recording runs to its end inside this call, so the checks below need no waiting.
    dock->m_pRecordB->click();

    EXPECT_EQ(prompts.Titles(), QStringList{"Choose file name"});
    EXPECT_TRUE(movieOptions.pressed);
    EXPECT_EQ(dock->GetRecordedFrames(), 3);
    const SMovieProbe probe = ProbeMovie(path + ".mp4");
    // Counted by decoding the file, independently of the dock's own count.
    EXPECT_EQ(probe.decodedFrames, 3);
    // Clearing the lowest bit rounds an odd width down to an even one: 501 becomes 500, and 500
    // stays.
    EXPECT_EQ(probe.width, view->width() & ~1);
    EXPECT_EQ(dock->m_pIndexCurE->text(), "3");
    view->makeCurrent();
}

// A movie whose frame buffer cannot be had is refused before a frame is
// written: one "Recording" warning with the reason, and no file left behind.
TEST_F(TimeDockMainWindowTest, ARecordingWithoutRoomForItsFrameBufferSaysSoAndLeavesNoFile)
{
    // A fresh directory, so a movie found in it could only come from this recording.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CTimeDock *dock = ShowThreeStepSeries();
    ASSERT_NE(dock, nullptr);
    COpenGLDrawer *view = m_pView;

    // Room for a frame of 16 x 16 pixels only.
    const qint64 limit = CMovieRecording::GetFrameBufferLimit();
    // That is 1024 bytes at four per pixel; even a 200 x 200 frame would need 160000. The limit is
    // static and holds beyond this test.
    CMovieRecording::SetFrameBufferLimit(16 * 16 * 4);
    CScriptedPromptService prompts;
    const QString path = dir.filePath("times");
    prompts.Answer(QStringList{path, "MPEG4 movie (*.mp4)"});
    CMovieOptionsDriver movieOptions;
    ClearApplicationExit();
    dock->m_pRecordB->click();
    // Put back right after the click, before any check, since a failing ASSERT returns at once and
    // would leave the small limit to later tests.
    CMovieRecording::SetFrameBufferLimit(limit);

    EXPECT_TRUE(movieOptions.pressed);
    // Stops the test unless there are exactly two prompts, because the next checks read the one at
    // index 1.
    ASSERT_EQ(prompts.Titles(), (QStringList{"Choose file name", "Recording"}));
    EXPECT_EQ(prompts.Prompts().at(1).kind, "warning");
    EXPECT_EQ(prompts.Prompts().at(1).text,
              "Could not allocate memory for the recording buffer.\nTry a smaller image size.");
    EXPECT_EQ(dock->GetRecordedFrames(), 0);
    EXPECT_FALSE(QFile::exists(path + ".mp4"));
    // Null means that no override cursor is left set after the refusal.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    view->makeCurrent();
}
