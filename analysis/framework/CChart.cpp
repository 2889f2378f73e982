#include "analysis/framework/CChart.h"

CChart::CChart(QGraphicsItem *parent, Qt::WindowFlags flags)
    : QtCharts::QChart(QtCharts::QChart::ChartTypeCartesian, parent, flags)
{
}
