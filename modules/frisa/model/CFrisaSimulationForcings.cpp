/*
 * Turns two selected zone surfaces into a force-overlap item, keeps overlap candidates, and hands
 * out the settings used while zone input is written. SideOf reduces a selectable to a zone id, a
 * face number and an index range, and CreateForceOverlap puts two such sides into a new CForcing.
 * The simulation owns the candidates, but they name their zones by id, so they have to be dropped
 * once a zone can no longer be found.
 */
#include "modules/frisa/model/CFrisaSimulation.h"

#include "modules/frisa/model/CForcing.h"
#include "modules/frisa/model/CZone.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

namespace
{
constexpr qint64 kSurfaceMask = 1;

// With its default face and min, and max set to the zone's dimensions, this is the side that a
// whole selected zone gives.
struct SForcingSide {
    qint64 zoneId = -1;
    qint32 face = 4;
    IVector3D min{1, 1, 1};
    IVector3D max{1, 1, 1};
};

// The side a selected zone, zone face, BC or boundary surface gives; false
// for any other selectable and for a surface inside its zone.
bool SideOf(const ISimulation &simulation, const ISelectable &selectable, SForcingSide &side)
{
    const CItem *zone = simulation.FindItem(selectable.GetItemId(), -1);
    if (!zone || zone->GetItemType() != CZone::kItemType)
        return false;
    side.zoneId = zone->GetId();
    side.max = zone->GetDimensions();
    const qint64 mask = selectable.GetMask();
    if (mask == CZone::kCategory)
        return true;
    const auto *surface = dynamic_cast<const CSurfaceSelectable *>(&selectable);
    if (!surface)
        return false;
    if (mask == CZone::kFaceMask) {
        side.face = qint32(surface->GetBlockFace());
        return side.face >= 0 && side.face <= 5;
    }
    if (mask == CZone::kBCMask) {
        side.face = qint32(surface->GetBlockFace());
    } else if (mask == kSurfaceMask) {
        const qint32 d = surface->GetConstDirection();
        if (d < 0 || d > 2)
            return false;
        const qint64 c = surface->GetConstIndex(d);
        if (c != 1 && c != side.max.At(d))
            return false;
        // Faces are numbered in low, high pairs by direction: d = 1 gives 2 at index 1 and 3 at
        // the last index. Where the zone is one plane thick, the low face wins.
        side.face = c == 1 ? 2 * d : 2 * d + 1;
    } else {
        return false;
    }
    side.min = surface->GetRangeStart();
    side.max = surface->GetRangeEnd();
    return side.face >= 0 && side.face <= 5;
}
} // namespace

CFrisaSimulation::~CFrisaSimulation()
{
    // Before the items, whose depended lists the candidates leave.
    m_ForceOverlapCandidates.clear();
}

qint64 CFrisaSimulation::CreateForceOverlap(qint64 viewId)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    const QVector<ISelectable *> selected = manager->GetSelectedSelectables(viewId, GetSimulationId(), -1);
    if (selected.size() != 2)
        return -1;
    // Both sides are worked out before CreateItem, so a refused selection leaves no new item
    // behind.
    SForcingSide sides[2];
    for (int n = 0; n < 2; ++n) {
        if (!SideOf(*this, *selected[n], sides[n]))
            return -1;
    }
    const qint64 id = CreateItem(CForcing::kItemType, -1, false, -1, -1, 0);
    auto *forcing = dynamic_cast<CForcing *>(FindItem(id, -1));
    if (!forcing)
        return -1;
    for (int n = 0; n < 2; ++n)
        forcing->SetSide(n, sides[n].zoneId, sides[n].face, sides[n].min, sides[n].max);
    forcing->CreateSelectables(-1);
    if (ISelectable *main = forcing->GetMainSelectable(viewId)) {
        manager->SelectOnly(viewId, GetSimulationId(), main);
        main->DoubleClicked();
    }
    return id;
}

void CFrisaSimulation::AddForceOverlapCandidate(std::unique_ptr<CForcing> candidate)
{
    if (candidate)
        m_ForceOverlapCandidates.push_back(std::move(candidate));
}

void CFrisaSimulation::DropStaleForceOverlapCandidates()
{
    // Running from the back keeps the positions still to be visited valid after an erase, and
    // testing before the decrement ends the loop at zero even for an unsigned size.
    for (auto at = m_ForceOverlapCandidates.size(); at-- > 0;) {
        const CForcing &candidate = *m_ForceOverlapCandidates[at];
        if (!FindItem(candidate.GetSideZoneId(0), -1) || !FindItem(candidate.GetSideZoneId(1), -1))
            m_ForceOverlapCandidates.erase(m_ForceOverlapCandidates.begin() + qint64(at));
    }
}

SZoneInputSettings CFrisaSimulation::GetZoneInputSettings() const
{
    return m_pHeldZoneInputSettings ? *m_pHeldZoneInputSettings : SZoneInputSettings::Read(m_Solver);
}

// While held, GetZoneInputSettings() gives this one reading, which spares a read of m_Solver for
// each zone and BC written. Holding again takes a new reading, since m_Solver is read here
// directly.
void CFrisaSimulation::HoldZoneInputSettings(bool hold)
{
    if (hold)
        m_pHeldZoneInputSettings = std::make_unique<SZoneInputSettings>(SZoneInputSettings::Read(m_Solver));
    else
        m_pHeldZoneInputSettings.reset();
}
