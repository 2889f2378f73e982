/*
 * Tests an axis that works out its own ticks and labels, from plain numbers up to the texts a
 * chart draws. TickValues turns range, step and anchor into positions and FormatLabel turns a
 * value into text; the axis brings its labels up to date whenever one of these settings changes.
 * After FollowPlotArea it also takes coarser steps where the labels lack room. Two tests put a
 * pair of axes into a real chart and read back what is drawn.
 */
#include "analysis/framework/charts/CTickAxis.h"

#include "support/analysis/DrawnChartTexts.h"

#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QRegularExpression>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include <cmath>

using namespace QtCharts;

namespace
{
// A chart of one line on two tick axes, laid out in a scene.
class TickAxisChart
{
public:
    TickAxisChart()
    {
        m_Scene.addItem(&m_Chart);
        m_Chart.resize(600, 400);
        m_Chart.addAxis(m_pX, Qt::AlignBottom);
        m_Chart.addAxis(m_pY, Qt::AlignLeft);
        auto *line = new QLineSeries();
        line->append(-0.3, -0.7);
        line->append(0.3, 0.3);
        m_Chart.addSeries(line);
        // Attaching needs the series and both axes to be in the chart already.
        line->attachAxis(m_pX);
        line->attachAxis(m_pY);
    }
    // addItem gave the scene ownership of the chart, but the chart is a member; taking it back
    // keeps the scene from deleting it.
    ~TickAxisChart() { m_Scene.removeItem(&m_Chart); }
    QStringList Drawn()
    {
        // Lays the chart out now, since no event loop runs here to do it before the texts are
        // read.
        m_Chart.layout()->activate();
        return DrawnChartTexts(m_Chart);
    }

    QGraphicsScene m_Scene;
    QChart m_Chart;
    // Both axes belong to the chart from addAxis on, so the destructor does not delete them.
    CTickAxis *m_pX = new CTickAxis();
    CTickAxis *m_pY = new CTickAxis();
};
} // namespace

TEST(TickAxisTest, TicksAreWholeMultiplesOfTheStepReadAsTheirDecimals)
{
    // The anchor shifts the grid: 0.1 with step 0.5 gives 0.1 and 0.6, and 1.1 is past the end.
    // Ticks on the ends of the range count. A zero step, a reversed range and a step of 1e-6 over
    // 0 to 1, about a million ticks, give an empty list.
    const struct
    {
        const char *name;
        double low, high, step, anchor;
        QVector<double> values;
    } cases[] = {
        {"straddling zero", -0.35, 0.35, 0.1, -0.4, {-0.3, -0.2, -0.1, 0.0, 0.1, 0.2, 0.3}},
        {"ends on ticks", -0.2, 0.4, 0.2, 0.0, {-0.2, 0.0, 0.2, 0.4}},
        {"small step", -0.0003, 0.0002, 0.0001, -0.0003, {-0.0003, -0.0002, -0.0001, 0.0, 0.0001, 0.0002}},
        {"anchor off the grid", 0.0, 1.0, 0.5, 0.1, {0.1, 0.6}},
        {"large values", 1e9, 1.5e9, 2e8, 0.0, {1.0e9, 1.2e9, 1.4e9}},
        {"no tick inside", 0.1, 0.2, 1.0, 0.0, {}},
        {"step not positive", -1.0, 1.0, 0.0, 0.0, {}},
        {"too many ticks", 0.0, 1.0, 1e-6, 0.0, {}},
        {"reversed range", 1.0, 0.0, 0.1, 0.0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<double> values = CTickAxis::TickValues(c.low, c.high, c.step, c.anchor);
        ASSERT_EQ(values.size(), c.values.size());
        for (int i = 0; i < values.size(); ++i) {
            // Exact on purpose: adding 0.1 to -0.4 gives -0.30000000000000004 in doubles, not the
            // -0.3 expected here.
            EXPECT_EQ(values[i], c.values[i]) << i;
            // -0.0 equals 0.0, so only the sign bit tells them apart; printf would write the
            // former as -0.
            EXPECT_FALSE(std::signbit(values[i]) && values[i] == 0.0) << i;
        }
    }
}

TEST(TickAxisTest, LabelsFollowThePrintfFormatAndTheTextAroundIt)
{
    // 2.5 with %.0f becomes 3, where C's printf rounds the tie to the even 2. Integer conversions
    // round too, so 2.6 gives 3. An empty format, %s or a text without a conversion falls back to
    // the plain number.
    const struct
    {
        QString format;
        double value;
        QString label;
    } cases[] = {
        {"%.3G", 0.0, "0"},
        {"%.3G", 0.3, "0.3"},
        {"%.3G", 1234567.0, "1.23E+06"},
        {"%.4E", -0.25, "-2.5000E-01"},
        {"%.3f", 0.1, "0.100"},
        {"%.0f", 2.5, "3"},
        {"%g", 1e-5, "1e-05"},
        {"%.2e", 0.0, "0.00e+00"},
        {"%d", 2.6, "3"},
        {"%i s", -4.0, "-4 s"},
        {"x = %+.1f %%", 0.5, "x = +0.5 %"},
        {"", 0.1, "0.1"},
        {"%s", 0.1, "0.1"},
        {"no conversion", 2.0, "2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CTickAxis::FormatLabel(c.format, c.value), c.label) << c.format.toStdString();
}

TEST(TickAxisTest, TheAxisRelabelsOnEveryRangeFormatOrTickChange)
{
    CTickAxis axis;
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickInterval(0.1);
    axis.setTickAnchor(-0.4);
    axis.setLabelFormat("%.3G");
    axis.setRange(-0.35, 0.35);
    EXPECT_EQ(axis.TickLabels(), (QStringList{"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}));
    // The range stays as set: the outermost ticks at -0.3 and 0.3 do not pull its ends inwards.
    EXPECT_DOUBLE_EQ(axis.min(), -0.35);
    EXPECT_DOUBLE_EQ(axis.max(), 0.35);
    // A label can be looked up for its position, which for the middle tick is zero.
    EXPECT_DOUBLE_EQ(axis.endValue("0"), 0.0);

    axis.setTickInterval(0.25);
    axis.setTickAnchor(0.0);
    EXPECT_EQ(axis.TickLabels(), (QStringList{"-0.25", "0", "0.25"}));
    axis.setLabelFormat("%.1f");
    // Ties go away from zero: -0.25 reads -0.3 and 0.25 reads 0.3.
    EXPECT_EQ(axis.TickLabels(), (QStringList{"-0.3", "0.0", "0.3"}));
    axis.setRange(0.9, 1.6);
    EXPECT_EQ(axis.TickLabels(), (QStringList{"1.0", "1.3", "1.5"}));

    // Fixed ticks: a nice step for about the tick count, counted from zero.
    axis.setTickType(QValueAxis::TicksFixed);
    // The interval of 0.25 set above no longer counts. Five ticks over a span of 1.1 would lie 1.1
    // / 4 = 0.275 apart; the nice step is 0.2, whose multiples in the range run from -0.2 to 0.6.
    axis.setTickCount(5);
    axis.setLabelFormat("%g");
    axis.setRange(-0.35, 0.75);
    EXPECT_EQ(axis.TickLabels(), (QStringList{"-0.2", "0", "0.2", "0.4", "0.6"}));

    // A format too coarse for the step repeats texts; every tick stays.
    axis.setLabelFormat("%.0f");
    // 0, 0.2 and 0.4 round to the same 0, so ticks told apart by their text alone would get lost.
    EXPECT_EQ(axis.TickLabels().size(), 5);
}

TEST(TickAxisTest, TheChartDrawsTheLabelsWhereTheLibrarySummedNoise)
{
    TickAxisChart chart;
    for (CTickAxis *axis : {chart.m_pX, chart.m_pY}) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setLabelFormat("%.3G");
        axis->setTickInterval(0.1);
        // Ten additions of 0.1 to -1 end near -1.4e-16 and not at zero, which is how noise would
        // get into a label.
        axis->setTickAnchor(-1.0);
    }
    chart.m_pX->setRange(-0.35, 0.35);
    chart.m_pY->setTickInterval(0.2);
    chart.m_pY->setRange(-0.75, 0.35);
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        chart.m_pX->setReverse(reversed);
        chart.m_pY->setReverse(reversed);
        const QStringList drawn = chart.Drawn();
        // One 0 from either axis; noise in place of a zero would lower the count.
        EXPECT_EQ(drawn.count("0"), 2) << drawn.join(" | ").toStdString();
        for (const char *label : {"-0.3", "0.3", "-0.6", "0.2"})
            EXPECT_TRUE(drawn.contains(label)) << label;
        // Catches exponents from 10 to 19, such as E-16, the size of a rounding error near zero.
        EXPECT_TRUE(drawn.filter(QRegularExpression("[eE][-+]?1\\d")).isEmpty()) << drawn.join(" | ").toStdString();
    }
}

// Following a chart laid out narrow or low, the axes step by coarser nice
// numbers until every label has its room: all drawn whole, none cut to "...".
TEST(TickAxisTest, ANarrowChartTakesFewerTicksAndDrawsEachLabelWhole)
{
    struct
    {
        QSizeF size;
    } cases[] = {{{600, 400}}, {{300, 400}}, {{460, 320}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.size.width()).arg(c.size.height()).toStdString());
        // Built anew for each size, so that a step coarsened for one is not carried over to the
        // next.
        TickAxisChart chart;
        for (CTickAxis *axis : {chart.m_pX, chart.m_pY}) {
            axis->FollowPlotArea(&chart.m_Chart);
            axis->setTickType(QValueAxis::TicksDynamic);
            axis->setLabelFormat("%.3G");
            // Would give eleven ticks, 0.9 to 1.4, if the axes did not coarsen it.
            axis->setTickInterval(0.05);
            axis->setTickAnchor(0.0);
        }
        chart.m_pX->setRange(0.875, 1.425);
        chart.m_pY->setRange(0.875, 1.425);
        chart.m_Chart.resize(c.size);
        // The first pass lets the axes react to the new plot area; the texts are read after a
        // second one, when their choice of ticks has been laid out.
        chart.Drawn();
        const QStringList drawn = chart.Drawn();
        for (CTickAxis *axis : {chart.m_pX, chart.m_pY}) {
            const QStringList labels = axis->TickLabels();
            // Guards against coarsening too far: a step of 0.5 would leave only the tick at 1 in
            // this range.
            EXPECT_GE(labels.size(), 2);
            // A label may carry zero-width spaces, which are taken out before it is looked up
            // among the drawn texts.
            for (const QString &label : labels)
                EXPECT_TRUE(drawn.contains(QString(label).remove(QChar(0x200B)))) << label.toStdString();
        }
        EXPECT_TRUE(drawn.filter("...").isEmpty()) << drawn.join(" | ").toStdString();
    }
}

TEST(TickAxisTest, TheNextNiceStepIsTwoFiveOrTenTimesAPowerOfTen)
{
    // The result is larger than the step even if that is a nice number already, as with 0.2 and
    // 0.5; otherwise an axis could not coarsen from there. A step off the series, such as 0.25,
    // moves up to its next member 0.5.
    const struct
    {
        double step, next;
    } cases[] = {{0.05, 0.1}, {0.1, 0.2}, {0.2, 0.5}, {0.25, 0.5}, {0.5, 1.0}, {1.0, 2.0}, {5.0, 10.0}, {2e-7, 5e-7}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(CTickAxis::NextNiceNumber(c.step), c.next) << c.step;
}
