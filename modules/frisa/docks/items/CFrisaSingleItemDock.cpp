/*
 * Binds a dock to one item at a time, kept as a simulation id and an item id. A double-click sets
 * the binding, while deletion, closing or a change of simulation can drop it. Derived docks supply
 * the mask they accept and fill the form in RefreshForm, which runs when the binding changes.
 */
#include "modules/frisa/docks/items/CFrisaSingleItemDock.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/ISimulation.h"

CFrisaSingleItemDock::CFrisaSingleItemDock(QWidget *parent) : CFrisaItemDock(parent) {}

ISimulation *CFrisaSingleItemDock::CurrentSimulation() const
{
    return FindSimulation(m_Selection.GetSimulationId());
}

// Looks the item up by id on each call instead of keeping a pointer; callers must expect null.
CItem *CFrisaSingleItemDock::CurrentItem() const
{
    ISimulation *simulation = CurrentSimulation();
    return simulation ? simulation->FindItem(m_Selection.Get(), -1) : nullptr;
}

// A mask of 0 means that nothing is accepted, and both selectable slots return on it.
qint64 CFrisaSingleItemDock::AcceptedMask(qint64 simulationType) const
{
    return simulationType == kFrisaType ? FrisaMask() : 0;
}

void CFrisaSingleItemDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    if (!pSelectable || !IsAvailable())
        return;
    const qint64 simulationId = pSelectable->GetSimulationId();
    const qint64 mask = AcceptedMask(SimulationType(simulationId));
    if (mask == 0 || pSelectable->GetMask() != mask)
        return;
    emit SignalCloseExcept(this);
    // A second double-click on the bound item skips the refresh and only brings the dock forward.
    if (m_Selection.Bind(simulationId, pSelectable->GetItemId()))
        RefreshForm();
    show();
    raise();
    Shown();
}

void CFrisaSingleItemDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable)
        return;
    const qint64 simulationId = pSelectable->GetSimulationId();
    const qint64 mask = AcceptedMask(SimulationType(simulationId));
    if (mask == 0 || pSelectable->GetMask() != mask)
        return;
    if (m_Selection.ForgetTarget(simulationId, pSelectable->GetItemId()))
        RefreshForm();
}

// Ends the pick first, so that no point arrives for an item that is no longer bound.
void CFrisaSingleItemDock::Close()
{
    CancelPick();
    m_Selection.Forget();
    CDockWidget::Close();
}

void CFrisaSingleItemDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    // The selection follows the simulation before the form is refreshed, so the form reads the new
    // binding.
    m_Selection.Follow(simulationId);
    RefreshForm();
    ISimulation *simulation = FindSimulation(simulationId);
    const bool available = simulation && ServesModuleType(simulation->GetModuleType());
    SetAvailable(available);
    if (!available)
        Close();
}
