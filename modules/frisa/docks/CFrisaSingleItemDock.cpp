/*
 * Keeps a dock on one item, held as a simulation id and an item id, with a memory of the item last
 * opened in each simulation. A double click on an accepted selectable stores and shows it, a
 * deletion forgets it, and a change of simulation brings the remembered item back. RefreshForm
 * follows each change of target made while the dock stays open.
 */
#include "modules/frisa/docks/CFrisaSingleItemDock.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/ISimulation.h"

CFrisaSingleItemDock::CFrisaSingleItemDock(QWidget *parent) : CFrisaItemDock(parent) {}

ISimulation *CFrisaSingleItemDock::CurrentSimulation() const
{
    return FindSimulation(m_nSimulationId);
}

CItem *CFrisaSingleItemDock::CurrentItem() const
{
    ISimulation *simulation = CurrentSimulation();
    return simulation ? simulation->FindItem(m_nItemId, -1) : nullptr;
}

qint64 CFrisaSingleItemDock::AcceptedMask(qint64 simulationType) const
{
    // Mask 0 stands for a simulation the dock does not serve; both slots test for it before they
    // compare masks.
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
    const qint64 itemId = pSelectable->GetItemId();
    m_Memory.Store(simulationId, itemId);
    // A double click on the item already shown only brings the dock forward, without filling the
    // form again.
    if (simulationId != m_nSimulationId || itemId != m_nItemId) {
        m_nSimulationId = simulationId;
        m_nItemId = itemId;
        RefreshForm();
    }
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
    // Compared with the remembered item, not the shown one, so that a deletion in a simulation in
    // the background is forgotten too.
    if (m_Memory.Find(simulationId, -1) != pSelectable->GetItemId())
        return;
    m_Memory.Forget(simulationId);
    if (simulationId != m_nSimulationId)
        return;
    m_nSimulationId = -1;
    m_nItemId = -1;
    RefreshForm();
}

void CFrisaSingleItemDock::Close()
{
    CancelPick();
    // Must come before the id is reset, as the id is the key of the entry. A closed dock therefore
    // does not reopen its item when the simulation is next activated.
    m_Memory.Forget(m_nSimulationId);
    m_nSimulationId = -1;
    m_nItemId = -1;
    CDockWidget::Close();
}

void CFrisaSingleItemDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    m_nItemId = m_Memory.Find(simulationId, -1);
    // Without a remembered item both ids become -1, even though a simulation is active; the lookup
    // below thus uses the argument and not the member.
    m_nSimulationId = m_Memory.Contains(simulationId) ? simulationId : -1;
    RefreshForm();
    ISimulation *simulation = FindSimulation(simulationId);
    const bool available = simulation && ServesModuleType(simulation->GetModuleType());
    SetAvailable(available);
    if (!available)
        Close();
}
