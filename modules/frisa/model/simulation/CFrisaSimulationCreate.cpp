/*
 * Turns the selection of a view into new derived objects: face surfaces, coordinate and ISO
 * surfaces, streamlines, extreme points and force overlaps. CreateSurfaces gathers its surfaces
 * itself from the selected zones, faces and BCs, while the four one-line methods choose a mask set
 * and leave the work to CDerivedObjectCreator. CreateForceOverlap resolves both of its sides
 * before it makes an item, so a selection that does not fit leaves the simulation unchanged.
 */
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/preferences/CPreferences.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/chimera/ForceOverlapSide.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CDerivedObjectCreator.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include <QPair>

namespace
{
constexpr qint64 kSurfaceMask = 1;
constexpr qint64 kBodyItemType = 1;
constexpr qint64 kBodyCategory = 256;
// Formations, bodies, zones, BCs, surfaces and coordinate surfaces.
constexpr qint64 kExtremeSubjectMask = 512 | 256 | 128 | 16 | 1 | 2;

// Coordinate surfaces and extreme points fall back on the bodies, ISO
// surfaces take every zone.
const CDerivedObjectCreator::SMasks kBodyMasks{2, 4, 8192, 524288, kBodyCategory, kBodyItemType, kExtremeSubjectMask};
const CDerivedObjectCreator::SMasks kZoneMasks{
    2, 4, 8192, 524288, CZone::kCategory, CZone::kItemType, kExtremeSubjectMask};
} // namespace

void CFrisaSimulation::CreateSurfaces(qint64 viewId)
{
    const qint32 defaultFace = qint32(CPreferences::Instance().GetInt(QStringLiteral("Data.DefaultFace"), 4));
    const QVector<ISelectable *> selected =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1);
    const IVector3D whole{-1, -1, -1};
    QVector<CDerivedObjectCreator::SFaceSurface> surfaces;
    // Holds the (zone, face) pairs already taken as whole faces. The zone pass runs first, so a
    // zone selected together with its own default face gives one surface: with default face 4,
    // zone 7 and face 4 of zone 7 end as a single entry.
    QVector<QPair<qint64, qint32>> faces;
    for (const ISelectable *selectable : selected) {
        if (selectable->GetMask() == CZone::kCategory) {
            surfaces.append({selectable->GetItemId(), defaultFace, whole, whole});
            faces.append({selectable->GetItemId(), defaultFace});
        }
    }
    for (const ISelectable *selectable : selected) {
        const auto *face = dynamic_cast<const CSurfaceSelectable *>(selectable);
        if (!face || selectable->GetMask() != CZone::kFaceMask)
            continue;
        const QPair<qint64, qint32> pair{selectable->GetItemId(), qint32(face->GetBlockFace())};
        if (faces.contains(pair))
            continue;
        faces.append(pair);
        surfaces.append({pair.first, pair.second, whole, whole});
    }
    for (const ISelectable *selectable : selected) {
        const auto *bc = dynamic_cast<const CSurfaceSelectable *>(selectable);
        // A BC brings its own index range instead of the -1 triples, and it is not compared with
        // the pairs above. A BC lying on a selected face therefore still gets its own surface.
        if (bc && selectable->GetMask() == CZone::kBCMask)
            surfaces.append(
                {selectable->GetItemId(), qint32(bc->GetBlockFace()), bc->GetRangeStart(), bc->GetRangeEnd()});
    }
    CDerivedObjectCreator::CreateFaceSurfaces(*this, viewId, kSurfaceMask, surfaces);
}

qint64 CFrisaSimulation::CreateCoordinateSurface(qint64 viewId, bool interactive)
{
    return CDerivedObjectCreator(*this, viewId, kBodyMasks).CreateCoordinateSurface(interactive);
}

qint64 CFrisaSimulation::CreateISOSurface(qint64 viewId, bool interactive)
{
    return CDerivedObjectCreator(*this, viewId, kZoneMasks).CreateISOSurface(interactive);
}

qint64 CFrisaSimulation::CreateStreamline(qint64 viewId, bool interactive)
{
    return CDerivedObjectCreator(*this, viewId, kBodyMasks).CreateStreamline(interactive);
}

qint64 CFrisaSimulation::CreateExtremePoint(qint64 viewId, bool interactive)
{
    return CDerivedObjectCreator(*this, viewId, kBodyMasks).CreateExtremePoint(interactive);
}

qint64 CFrisaSimulation::CreateForceOverlap(qint64 viewId)
{
    const QVector<ISelectable *> selected =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1);
    // The count covers selectables of whatever kind, so one more selected object beside two good
    // sides is enough to refuse.
    if (selected.size() != 2)
        return -1;
    SForceOverlapSide sides[2];
    for (int n = 0; n < 2; ++n) {
        if (!ForceOverlapSideOf(*this, *selected[n], sides[n]))
            return -1;
    }
    // Selectables are held back here because the sides are still unset; they are made below, once
    // both sides are stored.
    const qint64 id = CreateItem(CForcing::kItemType, -1, false, -1, -1, 0);
    auto *forcing = dynamic_cast<CForcing *>(FindItem(id, -1));
    if (!forcing)
        return -1;
    for (int n = 0; n < 2; ++n)
        forcing->SetSide(n, sides[n].zoneId, sides[n].face, sides[n].start, sides[n].end);
    forcing->CreateSelectables(-1);
    if (ISelectable *main = forcing->GetMainSelectable(viewId))
        CDerivedObjectCreator::OpenAndSelect(main);
    // The id is returned even if the view has no main selectable to open.
    return id;
}
