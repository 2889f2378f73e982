/*
 * Draws the curves of a time history filter and keeps the axis limits in step with an analyze
 * item. Setting a filter rebuilds all curves, which leads on to AutoRange and from there to
 * StoreRangesToItem. ApplyRangeFromItem goes the other way, from the item's texts to the axes, and
 * m_bSyncing keeps the two directions from setting each other off. Panning, rubber band and wheel
 * change the axes directly and then store the new limits.
 */
#include "analysis/sampling/CTimeHistoryChart.h"

#include "analysis/framework/charts/CTickAxis.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/sampling/CTimeHistoryDataFilter.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

#include <QLabel>
#include <QMouseEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cfloat>
#include <cmath>

using namespace QtCharts;

namespace
{
QString NameOr(qint64 id, const QString &fallback)
{
    const IVariable *variable = id == -1 ? nullptr : CVariableManager::Instance()->FindVariable(id);
    return variable ? variable->GetName() : fallback;
}

// The margin rule of both value axes: 5 % of the span, or for one value
// a tenth of it and at least the given floor.
void SetPaddedRange(QValueAxis *axis, double low, double high, double floor)
{
    // Values 2 to 12 get a margin of 0.5 and show 1.5 to 12.5. A single value 5 shows 4.5 to 5.5,
    // and a single 0 falls back to the floor.
    const double margin = low < high ? (high - low) * 0.05 : qMax(floor, std::fabs(low) * 0.1);
    axis->setRange(low - margin, high + margin);
}
} // namespace

CTimeHistoryChart::CTimeHistoryChart(QWidget *parent) : QChartView(new QChart(), parent)
{
    // The view owns the chart passed to its constructor, and the chart owns the axes added to it,
    // so the destructor frees neither.
    QChart *chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    m_pTimeAxis = new CTickAxis();
    m_pTimeAxis->setTitleText("Time");
    m_pTimeAxis->setLabelFormat("%g");
    chart->addAxis(m_pTimeAxis, Qt::AlignBottom);
    m_pValueAxis = new CTickAxis();
    m_pValueAxis->setTitleText("Value");
    m_pValueAxis->setLabelFormat("%g");
    chart->addAxis(m_pValueAxis, Qt::AlignLeft);
    // The right axis exists from the start and is only shown or hidden later, so the other methods
    // need no null test.
    m_pRightAxis = new CTickAxis();
    m_pRightAxis->setLabelFormat("%g");
    m_pRightAxis->setVisible(false);
    chart->addAxis(m_pRightAxis, Qt::AlignRight);
    for (CTickAxis *axis : {m_pTimeAxis, m_pValueAxis, m_pRightAxis})
        axis->FollowPlotArea(chart);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    // Makes the widget emit customContextMenuRequested, leaving the menu to whoever is connected.
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_pHint = new QLabel(this);
    // Plain text, so series names appear in the hint as typed and need no escaping, unlike those
    // given to the chart.
    m_pHint->setTextFormat(Qt::PlainText);
    m_pHint->setAlignment(Qt::AlignCenter);
    m_pHint->setStyleSheet("QLabel { background-color: rgba(255, 220, 150, 200); color: #8B4513; padding: 5px; "
                           "border-radius: 3px; font-weight: bold; }");
    m_pHint->hide();
}

CTimeHistoryChart::~CTimeHistoryChart()
{
    ClearSeries();
}

void CTimeHistoryChart::SetFilter(const CTimeHistoryDataFilter *filter)
{
    m_pFilter = filter;
    RebuildSeries();
}

// Removing a series from a chart hands its ownership back to the caller, so it has to be deleted
// here.
void CTimeHistoryChart::ClearSeries()
{
    for (QLineSeries *series : m_Series) {
        chart()->removeSeries(series);
        delete series;
    }
    m_Series.clear();
}

// The second axis is for exactly two scalars in plot mode 1; the second curve then belongs to it.
// RebuildSeries and AutoRange both ask here, so they agree on the axis.
bool CTimeHistoryChart::UsesRightAxis() const
{
    return m_pFilter && m_pFilter->PlotMode() == 1 && m_pFilter->ScalarList().size() == 2;
}

// Throws the old curves away and makes new ones from the filter's present data. The axis range
// comes last, because it is worked out from the points in m_Series.
void CTimeHistoryChart::RebuildSeries()
{
    if (!m_pFilter)
        return;
    ClearSeries();
    m_pHint->hide();
    // Charts read names and titles as markup: the user's are escaped.
    m_pTimeAxis->setTitleText(m_pFilter->TimeAxisTitle().toHtmlEscaped());
    const QVector<qint64> &scalars = m_pFilter->ScalarList();
    const bool right = UsesRightAxis();
    if (m_pFilter->PlotMode() == 1) {
        m_pValueAxis->setTitleText(NameOr(scalars.isEmpty() ? -1 : scalars.first(), "Value").toHtmlEscaped());
        if (right)
            m_pRightAxis->setTitleText(NameOr(scalars.at(1), "Value").toHtmlEscaped());
    } else {
        m_pValueAxis->setTitleText(NameOr(m_pFilter->SelectedScalar(), "Value").toHtmlEscaped());
    }
    m_pRightAxis->setVisible(right);

    QStringList empty;
    QVector<double> times;
    QVector<double> values;
    for (qint64 i = 0; i < m_pFilter->SeriesCount(); ++i) {
        auto *series = new QLineSeries();
        const QString name = m_pFilter->SeriesName(i);
        series->setName(name.toHtmlEscaped());
        QPen pen(CTimeHistoryDataFilter::SeriesColor(i));
        pen.setWidth(m_nLineWidth);
        series->setPen(pen);
        m_pFilter->GetSeries(i, times, values);
        // Low and high start the wrong way round, so the first value sets both.
        double low = DBL_MAX;
        double high = -DBL_MAX;
        int added = 0;
        for (int k = 0; k < times.size() && k < values.size(); ++k) {
            // Samples without a value are left out, and the line then joins the points on either
            // side of the gap.
            if (values.at(k) == double(CDataProperty::NoValue))
                continue;
            series->append(times.at(k), values.at(k));
            low = qMin(low, values.at(k));
            high = qMax(high, values.at(k));
            ++added;
        }
        // A curve that is zero throughout, within 1e-15, is named in the hint like one without
        // points, but it is still added to the chart.
        if (added == 0 || (std::fabs(low) < 1e-15 && std::fabs(high) < 1e-15))
            empty.append(name);
        chart()->addSeries(series);
        // A series can be attached to an axis only after it has been added to the chart.
        series->attachAxis(m_pTimeAxis);
        series->attachAxis(right && i == 1 ? m_pRightAxis : m_pValueAxis);
        // The list keeps the filter's order, which AutoRange relies on when it takes index 1 for
        // the right axis.
        m_Series.append(series);
    }
    if (!empty.isEmpty()) {
        m_pHint->setText(QString("No data available for: %1").arg(empty.join(", ")));
        // The label must have its new size before PlaceHint, which centres it by its width.
        m_pHint->adjustSize();
        PlaceHint();
        m_pHint->show();
    }
    AutoRange();
    chart()->legend()->setVisible(m_bLegendShown);
}

void CTimeHistoryChart::PlaceHint()
{
    m_pHint->move((width() - m_pHint->width()) / 2, 10);
}

// Fits the axes to the points drawn, leaving a locked time or value axis as it is. Without points
// the limits stay reversed, so the tests below skip that axis.
void CTimeHistoryChart::AutoRange()
{
    if (m_Series.isEmpty())
        return;
    double timeLow = DBL_MAX, timeHigh = -DBL_MAX;
    double low = DBL_MAX, high = -DBL_MAX;
    double rightLow = DBL_MAX, rightHigh = -DBL_MAX;
    const bool right = UsesRightAxis();
    for (int i = 0; i < m_Series.size(); ++i) {
        const bool onRight = right && i == 1;
        for (const QPointF &point : m_Series.at(i)->points()) {
            timeLow = qMin(timeLow, point.x());
            timeHigh = qMax(timeHigh, point.x());
            (onRight ? rightLow : low) = qMin(onRight ? rightLow : low, point.y());
            (onRight ? rightHigh : high) = qMax(onRight ? rightHigh : high, point.y());
        }
    }
    // The time axis starts at zero, with room on the right only: times 2 to 12 show 0 to 12.5. A
    // single time 4 shows 0 to 5, since the extra is at least 1.
    if (!m_bTimeAxisLocked && timeLow <= timeHigh)
        m_pTimeAxis->setRange(0.0, timeLow < timeHigh ? timeHigh + (timeHigh - timeLow) * 0.05
                                                      : timeHigh + qMax(1.0, std::fabs(timeLow) * 0.1));
    if (!m_bValueAxisLocked && low <= high)
        SetPaddedRange(m_pValueAxis, low, high, 0.001);
    // The right axis has no lock, and its limits are not stored in the item.
    if (right && rightLow <= rightHigh)
        SetPaddedRange(m_pRightAxis, rightLow, rightHigh, 0.001);
    StoreRangesToItem();
}

// Writes the limits as text with ten significant digits. Limits of a locked axis are not written,
// so the item keeps its own.
void CTimeHistoryChart::StoreRangesToItem()
{
    if (m_bSyncing || m_nItemId < 0)
        return;
    CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    if (!item)
        return;
    // Raised during the writes, so that a property change leading back to ApplyRangeFromItem ends
    // there at once.
    m_bSyncing = true;
    if (!m_bTimeAxisLocked) {
        item->SetPropertyString("XMin", QString::number(m_pTimeAxis->min(), 'g', 10));
        item->SetPropertyString("XMax", QString::number(m_pTimeAxis->max(), 'g', 10));
    }
    if (!m_bValueAxisLocked) {
        item->SetPropertyString("YMin", QString::number(m_pValueAxis->min(), 'g', 10));
        item->SetPropertyString("YMax", QString::number(m_pValueAxis->max(), 'g', 10));
    }
    m_bSyncing = false;
}

// Unlike AutoRange it does not look at the locks: limits held by the item also move a locked axis.
void CTimeHistoryChart::ApplyRangeFromItem()
{
    if (m_bSyncing)
        return;
    CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    if (!item)
        return;
    m_bSyncing = true;
    const auto apply = [item](QValueAxis *axis, const QString &minName, const QString &maxName) {
        const QString minText = item->GetPropertyString(minName, "");
        const QString maxText = item->GetPropertyString(maxName, "");
        bool minOk = false;
        bool maxOk = false;
        const double minimum = minText.toDouble(&minOk);
        const double maximum = maxText.toDouble(&maxOk);
        // Both ends must be numbers and in order, otherwise the axis keeps its range; a minimum of
        // 5 with a maximum of 5 changes nothing.
        if (!minText.isEmpty() && !maxText.isEmpty() && minOk && maxOk && minimum < maximum)
            axis->setRange(minimum, maximum);
    };
    apply(m_pTimeAxis, "XMin", "XMax");
    apply(m_pValueAxis, "YMin", "YMax");
    m_bSyncing = false;
}

void CTimeHistoryChart::SetTheme(qint64 index)
{
    // The numbers 0 to 7 are the themes Qt Charts defines. A theme also restyles the curves
    // already drawn, so the filter's colours come back only with the next RebuildSeries.
    if (index >= 0 && index <= 7)
        chart()->setTheme(QChart::ChartTheme(index));
}

void CTimeHistoryChart::SetTitle(const QString &text)
{
    chart()->setTitle(text.toHtmlEscaped());
}

void CTimeHistoryChart::SetXTitle(const QString &text)
{
    m_pTimeAxis->setTitleText(text.toHtmlEscaped());
}

void CTimeHistoryChart::SetYTitle(const QString &text)
{
    m_pValueAxis->setTitleText(text.toHtmlEscaped());
}

// Builds a printf pattern for the axis: format 1 with 3 digits gives "%.3f" and format 2 gives
// "%.3e". Any other format gives "%g" and ignores the digits.
QString CTimeHistoryChart::LabelFormat(qint64 format, qint64 digits)
{
    if (format == 1)
        return QString("%.%1f").arg(digits);
    if (format == 2)
        return QString("%.%1e").arg(digits);
    return "%g";
}

void CTimeHistoryChart::SetXFormat(qint64 format, qint64 digits)
{
    m_pTimeAxis->setLabelFormat(LabelFormat(format, digits));
}

void CTimeHistoryChart::SetYFormat(qint64 format, qint64 digits)
{
    m_pValueAxis->setLabelFormat(LabelFormat(format, digits));
}

void CTimeHistoryChart::SetLegendVisible(bool visible)
{
    // Remembered because RebuildSeries sets the legend's visibility again.
    m_bLegendShown = visible;
    chart()->legend()->setVisible(visible);
}

void CTimeHistoryChart::SetGridVisible(bool visible)
{
    m_bGridShown = visible;
    for (QValueAxis *axis : {m_pTimeAxis, m_pValueAxis, m_pRightAxis})
        axis->setGridLineVisible(visible);
}

void CTimeHistoryChart::SetLineWidth(int width)
{
    // Kept for curves made later; those already drawn get a copy of their own pen, so their colour
    // stays.
    m_nLineWidth = width;
    for (QLineSeries *series : m_Series) {
        QPen pen = series->pen();
        pen.setWidth(width);
        series->setPen(pen);
    }
}

void CTimeHistoryChart::mousePressEvent(QMouseEvent *event)
{
    // Only the middle button pans. The others go to the base class, which draws the rubber band
    // with the left one.
    if (event->button() != Qt::MiddleButton) {
        QChartView::mousePressEvent(event);
        return;
    }
    m_bPanning = true;
    m_LastMouse = event->pos();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void CTimeHistoryChart::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bPanning) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    // The content follows the mouse: a drag 10 pixels to the right scrolls by -10. The vertical
    // difference is taken the other way round because screen coordinates grow downwards.
    chart()->scroll(m_LastMouse.x() - event->pos().x(), event->pos().y() - m_LastMouse.y());
    // Moved along each time, so the next event scrolls only by the new step and not by the whole
    // drag.
    m_LastMouse = event->pos();
    event->accept();
}

void CTimeHistoryChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_bPanning && event->button() == Qt::MiddleButton) {
        m_bPanning = false;
        setCursor(Qt::ArrowCursor);
        // The limits are stored once when the drag ends, not at each mouse move.
        StoreRangesToItem();
        event->accept();
        return;
    }
    // The base class must run first, since a rubber band zoom changes the axes there and the new
    // limits are stored afterwards.
    QChartView::mouseReleaseEvent(event);
    StoreRangesToItem();
}

void CTimeHistoryChart::wheelEvent(QWheelEvent *event)
{
    // A factor above 1 zooms in, so turning the wheel forward enlarges the curves.
    chart()->zoom(event->angleDelta().y() > 0 ? 1.1 : 0.9);
    StoreRangesToItem();
    event->accept();
}

void CTimeHistoryChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    // A hidden hint can wait, as RebuildSeries places it again before showing it.
    if (m_pHint->isVisible())
        PlaceHint();
}
