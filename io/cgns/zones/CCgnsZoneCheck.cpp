#include "io/cgns/zones/CCgnsZoneCheck.h"

#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryManager.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CgnsZoneQueries.h"

#include <QSet>

QString CCgnsZoneCheck::Refusal(const QString &cgnsFile, const QString &source)
{
    // The zones blocks are made of: each zone number of a file of several,
    // the whole file (zone 1) otherwise.
    const QMap<int, QString> names = ReadCgnsZoneNames(cgnsFile);
    const QSet<int> points = ReadCgnsPointsOnlyZones(cgnsFile);
    for (auto zone = names.begin(); zone != names.end(); ++zone) {
        if (points.contains(zone.key()))
            continue;
        CGridCGNS grid;
        grid.Init(source, names.size() > 1 ? zone.key() : 0, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
        const CCgnsReadRefusal refusal;
        if (CMemoryManager::Instance().Load(&grid) == LoadStateLoaded)
            continue;
        return QStringLiteral("zone '%1' cannot be read: %2")
            .arg(zone.value(), refusal.Reason().isEmpty() ? QStringLiteral("its grid does not load") : refusal.Reason());
    }
    return QString();
}
