#pragma once

#include "analysis/framework/charts/CChart.h"
#include "analysis/framework/charts/CTickAxis.h"

#include <QVector>

namespace QtCharts
{
class QScatterSeries;
class QValueAxis;
} // namespace QtCharts

class CAnalyzeItem;
class CDataFilter;

// The chart of a "Custom 2D" item: per data source one scatter series of its
// remaining samples with values in both columns and one series of rings
// around the selected ones, on two value axes whose titles, ranges, ticks,
// directions and label formats follow the item's properties. Ranges the
// axes show are written back into "XMin" … "YMax". Position i of every
// per-source list belongs to the item's data source i.
class CScatter2DChart : public CChart
{
    Q_OBJECT

public:
    CScatter2DChart(qint64 itemId, QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CScatter2DChart() override;

    bool IsInteractive() const override { return true; }
    void MouseDoubleClick(QMouseEvent *event) override;
    void FitRangesToData() override;

    void SetItemId(qint64 itemId) { m_nItemId = itemId; }
    virtual void DataSourceAdded(qint64 index);
    virtual void DataSourceRemoved(qint64 index);
    virtual void RebuildSeries(qint64 index, bool fit);
    virtual void SampleCountChanged(qint64 index, qint64 sampleCount);
    virtual void SamplesSelected(qint64 index, const QVector<qint64> &samples, qint64 sourceItemId);
    // Sample -1 stands for every plotted sample.
    virtual void SampleSelectionChanged(qint64 index, qint64 sample, qint64 sourceItemId);
    virtual void SamplesVisibleChanged(qint64 index, const QVector<qint64> &samples);
    virtual void SampleVisibleChanged(qint64 index, qint64 sample);

    void ApplyAxisSettings();
    void ApplyRangeProperties();
    // The titles of the first data source but the one leaving (-1: none).
    void UpdateTitles(qint64 leaving = -1);
    void SetAxisRange(QtCharts::QValueAxis *axis, double minimum, double maximum);
    void UpdateTickSpacing(QtCharts::QValueAxis *axis);

    CTickAxis *AxisX() const { return m_pAxisX; }
    CTickAxis *AxisY() const { return m_pAxisY; }
    QtCharts::QScatterSeries *MainSeries(qint64 index) const { return m_MainSeries.value(int(index)); }
    QtCharts::QScatterSeries *SelectionSeries(qint64 index) const { return m_SelectionSeries.value(int(index)); }
    const QVector<qint64> &MainSamples(qint64 index) const;
    bool m_bAutoFit = true;

public slots:
    void SlotAnalyzeItemPropertyParameterChanged(qint64 nItemId, QString sPropertyName, QString sParameterName);
    void SlotDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nIndex, QString sPropertyName,
                                                QString sParameterName);
    void SlotPointClicked(const QPointF &point);
    void SlotRangeChanged(qreal min, qreal max);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    CAnalyzeItem *Item() const;
    // The filter of the item's source with exactly two ids; null otherwise.
    CDataFilter *PlottedFilter(qint64 index, QVector<qint64> *ids) const;
    bool InRange(qint64 index) const;
    QtCharts::QScatterSeries *MakeSeries(qint64 index, bool selection);
    void DropSeries(qint64 index);
    void ApplyLabelFormats();
    void SuppressPaint(bool suppressed);

    bool m_bUpdating = false;
    qint64 m_nItemId = -1;
    QVector<qint64> m_PlottedCounts;
    QVector<QVector<qint64>> m_MainSamples;
    QVector<QtCharts::QScatterSeries *> m_MainSeries;
    QVector<QVector<qint64>> m_SelectionSamples;
    QVector<QtCharts::QScatterSeries *> m_SelectionSeries;
    CTickAxis *m_pAxisX = nullptr;
    CTickAxis *m_pAxisY = nullptr;
};
