#include "io/cgns/zones/CCgnsZoneCheck.h"

#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CgnsZoneQueries.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <vector>

namespace {

// Why a zone that loaded makes no block: it holds no vertices, or no cells
// (its sections hold faces or points only); empty when it makes one.
QString EmptyZoneRefusal(CGridCGNS &grid)
{
    if (grid.GetNodeCount() == 0)
        return QStringLiteral("it holds no vertices");
    if (grid.GetCellCount() == 0)
        return QStringLiteral("it holds no cells: its sections hold faces or points only");
    return QString();
}

// Why a base lists one zone twice (a zone linked twice, or two zones of one
// name), which would make two blocks of it; empty when none does.
QString RepeatedZoneRefusal(const QString &path)
{
    CCgnsFile file;
    if (!file.Open(path))
        return QString();
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    QHash<QPair<int, QString>, int> first;
    for (size_t n = 0; n < zones.size(); ++n) {
        CCgnsFile::SZoneSize size;
        if (!file.ZoneSize(zones[n].base, zones[n].zone, size))
            continue;
        const QPair<int, QString> key{zones[n].base, size.name};
        const auto seen = first.constFind(key);
        if (seen != first.constEnd()) {
            QString base;
            file.BaseName(zones[n].base, base);
            return QStringLiteral("zone '%1' cannot be read: base '%2' lists it twice, as its zones %3 and %4 (one "
                                  "zone linked twice, or two zones of one name)")
                .arg(size.name, base)
                .arg(seen.value())
                .arg(zones[n].zone);
        }
        first.insert(key, zones[n].zone);
    }
    return QString();
}

} // namespace

QString CCgnsZoneCheck::Refusal(const QString &cgnsFile, const QString &source)
{
    // The zones blocks are made of: each zone number of a file of several,
    // the whole file (zone 1) otherwise.
    const QMap<int, QString> names = ReadCgnsZoneNames(cgnsFile);
    const QSet<int> points = ReadCgnsPointsOnlyZones(cgnsFile);
    const QString twice = RepeatedZoneRefusal(cgnsFile);
    if (!twice.isEmpty())
        return twice;
    for (auto zone = names.begin(); zone != names.end(); ++zone) {
        if (points.contains(zone.key()))
            continue;
        CGridCGNS grid;
        grid.Init(source, names.size() > 1 ? zone.key() : 0, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
        const CCgnsReadRefusal refusal;
        if (CMemoryManager::Instance().Load(&grid) == LoadStateLoaded) {
            const QString empty = EmptyZoneRefusal(grid);
            if (empty.isEmpty())
                continue;
            return QStringLiteral("zone '%1' cannot be read: %2").arg(zone.value(), empty);
        }
        return QStringLiteral("zone '%1' cannot be read: %2")
            .arg(zone.value(), refusal.Reason().isEmpty() ? QStringLiteral("its grid does not load") : refusal.Reason());
    }
    return QString();
}
