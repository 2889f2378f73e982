#pragma once

#include <QtCharts/QChartView>

class CChart;

// The view of a CChart: hands input to the chart, zooms with the wheel about
// the cursor (factor 0.9 a step) and with "+"/"-", scrolls with the arrow
// keys and with Shift-drag, and refits on a middle click.
class CChartView : public QtCharts::QChartView
{
    Q_OBJECT

public:
    explicit CChartView(QWidget *parent = nullptr);

    void SetChart(CChart *chart);
    CChart *Chart() const { return m_pChart; }
    void SetPaintSuppressed(bool suppressed) { m_bPaintSuppressed = suppressed; }

    double m_dZoomFactor = 0.9;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool Interactive() const;

    QPoint m_LastMousePosition;
    CChart *m_pChart = nullptr;
    bool m_bPaintSuppressed = false;
};
