#pragma once

#include <QtCharts/QChart>

class CChartView;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// A Cartesian chart that a CChartView feeds with its input while
// IsInteractive answers true; the base does nothing with it.
class CChart : public QtCharts::QChart
{
    Q_OBJECT

public:
    explicit CChart(QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    virtual bool IsInteractive() const { return false; }
    virtual void MousePress(QMouseEvent *) {}
    virtual void MouseDoubleClick(QMouseEvent *) {}
    virtual void MouseMove(QMouseEvent *) {}
    virtual void MouseRelease(QMouseEvent *) {}
    virtual void KeyPress(QKeyEvent *) {}
    virtual void KeyRelease(QKeyEvent *) {}
    virtual void Wheel(QWheelEvent *) {}
    virtual void SetChartView(CChartView *view) { m_pView = view; }
    // Fits the axes to what is drawn; the base draws nothing to fit.
    virtual void FitRangesToData() {}

protected:
    CChartView *m_pView = nullptr;
};
