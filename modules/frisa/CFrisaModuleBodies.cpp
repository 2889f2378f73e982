/*
 * Connects the create actions for bodies, formations, integrators and force overlaps to slots that
 * add such an item to the active simulation. Each slot passes EditActive a callback that receives
 * the simulation and the view. Bodies, formations and integrators come from CreateItem and are
 * then opened and selected through OpenItem, while a force overlap is left to the simulation's own
 * method. The actions must exist before they are connected.
 */
#include "modules/frisa/CFrisaModule.h"

#include "core/items/ISelectable.h"
#include "modules/frisa/model/CBody.h"
#include "modules/frisa/model/CFormation.h"
#include "modules/frisa/model/CFrisaSimulation.h"
#include "modules/frisa/model/CIntegrator.h"
#include "modules/frisa/model/CZone.h"
#include "selection/CSelectableManager.h"

#include <QAction>

namespace
{
// The item's main selectable in the view opened and selected alone.
void OpenItem(CFrisaSimulation &simulation, qint64 itemId, qint64 viewId)
{
    const CItem *item = simulation.FindItem(itemId, -1);
    // An item without a main selectable in this view stays created but is neither opened nor
    // selected.
    ISelectable *main = item ? item->GetMainSelectable(viewId) : nullptr;
    if (!main)
        return;
    main->DoubleClicked();
    CSelectableManager::Instance()->SelectOnly(viewId, simulation.GetSimulationId(), main);
}

// Passes on the id from CreateItem; -1 means nothing was created, and then nothing is opened.
qint64 CreateAndOpen(CFrisaSimulation &simulation, qint64 itemType, qint64 viewId)
{
    const qint64 id = simulation.CreateItem(itemType, -1, true, -1, -1, 0);
    if (id != -1)
        OpenItem(simulation, id, viewId);
    return id;
}
} // namespace

void CFrisaModule::ConnectItemCreateActions()
{
    connect(m_CreateActions[CreateBody], &QAction::triggered, this, &CFrisaModule::SlotCreateBody);
    connect(m_CreateActions[CreateFormation], &QAction::triggered, this, &CFrisaModule::SlotCreateFormation);
    connect(m_CreateActions[CreateIntegrator], &QAction::triggered, this, &CFrisaModule::SlotCreateIntegrator);
    connect(m_CreateActions[CreateForceOverlap], &QAction::triggered, this, &CFrisaModule::SlotCreateForceOverlap);
}

void CFrisaModule::SlotCreateBody()
{
    EditActive<CFrisaSimulation>([](CFrisaSimulation &simulation, qint64 viewId) {
        const qint64 id = simulation.CreateItem(CBody::kItemType, -1, true, -1, -1, 0);
        CItem *body = simulation.FindItem(id, -1);
        if (!body)
            return;
        for (ISelectable *selected :
             CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulation.GetSimulationId(), -1)) {
            // The selection is asked for with -1 instead of a category, so other kinds of item are
            // sorted out here.
            if (selected->GetMask() == CZone::kCategory)
                body->AddChild(selected->GetItemId(), false);
        }
        // Comes last because SelectOnly replaces the selection, and the zones to be added are read
        // from it.
        OpenItem(simulation, id, viewId);
    });
}

void CFrisaModule::SlotCreateFormation()
{
    EditActive<CFrisaSimulation>(
        [](CFrisaSimulation &simulation, qint64 viewId) { CreateAndOpen(simulation, CFormation::kItemType, viewId); });
}

void CFrisaModule::SlotCreateIntegrator()
{
    EditActive<CFrisaSimulation>(
        [](CFrisaSimulation &simulation, qint64 viewId) { CreateAndOpen(simulation, CIntegrator::kItemType, viewId); });
}

void CFrisaModule::SlotCreateForceOverlap()
{
    EditActive<CFrisaSimulation>(
        [](CFrisaSimulation &simulation, qint64 viewId) { simulation.CreateForceOverlap(viewId); });
}
