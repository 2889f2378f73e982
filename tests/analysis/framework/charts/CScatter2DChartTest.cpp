/*
 * Drives a scatter chart through its item, widget and test filters. Values go from a filter
 * through a data source of the item into the chart; a range found by a fit or the wheel goes back
 * into the item's properties, and a click goes back as a selection of samples. Changes of
 * selection and kept samples show in the chart without further calls, whereas the tests follow new
 * values with DataSourceChanged.
 */
#include "analysis/framework/charts/CScatter2DChart.h"

#include "analysis/framework/charts/CChartView.h"
#include "analysis/framework/charts/CScatter2DItem.h"
#include "analysis/framework/charts/CScatter2DWidget.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/ItemPanelDrag.h"
#include "support/analysis/TestDataFilter.h"
#include "support/selection/CTestSelectable.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsSceneDragDropEvent>
#include <QWheelEvent>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <gtest/gtest.h>

using namespace QtCharts;

namespace
{
// Serves both as the mark of a missing sample value and as a property fallback that no expected
// range equals.
constexpr double kNone = 999999.0;

// A chart item of one source that plots column 0 of a test filter against
// its type column, so every point has y = 6.
class Scatter2DChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pItem = new CScatter2DItem(true);
        m_pWidget = static_cast<CScatter2DWidget *>(m_pItem->Widget(1));
        m_pWidget->resize(600, 400);
    }
    void TearDown() override { ResetAnalysis(); }
    CTestDataFilter *AddSource(const QVector<double> &xs)
    {
        auto *filter = new CTestDataFilter(xs, true);
        CDataSource source(m_pItem->GetId(), filter->FilterId);
        // Column 0 gives x and column 999999 gives y; here that number is the id of the type
        // column, not a missing value.
        source.SetColumnData({0, 999999}, 0);
        m_pItem->AddDataSource(source);
        return filter;
    }
    CScatter2DChart *Chart() const { return m_pWidget->Chart(); }
    QPair<double, double> XRange() const { return {Chart()->AxisX()->min(), Chart()->AxisX()->max()}; }

    CScatter2DItem *m_pItem = nullptr;
    CScatter2DWidget *m_pWidget = nullptr;
};
} // namespace

TEST_F(Scatter2DChartTest, RemainingSamplesWithBothValuesArePlottedAndAClickSelectsEverySampleAtThePoint)
{
    // Sample 2 has no x and is skipped, so point and sample numbers part: point 2 is sample 3.
    // MainSamples holds that mapping.
    CTestDataFilter *filter = AddSource({1, 2, kNone, 2});
    CTestDataFilter *other = AddSource({5, 7});
    // Selected beforehand in the other source, to show that a click clears the selection there.
    other->SetSelectedSamples({1}, -1);
    ASSERT_NE(Chart()->MainSeries(0), nullptr);
    EXPECT_EQ(Chart()->MainSeries(0)->count(), 3);
    EXPECT_EQ(Chart()->MainSamples(0), (QVector<qint64>{0, 1, 3}));
    EXPECT_EQ(Chart()->MainSeries(0)->at(1), QPointF(2, 6));

    // Called directly with chart values instead of a mouse event. Samples 1 and 3 lie on the same
    // spot, so one click must catch both.
    Chart()->SlotPointClicked(QPointF(2, 6));
    EXPECT_EQ(filter->SelectedVisibleSamples(), (QVector<qint64>{1, 3}));
    EXPECT_TRUE(other->SelectedVisibleSamples().isEmpty());
    // This pointer is used again after the changes below, so the series has to be refilled and not
    // replaced.
    QScatterSeries *rings = Chart()->SelectionSeries(0);
    ASSERT_NE(rings, nullptr);
    EXPECT_EQ(rings->count(), 2);
    // The ring is 6 larger than the marker of 7, so it stands out around it.
    EXPECT_DOUBLE_EQ(rings->markerSize(), 7 + 6);
    EXPECT_EQ(rings->pen().color(), QColor(Qt::red));
    EXPECT_EQ(rings->brush().style(), Qt::NoBrush);

    // A sample that stops remaining loses its point and its ring.
    filter->SetKeptSamples({0, 1}, false);
    EXPECT_EQ(Chart()->MainSamples(0), (QVector<qint64>{0, 1}));
    // Of the selected samples 1 and 3 only 1 is kept, which leaves one ring.
    EXPECT_EQ(rings->count(), 1);
    filter->SetSelectedSamples({}, -1);
    EXPECT_EQ(rings->count(), 0);
}

TEST_F(Scatter2DChartTest, TheAxisFitPadsTheSpanOrHalfASingleValueAndPicksANiceTickInterval)
{
    CTestDataFilter *filter = AddSource({4});
    // A span gets 5 % on both sides: 0 to 10 is padded by 0.5. A single value gets half its size,
    // so 4 becomes 2 to 6, and -4 uses the absolute value or the range would be reversed. Zero has
    // no size to halve and takes 0.5. The steps 1, 0.2 and 2 divide the spans 4, 1 and 11 into
    // four to six parts.
    const struct
    {
        QVector<double> xs;
        QPair<double, double> range;
        double interval;
    } cases[] = {
        {{4}, {2, 6}, 1},
        {{-4}, {-6, -2}, 1},
        {{0}, {-0.5, 0.5}, 0.2},
        {{0, 10}, {-0.5, 10.5}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xs.first());
        filter->SetValues(c.xs);
        // Has the widget take up the new values of source 0 and fit its axes to them.
        m_pWidget->DataSourceChanged(0);
        EXPECT_DOUBLE_EQ(XRange().first, c.range.first);
        EXPECT_DOUBLE_EQ(XRange().second, c.range.second);
        EXPECT_DOUBLE_EQ(Chart()->AxisX()->tickInterval(), c.interval);
        // The fit is stored in the item as well, so its range properties agree with the axis.
        EXPECT_DOUBLE_EQ(m_pItem->GetPropertyDouble("XMin", kNone), c.range.first);
        EXPECT_DOUBLE_EQ(m_pItem->GetPropertyDouble("XMax", kNone), c.range.second);
    }
}

TEST_F(Scatter2DChartTest, TitlesAndLabelFormatsFollowTheItem)
{
    AddSource({1, 2});
    m_pWidget->Rebuild();
    // The format number picks the letter, G, f or E for 0, 1 and 2, and the digits property gives
    // the precision, 3 unless set.
    EXPECT_EQ(Chart()->AxisX()->labelFormat(), "%.3G");
    // The title is put together as y against x from the two axis labels, so it changes with them.
    EXPECT_EQ(Chart()->title(), "Filter Type vs. f");
    m_pItem->SetPropertyInt("XFormat", 2);
    m_pItem->SetPropertyInt("XDigits", 4);
    EXPECT_EQ(Chart()->AxisX()->labelFormat(), "%.4E");
    m_pItem->SetPropertyInt("YFormat", 1);
    EXPECT_EQ(Chart()->AxisY()->labelFormat(), "%.3f");
    m_pItem->SetPropertyString("XLabel", "x");
    m_pItem->SetPropertyString("YLabel", "Mach");
    EXPECT_EQ(Chart()->title(), "Mach vs. x");
    m_pItem->SetPropertyBool("FlipY", true);
    EXPECT_TRUE(Chart()->AxisY()->isReverse());
    EXPECT_FALSE(Chart()->AxisX()->isReverse());

    // Labels of markup, which charts read as markup, show as they are.
    m_pItem->SetPropertyString("XLabel", "<b>x</b>");
    m_pItem->SetPropertyString("YLabel", "a & b");
    // The texts are read only after the widget is shown and its events are handled, when the chart
    // has been laid out.
    m_pWidget->show();
    QCoreApplication::processEvents();
    QStringList texts;
    for (QGraphicsItem *item : Chart()->scene()->items()) {
        // toPlainText returns what is left once markup is read: a label taken as markup would come
        // out as x without its tags.
        if (const auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
    }
    for (const char *shown : {"a & b vs. <b>x</b>", "<b>x</b>", "a & b"})
        EXPECT_TRUE(texts.contains(shown)) << shown << " in " << texts.join(", ").toStdString();
}

TEST_F(Scatter2DChartTest, ALockedAxisKeepsItsRangeAgainstFitsAndEditsButTheWheelMovesItAndWritesItBack)
{
    CTestDataFilter *filter = AddSource({0, 10});
    m_pItem->SetPropertyBool("LockX", true);
    filter->SetValues({0, 100});
    // A fit to 0 and 100 would give -5 to 105, so an unchanged upper end of 10.5 shows that the
    // lock holds.
    m_pWidget->DataSourceChanged(0);
    EXPECT_DOUBLE_EQ(XRange().second, 10.5);
    m_pItem->SetPropertyDouble("XMax", 50);
    EXPECT_DOUBLE_EQ(XRange().second, 10.5);

    m_pWidget->show();
    QApplication::processEvents();
    CChartView *view = m_pWidget->ChartView();
    // Read after the widget is shown, when the layout has settled the plot area.
    const QPointF centre = Chart()->plotArea().center();
    QWheelEvent wheel(centre, view->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the viewport, because a graphics view receives its wheel events there.
    QApplication::sendEvent(view->viewport(), &wheel);
    const double span = XRange().second - XRange().first;
    // One notch, 120 units of angle, narrows the span of 11 to 11 * 0.9 = 9.9 in spite of the
    // lock.
    EXPECT_NEAR(span, 11.0 * 0.9, 1e-9);
    // Stored with ten significant digits.
    EXPECT_NEAR(m_pItem->GetPropertyDouble("XMin", kNone), XRange().first, 1e-9);
    EXPECT_NEAR(m_pItem->GetPropertyDouble("XMax", kNone), XRange().second, 1e-9);

    // Unlocked, an edit of the range moves the axis.
    m_pItem->SetPropertyBool("LockX", false);
    m_pItem->SetPropertyDouble("XMin", -20);
    EXPECT_DOUBLE_EQ(XRange().first, -20);
}

TEST_F(Scatter2DChartTest, OnlyDragsOfThisProcessAreTakenAndAStrangersDropAddsNothing)
{
    CTestSelectable line(4, 3, 2, 1);
    line.SetAnalyzeDataFilterList({0});
    const std::unique_ptr<QMimeData> data = ItemPanelDrag(2, 3, {line.GetSerial()});
    // The item takes this payload, so the refusals below are due to the source of the drag.
    ASSERT_TRUE(m_pItem->CanDropMimeData(data.get()));
    QGraphicsScene *scene = Chart()->scene();
    ASSERT_NE(scene, nullptr);
    QWidget panel;
    // Qt gives a null source for a drag from another program. The cast is needed because a braced
    // list of a widget pointer and a bare nullptr has no single type to deduce.
    for (QWidget *source : {&panel, static_cast<QWidget *>(nullptr)}) {
        SCOPED_TRACE(source ? "this process" : "another program");
        QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
        enter.setMimeData(data.get());
        enter.setSource(source);
        enter.setProposedAction(Qt::CopyAction);
        scene->sendEvent(Chart(), &enter);
        // Qt events start out accepted, so the chart has to ignore a stranger's drag explicitly.
        EXPECT_EQ(enter.isAccepted(), source != nullptr);
    }
    // No source is set, which makes this a drop from outside. It is sent without relying on the
    // refusal at entering, so the drop handler must check for itself.
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(data.get());
    drop.setProposedAction(Qt::CopyAction);
    scene->sendEvent(Chart(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(m_pItem->DataSourceCount(), 0);
}
