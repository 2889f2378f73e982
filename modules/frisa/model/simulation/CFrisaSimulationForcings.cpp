/*
 * Looks after the suggested force overlaps until they are dropped or accepted, and holds a
 * snapshot of the zone input settings on request. Candidates belong to m_ForceOverlapCandidates
 * and are not among the items; accepting one gives it a new id, moves its ownership to the
 * simulation and ties it to its zones.
 */
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/items/ISelectableRegistry.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "selection/selectables/CSelectable.h"

#include <algorithm>

namespace
{
qint64 SideNodeCount(const CForcing &forcing, int side)
{
    const IVector3D min = forcing.GetSideMin(side);
    const IVector3D max = forcing.GetSideMax(side);
    // Both ends are included: a side from (1,1,1) to (11,6,1) has 11 * 6 * 1 = 66 nodes.
    return (max.i - min.i + 1) * (max.j - min.j + 1) * (max.k - min.k + 1);
}
} // namespace

CFrisaSimulation::~CFrisaSimulation()
{
    // Before the items, whose depended lists the candidates leave.
    m_ForceOverlapCandidates.clear();
}

void CFrisaSimulation::AddForceOverlapCandidate(std::unique_ptr<CForcing> candidate)
{
    if (candidate)
        m_ForceOverlapCandidates.push_back(std::move(candidate));
}

void CFrisaSimulation::DropStaleForceOverlapCandidates()
{
    // Runs backwards so that an erase shifts just the entries already checked. The index is tested
    // before it is lowered, which ends the loop at 0 without wrapping.
    for (auto at = m_ForceOverlapCandidates.size(); at-- > 0;) {
        const CForcing &candidate = *m_ForceOverlapCandidates[at];
        if (!FindItem(candidate.GetSideZoneId(0), -1) || !FindItem(candidate.GetSideZoneId(1), -1))
            m_ForceOverlapCandidates.erase(m_ForceOverlapCandidates.begin() + qint64(at));
    }
}

bool CFrisaSimulation::IsListedItem(qint64 itemId) const
{
    // True for an id that belongs to no candidate; whether such an item exists is not checked.
    return std::none_of(m_ForceOverlapCandidates.begin(), m_ForceOverlapCandidates.end(),
                        [itemId](const std::unique_ptr<CForcing> &candidate) {
                            return candidate && candidate->GetId() == itemId;
                        });
}

SZoneInputSettings CFrisaSimulation::GetZoneInputSettings() const
{
    return m_pHeldZoneInputSettings ? *m_pHeldZoneInputSettings : SZoneInputSettings::Read(m_Solver);
}

void CFrisaSimulation::HoldZoneInputSettings(bool hold)
{
    // The snapshot does not follow later solver changes. Holding again reads it afresh, and
    // releasing makes GetZoneInputSettings read the solver on each call.
    if (hold)
        m_pHeldZoneInputSettings = std::make_unique<SZoneInputSettings>(SZoneInputSettings::Read(m_Solver));
    else
        m_pHeldZoneInputSettings.reset();
}

void CFrisaSimulation::AcceptForceOverlapCandidates(const QVector<int> &positions, int smallerSideFirst,
                                                    int overlapMethod)
{
    // Taken entries stay empty until the end, so the positions keep their meaning.
    for (int position : positions) {
        // A bad position ends the run instead of being skipped, and so does a repeated one, whose
        // entry is already empty. Candidates accepted before it stay accepted.
        if (position < 0 || position >= int(m_ForceOverlapCandidates.size()) || !m_ForceOverlapCandidates[position])
            break;
        std::unique_ptr<CForcing> forcing = std::move(m_ForceOverlapCandidates[position]);
        forcing->SetIsSuggest(false);
        const qint64 id = NextItemId();
        // Ids of -1 would stand for every item of every simulation.
        if (CItem::IsValidId(forcing->GetId()) && forcing->GetSimulationId() == GetSimulationId()) {
            for (ISelectable *selectable : ISelectableRegistry::Instance()->GetItemSelectables(
                     -1, forcing->GetSimulationId(), forcing->GetId(), -1)) {
                selectable->SetSelected(false);
                selectable->SetVisible(true, false);
                if (auto *own = dynamic_cast<CSelectable *>(selectable))
                    own->SetItemId(id);
            }
        }
        const qint64 first = SideNodeCount(*forcing, 0);
        const qint64 second = SideNodeCount(*forcing, 1);
        // 0 puts the larger side first, 1 the smaller, and other values or equal counts keep the
        // order. With 66 and 40 nodes, 1 swaps and 0 does not.
        if ((smallerSideFirst == 0 && first < second) || (smallerSideFirst == 1 && second < first))
            forcing->SwapSides();
        forcing->SetOverlapMethod(overlapMethod);
        // Read before the release below, because the simulation owns the forcing from then on and
        // it is not touched through this pointer again.
        const qint64 subId = forcing->GetSubId();
        const qint64 zoneIds[2] = {forcing->GetSideZoneId(0), forcing->GetSideZoneId(1)};
        AdoptItem(forcing.release(), -1, id, subId, false);
        // The force overlap follows its zones as one made from the Create menu.
        for (qint64 zoneId : zoneIds) {
            if (CItem *zone = FindItem(zoneId, -1))
                zone->AddDependedItem(id);
        }
        // Made anew, so that the item panels and views hear of them.
        if (CItem *adopted = FindItem(id, subId)) {
            adopted->RemoveSelectables(-1);
            adopted->CreateSelectables(-1);
        }
    }
    m_ForceOverlapCandidates.erase(
        std::remove(m_ForceOverlapCandidates.begin(), m_ForceOverlapCandidates.end(), nullptr),
        m_ForceOverlapCandidates.end());
}
