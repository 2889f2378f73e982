/*
 * Fills a solution's array with one value per node for a single variable of one structured block.
 * The block index picks a zone from the cached zone list, and the variable index picks a
 * coordinate or a named field, recorded as a slot with its place and centring. That slot decides
 * the extent of the stored array, which is read whole, rind included, into a buffer of doubles.
 * Only after the read has succeeded and the file is closed is the target array allocated and
 * filled from the buffer, narrowed to float where the solution is single precision.
 */
#include "io/cgns/structured/CgnsSolutionFields.h"

#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "data/solution/CSolutionDoublePrecision.h"
#include "data/solution/CSolutionSinglePrecision.h"
#include "foundation/CDebugLog.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/structured/StructuredCgnsGrid.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/plot3d/IPlot3DSolutionTarget.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

qint32 Fail(const QString &message)
{
    DebugLog(message, 0, false, false);
    return LoadStateFailed;
}

// What one structured read covers and where its values are found.
struct SSlot
{
    // Kept as stored, in UTF-8 and with any padding, because the read looks the array up by this
    // name.
    QByteArray name;
    // 0 the coordinates, else the flow solution holding the field.
    int solution = 0;
    bool cellCentred = false;
};

// The field of the block's first flow solution whose trimmed name is
// `name`; false when there is none or a query fails.
bool FindField(const CCgnsFile &file, const SCgnsStructuredZone &block, const QString &name, SSlot &slot)
{
    int fields = 0;
    if (!file.FieldCount(block.base, block.zone, 1, fields))
        return false;
    for (int f = 1; f <= fields; ++f) {
        QString stored;
        if (!file.FieldName(block.base, block.zone, 1, f, stored))
            return false;
        // Trimming serves the comparison only; the slot below takes the untrimmed name.
        if (stored.trimmed() != name)
            continue;
        QString solutionName;
        int location = 0;
        if (!file.SolutionInfo(block.base, block.zone, 1, solutionName, location))
            return false;
        // Only location 1 counts as node data; a field at any other location is averaged as cell
        // data.
        slot = SSlot{stored.toUtf8(), 1, location != 1};
        return true;
    }
    return false;
}

// Node values from the stored array: node data straight from the core,
// cell data as the mean of the cells around each node.
template <typename Real>
void MapToNodes(const std::vector<double> &buffer, const CCgnsFile::SBlockExtent &extent, const IVector3D &dims,
                bool cellCentred, Real *out)
{
    const qint64 ai = extent.Stored(0);
    const qint64 aj = extent.Stored(1);
    // The even entries of rind are the planes before the core on each axis; adding them turns a
    // core index into a stored one.
    const qint64 li = extent.rind[0];
    const qint64 lj = extent.rind[2];
    const qint64 lk = extent.rind[4];
    // The first index runs fastest. With ai = 6, aj = 5 and one rind plane before the core on each
    // axis, core value (0, 0, 0) lies at 1 + 6 * (1 + 5 * 1) = 37.
    auto at = [&](qint64 i, qint64 j, qint64 k) {
        return buffer[static_cast<size_t>((i + li) + ai * ((j + lj) + aj * (k + lk)))];
    };
    qint64 n = 0;
    for (qint64 k = 0; k < dims.k; ++k) {
        for (qint64 j = 0; j < dims.j; ++j) {
            // n advances in the loop header, so the continue for node data still moves on to the
            // next output value.
            for (qint64 i = 0; i < dims.i; ++i, ++n) {
                if (!cellCentred) {
                    out[n] = static_cast<Real>(at(i, j, k));
                    continue;
                }
                double sum = 0.0;
                qint64 cells = 0;
                // Node k touches cells k - 1 and k, clipped to the core so that rind cells never
                // enter the mean. With 4 cells along an axis, node 0 takes cell 0, node 2 takes
                // cells 1 and 2, and node 4 takes cell 3. A corner node thus averages one cell and
                // an inner node eight.
                for (qint64 ck = std::max<qint64>(k - 1, 0); ck <= std::min(k, extent.core[2] - 1); ++ck) {
                    for (qint64 cj = std::max<qint64>(j - 1, 0); cj <= std::min(j, extent.core[1] - 1); ++cj) {
                        for (qint64 ci = std::max<qint64>(i - 1, 0); ci <= std::min(i, extent.core[0] - 1); ++ci) {
                            sum += at(ci, cj, ck);
                            ++cells;
                        }
                    }
                }
                // A core without cells along some axis leaves nothing to average, and the node
                // gets 0 instead of a division by zero.
                out[n] = static_cast<Real>(cells > 0 ? sum / static_cast<double>(cells) : 0.0);
            }
        }
    }
}

} // namespace

qint32 ReadCgnsStructuredField(IPlot3DSolutionTarget &solution, const QString &path, qint64 block, qint64 s,
                               const IVector3D &dims, bool doublePrecision)
{
    if (s < 0)
        return LoadStateFailed;
    CCgnsFile file;
    if (dims.i < 1 || dims.j < 1 || dims.k < 1)
        return LoadStateFailed;
    if (!file.Open(path))
        return Fail(QStringLiteral("CGNS: cannot open '%1'").arg(path));
    // Holding the shared pointer keeps the list alive for the references to it used until the end
    // of the function.
    const std::shared_ptr<const std::vector<SCgnsStructuredZone>> listed = CachedStructuredZones(file, path);
    const std::vector<SCgnsStructuredZone> &zones = *listed;
    if (block < 0 || block >= static_cast<qint64>(zones.size()))
        return Fail(QStringLiteral("CGNS: block %1 is out of range (%2 structured zones) in '%3'")
                        .arg(block)
                        .arg(zones.size())
                        .arg(path));
    // The block index counts the listed structured zones; the calls on the file need the base and
    // zone numbers held in the entry.
    const SCgnsStructuredZone &zone = zones[static_cast<size_t>(block)];
    CCgnsFile::SZoneSize size;
    if (!file.ZoneSize(zone.base, zone.zone, size))
        return Fail(QStringLiteral("CGNS: cannot read %1 of '%2'").arg(file.ZonePlace(zone.base, zone.zone), path));
    // The values are laid out by the solution's dims; a block of other dims
    // would be read past its end.
    if (StructuredNodeDims(size) != dims)
        return Fail(QStringLiteral("CGNS: %1 of '%2' does not have the %3 x %4 x %5 nodes expected")
                        .arg(file.ZonePlace(zone.base, zone.zone), path)
                        .arg(dims.i)
                        .arg(dims.j)
                        .arg(dims.k));

    SSlot slot;
    if (s < 3) {
        const char *names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
        slot.name = names[s];
    } else {
        const QStringList names = CachedStructuredFieldNames(file, path);
        if (s - 3 >= names.size())
            return Fail(QStringLiteral("CGNS: solution index %1 is out of range in '%2'").arg(s).arg(path));
        // Fields follow the three coordinates, so s = 5 is names[2]. The block itself may still
        // lack that name, which FindField reports.
        const QString name = names[static_cast<int>(s - 3)];
        if (!FindField(file, zone, name, slot))
            return Fail(QStringLiteral("CGNS: no field '%1' in zone %2 of base %3 in '%4'")
                            .arg(name)
                            .arg(zone.zone)
                            .arg(zone.base)
                            .arg(path));
    }

    CCgnsFile::SBlockExtent extent;
    extent.indexDimension = size.indexDimension;
    // Cell data has its own core size, while the output always has the node dims.
    const IVector3D core = slot.cellCentred ? StructuredCellDims(size) : dims;
    extent.core[0] = core.i;
    extent.core[1] = core.j;
    extent.core[2] = core.k;
    if (slot.solution == 0)
        file.CoordinateRind(zone.base, zone.zone, extent.rind);
    else
        file.SolutionRind(zone.base, zone.zone, slot.solution, extent.rind);

    const qint64 stored = extent.StoredCount();
    const qint64 nodes = dims.i * dims.j * dims.k;
    // The values are read whole beside the array of the nodes they are
    // mapped to: exactly the buffer and the storage's array.
    CMemoryBudget budget;
    const qint64 valueBytes =
        doublePrecision ? CSolutionDoublePrecision::kBytesPerValue : CSolutionSinglePrecision::kBytesPerValue;
    // The buffer is taken from the budget first, so that the check for the node array counts both,
    // as they exist together during the mapping. A stored count of 1,000,000 takes 8,000,000 bytes
    // here.
    const bool buffered = budget.Take(std::max<qint64>(stored, 0), sizeof(double));
    if (!buffered || !budget.Fits(nodes, valueBytes)) {
        const QString message =
            QStringLiteral("failed to assign memory of the %1 values of %2 of %3: %4")
                .arg(buffered ? nodes : stored)
                .arg(QString::fromUtf8(slot.name), file.ZonePlace(zone.base, zone.zone),
                     buffered ? budget.Refusal(nodes, valueBytes) : budget.Refusal(stored, sizeof(double)));
        DebugLog(message, 2, false, false);
        CCgnsReadRefusal::Note(message);
        return LoadStateOutOfMemory;
    }
    std::vector<double> buffer;
    try {
        // A negative count would turn into a huge size_t, so it is raised to 0; the read below is
        // then skipped and counts as failed.
        buffer.resize(static_cast<size_t>(std::max<qint64>(stored, 0)));
    } catch (const std::bad_alloc &) {
        return LoadStateOutOfMemory;
    }
    // Drops a refusal left by an earlier read, so that one taken after this read belongs to it.
    CCgnsFile::TakeReadRefusal();
    const bool read =
        stored > 0 &&
        (slot.solution == 0
             ? file.ReadBlockCoordinate(zone.base, zone.zone, slot.name.constData(), extent, buffer.data())
             : file.ReadBlockField(zone.base, zone.zone, slot.solution, slot.name.constData(), extent, buffer.data()));
    // Must come before the file is closed, since FieldFailure asks it for the reason when the read
    // left no refusal. Coordinates report nothing to the solution.
    if (!read && slot.solution != 0) {
        const QString refusal = CCgnsFile::TakeReadRefusal();
        solution.Refuse(QString::fromUtf8(slot.name),
                        refusal.isEmpty()
                            ? file.FieldFailure(zone.base, zone.zone, slot.solution, slot.name.constData())
                            : refusal);
    }
    file.ForgetZone(zone.base, zone.zone);
    file.Close();
    // Tested only now so that a failed read also closes the file.
    if (!read)
        return Fail(
            QStringLiteral("CGNS: failed to read solution slot %1 of zone %2 in '%3'").arg(s).arg(zone.zone).arg(path));

    if (!solution.AllocateValues(nodes))
        return LoadStateOutOfMemory;
    void *values = solution.GetValues();
    if (values == nullptr)
        return LoadStateOutOfMemory;
    // The array is untyped, so doublePrecision must agree with the solution's real value type; a
    // mismatch would write elements of the wrong width.
    if (doublePrecision)
        MapToNodes(buffer, extent, dims, slot.cellCentred, static_cast<double *>(values));
    else
        MapToNodes(buffer, extent, dims, slot.cellCentred, static_cast<float *>(values));
    return LoadStateLoaded;
}
