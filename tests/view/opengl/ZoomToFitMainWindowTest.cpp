// Zoom To Fit in the running main window, from its toolbar, on a comb the
// test writes: in a landscape, a square and a portrait view, looking along
// z and after the X Positive and Y Positive buttons, the whole comb shows
// with a margin, no line of it on the view's border or under the pane's
// headline. Each axis button alone, also after a fit along another axis,
// shows a model lying far from the origin whole, fitted as Zoom To Fit
// fits it.
#include "gui/mainwindow/CMainWindow.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "support/view/FittedView.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QRect>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVector4D>

#include <algorithm>

namespace
{
// What fitted content leaves free at least on each side, as a share of the
// view's width and height.
constexpr double kLeastMargin = 0.04;

class ZoomToFitMainWindowTest : public CPlot3DWindowFixture
{
protected:
    void SetUp() override
    {
        CPlot3DWindowFixture::SetUp();
        if (SetUpStopped())
            return;
        UsePlainBackground();
        int blocks = 0;
        ASSERT_TRUE(WriteModel(blocks));
        CScriptedPromptService prompts;
        QVariantList rows;
        for (int block = 0; block < blocks; ++block)
            rows.append(block);
        ASSERT_TRUE(m_Scene.AnalyzeBlocks(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts, rows));
        ASSERT_NE(dynamic_cast<CPlot3DSimulation *>(
                      CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId)),
                  nullptr);
    }
    // Writes the data set to analyze, telling its block count.
    virtual bool WriteModel(int &blocks)
    {
        blocks = CPlot3DWindowScene::kCombTeeth + 1;
        return m_Scene.WriteComb(m_Root.path());
    }

    // The pane's strip over the top-left corner of the view.
    const QWidget &Headline() const
    {
        return *m_Window->GetActiveViewer()->findChild<QWidget *>("m_pHeadlineFrame");
    }
    // The window resized, the view following it.
    bool ResizeWindow(const QSize &size)
    {
        m_Window->resize(size);
        return WaitUntil([this] {
            QCoreApplication::processEvents();
            return m_pView->GetViewportWidth() == m_pView->width() &&
                   m_pView->GetViewportHeight() == m_pView->height();
        });
    }
    // Clicks the toolbar button of the window's command with that text.
    bool Click(const QString &text)
    {
        for (QAction *action : m_Window->GetWindowActions()) {
            if (action->text() != text)
                continue;
            for (QToolBar *toolBar : m_Window->findChildren<QToolBar *>()) {
                if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action))) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return true;
                }
            }
        }
        return false;
    }
    // How much of the view's width or height, whichever is more, the
    // points span.
    double LargerSpan(const QVector<DVector3D> &points) const
    {
        double low[2] = {1e300, 1e300};
        double high[2] = {-1e300, -1e300};
        for (const DVector3D &point : points) {
            const QVector4D eye = m_pView->m_ViewMatrix * QVector4D(float(point.x), float(point.y), float(point.z), 1.0f);
            const double share[2] = {(eye.x() - m_pView->m_dLeft) / (m_pView->m_dRight - m_pView->m_dLeft),
                                     (eye.y() - m_pView->m_dBottom) / (m_pView->m_dTop - m_pView->m_dBottom)};
            for (int axis = 0; axis < 2; ++axis) {
                low[axis] = std::min(low[axis], share[axis]);
                high[axis] = std::max(high[axis], share[axis]);
            }
        }
        return std::max(high[0] - low[0], high[1] - low[1]);
    }
    // The drawn pixels of the frame that are not background, and of those
    // the ones in the band along the border that the margin keeps free or
    // under the pane's headline.
    void CountDrawn(const QImage &frame, int &drawn, int &hidden) const
    {
        const QRect covered = Headline().geometry().translated(-m_pView->pos());
        drawn = 0;
        hidden = 0;
        const int bandX = int(0.02 * frame.width());
        const int bandY = int(0.02 * frame.height());
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                if (frame.pixelColor(x, y) == kBackground)
                    continue;
                ++drawn;
                if (x < bandX || x >= frame.width() - bandX || y < bandY || y >= frame.height() - bandY ||
                    covered.contains(x, y))
                    ++hidden;
            }
    }
};
} // namespace

TEST_F(ZoomToFitMainWindowTest, TheWholeCombShowsWithAMarginInEveryViewShapeAndAlongEachAxis)
{
    const QVector<DVector3D> corners = BoxCorners(DVector3D{0.0, 0.0, 0.0}, DVector3D{41.0, 12.0, 1.0});
    const struct
    {
        const char *shape;
        QSize window;
        double leastAspect, mostAspect; // of the view
    } shapes[] = {
        // Wider than the comb, so that its height is the tighter axis.
        {"landscape", {1270, 380}, 3.6, 100.0},
        {"square", {760, 600}, 0.8, 1.25},
        {"portrait", {560, 1000}, 0.0, 0.5},
    };
    const char *views[] = {"", "X Positive", "Y Positive"};
    for (const auto &s : shapes) {
        ASSERT_TRUE(ResizeWindow(s.window)) << s.shape;
        const double aspect = double(m_pView->width()) / double(m_pView->height());
        ASSERT_GE(aspect, s.leastAspect) << s.shape << " view " << m_pView->width() << " x " << m_pView->height();
        ASSERT_LE(aspect, s.mostAspect) << s.shape << " view " << m_pView->width() << " x " << m_pView->height();
        for (const char *view : views) {
            const std::string what = std::string(s.shape) + " " + view;
            ASSERT_TRUE(Click("Reset View")) << what;
            if (*view) {
                ASSERT_TRUE(Click(view)) << what;
            }
            ASSERT_TRUE(Click("Zoom To Fit")) << what;
            QCoreApplication::processEvents();

            const QStringList outside = PointsOutsideView(*m_pView, corners, kLeastMargin);
            EXPECT_TRUE(outside.isEmpty()) << what << ":\n" << outside.join('\n').toStdString();
            // Fitted, not merely inside: along one axis the comb fills what
            // the margins and the headline leave.
            EXPECT_GT(LargerSpan(corners), 0.89 - double(Headline().height()) / m_pView->height()) << what;
            int drawn = 0;
            int hidden = 0;
            CountDrawn(Render(m_pView), drawn, hidden);
            EXPECT_GT(drawn, 0) << what;
            EXPECT_EQ(hidden, 0) << what;
        }
    }
    m_pView->makeCurrent();
}

namespace
{
// A slab far from the origin, thin along z as a combustor's sector is.
const DVector3D kFarLow{1000.0, 400.0, -250.0};
const DVector3D kFarHigh{1060.0, 430.0, -245.0};

class AxisViewMainWindowTest : public ZoomToFitMainWindowTest
{
protected:
    bool WriteModel(int &blocks) override
    {
        blocks = 1;
        m_Scene.grid = QDir(m_Root.path()).filePath("far.x");
        m_Scene.q = QDir(m_Root.path()).filePath("far.q");
        const std::vector<SPlot3DTestBlock> grid{CPlot3DWriter::Box({7, 4, 3}, kFarLow, kFarHigh)};
        CPlot3DWriter::SOptions gridOptions;
        CPlot3DWriter::SOptions qOptions;
        qOptions.kind = CPlot3DWriter::KindQ;
        return CPlot3DWriter::WriteFile(m_Scene.grid, gridOptions, grid) &&
               CPlot3DWriter::WriteFile(m_Scene.q, qOptions, CPlot3DWriter::MakeBlocks({{7, 4, 3}}, qOptions));
    }
    struct SWindow
    {
        double left, right, bottom, top;
    };
    SWindow Window() const { return {m_pView->m_dLeft, m_pView->m_dRight, m_pView->m_dBottom, m_pView->m_dTop}; }
};
} // namespace

TEST_F(AxisViewMainWindowTest, EachAxisButtonShowsTheWholeModelFittedAsZoomToFitDoes)
{
    const QVector<DVector3D> corners = BoxCorners(kFarLow, kFarHigh);
    // Each button right after the analysis, then after a fit along another
    // axis, as the user meets them.
    const char *sequence[] = {"X Positive", "X Negative", "Y Positive", "Y Negative", "Z Positive",
                              "Z Negative", "X Positive", "Y Positive", "Z Positive", "Y Negative"};
    for (const char *view : sequence) {
        ASSERT_TRUE(Click(view)) << view;
        QCoreApplication::processEvents();
        const QStringList outside = PointsOutsideView(*m_pView, corners, kLeastMargin);
        EXPECT_TRUE(outside.isEmpty()) << view << ":\n" << outside.join('\n').toStdString();
        int drawn = 0;
        int hidden = 0;
        CountDrawn(Render(m_pView), drawn, hidden);
        EXPECT_GT(drawn, 0) << view;
        EXPECT_EQ(hidden, 0) << view;

        const SWindow shown = Window();
        ASSERT_TRUE(Click("Zoom To Fit")) << view;
        QCoreApplication::processEvents();
        const SWindow fitted = Window();
        const double tolerance = 1e-6 * (fitted.right - fitted.left);
        EXPECT_NEAR(shown.left, fitted.left, tolerance) << view;
        EXPECT_NEAR(shown.right, fitted.right, tolerance) << view;
        EXPECT_NEAR(shown.bottom, fitted.bottom, tolerance) << view;
        EXPECT_NEAR(shown.top, fitted.top, tolerance) << view;
    }
    m_pView->makeCurrent();
}
