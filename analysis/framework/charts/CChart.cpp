#include "analysis/framework/charts/CChart.h"

CChart::CChart(QGraphicsItem *parent, Qt::WindowFlags flags)
    : QtCharts::QChart(QtCharts::QChart::ChartTypeCartesian, parent, flags)
{
}
