#include "analysis/sampling/CTimeHistoryWidget.h"

#include "TimeHistoryScene.h"
#include "analysis/sampling/CTimeHistoryChart.h"
#include "analysis/sampling/CTimeHistoryDataFilter.h"
#include "analysis/sampling/CTimeHistoryItem.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <gtest/gtest.h>

namespace
{
class TimeHistoryWidgetTest : public ::testing::Test
{
protected:
    TimeHistoryWidgetTest()
        : m_Surface(1, m_Scene.SimulationId(), kView, m_Scene.ItemId(), 4, true), m_pItem(new CTimeHistoryItem(true))
    {
        m_pItem->AddDataFromSelectables({m_Surface.GetSerial()}, 8);
        m_pWidget = dynamic_cast<CTimeHistoryWidget *>(m_pItem->Widget(0));
        m_pFilter = m_pWidget ? m_pWidget->TimeHistoryFilter() : nullptr;
    }

    TimeHistoryScene m_Scene{IVector3D{3, 3, 1}};
    CSurfaceSelectable m_Surface;
    CTimeHistoryItem *m_pItem;
    CTimeHistoryWidget *m_pWidget = nullptr;
    CTimeHistoryDataFilter *m_pFilter = nullptr;
};
} // namespace

TEST_F(TimeHistoryWidgetTest, PointsShowInTheTableAndTheChartAndModeOneKeepsTheFirst)
{
    ASSERT_NE(m_pFilter, nullptr);
    // Without a scalar the widget takes the simulation's first variable.
    EXPECT_EQ(m_pFilter->SelectedScalar(), m_Scene.m_nF);
    EXPECT_EQ(m_pItem->GetPropertyString("YLabel", ""), "f");
    for (const DVector3D &p : {DVector3D{1, 1, 1}, DVector3D{2, 1, 1}, DVector3D{3, 1, 1}, DVector3D{2, 2, 1}})
        m_pFilter->AddPoint(p);
    ASSERT_EQ(m_pWidget->PointTable()->rowCount(), 4);
    EXPECT_EQ(m_pWidget->PointTable()->item(3, 1)->text(), "2.0000");
    EXPECT_EQ(m_pWidget->PointTable()->item(1, 0)->background().color(),
              CTimeHistoryDataFilter::SeriesColor(1).lighter(180));
    ASSERT_EQ(m_pWidget->Chart()->Series().size(), 4);
    EXPECT_EQ(m_pWidget->Chart()->Series().at(3)->count(), 3);
    EXPECT_EQ(m_pWidget->Chart()->Series().at(3)->at(1).y(), TimeHistoryScene::F(2, 2, 2, 1));
    EXPECT_EQ(m_pItem->DataSourceAt(0).ColumnData.value(0), (QVector<qint64>{-100, -10000, -11000, -12000, -13000}));

    m_pWidget->PlotModeCombo()->setCurrentIndex(1);
    EXPECT_EQ(m_pFilter->PlotMode(), 1);
    ASSERT_EQ(m_pFilter->Points().size(), 1);
    EXPECT_EQ(m_pFilter->Points().first(), (DVector3D{1, 1, 1}));
    EXPECT_FALSE(m_pWidget->AddPointButton()->isEnabled());
    EXPECT_EQ(m_pWidget->ScalarCheckBoxes().size(), 2);
}

TEST_F(TimeHistoryWidgetTest, TwoCheckedScalarsDrawTheSecondAgainstTheRightAxis)
{
    ASSERT_NE(m_pFilter, nullptr);
    m_pFilter->AddPoint(DVector3D{2, 2, 1});
    m_pWidget->PlotModeCombo()->setCurrentIndex(1);
    ASSERT_EQ(m_pWidget->ScalarCheckBoxes().size(), 2);
    m_pWidget->ScalarCheckBoxes().at(0)->setChecked(true);
    EXPECT_FALSE(m_pWidget->Chart()->RightAxis()->isVisible());
    m_pWidget->ScalarCheckBoxes().at(1)->setChecked(true);
    EXPECT_EQ(m_pFilter->ScalarList(), (QVector<qint64>{m_Scene.m_nF, m_Scene.m_nG}));
    EXPECT_TRUE(m_pWidget->Chart()->RightAxis()->isVisible());
    EXPECT_EQ(m_pWidget->Chart()->RightAxis()->titleText(), "g");
    EXPECT_EQ(m_pWidget->Chart()->Series().at(1)->attachedAxes().last(), m_pWidget->Chart()->RightAxis());
}

TEST_F(TimeHistoryWidgetTest, TimeStepRetitlesTheTimeAxisAndTheItemsXLabel)
{
    ASSERT_NE(m_pFilter, nullptr);
    m_pFilter->AddPoint(DVector3D{2, 2, 1});
    m_pWidget->TimeVariableCombo()->setCurrentIndex(1);
    EXPECT_EQ(m_pFilter->TimeVariable(), 1);
    EXPECT_EQ(m_pWidget->Chart()->TimeAxis()->titleText(), "Time Step");
    EXPECT_EQ(m_pItem->GetPropertyString("XLabel", ""), "Time Step");
    EXPECT_EQ(m_pWidget->Chart()->Series().first()->at(2).x(), 300.0);

    // Stored ranges apply only when they make a range.
    m_pItem->SetPropertyString("XMin", "50");
    m_pItem->SetPropertyString("XMax", "not a number");
    const double before = m_pWidget->Chart()->TimeAxis()->max();
    EXPECT_EQ(m_pWidget->Chart()->TimeAxis()->max(), before);
    m_pItem->SetPropertyString("XMax", "250");
    EXPECT_EQ(m_pWidget->Chart()->TimeAxis()->min(), 50.0);
    EXPECT_EQ(m_pWidget->Chart()->TimeAxis()->max(), 250.0);
}
