// The selection commands of the Kelvo simulation.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/CSelectionDeletion.h"

#include <algorithm>

namespace
{
// Tells which commands the selection in a view allows, and carries them out. Duplicating,
// transforming and the first choice of deleting look only at whole items, found through kItemMask,
// while modifying and CanDelete look at everything selected in the view.
constexpr qint64 kGeometryMask = 128;
// Blocks and STL geometry: the selectables that stand for whole items.
constexpr qint64 kItemMask = CUnsBlock::kCategory + kGeometryMask;

// An empty selection is refused explicitly, since all_of would accept it.
bool HaveOneMask(const QVector<ISelectable *> &selection)
{
    return !selection.isEmpty() && std::all_of(selection.begin(), selection.end(), [&](const ISelectable *s) {
        return s->GetMask() == selection.first()->GetMask();
    });
}

// One mask throughout, and several only of structural points.
bool IsModifiable(const QVector<ISelectable *> &selection)
{
    // Two selected structural points pass, two selected blocks do not, and a point together with a
    // block fails already at the mask.
    return HaveOneMask(selection) && (selection.size() == 1 || selection.first()->GetMask() == CAeroPointsItem::kCategory);
}
} // namespace

QVector<ISelectable *> CKelvoSimulation::GetSelectedItemSelectables(qint64 viewId) const
{
    return CSelectionDeletion::SelectedWithin(viewId, GetSimulationId(), kItemMask);
}

bool CKelvoSimulation::CanModifySelection(qint64 viewId) const
{
    return IsModifiable(CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1));
}

// Tests the selection again, so a call without CanModifySelection does nothing on a mixed one. The
// editing is left to the receivers of the double-click signal.
void CKelvoSimulation::ModifySelection(qint64 viewId)
{
    const QVector<ISelectable *> selection =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1);
    if (IsModifiable(selection))
        emit CSelectableManager::Instance()->SignalSelectableDoubleClicked(selection);
}

bool CKelvoSimulation::CanDelete(qint64 viewId) const
{
    return HaveOneMask(CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1));
}

bool CKelvoSimulation::CanDuplicate(qint64 viewId) const
{
    return !GetSelectedItemSelectables(viewId).isEmpty();
}

bool CKelvoSimulation::CanTransform(qint64 viewId) const
{
    return !GetSelectedItemSelectables(viewId).isEmpty();
}

void CKelvoSimulation::DeleteSelection(qint64 viewId)
{
    if (viewId == -1) {
        for (const qint64 id : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
            // The id -1 must be passed over, as it would start this loop again without end.
            if (id != -1)
                DeleteSelection(id);
        }
        return;
    }
    const QVector<ISelectable *> items = GetSelectedItemSelectables(viewId);
    // Whole items take precedence: other things selected beside them are not handed to the
    // deletion. Only without any item are the selected parts themselves removed.
    if (items.isEmpty())
        CSelectionDeletion::RemoveSelected(viewId, GetSimulationId());
    else
        CSelectionDeletion::DeleteItemsOf(*this, items, {CUnsBlock::kCategory, kGeometryMask});
}

void CKelvoSimulation::DuplicateSelection(qint64 viewId)
{
    // The ids are collected before the first copy is made, so the copies are not duplicated in
    // turn.
    for (const qint64 id : GetItemIdsOfSelectableList(GetSelectedItemSelectables(viewId)))
        DuplicateItem(id, false);
}
