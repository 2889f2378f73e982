/*
 * Numbers the structured zones of a CGNS file as blocks and serves their sizes, field names and
 * node coordinates. ListStructuredZones fixes the numbering, and the other readers use it directly
 * or through caches that hold a result for a path and file stamp. ReadStructuredCgnsGrid looks up
 * the grid's block, checks its size and the memory it needs, lets the grid allocate and then fills
 * the grid's own arrays. Field names pass from the first solution of each block through one list
 * per block to a single distinct list.
 */
#include "io/cgns/structured/StructuredCgnsGrid.h"

#include "data/grid/CGridDoublePrecision.h"
#include "data/grid/IGrid.h"
#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/CDebugLog.h"
#include "foundation/SFileStamp.h"
#include "foundation/VisibleControls.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CCgnsRefusedFields.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/zones/CgnsZoneRefusals.h"
#include "io/detection/CGridFileCaches.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// Logs and gives the failure state in one step, so that a caller can leave with a single return.
qint32 Fail(const QString &message)
{
    DebugLog(message, 0, false, false);
    return LoadStateFailed;
}

// The sizes lie in groups of indexDimension numbers, the vertex counts first and the cell counts
// after them. A place past the end reads as 0.
qint64 SizeAt(const CCgnsFile::SZoneSize &size, int at)
{
    return at < static_cast<int>(size.sizes.size()) ? size.sizes[static_cast<size_t>(at)] : 0;
}

// Count d of the zone's vertex (first = 0) or cell (first = index
// dimension) sizes, 1 for a direction the zone lacks or a count below 1.
qint64 CountAlong(const CCgnsFile::SZoneSize &size, int first, int d)
{
    // Without this test the index would run into the next group. For index dimension 2 and the
    // sizes 5, 4, 4, 3, direction 2 of the vertex counts would read 4, a cell count, instead of
    // giving 1.
    if (d >= size.indexDimension)
        return 1;
    const qint64 count = SizeAt(size, first + d);
    return count > 0 ? count : 1;
}

// The names of the fields of a block's first flow solution, trimmed, in
// file order, those whose arrays are not read left out (and noted); empty
// when the block has no solution or it cannot be read.
QStringList FirstSolutionFieldNames(const CCgnsFile &file, const SCgnsStructuredZone &block)
{
    QStringList names;
    int solutions = 0;
    int fields = 0;
    // The fields are counted only once a solution is known to exist. Solutions and fields count
    // from 1, so the 1 is the first solution.
    if (!file.SolutionCount(block.base, block.zone, solutions) || solutions < 1 ||
        !file.FieldCount(block.base, block.zone, 1, fields))
        return names;
    for (int f = 1; f <= fields; ++f) {
        QString name;
        // A name of blanks stays in the list as an empty one; DistinctFieldNames drops it later.
        if (CCgnsRefusedFields::ReadableField(file, block.base, block.zone, 1, f, name))
            names.append(name.trimmed());
    }
    return names;
}

std::vector<IVector3D> DimsOf(const std::vector<SCgnsStructuredZone> &blocks)
{
    std::vector<IVector3D> dims;
    dims.reserve(blocks.size());
    for (const SCgnsStructuredZone &block : blocks)
        dims.push_back(block.dims);
    return dims;
}

} // namespace

// The i count is passed on as it is, while j and k fall back to 1. A zone without an i count so
// has 0 nodes, which ReadStructuredCgnsGrid refuses. The sizes 5, 4, 4, 3 of index dimension 2
// give 5 x 4 x 1.
IVector3D StructuredNodeDims(const CCgnsFile::SZoneSize &size)
{
    return IVector3D{SizeAt(size, 0), CountAlong(size, 0, 1), CountAlong(size, 0, 2)};
}

IVector3D StructuredCellDims(const CCgnsFile::SZoneSize &size)
{
    // The cell counts start right after the vertex counts: the sizes 5, 4, 4, 3 of index dimension
    // 2 give 4 x 3 x 1 cells.
    const int cells = size.indexDimension;
    return IVector3D{CountAlong(size, cells, 0), CountAlong(size, cells, 1), CountAlong(size, cells, 2)};
}

// The place in the result is the block index used by the grid, field and boundary condition
// readers, so a change to what is listed here renumbers blocks for all of them. A zone left out
// leaves no gap: the next one takes its index.
std::vector<SCgnsStructuredZone> ListStructuredZones(const CCgnsFile &file)
{
    std::vector<SCgnsStructuredZone> blocks;
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    for (const CCgnsFile::SZoneRef &z : zones) {
        CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
        CCgnsFile::SZoneSize size;
        if (file.ZoneKind(z.base, z.zone, kind) && kind == CCgnsFile::ZoneKindStructured &&
            file.ZoneSize(z.base, z.zone, size))
            blocks.push_back(SCgnsStructuredZone{z.base, z.zone, StructuredNodeDims(size)});
    }
    return blocks;
}

std::shared_ptr<const std::vector<SCgnsStructuredZone>> CachedStructuredZones(const CCgnsFile &file,
                                                                                const QString &path)
{
    TFileStampedCache<std::shared_ptr<const std::vector<SCgnsStructuredZone>>> &cache =
        CGridFileCaches::Instance().StructuredZones();
    // The stamp is taken before the file is listed. If the file changes in between, the list is
    // kept under the old stamp and is not taken for that of the new file.
    const SFileStamp stamp = SFileStamp::Of(path);
    // A stored null pointer counts as not found, because callers use the result without testing
    // it.
    if (const auto known = cache.Find(path, stamp); known && *known)
        return *known;
    auto blocks = std::make_shared<const std::vector<SCgnsStructuredZone>>(ListStructuredZones(file));
    // The cache and its callers share one vector, which is const so that no caller can change the
    // list for the others.
    cache.Store(path, stamp, blocks);
    return blocks;
}

QStringList CachedStructuredFieldNames(const CCgnsFile &file, const QString &path)
{
    TFileStampedCache<QStringList> &cache = CGridFileCaches::Instance().StructuredFieldNames();
    const SFileStamp stamp = SFileStamp::Of(path);
    if (const auto known = cache.Find(path, stamp))
        return *known;
    const QStringList names = CollectStructuredFieldNames(file);
    cache.Store(path, stamp, names);
    return names;
}

QString UnreadZoneRefusal(const CCgnsFile &file, const SCgnsStructuredZone &zone, const QString &why)
{
    QString name;
    // Both texts are filled in by one call, so a percent sign with a digit in the zone's name is
    // not taken for a place marker.
    return QStringLiteral("zone '%1' cannot be read: %2")
        .arg(file.ZoneName(zone.base, zone.zone, name) ? VisibleControls(name) : QString::number(zone.zone), why);
}

QString UnreadBlockRefusal(const QString &path, qint64 index, const QString &why)
{
    CCgnsFile file;
    if (!file.Open(path))
        return why;
    const std::shared_ptr<const std::vector<SCgnsStructuredZone>> blocks = CachedStructuredZones(file, path);
    // The index may come from outside the listing, so both ends are tested before it is used.
    return index >= 0 && index < qint64(blocks->size()) ? UnreadZoneRefusal(file, (*blocks)[size_t(index)], why)
                                                        : why;
}

qint32 ReadStructuredCgnsGrid(IGrid &grid)
{
    const QString path = grid.GetFileName();
    // The nodes are read as doubles into the storage's own arrays.
    if (grid.GetPrecision() != 1)
        return Fail(QStringLiteral("Invalid grid precision"));
    CCgnsFile file;
    if (!file.Open(path))
        return Fail(QStringLiteral("Failed to open structured CGNS file: %1").arg(path));
    const std::shared_ptr<const std::vector<SCgnsStructuredZone>> listed = CachedStructuredZones(file, path);
    // The reference is good only while `listed` holds the vector, which it does to the end of the
    // function even if the cache replaces its entry.
    const std::vector<SCgnsStructuredZone> &blocks = *listed;
    const qint64 k = grid.GetBlockIndex();
    const qint64 count = static_cast<qint64>(blocks.size());
    if (k < 0 || k >= count)
        return Fail(QStringLiteral("Structured CGNS: block %1 is out of range (%2 structured zones) in '%3'")
                        .arg(k)
                        .arg(count)
                        .arg(path));
    const SCgnsStructuredZone &block = blocks[static_cast<size_t>(k)];
    // The size is read anew because the extent needs the index dimension, which the listed block
    // does not keep.
    CCgnsFile::SZoneSize size;
    if (!file.ZoneSize(block.base, block.zone, size))
        return Fail(
            QStringLiteral("Failed to read structured CGNS %1").arg(file.ZonePlace(block.base, block.zone)));

    const IVector3D dims = StructuredNodeDims(size);
    CCgnsFile::SBlockExtent extent;
    extent.indexDimension = size.indexDimension;
    extent.core[0] = dims.i;
    extent.core[1] = dims.j;
    extent.core[2] = dims.k;
    const qint64 nodes = extent.StoredCount();
    // The extent directs the coordinate reads and `nodes` sizes the arrays they fill, so the count
    // must be the plain product of the dims. A zone without an i count has 0 nodes and fails here.
    if (nodes < 1 || nodes != dims.i * dims.j * dims.k)
        return Fail(
            QStringLiteral("Failed to read structured CGNS %1").arg(file.ZonePlace(block.base, block.zone)));
    // Exactly the coordinate arrays the storage allocates.
    constexpr qint64 kNodeBytes = CGridDoublePrecision::kBytesPerNode;
    // The budget is asked first, so a block that does not fit never reaches the allocation. It is
    // declared in the condition so that it can still word the refusal inside the branch.
    if (const CMemoryBudget budget; !budget.Fits(nodes, kNodeBytes) || !grid.AllocateNodesToFill(nodes)) {
        const QString message = QStringLiteral("failed to assign memory of %1 vertices of %2: %3")
                                    .arg(nodes)
                                    .arg(file.ZonePlace(block.base, block.zone), budget.Refusal(nodes, kNodeBytes));
        DebugLog(message, 2, false, false);
        // Noted as well as logged, and returned as a state of its own, so that lack of memory can
        // be told from a file that does not read.
        CCgnsReadRefusal::Note(message);
        return LoadStateOutOfMemory;
    }

    int cellDimension = 3;
    int physicalDimension = 3;
    // A base whose dimensions do not read is tried with all three coordinates; a missing one then
    // fails in the loop below.
    if (!file.BaseDimensions(block.base, cellDimension, physicalDimension))
        physicalDimension = 3;
    const char *names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    // A base of two physical dimensions stores no z, which is 0.
    const int axes = physicalDimension < 3 ? 2 : 3;
    // The loop below stops after y for such a base, so nothing else would give z its values.
    if (double *z = grid.GetCoordinateArray(2); axes < 3 && z != nullptr)
        std::fill(z, z + nodes, 0.0);
    for (int axis = 0; axis < axes; ++axis) {
        double *values = grid.GetCoordinateArray(axis);
        if (values == nullptr)
            return Fail(QStringLiteral("Failed to read structured CGNS coordinate %1 for zone %2 of base %3")
                            .arg(QLatin1String(names[axis]))
                            .arg(block.zone)
                            .arg(block.base));
        // The damage this read meets, not what another zone's read met.
        const quint64 mark = file.Mark();
        // The values go straight into the grid's arrays. A failure at y leaves x filled, so only
        // the returned state tells whether the grid holds the block.
        if (!file.ReadBlockCoordinate(block.base, block.zone, names[axis], extent, values))
            return FailCoordinatesRead(file, block.base, block.zone, mark);
    }
    file.ForgetZone(block.base, block.zone);
    file.Close();
    return LoadStateLoaded;
}

std::vector<IVector3D> ReadStructuredBlockDims(const QString &path)
{
    std::vector<SCgnsStructuredZone> blocks;
    {
        CCgnsFile file;
        if (!file.Open(path))
            return {};
        blocks = ListStructuredZones(file);
    }
    return DimsOf(blocks);
}

SCgnsStructuredInfo ReadStructuredCgnsInfo(const QString &path)
{
    CCgnsFile file;
    SCgnsStructuredInfo info;
    if (!file.Open(path.trimmed()))
        return info;
    info.opened = true;
    const std::vector<SCgnsStructuredZone> blocks = ListStructuredZones(file);
    info.blockDims = DimsOf(blocks);
    info.fieldNames = CollectStructuredFieldNames(file);
    // Stops at the first block that cannot be read, so the refusal names that one alone.
    for (size_t b = 0; b < blocks.size() && info.refusal.isEmpty(); ++b)
        info.refusal = StructuredZoneRefusal(file, blocks[b].base, blocks[b].zone);
    if (!blocks.empty()) {
        int cellDimension = 0;
        int physicalDimension = 0;
        // The base of the first block stands for the whole file. If it does not read, both
        // dimensions stay 0, which ScanStructuredCgnsFile does not take for a 2-D file.
        if (file.BaseDimensions(blocks.front().base, cellDimension, physicalDimension)) {
            info.cellDim = cellDimension;
            info.physDim = physicalDimension;
        }
    }
    file.Close();
    // A file without blocks leaves no entries, so an empty list of dims is never stored here.
    if (!info.blockDims.empty()) {
        const SFileStamp stamp = SFileStamp::Of(path);
        CGridFileCaches::Instance().Dimensions().Store(path, stamp, info.blockDims);
        // A block's field read finds its name here instead of checking every
        // field of the file again.
        CGridFileCaches::Instance().StructuredFieldNames().Store(path, stamp, info.fieldNames);
    }
    return info;
}

QStringList ReadStructuredFieldNames(const QString &path)
{
    CCgnsFile file;
    if (!file.Open(path))
        return {};
    return CollectStructuredFieldNames(file);
}

QStringList CollectStructuredFieldNames(const CCgnsFile &file)
{
    return DistinctFieldNames(ReadStructuredBlockFieldNames(file));
}

// A block without a solution still gets its empty list, so that list n belongs to block n.
std::vector<QStringList> ReadStructuredBlockFieldNames(const CCgnsFile &file)
{
    const std::vector<SCgnsStructuredZone> blocks = ListStructuredZones(file);
    std::vector<QStringList> names;
    names.reserve(blocks.size());
    for (const SCgnsStructuredZone &block : blocks)
        names.push_back(FirstSolutionFieldNames(file, block));
    return names;
}

QStringList DistinctFieldNames(const std::vector<QStringList> &blocks)
{
    QStringList names;
    // The set answers whether a name was seen, the list keeps the order. The lists (Density, Mach)
    // and (Mach, density) give Density, Mach, density.
    QSet<QString> seen;
    for (const QStringList &block : blocks) {
        for (const QString &name : block) {
            if (!name.isEmpty() && !seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
        }
    }
    return names;
}
