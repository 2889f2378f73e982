#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>

class CDataPack;
class ISimulation;

// A range on a zone face that an item keeps under one entry of its pack
// ("Zone.0" of a force overlap, "Subject.3" of an integrator): the zone's id
// under the entry's own id name (-1: none), "Face" (4, Kmin, when unset) and
// "IJKMin", "IJKMax" ((1,1,1) when unset).
struct SZoneFaceRange {
    qint64 zoneId = -1;
    qint32 face = 4;
    IVector3D min{1, 1, 1};
    IVector3D max{1, 1, 1};

    static SZoneFaceRange Read(const CDataPack &pack, const QString &entry, const char *idName);
    void Store(CDataPack &pack, const QString &entry, const char *idName) const;
    static void StoreFace(CDataPack &pack, const QString &entry, qint32 face);
    static void StoreRange(CDataPack &pack, const QString &entry, const IVector3D &min, const IVector3D &max);
    // The whole of the zone on a face: (1,1,1) to its dimensions, to (1,1,1)
    // when the simulation holds no item of the id.
    static SZoneFaceRange WholeZone(const ISimulation *simulation, qint64 zoneId, qint32 face);
};
