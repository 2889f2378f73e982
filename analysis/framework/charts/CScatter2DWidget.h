#pragma once

#include "analysis/framework/items/CAnalyzeItemWidget.h"

class CChartView;
class CScatter2DChart;

// The widget of a "Custom 2D" item: a chart view of its CScatter2DChart,
// which every item call reaches with the widget's updates disabled.
class CScatter2DWidget : public CAnalyzeItemWidget
{
    Q_OBJECT

public:
    CScatter2DWidget(qint64 itemId, QWidget *parent = nullptr);

    CScatter2DChart *Chart() const { return m_pChart; }
    CChartView *ChartView() const { return m_pChartView; }

    void SetItemId(qint64 itemId) override;
    // The stored ranges first, then every source without fitting.
    void Rebuild() override;
    void DataSourceAdded(qint64 index) override;
    void DataSourceRemoved(qint64 index) override;
    void DataSourceChanged(qint64 index) override;
    void SampleCountChanged(qint64 index, qint64 sampleCount) override;
    void SampleDataChanged(qint64 index) override;
    void SamplesSelected(qint64 index, const QVector<qint64> &samples, qint64 sourceItemId) override;
    void SampleSelectionChanged(qint64 index, qint64 sample, qint64 sourceItemId) override;
    void SamplesVisibleChanged(qint64 index, const QVector<qint64> &samples) override;
    void SampleVisibleChanged(qint64 index, qint64 sample) override;

public slots:
    void SlotCustomContextMenuRequested(QPoint position);
    void SlotAnalyzeItemPropertyParameterChanged(qint64 nItemId, QString sPropertyName, QString sParameterName);
    void SlotDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nIndex, QString sPropertyName,
                                                QString sParameterName);

private:
    template <typename Call> void WithoutUpdates(const Call &call);

    CChartView *m_pChartView = nullptr;
    CScatter2DChart *m_pChart = nullptr;
};
