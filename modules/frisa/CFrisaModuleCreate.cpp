/*
 * Connects the module's create and modify actions to slots that work on the active simulation.
 * Surfaces, streamlines, extreme points and force overlaps are left to the simulation's own
 * methods, while vertices, formations, integrators, bodies and phantoms are made through
 * CreateListItem. Of these, all but the vertex are then handed to OpenItem, which opens them and
 * makes them the selection. The create slots reach the simulation through EditActive, and the
 * actions must be in place before ConnectCreateActions runs.
 */
#include "modules/frisa/CFrisaModule.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "selection/CSelectableManager.h"

#include <QAction>
#include <QDebug>

namespace
{
// These type numbers go to CreateItem as they stand, so they have to agree with the ones the
// simulation uses.
constexpr qint64 kBodyItemType = 1;
constexpr qint64 kPhantomItemType = 3;
constexpr qint64 kFormationItemType = 4;
constexpr qint64 kIntegratorItemType = 7;
constexpr qint64 kVertexItemType = 8;
constexpr qint64 kZoneMask = 128;

// A new item of the type (and shape) at the end of the list, with its
// selectables; its id or -1.
qint64 CreateListItem(CFrisaSimulation &simulation, qint64 itemType, qint64 shape)
{
    return simulation.CreateItem(itemType, shape, true, -1, -1, 0);
}

// The new item's main selectable in the view opened and made the only
// selection; nothing without one.
void OpenItem(CFrisaSimulation &simulation, qint64 viewId, qint64 itemId)
{
    // CreateListItem may have failed and given -1; the null check covers that as well as an item
    // without a selectable in this view.
    const CItem *item = simulation.FindItem(itemId, -1);
    ISelectable *main = item ? item->GetMainSelectable(viewId) : nullptr;
    if (!main)
        return;
    main->DoubleClicked();
    CSelectableManager::Instance()->SelectOnly(viewId, simulation.GetSimulationId(), main);
}
} // namespace

void CFrisaModule::ConnectCreateActions()
{
    // Pairs each create action with its slot; a further action gets its connection by a new row
    // here.
    const struct {
        Create_e role;
        void (CFrisaModule::*slot)();
    } handlers[] = {
        {CreateSurface, &CFrisaModule::SlotCreateSurface},
        {CreateCoordinateSurface, &CFrisaModule::SlotCreateCoordinateSurface},
        {CreateIsoSurface, &CFrisaModule::SlotCreateISOSurface},
        {CreateStreamlines, &CFrisaModule::SlotCreateStreamline},
        {CreateVertex, &CFrisaModule::SlotCreateVertex},
        {CreateExtremePoint, &CFrisaModule::SlotCreateExtremePoint},
        {CreateBody, &CFrisaModule::SlotCreateBody},
        {CreateFormation, &CFrisaModule::SlotCreateFormation},
        {CreateIntegrator, &CFrisaModule::SlotCreateIntegrator},
        {CreateForceOverlap, &CFrisaModule::SlotCreateForceOverlap},
    };
    // The role picks the action, so the order of the rows does not matter.
    for (const auto &entry : handlers)
        connect(m_CreateActions[entry.role], &QAction::triggered, this, entry.slot);
    // All phantom actions share one slot, which finds out from the sender which of them was
    // triggered.
    for (QAction *action : std::as_const(m_PhantomActions))
        connect(action, &QAction::triggered, this, &CFrisaModule::SlotCreatePhantom);
    connect(m_ToolActions[ToolModify], &QAction::triggered, this, &CFrisaModule::SlotModify);
}

void CFrisaModule::SlotCreateSurface()
{
    EditActive<CFrisaSimulation>(
        [](CFrisaSimulation &simulation, qint64 viewId) { simulation.CreateSurfaces(viewId); });
}

void CFrisaModule::SlotCreateCoordinateSurface()
{
    EditActive<CFrisaSimulation>(
        [](CFrisaSimulation &simulation, qint64 viewId) { simulation.CreateCoordinateSurface(viewId, true); });
}

void CFrisaModule::SlotCreateISOSurface()
{
    EditActive<CFrisaSimulation>(
        [](CFrisaSimulation &simulation, qint64 viewId) { simulation.CreateISOSurface(viewId, true); });
}

void CFrisaModule::SlotCreateStreamline()
{
    EditActive<CFrisaSimulation>([](CFrisaSimulation &simulation, qint64 viewId) {
        qDebug().noquote() << "Streamlines created\n";
        simulation.CreateStreamline(viewId, true);
    });
}

void CFrisaModule::SlotCreateExtremePoint()
{
    EditActive<CFrisaSimulation>(
        [](CFrisaSimulation &simulation, qint64 viewId) { simulation.CreateExtremePoint(viewId, true); });
}

void CFrisaModule::SlotCreateForceOverlap()
{
    EditActive<CFrisaSimulation>(
        [](CFrisaSimulation &simulation, qint64 viewId) { simulation.CreateForceOverlap(viewId); });
}

void CFrisaModule::SlotCreateVertex()
{
    // A vertex is neither opened nor selected after its creation, so the view is not needed.
    EditActive<CFrisaSimulation>(
        [](CFrisaSimulation &simulation, qint64) { CreateListItem(simulation, kVertexItemType, -1); });
}

void CFrisaModule::SlotCreateFormation()
{
    EditActive<CFrisaSimulation>([](CFrisaSimulation &simulation, qint64 viewId) {
        OpenItem(simulation, viewId, CreateListItem(simulation, kFormationItemType, -1));
    });
}

void CFrisaModule::SlotCreateIntegrator()
{
    EditActive<CFrisaSimulation>([](CFrisaSimulation &simulation, qint64 viewId) {
        OpenItem(simulation, viewId, CreateListItem(simulation, kIntegratorItemType, -1));
    });
}

void CFrisaModule::SlotCreateBody()
{
    EditActive<CFrisaSimulation>([](CFrisaSimulation &simulation, qint64 viewId) {
        // A failed creation ends here, before the selection is touched.
        CItem *body = simulation.FindItem(CreateListItem(simulation, kBodyItemType, -1), -1);
        if (!body)
            return;
        for (const ISelectable *zone :
             CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulation.GetSimulationId(), kZoneMask)) {
            // The test is for equality: a selectable whose mask has further bits besides 128 is
            // not taken as a zone.
            if (zone->GetMask() == kZoneMask)
                body->AddChild(zone->GetItemId(), false);
        }
        // Must follow the loop, since OpenItem replaces the selection that the zones are taken
        // from.
        OpenItem(simulation, viewId, body->GetId());
    });
}

void CFrisaModule::SlotCreatePhantom()
{
    // The position of the sending action is its shape code.
    const qint64 shape = m_PhantomActions.indexOf(qobject_cast<QAction *>(sender()));
    // The shape is worked out beforehand and captured by value, because sender() is valid only
    // while the slot handles the signal. The third action in the list gives shape 2.
    EditActive<CFrisaSimulation>([shape](CFrisaSimulation &simulation, qint64 viewId) {
        // The index is -1 when the slot was not triggered by a phantom action. Passed on, it would
        // mean an item without a shape, as in the other slots, so nothing is created.
        if (shape != -1)
            OpenItem(simulation, viewId, CreateListItem(simulation, kPhantomItemType, shape));
    });
}

void CFrisaModule::SlotModify()
{
    // Acts on what is selected in the active view and, unlike the create slots, does not go
    // through EditActive.
    if (CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId()))
        simulation->ModifySelection(GetActiveViewId());
}
