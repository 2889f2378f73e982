#include "io/cgns/zones/CCgnsZoneCheck.h"

#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryManager.h"
#include "data/task/CReadProgress.h"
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

// Why a zone the file lists makes no block or two: its sizes do not read
// (it would be left out, or read as a block of no vertices), or its base
// lists it twice (a zone linked twice, or two zones of one name); empty
// when none does.
QString ListedZoneRefusal(const QString &path)
{
    CCgnsFile file;
    if (!file.Open(path))
        return QString();
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    QHash<QPair<int, QString>, int> first;
    for (size_t n = 0; n < zones.size(); ++n) {
        CCgnsFile::SZoneSize size;
        QString base;
        file.BaseName(zones[n].base, base);
        const quint64 mark = file.Mark();
        if (!file.ZoneSize(zones[n].base, zones[n].zone, size)) {
            const QString damage = file.Damage(mark);
            QString name;
            if (!file.ZoneName(zones[n].base, zones[n].zone, name))
                name = QString::number(zones[n].zone);
            return QStringLiteral("zone '%1' cannot be read: its sizes (zone %2 of base '%3') are not one to three "
                                  "rows of the vertex, cell and boundary vertex counts%4")
                .arg(name)
                .arg(zones[n].zone)
                .arg(base, damage.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(damage));
        }
        const QPair<int, QString> key{zones[n].base, size.name};
        const auto seen = first.constFind(key);
        if (seen != first.constEnd()) {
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
    const QString listed = ListedZoneRefusal(cgnsFile);
    if (!listed.isEmpty())
        return listed;
    for (auto zone = names.begin(); zone != names.end(); ++zone) {
        if (points.contains(zone.key()))
            continue;
        CGridCGNS grid;
        grid.Init(source, names.size() > 1 ? zone.key() : 0, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
        const CCgnsReadRefusal refusal;
        // No view reaches this grid: the window may paint while it loads.
        const CReadProgress::CPrivateLoads own;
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
