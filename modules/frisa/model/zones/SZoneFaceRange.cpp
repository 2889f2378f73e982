/*
 * Moves a zone face range between a data pack and the struct. Read and the storing functions build
 * their keys the same way and pass the same defaults, so a default changed on one side has to be
 * changed on the other.
 */
#include "modules/frisa/model/zones/SZoneFaceRange.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"

namespace
{
const IVector3D kOne{1, 1, 1};

// Entry "Zone.0" and name "Face" give "Zone.0.Face".
QString Key(const QString &entry, const char *name)
{
    return entry + QLatin1Char('.') + QLatin1String(name);
}
} // namespace

SZoneFaceRange SZoneFaceRange::Read(const CDataPack &pack, const QString &entry, const char *idName)
{
    SZoneFaceRange range;
    range.zoneId = pack.GetInt(Key(entry, idName), -1);
    range.face = qint32(pack.GetInt(Key(entry, "Face"), 4));
    range.min = pack.GetIVector3D(Key(entry, "IJKMin"), kOne);
    range.max = pack.GetIVector3D(Key(entry, "IJKMax"), kOne);
    return range;
}

void SZoneFaceRange::Store(CDataPack &pack, const QString &entry, const char *idName) const
{
    pack.SetInt(Key(entry, idName), zoneId, -1);
    StoreFace(pack, entry, face);
    StoreRange(pack, entry, min, max);
}

// Static, so that a caller can change the face alone and leave the zone id and range of the entry
// untouched.
void SZoneFaceRange::StoreFace(CDataPack &pack, const QString &entry, qint32 face)
{
    pack.SetInt(Key(entry, "Face"), face, 4);
}

void SZoneFaceRange::StoreRange(CDataPack &pack, const QString &entry, const IVector3D &min, const IVector3D &max)
{
    pack.SetIVector3D(Key(entry, "IJKMin"), min, kOne);
    pack.SetIVector3D(Key(entry, "IJKMax"), max, kOne);
}

SZoneFaceRange SZoneFaceRange::WholeZone(const ISimulation *simulation, qint64 zoneId, qint32 face)
{
    const CItem *zone = simulation ? simulation->FindItem(zoneId, -1) : nullptr;
    // The range is not narrowed to the face: a zone of 33 x 17 x 9 gives (1,1,1) to (33,17,9) for
    // every face.
    return SZoneFaceRange{zoneId, face, kOne, zone ? zone->GetDimensions() : kOne};
}
