/*
 * Turns a selection into one side of a force overlap. The selectable's mask decides where the face
 * and range come from: the whole zone, a boundary condition's range, or a surface whose constant
 * index lies on the zone boundary.
 */
#include "modules/frisa/model/chimera/ForceOverlapSide.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/selectables/CSurfaceSelectable.h"

namespace
{
constexpr qint64 kSurfaceMask = 1;
// Faces count as 2 * axis, plus one for the maximum, so k minimum is 4.
constexpr qint32 kKmin = 4;

qint64 Component(const IVector3D &v, qint32 direction)
{
    return direction == 0 ? v.i : direction == 1 ? v.j : v.k;
}
} // namespace

bool ForceOverlapSideOf(const ISimulation &simulation, const ISelectable &selectable, SForceOverlapSide &side)
{
    const CItem *zone = simulation.FindItem(selectable.GetItemId(), -1);
    if (!zone || zone->GetItemType() != CZone::kItemType)
        return false;
    const qint64 mask = selectable.GetMask();
    // May be null; a whole-zone selection is accepted without it, the other branches require it.
    const auto *surface = dynamic_cast<const CSurfaceSelectable *>(&selectable);
    const IVector3D dimensions = zone->GetDimensions();
    SForceOverlapSide found;
    found.zoneId = zone->GetId();
    if (mask == CZone::kCategory || mask == CZone::kFaceMask) {
        if (mask == CZone::kFaceMask && !surface)
            return false;
        found.face = mask == CZone::kCategory ? kKmin : qint32(surface->GetBlockFace());
        if (found.face < 0 || found.face > 5)
            return false;
        found.start = IVector3D{1, 1, 1};
        found.end = dimensions;
    } else if (mask == CZone::kBCMask && surface) {
        found.face = qint32(surface->GetBlockFace());
        found.start = surface->GetRangeStart();
        found.end = surface->GetRangeEnd();
    } else if (mask == kSurfaceMask && surface) {
        const qint32 direction = surface->GetConstDirection();
        const qint64 index = surface->GetConstIndex(direction);
        // The direction is tested first, as Component treats every value other than 0 and 1 as k.
        if (direction < 0 || direction > 2 || (index != 1 && index != Component(dimensions, direction)))
            return false;
        // Direction 1 at index 33 of 33 gives face 3, at index 1 face 2. Where the zone is one
        // node thick, the minimum face wins.
        found.face = index == 1 ? 2 * direction : 2 * direction + 1;
        found.start = surface->GetRangeStart();
        found.end = surface->GetRangeEnd();
    } else {
        return false;
    }
    // Assigned only on success, so the caller's side is unchanged when the result is false.
    side = found;
    return true;
}
