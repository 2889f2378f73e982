/*
 * Searches the zone faces for pairs that could form force overlaps and keeps the finds as
 * suggestions. The faces go into a CFaceProximitySearch, and each pair it returns becomes a hidden
 * CForcing in m_ForceOverlapCandidates, apart from the real items. A new search discards the
 * suggestions of the last one.
 */
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "modules/frisa/model/chimera/CFaceProximitySearch.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/zones/CZone.h"

void CFrisaSimulation::SearchPossibleForceOverlaps(double angleDegrees, double distance, const QVector<qint64> &zoneIds)
{
    m_ForceOverlapCandidates.clear();
    CFaceProximitySearch search(angleDegrees, distance);
    for (const CItem *zone : GetItemList(CZone::kItemType)) {
        // An empty list of ids means that every zone takes part.
        if (!zoneIds.isEmpty() && !zoneIds.contains(zone->GetId()))
            continue;
        IGrid *grid = CGridManager::Instance().GetTransformedGrid(GetSimulationId(), zone->GetId(), 0.0);
        if (!grid)
            continue;
        const IVector3D dims = grid->GetNodeDims();
        // From the 1-based index to the grid's own.
        const IVector3D shift = grid->GetIndexMin() - IVector3D{1, 1, 1};
        for (qint32 face = 0; face < 6; ++face)
            search.AddFace(
                CFaceProximitySearch::MakeFace(zone->GetId(), face, dims, [grid, shift](const IVector3D &ijk) {
                    return grid->GetNodeAtIJK(ijk + shift);
                }));
        // The node reader above holds the bare grid pointer, so it must not be called once the
        // grid is disposed of.
        grid->Dispose();
    }
    // Ids from the top of the range, clear of the items' own.
    qint64 id = CItem::kMaxId;
    for (const CFaceProximitySearch::Pair &pair : search.Search()) {
        auto candidate = std::make_unique<CForcing>();
        candidate->SetSimulationId(GetSimulationId());
        candidate->SetId(id--);
        pair.first.Store(*candidate, QStringLiteral("Zone.0"), "Id");
        pair.second.Store(*candidate, QStringLiteral("Zone.1"), "Id");
        candidate->SetIsSuggest(true);
        // Listed first, so that the item panels hear of a suggestion, not an item.
        CForcing &listed = *candidate;
        m_ForceOverlapCandidates.push_back(std::move(candidate));
        listed.CreateSelectables(-1);
        for (ISelectable *selectable :
             ISelectableRegistry::Instance()->GetItemSelectables(-1, GetSimulationId(), listed.GetId(), -1))
            selectable->SetVisible(false, false);
    }
}
