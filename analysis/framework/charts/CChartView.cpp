#include "analysis/framework/charts/CChartView.h"

#include "analysis/framework/charts/CChart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

CChartView::CChartView(QWidget *parent) : QChartView(parent)
{
    setRubberBand(QChartView::RectangleRubberBand);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

void CChartView::SetChart(CChart *chart)
{
    // setChart lets go of the chart held before (the one QChartView made
    // itself) without deleting it.
    QChart *released = this->chart();
    m_pChart = chart;
    setChart(chart);
    if (released != chart)
        delete released;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->SetChartView(this);
}

bool CChartView::Interactive() const
{
    return m_pChart && m_pChart->IsInteractive();
}

void CChartView::keyPressEvent(QKeyEvent *event)
{
    if (Interactive())
        m_pChart->KeyPress(event);
    switch (event->key()) {
    case Qt::Key_Plus:
        chart()->zoomIn();
        break;
    case Qt::Key_Minus:
        chart()->zoomOut();
        break;
    case Qt::Key_Left:
        chart()->scroll(-10, 0);
        break;
    case Qt::Key_Right:
        chart()->scroll(10, 0);
        break;
    case Qt::Key_Up:
        chart()->scroll(0, 10);
        break;
    case Qt::Key_Down:
        chart()->scroll(0, -10);
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        break;
    }
}

void CChartView::keyReleaseEvent(QKeyEvent *event)
{
    if (Interactive())
        m_pChart->KeyRelease(event);
}

void CChartView::mousePressEvent(QMouseEvent *event)
{
    if (Interactive())
        m_pChart->MousePress(event);
    if ((event->buttons() & Qt::LeftButton) && (event->modifiers() & Qt::ShiftModifier)) {
        setCursor(Qt::ClosedHandCursor);
        m_LastMousePosition = event->pos();
        return;
    }
    QChartView::mousePressEvent(event);
}

void CChartView::mouseMoveEvent(QMouseEvent *event)
{
    if (Interactive())
        m_pChart->MouseMove(event);
    if ((event->buttons() & Qt::LeftButton) && (event->modifiers() & Qt::ShiftModifier)) {
        chart()->scroll(m_LastMousePosition.x() - event->pos().x(), event->pos().y() - m_LastMousePosition.y());
        m_LastMousePosition = event->pos();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void CChartView::mouseReleaseEvent(QMouseEvent *event)
{
    if (Interactive())
        m_pChart->MouseRelease(event);
    unsetCursor();
    if (event->button() == Qt::MiddleButton && m_pChart)
        m_pChart->FitRangesToData();
    QChartView::mouseReleaseEvent(event);
}

void CChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (Interactive())
        m_pChart->MouseDoubleClick(event);
    QGraphicsView::mouseDoubleClickEvent(event);
}

void CChartView::wheelEvent(QWheelEvent *event)
{
    if (Interactive())
        m_pChart->Wheel(event);
    QChart *shown = chart();
    const QRectF area = shown ? shown->plotArea() : QRectF();
    const QPointF position = event->position();
    const QList<QAbstractAxis *> horizontal = shown ? shown->axes(Qt::Horizontal) : QList<QAbstractAxis *>();
    const QList<QAbstractAxis *> vertical = shown ? shown->axes(Qt::Vertical) : QList<QAbstractAxis *>();
    auto *xAxis = horizontal.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(horizontal.first());
    auto *yAxis = vertical.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(vertical.first());
    if (!xAxis || !yAxis || !area.contains(position)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    const double factor = event->angleDelta().y() < 0 ? 1.0 / m_dZoomFactor : m_dZoomFactor;
    const double rx = (position.x() - area.left()) / area.width();
    const double ry = 1.0 - (position.y() - area.top()) / area.height();
    const double xSpan = xAxis->max() - xAxis->min();
    const double xLow = xAxis->min() + xSpan * rx - xSpan * factor * rx;
    xAxis->setRange(xLow, xLow + xSpan * factor);
    const double ySpan = yAxis->max() - yAxis->min();
    const double yLow = yAxis->min() + ySpan * ry - ySpan * factor * ry;
    yAxis->setRange(yLow, yLow + ySpan * factor);
    event->accept();
}

void CChartView::paintEvent(QPaintEvent *event)
{
    if (!m_bPaintSuppressed)
        QChartView::paintEvent(event);
}
