/*
 * Decides which edits the selection of a view allows and carries them out: modify, delete and
 * duplicate, with a check for transform. The Can methods test selectable masks against fixed sets,
 * partly depending on whether the simulation is in set-up. Deleting and duplicating treat whole
 * items first and turn to BCs, envelopes and surfaces when no item is selected. Ids are collected
 * before anything is removed, and the item deletions at the end also keep the scope of m_Solver in
 * step with the items.
 */
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "selection/CDerivedObjectCreator.h"
#include "selection/CSelectableManager.h"
#include "selection/CSelectionDeletion.h"

#include <QApplication>
#include <QPair>

#include <algorithm>
#include <utility>

namespace
{
// Single-bit values, so a set of kinds is a union and one test covers it. They are compared
// directly with GetMask() and have to agree with the masks the selectables report.
enum Mask_e : qint64 {
    SurfaceMask = 1,
    CoordinateSurfaceMask = 2,
    IsoSurfaceMask = 4,
    EnvelopeMask = 8,
    BCMask = 16,
    PhantomMask = 32,
    FaceMask = 64,
    ZoneMask = 128,
    BodyMask = 256,
    FormationMask = 512,
    ForcingMask = 1024,
    IntegratorMask = 2048,
    VertexMask = 4096,
    ExtremePointMask = 8192,
    WarningMask = 16384,
    ErrorMask = 32768,
    InterpolationMask = 65536,
    PolygonOverlapMask = 131072,
    StreamlineMask = 524288,
};

// The kinds that DeleteSelection and DuplicateSelection treat as whole items. BCs, envelopes and
// surfaces are missing on purpose of this split and take the other branch there.
constexpr qint64 kItemMask =
    ZoneMask | BodyMask | FormationMask | PhantomMask | ForcingMask | IntegratorMask | VertexMask;
// What an analysis simulation may delete and duplicate.
constexpr qint64 kDerivedMask =
    SurfaceMask | IsoSurfaceMask | CoordinateSurfaceMask | ExtremePointMask | StreamlineMask | VertexMask;
constexpr qint64 kSetUpDuplicableMask =
    ZoneMask | BodyMask | FormationMask | PhantomMask | BCMask | IntegratorMask | EnvelopeMask;
constexpr qint64 kTransformableMask = ZoneMask | BodyMask | FormationMask | PhantomMask | VertexMask;
constexpr qint64 kNotModifiableMask = FaceMask | WarningMask | ErrorMask | InterpolationMask | PolygonOverlapMask;
const QString kDeleteTitle = QStringLiteral("Delete Items");

bool Within(qint64 mask, qint64 allowed)
{
    // Every bit of the mask must be allowed, and 0 never is: 16 is within 16 | 8, while 3 is not
    // within 1.
    return mask > 0 && (mask & allowed) == mask;
}

bool AnyWithin(const QVector<ISelectable *> &selection, qint64 allowed)
{
    return std::any_of(selection.begin(), selection.end(),
                       [allowed](const ISelectable *s) { return Within(s->GetMask(), allowed); });
}

// The one mask of the whole selection, or 0 for none or several.
qint64 CommonMask(const QVector<ISelectable *> &selection)
{
    const QVector<qint64> masks = CSelectableManager::GetDistinctMasks(selection);
    return masks.size() == 1 ? masks.first() : 0;
}

bool IsModifiable(const QVector<ISelectable *> &selection)
{
    if (selection.isEmpty() || AnyWithin(selection, kNotModifiableMask))
        return false;
    const qint64 mask = CommonMask(selection);
    // Zones, bodies and formations can be modified several at a time, other kinds one at a time.
    // Three zones pass, a single BC passes, two BCs do not, and a zone with a body fails because
    // there is no common mask.
    return mask != 0 && (mask == ZoneMask || mask == BodyMask || mask == FormationMask || selection.size() == 1);
}

bool AskYes(const QString &text)
{
    return IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Warning, nullptr, kDeleteTitle, text,
                                                  QMessageBox::Yes | QMessageBox::No,
                                                  QMessageBox::NoButton) == QMessageBox::Yes;
}

// Appends the children of the list's selectables of the mask that are not
// in it yet.
void AppendChildren(QVector<ISelectable *> &list, qint64 mask)
{
    // Loops over a copy because the list grows inside the loop, which could move its elements.
    // Children added here are not searched for children of their own in the same call.
    const QVector<ISelectable *> parents = list;
    for (const ISelectable *parent : parents) {
        if (parent->GetMask() != mask)
            continue;
        for (ISelectable *child : parent->GetChildren()) {
            if (!list.contains(child))
                list.append(child);
        }
    }
}
} // namespace

QVector<ISelectable *> CFrisaSimulation::GetSelectedItemSelectables(qint64 viewId) const
{
    return CSelectionDeletion::SelectedWithin(viewId, GetSimulationId(), kItemMask);
}

bool CFrisaSimulation::CanModifySelection(qint64 viewId) const
{
    return IsModifiable(CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1));
}

bool CFrisaSimulation::CanDelete(qint64 viewId) const
{
    const qint64 mask =
        CommonMask(CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1));
    // A selection of mixed kinds has the common mask 0 and cannot be deleted. In set-up any single
    // kind but faces will do; otherwise it has to be a derived one.
    return mask != 0 && mask != FaceMask && (IsSetUp() || Within(mask, kDerivedMask));
}

bool CFrisaSimulation::CanDuplicate(qint64 viewId) const
{
    const QVector<ISelectable *> selection =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1);
    // Unlike CanDelete, one fitting selectable is enough here, so a mixed selection can pass.
    return AnyWithin(selection, kDerivedMask) || (IsSetUp() && AnyWithin(selection, kSetUpDuplicableMask));
}

bool CFrisaSimulation::CanTransform(qint64 viewId) const
{
    return IsSetUp() && AnyWithin(CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1),
                                  kTransformableMask);
}

void CFrisaSimulation::ModifySelection(qint64 viewId)
{
    const QVector<ISelectable *> selection =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1);
    if (IsModifiable(selection))
        emit CSelectableManager::Instance()->SignalSelectableDoubleClicked(selection);
}

void CFrisaSimulation::DeleteSelection(qint64 viewId)
{
    // A view id of -1 stands for all views of the simulation. Each is handled by its own call,
    // with its own selection and its own questions.
    if (viewId == -1) {
        for (const qint64 id : CSimulationManager::Instance()->GetViewIds(GetSimulationId()))
            DeleteSelection(id);
        return;
    }
    QVector<ISelectable *> items = GetSelectedItemSelectables(viewId);
    // With no whole item selected there is no question, and the BCs, envelopes and remaining
    // selected objects go at once. If an item is selected, this branch is skipped and selected BCs
    // and envelopes are not removed on their own.
    if (items.isEmpty()) {
        DeleteSelectedBCs(viewId);
        DeleteSelectedEnvelopes(viewId);
        CSelectionDeletion::RemoveSelected(viewId, GetSimulationId());
        return;
    }
    // Only Yes deletes: a closed box keeps the items.
    if (!AskYes(QStringLiteral("Would you like to delete the selected items from the simulation? [%1 items selected]")
                    .arg(items.size())))
        return;
    // Qt keeps override cursors on a stack, so each path from here on has to reach the restore at
    // the end. Events are processed once so that the cursor can show before the work starts.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    const auto hasMask = [&items](qint64 mask) {
        return std::any_of(items.begin(), items.end(), [mask](const ISelectable *s) { return s->GetMask() == mask; });
    };
    // Formations come before bodies because hasMask looks at the growing list. Bodies added here
    // count in the next question, so a selected formation can lead on to the zones inside its
    // bodies.
    if (hasMask(FormationMask) && AskYes(QStringLiteral("Would you like to also delete the bodies and phantoms "
                                                        "inside the formations?")))
        AppendChildren(items, FormationMask);
    if (hasMask(BodyMask) && AskYes(QStringLiteral("Would you like to also delete the zones inside the bodies?")))
        AppendChildren(items, BodyMask);
    // Ids and masks are copied out because deleting an item can take its selectables with it, and
    // the pointers in the list must not be used after that.
    QVector<QPair<qint64, qint64>> noted;
    for (const ISelectable *selectable : std::as_const(items))
        noted.append({selectable->GetItemId(), selectable->GetMask()});
    // Deletion goes kind by kind: forcings, integrators and vertices first, then formations and
    // bodies before phantoms and zones. An entry whose mask is not in this list is left alone.
    for (const qint64 mask :
         {ForcingMask, IntegratorMask, VertexMask, FormationMask, BodyMask, PhantomMask, ZoneMask}) {
        for (const auto &entry : std::as_const(noted)) {
            if (entry.second == mask)
                DeleteItem(entry.first, -1);
        }
    }
    RedrawAllViews();
    QApplication::restoreOverrideCursor();
}

void CFrisaSimulation::DeleteSelectedBCs(qint64 viewId)
{
    QVector<QPair<qint64, qint64>> pairs;
    for (const ISelectable *selectable : CSelectionDeletion::SelectedWithin(viewId, GetSimulationId(), BCMask)) {
        const auto *bc = dynamic_cast<const CFrisaBCSelectable *>(selectable);
        if (!bc)
            continue;
        const qint64 bcId = bc->GetBCId();
        QVector<CItem *> zones{FindItem(selectable->GetItemId(), -1)};
        // A BC is also removed from the items linked to its zone, under the same BC id. If both
        // linked zones are selected, each pair would turn up twice, hence the check before
        // appending.
        zones += GetLinkedItems(selectable->GetItemId(), true);
        for (const CItem *zone : std::as_const(zones)) {
            if (zone && !pairs.contains({zone->GetId(), bcId}))
                pairs.append({zone->GetId(), bcId});
        }
    }
    // Removal waits until the selection has been read to the end, as it may change the
    // selectables. Each zone is looked up again by id, and one that is not found is skipped.
    for (const auto &pair : std::as_const(pairs)) {
        if (auto *zone = dynamic_cast<CZone *>(FindItem(pair.first, -1)))
            zone->RemoveBC(pair.second);
    }
}

namespace
{
// (zone id, BC or envelope id) of the selected selectables of the kind,
// each pair once.
template <typename Selectable, qint64 (Selectable::*Id)() const>
QVector<QPair<qint64, qint64>> SelectedPairs(qint64 viewId, qint64 simulationId, qint64 mask)
{
    QVector<QPair<qint64, qint64>> pairs;
    for (const ISelectable *selectable : CSelectionDeletion::SelectedWithin(viewId, simulationId, mask)) {
        const auto *own = dynamic_cast<const Selectable *>(selectable);
        // The id getter is a template argument, so BCs and envelopes share this loop. Selectables
        // of another class give a null cast and are passed over. Linked items are not added,
        // unlike in DeleteSelectedBCs.
        if (own && !pairs.contains({selectable->GetItemId(), (own->*Id)()}))
            pairs.append({selectable->GetItemId(), (own->*Id)()});
    }
    return pairs;
}
} // namespace

void CFrisaSimulation::DeleteSelectedEnvelopes(qint64 viewId)
{
    for (const auto &pair : SelectedPairs<CFrisaEnvelopeSelectable, &CFrisaEnvelopeSelectable::GetEnvelopeId>(
             viewId, GetSimulationId(), EnvelopeMask)) {
        if (auto *zone = dynamic_cast<CZone *>(FindItem(pair.first, -1)))
            zone->RemoveEnvelope(pair.second);
    }
}

void CFrisaSimulation::DuplicateSelectedBCs(qint64 viewId)
{
    for (const auto &pair :
         SelectedPairs<CFrisaBCSelectable, &CFrisaBCSelectable::GetBCId>(viewId, GetSimulationId(), BCMask)) {
        if (auto *zone = dynamic_cast<CZone *>(FindItem(pair.first, -1)))
            zone->DuplicateBC(pair.second);
    }
    RedrawAllViews();
}

void CFrisaSimulation::DuplicateSelectedEnvelopes(qint64 viewId)
{
    for (const auto &pair : SelectedPairs<CFrisaEnvelopeSelectable, &CFrisaEnvelopeSelectable::GetEnvelopeId>(
             viewId, GetSimulationId(), EnvelopeMask)) {
        if (auto *zone = dynamic_cast<CZone *>(FindItem(pair.first, -1)))
            zone->DuplicateEnvelope(pair.second);
    }
    RedrawAllViews();
}

void CFrisaSimulation::DuplicateSelectedSurfaces(qint64 viewId)
{
    CDerivedObjectCreator::DuplicateSelected(*this, viewId, SurfaceMask);
}

void CFrisaSimulation::DuplicateSelectedCoordinateSurfaces(qint64 viewId)
{
    CDerivedObjectCreator::DuplicateSelected(*this, viewId, CoordinateSurfaceMask);
}

void CFrisaSimulation::DuplicateSelection(qint64 viewId)
{
    const QVector<qint64> ids = GetItemIdsOfSelectableList(GetSelectedItemSelectables(viewId));
    // Whole items take precedence: if a zone and a BC are selected, the zone is duplicated and the
    // separate BC step does not run.
    if (!ids.isEmpty()) {
        for (const qint64 id : ids)
            DuplicateItem(id, false);
        return;
    }
    DuplicateSelectedSurfaces(viewId);
    DuplicateSelectedBCs(viewId);
    DuplicateSelectedEnvelopes(viewId);
    DuplicateSelectedCoordinateSurfaces(viewId);
}

void CFrisaSimulation::DeleteItemsOfType(qint64 itemType)
{
    // The ids have to be read before the base class deletes the items, since the type's list can
    // no longer supply them afterwards.
    for (const qint64 id : GetItemIdList(itemType))
        m_Solver.RemoveScopeItem(id);
    ISimulation::DeleteItemsOfType(itemType);
}

void CFrisaSimulation::DeleteItem(qint64 itemId, qint64 subId)
{
    ISimulation::DeleteItem(itemId, subId);
    // The scope entry goes only when the item can no longer be found, so an item that the base
    // class did not delete stays in the solver's scope.
    if (IndexOfItem(itemId, subId) == -1)
        m_Solver.RemoveScopeItem(itemId);
}

void CFrisaSimulation::DeleteAllItems()
{
    // A type of -1 means all types. The ids are kept in a copy because the scope is cleaned up
    // after the items are gone.
    const QVector<qint64> ids = GetItemIdList(-1);
    ISimulation::DeleteItemsOfType(-1);
    for (const qint64 id : ids)
        m_Solver.RemoveScopeItem(id);
}
