#pragma once

#include "analysis/framework/charts/CTickAxis.h"

#include <QPoint>
#include <QString>
#include <QVector>
#include <QtCharts/QChartView>

class CTimeHistoryDataFilter;
class QLabel;

namespace QtCharts
{
class QLineSeries;
} // namespace QtCharts

// One line per series of a time-history filter over time, a second value
// axis on the right for the second of two scalars, a hint naming series
// without data, and the visible axis ranges written back to the item's
// "XMin", "XMax", "YMin" and "YMax" unless locked. Middle drag pans, the
// wheel zooms, a dragged rectangle zooms in.
class CTimeHistoryChart : public QtCharts::QChartView
{
    Q_OBJECT

public:
    explicit CTimeHistoryChart(QWidget *parent = nullptr);
    ~CTimeHistoryChart() override;

    void SetItemId(qint64 id) { m_nItemId = id; }
    void SetFilter(const CTimeHistoryDataFilter *filter);
    void RebuildSeries();
    void ClearSeries();
    void AutoRange();
    void ApplyRangeFromItem();
    void StoreRangesToItem();

    // 0 to 7 in the order of the item's "Theme" choices; others change nothing.
    void SetTheme(qint64 index);
    void SetTitle(const QString &text);
    void SetXTitle(const QString &text);
    void SetYTitle(const QString &text);
    // 1 fixed, 2 scientific with that many digits, otherwise "%g".
    void SetXFormat(qint64 format, qint64 digits);
    void SetYFormat(qint64 format, qint64 digits);
    void SetLegendVisible(bool visible);
    void SetGridVisible(bool visible);
    void SetLineWidth(int width);

    bool m_bTimeAxisLocked = false;
    bool m_bValueAxisLocked = false;

    CTickAxis *TimeAxis() const { return m_pTimeAxis; }
    CTickAxis *ValueAxis() const { return m_pValueAxis; }
    CTickAxis *RightAxis() const { return m_pRightAxis; }
    const QVector<QtCharts::QLineSeries *> &Series() const { return m_Series; }
    QLabel *HintLabel() const { return m_pHint; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QString LabelFormat(qint64 format, qint64 digits);
    void PlaceHint();
    bool UsesRightAxis() const;

    QVector<QtCharts::QLineSeries *> m_Series;
    qint64 m_nItemId = -1;
    const CTimeHistoryDataFilter *m_pFilter = nullptr;
    CTickAxis *m_pTimeAxis = nullptr;
    CTickAxis *m_pValueAxis = nullptr;
    CTickAxis *m_pRightAxis = nullptr;
    int m_nLineWidth = 2;
    bool m_bLegendShown = true;
    bool m_bGridShown = true;
    bool m_bSyncing = false;
    QPoint m_LastMouse;
    bool m_bPanning = false;
    QLabel *m_pHint = nullptr;
};
