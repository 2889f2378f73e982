#include "analysis/framework/charts/CScatter2DChart.h"

#include "analysis/framework/charts/CChartView.h"
#include "analysis/framework/charts/CTickAxis.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <cfloat>
#include <cmath>

using namespace QtCharts;

namespace
{
constexpr double kNone = 999999.0;

bool IsValid(double value)
{
    return value != kNone && value != DBL_MAX;
}

bool FlagAt(const QVector<bool> &flags, qint64 sample)
{
    return sample >= 0 && sample < flags.size() && flags.at(int(sample));
}

// A check box set through the typed setter keeps no value for true, so an
// absent value reads as set.
bool Flag(const CAnalyzeItem *item, const char *name)
{
    return item->GetPropertyBool(name, true);
}

QPen SelectionPen(const QColor &colour)
{
    QPen pen(colour);
    pen.setStyle(Qt::SolidLine);
    pen.setWidthF(QPen().widthF() + 1.0);
    return pen;
}
} // namespace

CScatter2DChart::CScatter2DChart(qint64 itemId, QGraphicsItem *parent, Qt::WindowFlags flags)
    : CChart(parent, flags), m_nItemId(itemId)
{
    m_pAxisX = new CTickAxis(this);
    m_pAxisY = new CTickAxis(this);
    for (QValueAxis *axis : {m_pAxisX, m_pAxisY}) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0.0);
        axis->setTickInterval(0.25);
    }
    m_pAxisX->setTickCount(10);
    addAxis(m_pAxisX, Qt::AlignBottom);
    addAxis(m_pAxisY, Qt::AlignLeft);
    connect(m_pAxisX, &QValueAxis::rangeChanged, this, &CScatter2DChart::SlotRangeChanged);
    connect(m_pAxisY, &QValueAxis::rangeChanged, this, &CScatter2DChart::SlotRangeChanged);
    auto *placeholder = new QScatterSeries(this);
    addSeries(placeholder);
    placeholder->setVisible(false);
    placeholder->attachAxis(m_pAxisX);
    placeholder->attachAxis(m_pAxisY);
    setAcceptDrops(true);
}

CScatter2DChart::~CScatter2DChart()
{
    for (int i = m_MainSeries.size() - 1; i >= 0; --i)
        DropSeries(i);
}

CAnalyzeItem *CScatter2DChart::Item() const
{
    return CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
}

bool CScatter2DChart::InRange(qint64 index) const
{
    const CAnalyzeItem *item = Item();
    return item && index >= 0 && index < item->DataSourceCount() && index < m_PlottedCounts.size();
}

const QVector<qint64> &CScatter2DChart::MainSamples(qint64 index) const
{
    static const QVector<qint64> none;
    return index >= 0 && index < m_MainSamples.size() ? m_MainSamples.at(int(index)) : none;
}

CDataFilter *CScatter2DChart::PlottedFilter(qint64 index, QVector<qint64> *ids) const
{
    const CAnalyzeItem *item = Item();
    if (!item || index < 0 || index >= item->DataSourceCount())
        return nullptr;
    const CDataSource &source = item->DataSourceAt(index);
    CDataFilter *filter =
        source.FilterId == -1 ? nullptr : CDataFilterManager::Instance()->FindDataFilter(source.FilterId);
    const QVector<qint64> columns = source.ColumnData.value(0);
    if (!filter || columns.size() != 2)
        return nullptr;
    if (ids)
        *ids = columns;
    return filter;
}

QScatterSeries *CScatter2DChart::MakeSeries(qint64 index, bool selection)
{
    const CAnalyzeItem *item = Item();
    const CDataSource &source = item->DataSourceAt(index);
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId);
    auto *series = new QScatterSeries();
    series->setPointLabelsVisible(false);
    series->setUseOpenGL(false);
    // Charts read names and titles as markup: the user's are escaped.
    series->setName(filter ? filter->DisplayName().toHtmlEscaped() : QString());
    const qint64 size = source.GetPropertyInt("MarkerSize", 7);
    if (selection) {
        const QColor colour = item->GetPropertyColor("SelectColor", QColor(Qt::black));
        series->setColor(colour);
        series->setBrush(Qt::NoBrush);
        series->setPen(SelectionPen(colour));
        series->setMarkerSize(double(size + 6));
    } else {
        series->setColor(source.GetPropertyColor("Color", QColor(Qt::black)));
        series->setPen(Qt::NoPen);
        series->setMarkerSize(double(size));
    }
    connect(series, &QScatterSeries::clicked, this, &CScatter2DChart::SlotPointClicked);
    addSeries(series);
    series->attachAxis(m_pAxisX);
    series->attachAxis(m_pAxisY);
    if (selection)
        for (QLegendMarker *marker : legend()->markers(series))
            marker->setVisible(false);
    (selection ? m_SelectionSeries : m_MainSeries)[int(index)] = series;
    return series;
}

void CScatter2DChart::DropSeries(qint64 index)
{
    for (QScatterSeries **slot : {&m_SelectionSeries[int(index)], &m_MainSeries[int(index)]}) {
        if (!*slot)
            continue;
        removeSeries(*slot);
        (*slot)->deleteLater();
        *slot = nullptr;
    }
}

void CScatter2DChart::SuppressPaint(bool suppressed)
{
    if (m_pView)
        m_pView->SetPaintSuppressed(suppressed);
}

void CScatter2DChart::DataSourceAdded(qint64 index)
{
    const CAnalyzeItem *item = Item();
    if (!item || index < 0 || index >= item->DataSourceCount())
        return;
    while (m_PlottedCounts.size() <= index) {
        m_PlottedCounts.append(0);
        m_MainSamples.append(QVector<qint64>());
        m_MainSeries.append(nullptr);
        m_SelectionSamples.append(QVector<qint64>());
        m_SelectionSeries.append(nullptr);
    }
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(item->DataSourceFilterId(index));
    SampleCountChanged(index, filter ? filter->SampleCount : 0);
    if (index == 0)
        UpdateTitles();
    FitRangesToData();
}

void CScatter2DChart::DataSourceRemoved(qint64 index)
{
    if (index < 0 || index >= m_PlottedCounts.size())
        return;
    DropSeries(index);
    m_PlottedCounts.remove(int(index));
    m_MainSamples.remove(int(index));
    m_MainSeries.remove(int(index));
    m_SelectionSamples.remove(int(index));
    m_SelectionSeries.remove(int(index));
    // The item drops the source after its widgets.
    if (index == 0)
        UpdateTitles(index);
}

void CScatter2DChart::RebuildSeries(qint64 index, bool fit)
{
    if (!InRange(index))
        return;
    m_PlottedCounts[int(index)] = 0;
    DropSeries(index);
    m_MainSamples[int(index)].clear();
    m_SelectionSamples[int(index)].clear();
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(Item()->DataSourceFilterId(index));
    SampleCountChanged(index, filter ? filter->SampleCount : 0);
    if (index == 0)
        UpdateTitles();
    if (fit)
        FitRangesToData();
}

void CScatter2DChart::SampleCountChanged(qint64 index, qint64 sampleCount)
{
    if (!InRange(index))
        return;
    const qint64 plotted = m_PlottedCounts.at(int(index));
    if (sampleCount == plotted)
        return;
    if (sampleCount < plotted) {
        RebuildSeries(index, true);
        return;
    }
    QVector<qint64> ids;
    const CDataFilter *filter = PlottedFilter(index, &ids);
    if (!filter)
        return;
    const CAnalyzeItem *item = Item();
    SuppressPaint(true);
    QPair<double, double> xRange(0, 0);
    QPair<double, double> yRange(0, 0);
    const bool normalX = Flag(item, "NormalizeX");
    const bool normalY = Flag(item, "NormalizeY");
    if (normalX)
        xRange = filter->ColumnRange(ids.at(0), false);
    if (normalY)
        yRange = filter->ColumnRange(ids.at(1), false);
    auto scaled = [](double value, bool normal, const QPair<double, double> &range) {
        return normal && range.first < range.second ? (value - range.first) / (range.second - range.first) : value;
    };
    const QVector<double> xs = filter->ColumnValues(ids.at(0), int(plotted), int(sampleCount) - 1, false);
    const QVector<double> ys = filter->ColumnValues(ids.at(1), int(plotted), int(sampleCount) - 1, false);
    QScatterSeries *main = m_MainSeries.at(int(index));
    QScatterSeries *rings = m_SelectionSeries.at(int(index));
    QList<QPointF> mainPoints = main ? main->points() : QList<QPointF>();
    QList<QPointF> ringPoints = rings ? rings->points() : QList<QPointF>();
    bool mainChanged = false;
    bool ringsChanged = false;
    for (qint64 i = plotted; i < sampleCount; ++i) {
        const int k = int(i - plotted);
        if (!FlagAt(filter->VisibleFlags, i) || k >= xs.size() || k >= ys.size() || !IsValid(xs.at(k))
            || !IsValid(ys.at(k)))
            continue;
        const QPointF point(scaled(xs.at(k), normalX, xRange), scaled(ys.at(k), normalY, yRange));
        if (!main)
            main = MakeSeries(index, false);
        m_MainSamples[int(index)].append(i);
        mainPoints.append(point);
        mainChanged = true;
        if (FlagAt(filter->SelectedFlags, i)) {
            if (!rings)
                rings = MakeSeries(index, true);
            m_SelectionSamples[int(index)].append(i);
            ringPoints.append(point);
            ringsChanged = true;
        }
    }
    if (mainChanged)
        main->replace(mainPoints);
    if (ringsChanged)
        rings->replace(ringPoints);
    m_PlottedCounts[int(index)] = sampleCount;
    SuppressPaint(false);
}

void CScatter2DChart::SamplesSelected(qint64 index, const QVector<qint64> &, qint64 sourceItemId)
{
    SampleSelectionChanged(index, -1, sourceItemId);
}

void CScatter2DChart::SampleSelectionChanged(qint64 index, qint64 sample, qint64)
{
    if (!InRange(index))
        return;
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(Item()->DataSourceFilterId(index));
    const qint64 plotted = m_PlottedCounts.at(int(index));
    if (!filter || sample >= plotted)
        return;
    SuppressPaint(true);
    QScatterSeries *main = m_MainSeries.at(int(index));
    QScatterSeries *rings = m_SelectionSeries.at(int(index));
    const QList<QPointF> mainPoints = main ? main->points() : QList<QPointF>();
    QList<QPointF> ringPoints = rings ? rings->points() : QList<QPointF>();
    QVector<qint64> &selected = m_SelectionSamples[int(index)];
    bool changed = false;
    const qint64 first = sample == -1 ? 0 : sample;
    const qint64 last = sample == -1 ? plotted - 1 : sample;
    for (qint64 i = first; i <= last; ++i) {
        const int f = m_MainSamples.at(int(index)).indexOf(i);
        if (f < 0)
            continue;
        const int e = selected.indexOf(i);
        const bool isSelected = FlagAt(filter->SelectedFlags, i);
        if (isSelected && e == -1) {
            if (!rings)
                rings = MakeSeries(index, true);
            selected.append(i);
            ringPoints.append(mainPoints.at(f));
            changed = true;
        } else if (!isSelected && e != -1) {
            selected.remove(e);
            ringPoints.removeAt(e);
            changed = true;
        }
    }
    if (changed && rings)
        rings->replace(ringPoints);
    SuppressPaint(false);
}

void CScatter2DChart::SamplesVisibleChanged(qint64 index, const QVector<qint64> &)
{
    SampleVisibleChanged(index, -1);
}

void CScatter2DChart::SampleVisibleChanged(qint64 index, qint64 sample)
{
    const CAnalyzeItem *item = Item();
    if (!InRange(index))
        return;
    if (Flag(item, "NormalizeX") || Flag(item, "NormalizeY")) {
        RebuildSeries(index, true);
        return;
    }
    QVector<qint64> ids;
    const CDataFilter *filter = PlottedFilter(index, &ids);
    const qint64 plotted = m_PlottedCounts.at(int(index));
    if (!filter || sample >= plotted || plotted == 0)
        return;
    const qint64 first = sample == -1 ? 0 : sample;
    const qint64 last = sample == -1 ? plotted - 1 : sample;
    const QVector<double> xs = filter->ColumnValues(ids.at(0), int(first), int(last), false);
    const QVector<double> ys = filter->ColumnValues(ids.at(1), int(first), int(last), false);
    SuppressPaint(true);
    QScatterSeries *main = m_MainSeries.at(int(index));
    QScatterSeries *rings = m_SelectionSeries.at(int(index));
    QList<QPointF> mainPoints = main ? main->points() : QList<QPointF>();
    QList<QPointF> ringPoints = rings ? rings->points() : QList<QPointF>();
    QVector<qint64> &shown = m_MainSamples[int(index)];
    QVector<qint64> &selected = m_SelectionSamples[int(index)];
    bool mainChanged = false;
    bool ringsChanged = false;
    for (qint64 i = first; i <= last; ++i) {
        const bool remaining = FlagAt(filter->VisibleFlags, i);
        const int f = shown.indexOf(i);
        if (remaining == (f >= 0))
            continue;
        const int k = int(i - first);
        if (remaining) {
            if (k >= xs.size() || k >= ys.size() || !IsValid(xs.at(k)) || !IsValid(ys.at(k)))
                continue;
            const QPointF point(xs.at(k), ys.at(k));
            if (!main)
                main = MakeSeries(index, false);
            shown.append(i);
            mainPoints.append(point);
            mainChanged = true;
            if (FlagAt(filter->SelectedFlags, i)) {
                if (!rings)
                    rings = MakeSeries(index, true);
                selected.append(i);
                ringPoints.append(point);
                ringsChanged = true;
            }
        } else {
            shown.remove(f);
            mainPoints.removeAt(f);
            mainChanged = true;
            const int e = selected.indexOf(i);
            if (e >= 0) {
                selected.remove(e);
                ringPoints.removeAt(e);
                ringsChanged = true;
            }
        }
    }
    if (mainChanged && main)
        main->replace(mainPoints);
    if (ringsChanged && rings)
        rings->replace(ringPoints);
    FitRangesToData();
    SuppressPaint(false);
}

void CScatter2DChart::FitRangesToData()
{
    if (!m_bAutoFit)
        return;
    m_bUpdating = true;
    CAnalyzeItem *item = Item();
    const bool lockX = item && Flag(item, "LockX");
    const bool lockY = item && Flag(item, "LockY");
    double low[2] = {DBL_MAX, DBL_MAX};
    double high[2] = {-DBL_MAX, -DBL_MAX};
    for (const QScatterSeries *series : qAsConst(m_MainSeries)) {
        if (!series)
            continue;
        for (const QPointF &point : series->points()) {
            low[0] = qMin(low[0], point.x());
            high[0] = qMax(high[0], point.x());
            low[1] = qMin(low[1], point.y());
            high[1] = qMax(high[1], point.y());
        }
    }
    QValueAxis *axes[2] = {m_pAxisX, m_pAxisY};
    const bool locked[2] = {lockX, lockY};
    const char *keys[2][2] = {{"XMin", "XMax"}, {"YMin", "YMax"}};
    for (int a = 0; a < 2; ++a) {
        if (locked[a])
            continue;
        const double span = high[a] - low[a];
        if (span > 1e-10) {
            SetAxisRange(axes[a], low[a] - 0.05 * span, high[a] + 0.05 * span);
        } else if (span >= 0.0) {
            const double v = low[a];
            const double h = v != 0.0 ? 0.5 * std::abs(v) : 0.5;
            SetAxisRange(axes[a], v - h, v + h);
        }
        if (item) {
            item->SetPropertyDouble(keys[a][0], axes[a]->min());
            item->SetPropertyDouble(keys[a][1], axes[a]->max());
        }
    }
    m_bUpdating = false;
}

void CScatter2DChart::SetAxisRange(QValueAxis *axis, double minimum, double maximum)
{
    if (minimum == maximum || (axis->min() == minimum && axis->max() == maximum))
        return;
    const double d = CTickAxis::NiceNumber((maximum - minimum) / 5.0);
    axis->setTickInterval(qMax(d, axis->tickInterval()));
    axis->setRange(minimum, maximum);
    axis->setTickInterval(d);
    axis->setTickAnchor(std::floor(minimum / d) * d);
}

void CScatter2DChart::UpdateTickSpacing(QValueAxis *axis)
{
    const double step = (axis->max() - axis->min()) / 5.0;
    const double interval = step <= 0.0 ? 0.25 : CTickAxis::NiceNumber(step);
    axis->setTickAnchor(std::floor(axis->min() / interval) * interval);
    axis->setTickInterval(interval > 0.0 ? interval : 1.0);
}

void CScatter2DChart::ApplyRangeProperties()
{
    const CAnalyzeItem *item = Item();
    if (m_bUpdating || !item)
        return;
    m_bUpdating = true;
    const bool locked[2] = {Flag(item, "LockX"), Flag(item, "LockY")};
    const char *keys[2][2] = {{"XMin", "XMax"}, {"YMin", "YMax"}};
    QValueAxis *axes[2] = {m_pAxisX, m_pAxisY};
    for (int a = 0; a < 2; ++a) {
        bool okLow = false;
        bool okHigh = false;
        const QString lowText = item->GetPropertyString(keys[a][0], QString());
        const QString highText = item->GetPropertyString(keys[a][1], QString());
        double low = lowText.toDouble(&okLow);
        double high = highText.toDouble(&okHigh);
        if (lowText.isEmpty() || !okLow)
            low = axes[a]->min();
        if (highText.isEmpty() || !okHigh)
            high = axes[a]->max();
        if (low < high && (low != axes[a]->min() || high != axes[a]->max()) && !locked[a])
            SetAxisRange(axes[a], low, high);
    }
    m_bUpdating = false;
}

void CScatter2DChart::ApplyLabelFormats()
{
    const CAnalyzeItem *item = Item();
    if (!item)
        return;
    const char *axes[2] = {"X", "Y"};
    CTickAxis *targets[2] = {m_pAxisX, m_pAxisY};
    for (int a = 0; a < 2; ++a) {
        const qint64 format = item->GetPropertyInt(QString("%1Format").arg(axes[a]), 0);
        const qint64 digits = item->GetPropertyInt(QString("%1Digits").arg(axes[a]), 3);
        const char *letter = format == 1 ? "f" : format == 2 ? "E" : "G";
        targets[a]->setLabelFormat(QString("%.%1%2").arg(digits).arg(letter));
    }
}

void CScatter2DChart::ApplyAxisSettings()
{
    const CAnalyzeItem *item = Item();
    if (!item)
        return;
    m_pAxisX->setReverse(Flag(item, "FlipX"));
    m_pAxisY->setReverse(Flag(item, "FlipY"));
    ApplyLabelFormats();
    setTheme(QChart::ChartTheme(item->GetPropertyInt("Theme", 0)));
    ApplyRangeProperties();
}

void CScatter2DChart::UpdateTitles(qint64 leaving)
{
    const CAnalyzeItem *item = Item();
    QString labels[2] = {"X", "Y"};
    QString title;
    if (item) {
        labels[0] = item->GetPropertyString("XLabel", QString());
        labels[1] = item->GetPropertyString("YLabel", QString());
        title = item->GetPropertyString("Title", QString());
        const qint64 first = leaving == 0 ? 1 : 0;
        const CDataSource &source = item->DataSourceAt(first);
        const CDataFilter *filter = item->DataSourceCount() > first
            ? CDataFilterManager::Instance()->FindDataFilter(source.FilterId)
            : nullptr;
        const QVector<qint64> ids = source.ColumnData.value(0);
        for (int a = 0; a < 2; ++a)
            if (labels[a].isEmpty())
                labels[a] = filter && a < ids.size() ? filter->ColumnTitle(ids.at(a)) : QString(a == 0 ? "X" : "Y");
    }
    if (title.isEmpty())
        title = QString("%1 vs. %2").arg(labels[1], labels[0]);
    setTitle(title.toHtmlEscaped());
    m_pAxisX->setTitleText(labels[0].toHtmlEscaped());
    m_pAxisY->setTitleText(labels[1].toHtmlEscaped());
}

void CScatter2DChart::SlotAnalyzeItemPropertyParameterChanged(qint64 nItemId, QString sPropertyName,
                                                              QString sParameterName)
{
    if (nItemId != m_nItemId || sParameterName != "Value")
        return;
    const CAnalyzeItem *item = Item();
    if (sPropertyName == "NormalizeX" || sPropertyName == "NormalizeY") {
        for (int i = 0; i < m_PlottedCounts.size(); ++i)
            RebuildSeries(i, true);
        FitRangesToData();
    } else if (sPropertyName == "Title" || sPropertyName == "XLabel" || sPropertyName == "YLabel") {
        UpdateTitles();
    } else if (sPropertyName == "XMin" || sPropertyName == "XMax" || sPropertyName == "YMin"
               || sPropertyName == "YMax") {
        ApplyRangeProperties();
    } else if (sPropertyName == "FlipX") {
        m_pAxisX->setReverse(item && Flag(item, "FlipX"));
    } else if (sPropertyName == "FlipY") {
        m_pAxisY->setReverse(item && Flag(item, "FlipY"));
    } else if (sPropertyName.endsWith("Format") || sPropertyName.endsWith("Digits")) {
        ApplyLabelFormats();
    } else if (sPropertyName == "Theme" && item) {
        setTheme(QChart::ChartTheme(item->GetPropertyInt("Theme", 0)));
        for (qint64 i = 0; i < item->DataSourceCount(); ++i)
            RebuildSeries(i, false);
    } else if (sPropertyName == "SelectColor" && item) {
        const QPen pen = SelectionPen(item->GetPropertyColor("SelectColor", QColor(Qt::black)));
        for (QScatterSeries *series : qAsConst(m_SelectionSeries))
            if (series)
                series->setPen(pen);
    }
}

void CScatter2DChart::SlotDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nIndex, QString sPropertyName,
                                                             QString sParameterName)
{
    if (nItemId != m_nItemId || sParameterName != "Value" || !InRange(nIndex))
        return;
    const CDataSource &source = Item()->DataSourceAt(nIndex);
    QScatterSeries *main = m_MainSeries.at(int(nIndex));
    QScatterSeries *rings = m_SelectionSeries.at(int(nIndex));
    if (sPropertyName == "MarkerSize") {
        const qint64 size = source.GetPropertyInt("MarkerSize", 7);
        if (main)
            main->setMarkerSize(double(size));
        if (rings)
            rings->setMarkerSize(double(size + 6));
    } else if (sPropertyName == "Name" && main) {
        const QString name = source.GetPropertyString("Name", QString());
        main->setName(name.isEmpty() ? QString("[%1]").arg(nIndex) : name.toHtmlEscaped());
    } else if (sPropertyName == "Color" && main) {
        main->setColor(source.GetPropertyColor("Color", QColor(Qt::black)));
    }
}

void CScatter2DChart::SlotPointClicked(const QPointF &point)
{
    const CAnalyzeItem *item = Item();
    if (!item)
        return;
    QVector<CDataFilter *> filters;
    QVector<QVector<qint64>> samples;
    for (qint64 i = item->DataSourceCount() - 1; i >= 0; --i) {
        CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(item->DataSourceFilterId(i));
        if (!filter)
            continue;
        int position = filters.indexOf(filter);
        if (position < 0) {
            filters.append(filter);
            samples.append(QVector<qint64>());
            position = filters.size() - 1;
        }
        const QScatterSeries *main = m_MainSeries.value(int(i));
        if (!main)
            continue;
        const QVector<QPointF> points = main->pointsVector();
        for (int f = 0; f < points.size() && f < m_MainSamples.at(int(i)).size(); ++f) {
            const qint64 sample = m_MainSamples.at(int(i)).at(f);
            if (points.at(f) == point && !samples.at(position).contains(sample))
                samples[position].append(sample);
        }
    }
    for (int k = 0; k < filters.size(); ++k)
        filters.at(k)->SetSelectedSamples(samples.at(k), -1);
}

void CScatter2DChart::SlotRangeChanged(qreal min, qreal max)
{
    CAnalyzeItem *item = Item();
    if (m_bUpdating || !item)
        return;
    auto *axis = qobject_cast<QValueAxis *>(sender());
    if (!axis)
        return;
    m_bUpdating = true;
    UpdateTickSpacing(axis);
    m_bUpdating = false;
    const bool horizontal = axis == m_pAxisX;
    item->SetPropertyDouble(horizontal ? "XMin" : "YMin", min);
    item->SetPropertyDouble(horizontal ? "XMax" : "YMax", max);
}

void CScatter2DChart::MouseDoubleClick(QMouseEvent *)
{
    if (CAnalyzeItem *item = Item())
        emit item->SignalItemActivated(item->GetId());
}

void CScatter2DChart::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    CChart::mouseDoubleClickEvent(event);
    if (CAnalyzeItem *item = Item())
        emit item->SignalItemActivated(item->GetId());
}

void CScatter2DChart::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // Drags from other programs carry no source widget of this process.
    const CAnalyzeItem *item = Item();
    if (item && event->source() && item->CanDropMimeData(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CScatter2DChart::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    CAnalyzeItem *item = Item();
    if (!item || !event->source()) {
        event->ignore();
        return;
    }
    item->DropMimeData(event->mimeData());
    event->acceptProposedAction();
}
