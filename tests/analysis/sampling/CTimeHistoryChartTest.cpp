/*
 * Checks what a time history chart shows for a filter: axis ranges, tick labels, titles, series
 * and the hint that names scalars without data. ChartScene supplies the filter, with one point on
 * a one-node block and a set of variables of which two have values. A test adds scalars to the
 * filter, hands it to the chart with SetFilter and then reads the chart's parts back. Theme and
 * label format are set on a chart that has no filter.
 */
#include "analysis/sampling/CTimeHistoryChart.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/sampling/CTimeHistoryDataFilter.h"
#include "core/items/CItem.h"
#include "selection/selectables/sets/CPointCloudSelectable.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/gui/ShownText.h"

#include <QCoreApplication>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <gtest/gtest.h>

using namespace QtCharts;

namespace
{
// A one-node block at the single time 2.0 with "Five" = 5 and "Zero" = 0,
// and the variables "A", "B" and one named in markup without solutions,
// sampled at the node.
class ChartScene
{
public:
    ChartScene()
    {
        m_nFive = m_Scene.AddVariable("Five", [](const DVector3D &) { return 5.0; });
        m_nZero = m_Scene.AddVariable("Zero", [](const DVector3D &) { return 0.0; });
        m_nA = m_Scene.AddVariable("A", [](const DVector3D &) { return 1.0; });
        m_nB = m_Scene.AddVariable("B", [](const DVector3D &) { return 1.0; });
        m_nMarkup = m_Scene.AddVariable("<b>x</b> & y", [](const DVector3D &) { return 1.0; });
        CItem *item = m_Scene.Simulation()->Add(TestModule::kBlockType);
        item->SetDimensions(IVector3D{1, 1, 1});
        m_Scene.Simulation()->AddTime(2.0, 20);
        // Only the variables in this list get values on the block. The others exist by name alone,
        // so a series for one of them has no points.
        m_Scene.AddBlockWith(item->GetId(), IVector3D{1, 1, 1},
                             [](qint64, qint64, qint64) { return DVector3D{0, 0, 0}; }, {m_nFive, m_nZero}, 2.0);
        // The block's node, the cloud's single point and the filter's point all lie at the origin,
        // so the filter's point falls right on a node.
        m_pCloud = std::make_unique<CPointCloudSelectable>(1, m_Scene.SimulationId(), 1, item->GetId(),
                                                           QVector<DVector3D>{DVector3D{0, 0, 0}}, true);
        m_pFilter = new CTimeHistoryDataFilter(m_pCloud->GetSerial(), true);
        m_pFilter->AddPoint(DVector3D{0, 0, 0});
        // In this mode a series stands for a scalar at the one point, so the tests change the
        // chart by adding and removing scalars.
        m_pFilter->SetPlotMode(1);
    }
    // Drops the cloud before the members are destroyed, while the simulation it refers to by id
    // still exists.
    ~ChartScene() { m_pCloud.reset(); }

    CTimeHistoryDataFilter &Filter() const { return *m_pFilter; }

    qint64 m_nFive = -1;
    qint64 m_nZero = -1;
    qint64 m_nA = -1;
    qint64 m_nB = -1;
    qint64 m_nMarkup = -1;

private:
    CDerivedDataScene m_Scene;
    std::unique_ptr<CPointCloudSelectable> m_pCloud;
    CTimeHistoryDataFilter *m_pFilter = nullptr;
};
} // namespace

TEST(TimeHistoryChartTest, OneValueAtOneTimeGetsPaddedAxesAndEmptySeriesAreNamedInTheHint)
{
    ChartScene scene;
    CTimeHistoryChart chart;
    chart.resize(400, 300);
    struct SCase
    {
        qint64 *variable;
        double low;
        double high;
        bool hint;
        QStringList ticks;
    };
    // The value 5 is padded by a tenth of itself, to 4.5 and 5.5. A tenth of 0 would leave an axis
    // of no height, so zero gets 0.001 on either side. The zero series has its one point, yet the
    // hint shows for it too.
    const SCase cases[] = {
        {&scene.m_nFive, 4.5, 5.5, false, {"4.6", "4.8", "5", "5.2", "5.4"}},
        {&scene.m_nZero, -0.001, 0.001, true, {"-0.001", "-0.0005", "0", "0.0005", "0.001"}},
    };
    for (const SCase &c : cases) {
        scene.Filter().AddScalar(*c.variable);
        // The same filter is handed over again after each change of scalars, so the checks do not
        // rest on the chart following the filter by itself.
        chart.SetFilter(&scene.Filter());
        ASSERT_EQ(chart.Series().size(), 1);
        EXPECT_EQ(chart.Series().first()->count(), 1);
        EXPECT_DOUBLE_EQ(chart.ValueAxis()->min(), c.low);
        EXPECT_DOUBLE_EQ(chart.ValueAxis()->max(), c.high);
        EXPECT_EQ(chart.ValueAxis()->TickLabels(), c.ticks);
        EXPECT_DOUBLE_EQ(chart.TimeAxis()->min(), 0.0);
        EXPECT_DOUBLE_EQ(chart.TimeAxis()->max(), 3.0);
        // The chart is not shown in this test, so isVisible would be false for the label in both
        // cases. isVisibleTo tells whether it would appear along with the chart.
        EXPECT_EQ(chart.HintLabel()->isVisibleTo(&chart), c.hint);
        // Leaves the filter without scalars, so the next case again gets a single series.
        scene.Filter().RemoveScalar(*c.variable);
    }

    scene.Filter().AddScalar(scene.m_nA);
    scene.Filter().AddScalar(scene.m_nB);
    chart.SetFilter(&scene.Filter());
    ASSERT_EQ(chart.Series().size(), 2);
    // A scalar without data still gets its series, which keeps the first on the left axis and the
    // second on the right one.
    EXPECT_EQ(chart.Series().at(0)->count(), 0);
    EXPECT_TRUE(chart.HintLabel()->isVisibleTo(&chart));
    EXPECT_EQ(chart.HintLabel()->text(), "No data available for: A, B");
    EXPECT_TRUE(chart.RightAxis()->isVisible());
    EXPECT_EQ(chart.RightAxis()->titleText(), "B");
    EXPECT_EQ(chart.ValueAxis()->titleText(), "A");
    EXPECT_EQ(chart.Series().at(1)->attachedAxes().last(), chart.RightAxis());
}

TEST(TimeHistoryChartTest, ThemesOutsideTheListAndFormatsApplyAsChosen)
{
    CTimeHistoryChart chart;
    chart.SetTheme(6);
    EXPECT_EQ(chart.chart()->theme(), QChart::ChartThemeBlueIcy);
    // The theme set before is not Qt's default, so a fall back to the default for the unlisted 9
    // would be noticed.
    chart.SetTheme(9);
    EXPECT_EQ(chart.chart()->theme(), QChart::ChartThemeBlueIcy);
    struct SCase
    {
        qint64 format;
        qint64 digits;
        const char *label;
    };
    // The digits count for formats 1 and 2 only: 2 with 3 digits gives "%.3e", while 0 with 5
    // digits gives plain "%g", as does the unlisted 7.
    const SCase cases[] = {{1, 0, "%.0f"}, {2, 3, "%.3e"}, {0, 5, "%g"}, {7, 2, "%g"}};
    for (const SCase &c : cases) {
        chart.SetXFormat(c.format, c.digits);
        EXPECT_EQ(chart.TimeAxis()->labelFormat(), c.label) << c.format;
    }
}

// Charts read their titles and their legend's names as markup: a name of
// markup shows as it is in the legend, the axis title and the hint, and a
// title of markup as it is above the chart.
TEST(TimeHistoryChartTest, NamesOfMarkupShowAsTheyAre)
{
    ChartScene scene;
    CTimeHistoryChart chart;
    chart.resize(600, 400);
    scene.Filter().AddScalar(scene.m_nMarkup);
    chart.SetFilter(&scene.Filter());
    chart.SetTitle("<h1>y</h1>");
    chart.show();
    // The chart is shown and its pending events are handled first, so that its texts are laid out
    // by the time the scene is searched.
    QCoreApplication::processEvents();
    QStringList texts;
    for (QGraphicsItem *item : chart.scene()->items()) {
        // The plain text is what a reader sees. Had the name been taken as markup, it would come
        // out as "x & y" and the count below would be 0.
        if (const auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
    }
    EXPECT_EQ(texts.count("<b>x</b> & y"), 2) << texts.join(", ").toStdString(); // the legend and the axis
    EXPECT_TRUE(texts.contains("<h1>y</h1>")) << texts.join(", ").toStdString();
    EXPECT_EQ(ShownText(*chart.HintLabel()).toStdString(), "No data available for: <b>x</b> & y");
}
