// A time history in the running main window: a PLOT3D block with a q series
// of three steps opened through "Analyze...", a "Time History" pane split
// off the 3D pane, a surface of the block dropped on it and two
// points picked in the 3D pane.
#include "gui/mainwindow/CMainWindow.h"

#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/sampling/CTimeHistoryChart.h"
#include "analysis/sampling/CTimeHistoryDataFilter.h"
#include "analysis/sampling/CTimeHistoryWidget.h"
#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "gui/panels/CItemPanel.h"
#include "modules/ModuleTable.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/analysis/AnalysisReset.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/OpenPlot3DCase.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/ViewInput.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <memory>

namespace
{
// R at node (i, j) of the q file of a time code.
double R(qint64 code, qint64 i, qint64 j)
{
    // Steps lie 100 apart while i + 10j stays between 11 and 33 on the 3 x 3 block, so no two
    // nodes or steps share a value. R(200, 2, 1) is 212, for example, and a value read from a
    // wrong node or file shows at once.
    return double(code) + double(i) + 10.0 * double(j);
}

// WriteCase supplies the files and FindNodePixel turns a grid node into a pixel that can be
// clicked, reading the drawn lines with Lines and confirming the result with the view's own probe.
// CountColour then tells whether a curve is visible in the grabbed chart. The window is a member
// so that TearDown can destroy it even when an assertion ends the test early.
class TimeHistoryMainWindowTest : public CGLViewFixture
{
protected:
    // The application's modules, where the window and its item panels find them.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), ModuleTable()); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void TearDown() override
    {
        {
            // The test's folder is gone: the display files written at close are refused.
            CScriptedPromptService prompts;
            // Destroyed before the managers below are reset, and inside the block so that the
            // scripted prompts are still there while the window closes.
            m_Window.reset();
        }
        ResetAnalysis();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        CGLViewFixture::TearDown();
    }

    // A flat 3 x 3 block at z = 0 and its q files "wing<code>.q".
    static bool WriteCase(const QString &dir)
    {
        SPlot3DTestBlock grid;
        grid.dims = IVector3D{3, 3, 1};
        // One array per coordinate: x, y and z in that order.
        grid.arrays.assign(3, {});
        // i runs fastest, so node (i, j) lands at index (j - 1) * 3 + i - 1. The q arrays below
        // are indexed the same way, and the two must agree for a node to carry its own R.
        for (qint64 j = 1; j <= 3; ++j)
            for (qint64 i = 1; i <= 3; ++i) {
                grid.arrays[0].push_back(double(i));
                grid.arrays[1].push_back(double(j));
                grid.arrays[2].push_back(0.0);
            }
        CPlot3DWriter::SOptions gridOptions;
        if (!CPlot3DWriter::WriteFile(dir + "/wing.x", gridOptions, {grid}))
            return false;
        CPlot3DWriter::SOptions qOptions;
        qOptions.kind = CPlot3DWriter::KindQ;
        for (qint64 code : {100, 200, 300}) {
            // Only the first array, read back as "R" in the test, is overwritten below; the others
            // keep what MakeBlocks put there.
            std::vector<SPlot3DTestBlock> q = CPlot3DWriter::MakeBlocks({{3, 3, 1}}, qOptions);
            for (qint64 j = 1; j <= 3; ++j)
                for (qint64 i = 1; i <= 3; ++i)
                    q[0].arrays[0][size_t((j - 1) * 3 + i - 1)] = R(code, i, j);
            if (!CPlot3DWriter::WriteFile(QString("%1/wing%2.q").arg(dir).arg(code), qOptions, q))
                return false;
        }
        return true;
    }

    // The centres of the runs of lit entries.
    static QVector<int> Lines(const QVector<bool> &lit)
    {
        // Thick or antialiased lines cover several neighbouring columns or rows; each run becomes
        // one entry. Entries 10 to 13 lit give n = 10 and end = 14, hence the centre (10 + 14 - 1)
        // / 2 = 11, rounded down. No lit entry gives an empty list.
        QVector<int> centres;
        // The header has no increment because both branches move n on: by one over a dark entry,
        // or to the end of the run just recorded.
        for (int n = 0; n < lit.size();) {
            if (!lit.at(n)) {
                ++n;
                continue;
            }
            int end = n;
            while (end < lit.size() && lit.at(end))
                ++end;
            centres.append((n + end - 1) / 2);
            n = end;
        }
        return centres;
    }

    // A pixel of the view whose probe finds the node (2, j, 0). The flat
    // 3 x 3 block shows as lines crossing at its nodes.
    static bool FindNodePixel(COpenGLDrawer *view, qint64 i, qint64 j, QPoint &pixel)
    {
        const QImage image = view->grabFramebuffer();
        // Everything that differs from this corner pixel counts as drawn, so the background must
        // be a single colour and the corner must be empty. The test calls UsePlainBackground
        // beforehand for this.
        const QColor background = image.pixelColor(1, 1);
        QVector<bool> verticals(image.width(), false);
        for (int x = 0; x < image.width(); ++x) {
            int lit = 0;
            for (int y = 0; y < image.height(); ++y)
                lit += image.pixelColor(x, y) != background;
            // A column crossing only the horizontal lines has few lit pixels and stays below an
            // eighth of the height. In an image 400 pixels high, more than 50 must be lit.
            verticals[x] = lit > image.height() / 8;
        }
        QVector<bool> horizontals(image.height(), false);
        for (int y = 0; y < image.height(); ++y) {
            int lit = 0;
            for (int x = 0; x < image.width(); ++x)
                lit += image.pixelColor(x, y) != background;
            // The threshold is a quarter of the width here, so a row that merely crosses the
            // vertical lines is not taken for a line itself.
            horizontals[y] = lit > image.width() / 4;
        }
        const QVector<int> xs = Lines(verticals);
        const QVector<int> ys = Lines(horizontals);
        // The outer lines may lie on the border of the narrow pane: the
        // middle line (i = 2) is the one looked for across.
        if (i != 2 || xs.isEmpty() || ys.size() != 3)
            return false;
        // y grows upwards in the view.
        const QPoint at(xs.at(xs.size() / 2), ys.at(int(3 - j)));
        // The centre of a run is rounded and may miss the node by a pixel, so the four direct
        // neighbours are tried as well.
        for (const QPoint &offset : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)}) {
            SendMouse(view, QEvent::MouseMove, at + offset, Qt::NoButton, Qt::NoButton);
            view->ProbeAtCursor();
            const DVector3D &p = view->GetProbePosition();
            // The pixel counts only if the probe reports the node's own coordinates, which equal
            // its indices in this grid. A wrong guess from the image is thus rejected here and the
            // caller tries again.
            if (view->IsProbeFound() && std::fabs(p.x - double(i)) < 1e-9 && std::fabs(p.y - double(j)) < 1e-9) {
                pixel = at + offset;
                return true;
            }
        }
        return false;
    }

    // A pixel matches when its three channel differences add up to less than 30: differences of
    // 10, 10 and 9 match, 10, 10 and 10 do not. This lets slightly blended edge pixels of a curve
    // count too.
    static int CountColour(const QImage &image, const QColor &colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                        + std::abs(c.blue() - colour.blue()) < 30;
            }
        return count;
    }

    // Declared ahead of m_Window, so the settings are in place before the window exists and are
    // released after it.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

TEST_F(TimeHistoryMainWindowTest, TwoPickedPointsOfADroppedSurfaceGiveTheirValuesAtEveryStep)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(WriteCase(root.path()));
    m_Window = std::make_unique<CMainWindow>();
    m_Window->resize(1280, 900);
    m_Window->show();
    COglViewer *pane = m_Window->GetViewer();
    ASSERT_NE(pane, nullptr);
    COpenGLDrawer *view = pane->m_pDrawer;
    // The OpenGL context and the viewport size come only once events have run after show(); the
    // frames grabbed later need both.
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();
    ASSERT_TRUE(OpenPlot3DCase(*m_Window, root.filePath("wing.x"), root.filePath("wing100.q")));
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(view->m_nViewId);
    ASSERT_NE(simulation, nullptr);
    // Only wing100.q is named when opening, so a count of three shows that the other two q files
    // were taken up as further steps.
    ASSERT_EQ(simulation->GetTimeCount(), 3);
    const qint64 simulationId = simulation->GetSimulationId();

    // "Analyze" -> "Plot" -> "Time History" on the 3D pane's split button.
    pane->SlotUpdateTimeHistoryEnabled();
    QAction *split = pane->GetAnalysisAction(Qt::Horizontal, 6);
    ASSERT_NE(split, nullptr);
    // Triggering a disabled QAction does nothing, so a disabled entry is reported here and not as
    // a missing pane further down.
    ASSERT_TRUE(split->isEnabled());
    split->trigger();
    ASSERT_EQ(m_Window->GetAnalysisViewers().size(), 1);
    auto *widget = qobject_cast<CTimeHistoryWidget *>(m_Window->GetAnalysisViewers().first()->GetItemWidget());
    ASSERT_NE(widget, nullptr);
    CAnalyzeItem *item = widget->Item();
    ASSERT_NE(item, nullptr);

    // The block clicked in the item panel, "Create surface", and the new
    // surface dragged from the panel.
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 1);
    CItemPanel *panel = FindItemPanel(*m_Window, view->m_nViewId, simulationId);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {blocks[0]->GetMainSelectable(view->m_nViewId)}));
    QAction *createSurface = FindToolBarAction(*m_Window, "Create surface");
    ASSERT_NE(createSurface, nullptr);
    EXPECT_TRUE(blocks[0]->GetMainSelectable(view->m_nViewId)->IsSelected());
    EXPECT_TRUE(createSurface->isEnabled());
    createSurface->trigger();
    const QVector<ISelectable *> surfaces =
        CSelectableManager::Instance()->GetSelectablesByMask(view->m_nViewId, simulationId, 1, false);
    ASSERT_EQ(surfaces.size(), 1);
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {surfaces[0]}));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(item->CanDropMimeData(drag.get()));
    item->DropMimeData(drag.get());
    CTimeHistoryDataFilter *filter = widget->TimeHistoryFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->SampleCount, 3);

    const qint64 r = CVariableManager::Instance()->FindByName(simulationId, "R", 1);
    ASSERT_NE(r, -1);
    // The combo is set by position, which assumes it lists the variables in the order of this
    // collection. The check of SelectedScalar() below confirms that the row chosen really is R.
    const int rIndex = CVariableManager::Instance()->CollectSimulationVariables(simulationId, false).indexOf(r);
    ASSERT_GE(rIndex, 0);
    widget->ScalarCombo()->setCurrentIndex(rIndex);
    ASSERT_EQ(filter->SelectedScalar(), r);

    // Each pick after "Add Point" adds the node under the pointer.
    const QVector<QPoint> nodes{{2, 2}, {2, 1}};
    for (const QPoint &node : nodes) {
        QPoint pixel;
        // The pixel is searched afresh for each pick, with the view redrawn and events processed
        // on every attempt, until the probe confirms it.
        ASSERT_TRUE(WaitUntil([&] {
            CWidgetManager::Instance()->UpdateViews(view->m_nViewId, true, false);
            QCoreApplication::processEvents();
            return FindNodePixel(view, node.x(), node.y(), pixel);
        }));
        QTest::mouseClick(widget->AddPointButton(), Qt::LeftButton);
        // The button arms a single pick and the click in the view uses it up, so the flag must be
        // set here and cleared after the click.
        ASSERT_TRUE(filter->IsPickPending());
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pixel);
        ASSERT_FALSE(filter->IsPickPending());
    }
    ASSERT_EQ(filter->Points().size(), 2);

    const QVector<qint64> codes{100, 200, 300};
    ASSERT_EQ(widget->Chart()->Series().size(), 2);
    for (int p = 0; p < 2; ++p) {
        QVector<double> x;
        QVector<double> y;
        filter->GetSeries(p, x, y);
        QtCharts::QLineSeries *series = widget->Chart()->Series().at(p);
        ASSERT_EQ(series->count(), 3);
        for (int s = 0; s < 3; ++s) {
            // The filter is checked against the files and the chart against the filter. The first
            // point, (2, 2), must give 122, 222 and 322, the second, (2, 1), 112, 212 and 312.
            EXPECT_DOUBLE_EQ(y.value(s), R(codes[s], nodes[p].x(), nodes[p].y())) << p << " " << s;
            EXPECT_DOUBLE_EQ(series->at(s).y(), y.value(s));
        }
    }
    widget->resize(900, 500);
    QCoreApplication::processEvents();
    const QImage chart = widget->Chart()->grab().toImage();
    EXPECT_GT(CountColour(chart, CTimeHistoryDataFilter::SeriesColor(0)), 20);
    EXPECT_GT(CountColour(chart, CTimeHistoryDataFilter::SeriesColor(1)), 20);

    widget->TimeVariableCombo()->setCurrentIndex(1);
    EXPECT_EQ(widget->Chart()->TimeAxis()->titleText(), "Time Step");
    EXPECT_EQ(item->GetPropertyString("XLabel", ""), "Time Step");
    // With time steps on the axis, x is the code from the file name, so the third sample sits at
    // 300.
    EXPECT_EQ(widget->Chart()->Series().first()->at(2).x(), 300.0);
    // The ticks sit on round values, labelled as they read.
    EXPECT_EQ(widget->Chart()->TimeAxis()->TickLabels(), (QStringList{"0", "100", "200", "300"}));
    // The values run from 112 to 322, so ticks 50 apart start at 150 and end at 300; 100 and 350
    // lie outside the data.
    EXPECT_EQ(widget->Chart()->ValueAxis()->TickLabels(), (QStringList{"150", "200", "250", "300"}));
    // Leaves the 3D view's context current for TearDown, since OpenGL objects can be deleted only
    // while their context is current.
    view->makeCurrent();
}
