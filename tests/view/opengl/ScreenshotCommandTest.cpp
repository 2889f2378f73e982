// The main window's Screenshot command saves a PNG of the active view.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "gui/playback/CScreenshotDialog.h"
#include "support/ClearApplicationExit.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CGLViewFixture.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

namespace
{
// Triggers captures of a running main window's active view and checks the images by size and by
// single pixels. One test goes the whole way from the Screenshot action through the dialog's
// buttons and a scripted file name to a PNG on disk; the other calls GrabViewImage directly, with
// and without an expanded pane. Both wait for a valid view with a nonzero viewport before they set
// the plain background that the pixel checks compare with.
class ScreenshotCommandTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
};

// Compares the whole text, so dots or a shortcut marker in an action's text count; the first match
// wins, and null means that no action matched.
QAction *FindAction(const CMainWindow &window, const QString &text)
{
    for (QAction *action : window.GetWindowActions())
        if (action->text() == text)
            return action;
    return nullptr;
}
} // namespace

TEST_F(ScreenshotCommandTest, TheCommandSavesThePngOfTheActiveViewAtTheChosenSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto window = std::make_unique<CMainWindow>();
    window->resize(900, 700);
    window->show();
    COglViewer *pane = window->GetActiveViewer();
    ASSERT_NE(pane, nullptr);
    COpenGLDrawer *view = pane->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();
    const qint64 simulationId = OpenTestSimulation(CMainWindow::kFirstViewId);
    CTestDrawable drawable(CMainWindow::kFirstViewId, simulationId);
    // Centred on the origin: the pixel checks need the shape at the image's middle and plain
    // background near its top right corner.
    drawable.SetMesh(STestMesh::Rectangle(-0.5, -0.5, 0.5, 0.5));
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, true, false);

    CScriptedPromptService prompts;
    // Queued before the action runs, because the file prompt comes up while the dialog handles the
    // save click. The name has no suffix, yet the image is read from shot.png.
    prompts.Answer(QStringList{dir.filePath("shot")});
    QSize shown;
    bool dialogSeen = false;
    // The dialog runs modally: act on it once it shows.
    QTimer poll;
    poll.setInterval(10);
    // The handler writes to locals by reference; they are declared before the timer, so they
    // outlive it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CScreenshotDialog *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<CScreenshotDialog *>(widget); candidate && candidate->isVisible())
                dialog = candidate;
        if (!dialog)
            return;
        // Stopped before the clicks, so that no later tick enters this handler again while they
        // run.
        poll.stop();
        dialogSeen = true;
        // Read before the width changes: these are the values the dialog opened with, expected to
        // be the pane's size.
        shown = QSize(dialog->m_pImageWidthE->value(), dialog->m_pImageHeightE->value());
        dialog->m_pImageWidthE->setValue(300);
        dialog->m_pSaveImageB->click();
        // Ends the modal loop; until then trigger() below does not return.
        dialog->m_pCloseB->click();
    });
    poll.start();
    // An earlier window's end told the application to exit; a modal loop
    // would then return at once.
    ClearApplicationExit();
    QAction *screenshot = FindAction(*window, "Screenshot");
    ASSERT_NE(screenshot, nullptr);
    screenshot->trigger();

    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(shown, pane->size());
    EXPECT_EQ(prompts.Titles(), QStringList{"Choose file name"});
    const QImage image(dir.filePath("shot.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 300);
    // Only the width was entered, and the height follows the view's proportions: an 800 by 600
    // view gives 300.0 * 600 / 800 = 225.
    EXPECT_EQ(image.height(), int(std::lround(300.0 * view->height() / view->width())));
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), drawable.m_ShadeColor);
    EXPECT_EQ(image.pixelColor(image.width() - 3, 3), kBackground);
    view->makeCurrent();
}

TEST_F(ScreenshotCommandTest, TheWholeWindowCaptureFillsTheCanvasAndRefusesImpossibleSizes)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(900, 700);
    window->show();
    COpenGLDrawer *view = window->GetActiveViewer()->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();
    // Half the window's 900 by 700 in both directions, hence the division by 2 below: window point
    // (600, 340) is image point (300, 170).
    const QImage whole = window->GrabViewImage(450, 350, 0, true, true, false, false);
    EXPECT_EQ(whole.size(), QSize(450, 350));
    // The view's area shows the view's background.
    const QPoint inView = view->mapTo(window.get(), QPoint(view->width() - 4, view->height() / 2)) / 2;
    EXPECT_EQ(whole.pixelColor(inView), kBackground);
    EXPECT_EQ(window->GetExpandedPaneKind(), int(CMainWindow::ExpandedPaneNone));

    // An expanded pane is always what a capture takes, so the dialog offers no target.
    COglViewer *pane = window->GetActiveViewer();
    pane->m_bExpanded = true;
    EXPECT_EQ(window->GetExpandedPaneKind(), int(CMainWindow::ExpandedPaneView));
    {
        CScreenshotDialog dialog;
        // isVisibleTo tells whether the widget would show if the dialog did, so the dialog need
        // not be opened.
        EXPECT_FALSE(dialog.m_pScreenshotTargetCB->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.m_pScreenshotTargetT->isVisibleTo(&dialog));
    }
    // The requested height of 10 gives way to the view's proportions: at 800 by 600, a width of
    // 200 gives a height of 150.
    const QImage expanded = window->GrabViewImage(200, 10, 0, true, true, false, false);
    EXPECT_EQ(expanded.width(), 200);
    EXPECT_EQ(expanded.height(), int(std::lround(200.0 * view->height() / view->width())));
    pane->m_bExpanded = false;
    {
        CScreenshotDialog dialog;
        EXPECT_TRUE(dialog.m_pScreenshotTargetCB->isVisibleTo(&dialog));
    }

    EXPECT_TRUE(window->GrabViewImage(0, 100, 0, true, true, false, true).isNull());
    // 1.6 billion pixels, or 6.4 billion bytes at four bytes each; the result is a null image, not
    // a reduced one.
    EXPECT_TRUE(window->GrabViewImage(40000, 40000, 0, true, true, false, false).isNull());
    view->makeCurrent();
}
