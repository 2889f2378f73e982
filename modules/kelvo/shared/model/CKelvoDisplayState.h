#pragma once

#include "selection/display/SViewDisplayKinds.h"

#include <QByteArray>

class CKelvoSimulation;

// The binary display state of one view of a Kelvo simulation: the blocks'
// identities with their display records, the coordinate surfaces, ISO
// surfaces and extreme points, the STL geometry (the JSON text of an array),
// the structural points' visibility by zone (last zone name first), then the
// display settings of the own selectable of each block and structural points
// item with the item's identity. A record may end after the extreme points,
// after the geometry or after the zones; a part that is not a JSON array
// after the extreme points is the zone visibility. Applying reads the whole
// record first: a damaged one changes nothing.
class CKelvoDisplayState
{
public:
    static constexpr qint64 kCoordinateSurfaceMask = 4;
    static constexpr qint64 kISOSurfaceMask = 8;
    static constexpr qint64 kExtremePointMask = 16;
    static constexpr qint64 kStreamlineMask = 64;
    static constexpr qint64 kGeometryItemType = 2;

    // The masks of the derived objects; Kinds adds the view's creators.
    static SViewDisplayKinds Masks();
    static SViewDisplayKinds Kinds(CKelvoSimulation &simulation, qint64 viewId);
    // For view -1 the saved display snapshot.
    static QByteArray Save(const CKelvoSimulation &simulation, qint64 viewId);
    static bool Apply(CKelvoSimulation &simulation, const QByteArray &record, qint64 viewId, double version);
};
