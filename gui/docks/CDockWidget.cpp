/*
 * Holds what docks share: closing, availability by simulation type, and giving up a point request.
 * Closing goes through the virtual Close, so a derived dock can add its own cleanup.
 */
#include "gui/docks/CDockWidget.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/mainwindow/CMainWindow.h"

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

// On a type mismatch the dock closes itself and leaves the others open; only a match asks them to
// close.
bool CDockWidget::BindToModuleSimulation(qint64 simulationId, qint64 moduleType)
{
    SetAvailable(CSimulationManager::Instance()->GetSimulationType(simulationId) == moduleType);
    if (!IsAvailable()) {
        Close();
        return false;
    }
    emit SignalCloseExcept(this);
    return true;
}

bool CDockWidget::HoldsPointRequest() const
{
    const auto *window = qobject_cast<CMainWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::MainWindowType));
    return window && window->GetMouseClickReceiver() == static_cast<const IMouseClickReceiver *>(this);
}

void CDockWidget::CancelOwnPointRequest()
{
    // A null receiver clears whichever request is active, so it is sent only when that request is
    // this dock's own.
    if (HoldsPointRequest())
        emit SignalMouseClickReceiver(nullptr);
}
