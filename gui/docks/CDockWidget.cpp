#include "gui/docks/CDockWidget.h"

CDockWidget::CDockWidget(QWidget *parent) : QDockWidget(parent) {}

void CDockWidget::Close()
{
    hide();
}

void CDockWidget::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    if (viewId == -1 || simulationId == -1)
        Close();
}

void CDockWidget::SlotCloseExcept(QWidget *pRequestingWidget)
{
    if (pRequestingWidget != this)
        Close();
}
