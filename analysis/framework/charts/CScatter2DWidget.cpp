/*
 * Shows one analysis item as a scatter chart and hands each change of the item on to that chart.
 * Changes arrive in two ways: as calls of the CAnalyzeItemWidget overrides and as manager signals
 * connected in the constructor. The widget keeps no samples; it holds only the view and the chart,
 * both made in the constructor and used afterwards without a null check. Apart from SetItemId,
 * calls that change the chart's content run inside WithoutUpdates.
 */
#include "analysis/framework/charts/CScatter2DWidget.h"

#include "analysis/framework/charts/CChartView.h"
#include "analysis/framework/charts/CScatter2DChart.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"

#include <QGridLayout>

// The view and the widget both use the custom menu policy, so a right click on either raises a
// signal instead of a context menu event, and both signals end in the same slot.
CScatter2DWidget::CScatter2DWidget(qint64 itemId, QWidget *parent) : CAnalyzeItemWidget(itemId, parent)
{
    if (objectName().isEmpty())
        setObjectName("CScatter2DWidget");
    resize(979, 513);
    setWindowTitle("Form");
    auto *layout = new QGridLayout(this);
    layout->setObjectName("gridLayout");
    layout->setContentsMargins(0, 0, 0, 0);
    m_pChartView = new CChartView(this);
    m_pChartView->setObjectName("m_pChartView");
    layout->addWidget(m_pChartView, 0, 0, 1, 1);
    layout->setColumnStretch(0, 1);
    m_pChart = new CScatter2DChart(itemId);
    m_pChartView->SetChart(m_pChart);
    m_pChartView->setContextMenuPolicy(Qt::CustomContextMenu);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pChartView, &QWidget::customContextMenuRequested, this,
            &CScatter2DWidget::SlotCustomContextMenuRequested);
    connect(this, &QWidget::customContextMenuRequested, this, &CScatter2DWidget::SlotCustomContextMenuRequested);
    CAnalyzeItemManager *manager = CAnalyzeItemManager::Instance();
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemPropertyParameterChanged, this,
            &CScatter2DWidget::SlotAnalyzeItemPropertyParameterChanged);
    connect(manager, &CAnalyzeItemManager::SignalDataSourcePropertyParameterChanged, this,
            &CScatter2DWidget::SlotDataSourcePropertyParameterChanged);
}

// Turning updates back on makes Qt schedule a repaint, so a call that touches many points is
// painted once at its end. Updates come back on unconditionally: do not nest these calls, as the
// inner one would end the quiet period of the outer one.
template <typename Call> void CScatter2DWidget::WithoutUpdates(const Call &call)
{
    setUpdatesEnabled(false);
    call();
    setUpdatesEnabled(true);
}

// Base class and chart each take the id; Rebuild finds the item through the base class, so the two
// must name the same item.
void CScatter2DWidget::SetItemId(qint64 itemId)
{
    CAnalyzeItemWidget::SetItemId(itemId);
    m_pChart->SetItemId(itemId);
}

void CScatter2DWidget::Rebuild()
{
    const CAnalyzeItem *item = Item();
    const qint64 count = item ? item->DataSourceCount() : 0;
    WithoutUpdates([this] { m_pChart->ApplyAxisSettings(); });
    // Fitting stays off while the sources are added, so the axis settings applied just before are
    // not replaced by a fit. Without an item the count is 0 and only the axis settings are
    // applied.
    m_pChart->m_bAutoFit = false;
    for (qint64 i = 0; i < count; ++i)
        DataSourceAdded(i);
    m_pChart->m_bAutoFit = true;
}

void CScatter2DWidget::DataSourceAdded(qint64 index)
{
    WithoutUpdates([&] { m_pChart->DataSourceAdded(index); });
}

void CScatter2DWidget::DataSourceRemoved(qint64 index)
{
    WithoutUpdates([&] { m_pChart->DataSourceRemoved(index); });
}

void CScatter2DWidget::DataSourceChanged(qint64 index)
{
    WithoutUpdates([&] { m_pChart->RebuildSeries(index, true); });
}

void CScatter2DWidget::SampleCountChanged(qint64 index, qint64 sampleCount)
{
    WithoutUpdates([&] { m_pChart->SampleCountChanged(index, sampleCount); });
}

// New sample values take the same path as a changed source: the whole series of that index is
// rebuilt.
void CScatter2DWidget::SampleDataChanged(qint64 index)
{
    DataSourceChanged(index);
}

void CScatter2DWidget::SamplesSelected(qint64 index, const QVector<qint64> &samples, qint64 sourceItemId)
{
    WithoutUpdates([&] { m_pChart->SamplesSelected(index, samples, sourceItemId); });
}

void CScatter2DWidget::SampleSelectionChanged(qint64 index, qint64 sample, qint64 sourceItemId)
{
    WithoutUpdates([&] { m_pChart->SampleSelectionChanged(index, sample, sourceItemId); });
}

void CScatter2DWidget::SamplesVisibleChanged(qint64 index, const QVector<qint64> &samples)
{
    WithoutUpdates([&] { m_pChart->SamplesVisibleChanged(index, samples); });
}

void CScatter2DWidget::SampleVisibleChanged(qint64 index, qint64 sample)
{
    WithoutUpdates([&] { m_pChart->SampleVisibleChanged(index, sample); });
}

void CScatter2DWidget::SlotCustomContextMenuRequested(QPoint)
{
}

// The id is not compared with the widget's own item here; it goes on to the chart with the names.
void CScatter2DWidget::SlotAnalyzeItemPropertyParameterChanged(qint64 nItemId, QString sPropertyName,
                                                               QString sParameterName)
{
    WithoutUpdates([&] { m_pChart->SlotAnalyzeItemPropertyParameterChanged(nItemId, sPropertyName, sParameterName); });
}

void CScatter2DWidget::SlotDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nIndex, QString sPropertyName,
                                                              QString sParameterName)
{
    WithoutUpdates(
        [&] { m_pChart->SlotDataSourcePropertyParameterChanged(nItemId, nIndex, sPropertyName, sParameterName); });
}
