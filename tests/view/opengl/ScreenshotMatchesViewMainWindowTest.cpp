// A screenshot saved from the running main window shows what the view
// shows: a block coloured by its density filling the view, its legend over
// it, the image saved at the view's own size through File > Export >
// Screenshot > Save Image.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/playback/CScreenshotDialog.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/selectables/CSelectable.h"
#include "support/ClearApplicationExit.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/ChooseCommand.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace
{
class ScreenshotMatchesViewMainWindowTest : public CPlot3DWindowFixture
{
protected:
    bool Choose(const QString &text) const { return ChooseCommand(*m_Window, text); }
    // Saves the screenshot of the chosen target at the width through the
    // Screenshot dialog, to the path or one in the test's folder; the image
    // saved, null when none was. Notes where the file dialog started.
    QImage SaveScreenshot(int target, int width, QString path = QString(), int background = 0)
    {
        if (path.isEmpty())
            path = QDir(m_Root.path()).filePath(QString("shot%1").arg(target));
        CScriptedPromptService prompts;
        prompts.SetOnPrompt([this](const CScriptedPromptService::SPrompt &prompt) {
            if (prompt.kind == "save")
                m_DialogStart = prompt.directory;
        });
        prompts.Answer(QStringList{path});
        const TModalDialogDriver<CScreenshotDialog> driver([width, target, background](CScreenshotDialog *dialog) {
            dialog->m_pScreenshotTargetCB->setCurrentIndex(target);
            dialog->m_pBackgroundCB->setCurrentIndex(background);
            dialog->m_pImageWidthE->setValue(width);
            dialog->m_pSaveImageB->click();
            dialog->m_pCloseB->click();
        });
        ClearApplicationExit();
        if (!Choose("Screenshot"))
            return QImage();
        return QImage(path + ".png");
    }
    // The share of the pixels of the two same-sized images that differ by
    // more than a rounding step in any channel.
    static double DifferentShare(const QImage &a, const QImage &b)
    {
        const QImage left = a.convertToFormat(QImage::Format_RGB32);
        const QImage right = b.convertToFormat(QImage::Format_RGB32);
        qint64 differing = 0;
        for (int y = 0; y < left.height(); ++y)
            for (int x = 0; x < left.width(); ++x) {
                const QRgb p = left.pixel(x, y);
                const QRgb q = right.pixel(x, y);
                differing += std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                             std::abs(qBlue(p) - qBlue(q)) > 2;
            }
        return double(differing) / double(left.width() * left.height());
    }

    // One block's legend shown, the view zoomed in so that the blocks lie
    // under it; the legend, null when a step failed.
    CAnnotationColormap *ShowLegendOverTheWing()
    {
        CPlot3DSimulation *wing = OpenWingShadedBy("R");
        if (!wing || !Choose("Deselect All"))
            return nullptr;
        auto *block =
            dynamic_cast<CSelectable *>(wing->GetItemList(0).first()->GetMainSelectable(m_pView->m_nViewId));
        if (!block)
            return nullptr;
        block->SetSelected(true);
        if (!Choose("Show / Hide Legend") || !Choose("Deselect All"))
            return nullptr;
        for (int step = 0; step < 6; ++step) {
            if (!Choose("Zoom In"))
                return nullptr;
        }
        CWidgetManager::Instance()->UpdateViews(m_pView->m_nViewId, true, false);
        QCoreApplication::processEvents();
        CAnnotationColormap *legend = block->GetAnnotationColormap();
        return legend && legend->IsVisible() ? legend : nullptr;
    }

    QString m_DialogStart;
};
} // namespace

TEST_F(ScreenshotMatchesViewMainWindowTest, TheSavedImageShowsTheLegendOverTheModelAsTheViewDoes)
{
    // One block's legend, the blocks filling the view under it.
    CAnnotationColormap *legend = ShowLegendOverTheWing();
    ASSERT_NE(legend, nullptr);

    const QImage screen = Render(m_pView);
    const QRect legendRect = legend->GetRect();
    ASSERT_FALSE(legendRect.isEmpty());
    // The model lies under the legend: what is drawn there is not background.
    int drawnAround = 0;
    for (int x = legendRect.left(); x <= legendRect.right(); ++x)
        drawnAround += screen.pixelColor(x, legendRect.bottom() + 3) != kBackground;
    ASSERT_GT(drawnAround, legendRect.width() / 2);

    const QImage shot = SaveScreenshot(1, m_pView->width());
    ASSERT_FALSE(shot.isNull());
    ASSERT_EQ(shot.size(), screen.size());
    EXPECT_LT(DifferentShare(shot.copy(legendRect), screen.copy(legendRect)), 0.01);
    EXPECT_LT(DifferentShare(shot, screen), 0.01);
    screen.save(QDir(m_Root.path()).filePath("screen.png"));
    m_pView->makeCurrent();
}

// With the transparent background the saved image is the view's frame too,
// the legend over the model, and nothing drawn where the view shows its
// background.
TEST_F(ScreenshotMatchesViewMainWindowTest, ATransparentScreenshotShowsTheLegendOverTheModelOnNothing)
{
    CAnnotationColormap *legend = ShowLegendOverTheWing();
    ASSERT_NE(legend, nullptr);
    const QImage screen = Render(m_pView).convertToFormat(QImage::Format_RGB32);
    const QRect bar = legend->GetColorbarRect();
    ASSERT_FALSE(bar.isEmpty());
    const auto isBackground = [&screen](int x, int y) {
        return screen.rect().contains(x, y) && screen.pixelColor(x, y) == kBackground;
    };
    int background = 0;
    // A background pixel away from the model's edge.
    QPoint clear(-1, -1);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            background += isBackground(x, y);
            if (isBackground(x - 3, y - 3) && isBackground(x + 3, y - 3) && isBackground(x - 3, y + 3) &&
                isBackground(x + 3, y + 3))
                clear = QPoint(x, y);
        }
    ASSERT_NE(clear, QPoint(-1, -1));
    // Some of the view shows its background, and the model lies under the bar.
    ASSERT_GT(background, 100);
    int modelBelowBar = 0;
    for (int x = bar.left(); x <= bar.right(); ++x)
        modelBelowBar += screen.pixelColor(x, bar.bottom() + 3) != kBackground;
    ASSERT_GT(modelBelowBar, bar.width() / 2);

    const QImage shot = SaveScreenshot(1, m_pView->width(), QString(), 2).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(shot.isNull());
    ASSERT_EQ(shot.size(), screen.size());
    ASSERT_TRUE(shot.hasAlphaChannel());
    // The colour bar as on screen, opaque.
    EXPECT_LT(DifferentShare(shot.copy(bar), screen.copy(bar)), 0.01);
    int seeThroughBar = 0;
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x)
            seeThroughBar += qAlpha(shot.pixel(x, y)) != 255;
    EXPECT_EQ(seeThroughBar, 0);
    // Where the view shows its background, the image holds nothing; where it
    // shows the model, the same opaque colours.
    qint64 drawnBackground = 0, differentModel = 0, model = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (screen.pixelColor(x, y) == kBackground) {
                drawnBackground += qAlpha(p) != 0;
            } else if (!legend->GetRect().contains(x, y)) {
                ++model;
                const QRgb q = screen.pixel(x, y);
                differentModel += qAlpha(p) != 255 || std::abs(qRed(p) - qRed(q)) > 2 ||
                                  std::abs(qGreen(p) - qGreen(q)) > 2 || std::abs(qBlue(p) - qBlue(q)) > 2;
            }
        }
    EXPECT_LT(double(drawnBackground) / double(background), 0.01);
    ASSERT_GT(model, 0);
    EXPECT_LT(double(differentModel) / double(model), 0.01);

    // At twice the width the whole frame is read: the bar's middle opaque,
    // the background away from the model see-through.
    const QImage twice = SaveScreenshot(1, 2 * m_pView->width(), QDir(m_Root.path()).filePath("twice"), 2)
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(twice.size(), 2 * screen.size());
    EXPECT_EQ(qAlpha(twice.pixel(2 * bar.center())), 255);
    EXPECT_EQ(qAlpha(twice.pixel(2 * clear)), 0) << clear.x() << "," << clear.y();
    m_pView->makeCurrent();
}

// The screenshot and movie file dialog is not the toolkit's static one: it
// starts in the folder of the file last chosen in any file dialog.
TEST_F(ScreenshotMatchesViewMainWindowTest, TheImageFileDialogStartsWhereTheLastFileWasChosen)
{
    ASSERT_NE(OpenWing(), nullptr);
    const QDir root(m_Root.path());
    for (const char *folder : {"shots", "saved", "later"})
        ASSERT_TRUE(root.mkpath(folder));
    const struct
    {
        const char *step;
        const char *savedTo; // the folder chosen
        const char *startedIn;
    } steps[] = {
        {"screenshot", "shots", nullptr},
        {"screenshot", "later", "shots"},
        {"save as", "saved", nullptr},
        {"screenshot", "shots", "saved"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(std::string(s.step) + " to " + s.savedTo);
        const QString folder = root.filePath(s.savedTo);
        if (QString(s.step) == "save as") {
            CScriptedPromptService prompts;
            prompts.Answer(QStringList{QDir(folder).filePath("case")});
            ASSERT_TRUE(Choose("Save As..."));
            ASSERT_TRUE(QFileInfo::exists(QDir(folder).filePath("case.morva")));
            continue;
        }
        m_DialogStart.clear();
        ASSERT_FALSE(SaveScreenshot(1, 200, QDir(folder).filePath("shot")).isNull());
        if (s.startedIn) {
            EXPECT_EQ(m_DialogStart, root.filePath(s.startedIn));
        }
    }
    m_pView->makeCurrent();
}
