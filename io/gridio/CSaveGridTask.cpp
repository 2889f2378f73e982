/*
 * Writes grids into one binary PLOT3D file in two passes. The first turns each grid and its index
 * range into an SGridPlan and refuses what the type code cannot express, before a file is opened.
 * The second writes the header from those plans, then takes the grids in turn: load, coordinates
 * axis by axis, optional iblank integers, release. Everything goes through a QSaveFile, so the
 * target is replaced only by the commit at the end.
 */
#include "io/gridio/CSaveGridTask.h"

#include "data/grid/IGrid.h"
#include "data/memory/CMemoryItem.h"
#include "data/memory/CMemoryManager.h"
#include "foundation/CDebugLog.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/detection/GridTypeCodes.h"

#include <QSaveFile>

#include <limits>
#include <type_traits>

namespace
{
// Counted in values, not bytes: a full chunk of doubles is 524288 bytes, one of floats 262144.
constexpr size_t kChunkValues = 65536;
// A record marker is a signed 4-byte integer, so a record's length must fit into one.
constexpr qint64 kMaxRecordBytes = std::numeric_limits<qint32>::max();

// One grid as it goes into the file.
struct SGridPlan
{
    IGrid *grid = nullptr;
    // Both ends are inclusive and in the grid's own numbering, so dims is hi - lo + 1: indices 3
    // to 7 make 5 nodes.
    IVector3D lo;
    IVector3D hi;
    IVector3D dims;
    qint64 nodes = 0;
    // Set when the range covers the whole grid; the coordinate arrays can then be written without
    // visiting single nodes.
    bool whole = false;
};

bool WriteBytes(QIODevice &file, const void *data, qint64 size)
{
    // An empty write succeeds without touching the device, and a partial write counts as a
    // failure.
    return size == 0 || file.write(static_cast<const char *>(data), size) == size;
}

bool WriteInt(QIODevice &file, qint32 value)
{
    return WriteBytes(file, &value, sizeof(value));
}

// Values gathered into a chunk and written when it is full.
template <typename T>
class TValueWriter
{
public:
    explicit TValueWriter(QIODevice &file) : m_File(file) { m_Buffer.reserve(kChunkValues); }

    // Reports no failure itself. The caller learns of one from its closing Flush(), which is also
    // what writes the last, partly filled chunk, so leaving that call out would lose values.
    void Append(T value)
    {
        m_Buffer.push_back(value);
        if (m_Buffer.size() == kChunkValues)
            Flush();
    }

    bool Flush()
    {
        // After a failed write m_bOk stays false and later chunks are dropped unwritten. The
        // buffer is emptied even then, so it never grows beyond one chunk.
        m_bOk = m_bOk && WriteBytes(m_File, m_Buffer.data(), qint64(m_Buffer.size() * sizeof(T)));
        m_Buffer.clear();
        return m_bOk;
    }

private:
    QIODevice &m_File;
    std::vector<T> m_Buffer;
    bool m_bOk = true;
};

template <typename Out, typename In>
bool WriteConverted(QIODevice &file, const In *values, qint64 count)
{
    TValueWriter<Out> writer(file);
    for (qint64 n = 0; n < count; ++n)
        writer.Append(static_cast<Out>(values[n]));
    return writer.Flush();
}

// Writes one coordinate of all nodes from the grid's own array. If stored and file precision
// agree, the array goes out in a single write; otherwise each value is cast, so doubles lose
// digits in a single-precision file.
template <typename Out>
bool WriteWholeAxis(QIODevice &file, IGrid &grid, int axis, qint64 count)
{
    if (grid.GetPrecision() == 1) {
        const double *values = grid.GetCoordinateArray(axis);
        if (!values)
            return false;
        if (std::is_same<Out, double>::value)
            return WriteBytes(file, values, count * qint64(sizeof(double)));
        return WriteConverted<Out>(file, values, count);
    }
    const float *values = grid.GetFloatCoordinates(axis);
    if (!values)
        return false;
    if (std::is_same<Out, float>::value)
        return WriteBytes(file, values, count * qint64(sizeof(float)));
    return WriteConverted<Out>(file, values, count);
}

// Visits i fastest, then j, then k, which is the node order of PLOT3D. Coordinates and iblank
// values of a range both rely on this order to belong to the same nodes.
template <typename Visit>
void ForEachNode(const SGridPlan &plan, Visit visit)
{
    for (qint64 k = plan.lo.k; k <= plan.hi.k; ++k)
        for (qint64 j = plan.lo.j; j <= plan.hi.j; ++j)
            for (qint64 i = plan.lo.i; i <= plan.hi.i; ++i)
                visit(i, j, k);
}

// Each pass fetches complete nodes but keeps one coordinate, because the file holds all x before
// all y. A 3-D range is therefore walked three times.
template <typename Out>
bool WriteRangeAxis(QIODevice &file, const SGridPlan &plan, int axis)
{
    TValueWriter<Out> writer(file);
    DVector3D p;
    ForEachNode(plan, [&](qint64 i, qint64 j, qint64 k) {
        plan.grid->GetNodeAtInto(i, j, k, p);
        writer.Append(static_cast<Out>(axis == 0 ? p.x : axis == 1 ? p.y : p.z));
    });
    return writer.Flush();
}

bool WriteIblank(QIODevice &file, const SGridPlan &plan)
{
    TValueWriter<qint32> writer(file);
    ForEachNode(plan, [&](qint64 i, qint64 j, qint64 k) {
        writer.Append(plan.grid->IsNodeValid(i, j, k) ? 1 : 0);
    });
    return writer.Flush();
}

template <typename Out>
bool WriteCoordinates(QIODevice &file, const SGridPlan &plan, int axes)
{
    for (int axis = 0; axis < axes; ++axis) {
        const bool ok = plan.whole ? WriteWholeAxis<Out>(file, *plan.grid, axis, plan.nodes)
                                   : WriteRangeAxis<Out>(file, plan, axis);
        if (!ok)
            return false;
    }
    return true;
}

// Holds a grid's data in memory while it is written: loads it through the
// memory manager (which then keeps it from being evicted) or, for a grid
// the manager does not hold, directly.
class CLoadedGrid
{
public:
    explicit CLoadedGrid(IGrid &grid)
    {
        // Where the data is no CMemoryItem there is nothing to load, and the grid counts as
        // loaded.
        auto *item = dynamic_cast<CMemoryItem *>(grid.GetDataGrid());
        if (!item) {
            m_bLoaded = true;
            return;
        }
        CMemoryManager &manager = CMemoryManager::Instance();
        // The lookup must return this very item. If the id leads to nothing or to another item,
        // the manager is not used and no use is released later.
        if (manager.FindItem(item->GetMemoryId(), true) == item) {
            // Noted whatever Load() returns, so the destructor releases the use after a failed
            // load as well.
            m_nUsedId = item->GetMemoryId();
            m_bLoaded = manager.Load(item) == LoadStateLoaded;
        } else {
            m_bLoaded = item->Load() == LoadStateLoaded;
        }
    }

    ~CLoadedGrid()
    {
        if (m_nUsedId >= 0)
            CMemoryManager::Instance().ReleaseUse(m_nUsedId);
    }

    // A copy would release the same use a second time.
    CLoadedGrid(const CLoadedGrid &) = delete;
    CLoadedGrid &operator=(const CLoadedGrid &) = delete;

    bool IsLoaded() const { return m_bLoaded; }

private:
    bool m_bLoaded = false;
    qint64 m_nUsedId = -1;
};

bool Refuse(const QString &reason)
{
    DebugLog(QStringLiteral("Grid save refused: %1").arg(reason));
    return false;
}

// Tests the upper limit only; Run() rejects dimensions below 1 beside this call.
bool FitsInt32(const IVector3D &v)
{
    const qint64 max = std::numeric_limits<qint32>::max();
    return v.i <= max && v.j <= max && v.k <= max;
}
} // namespace

CSaveGridTask::CSaveGridTask(CTaskCreator *creator, const QString &fileName, quint32 typeCode,
                             std::vector<IGrid *> grids, std::vector<IVector3D> rangeStarts,
                             std::vector<IVector3D> rangeEnds)
    : CTask(creator), m_FileName(fileName), m_nTypeCode(typeCode), m_Grids(std::move(grids)),
      m_RangeStarts(std::move(rangeStarts)), m_RangeEnds(std::move(rangeEnds))
{
}

void CSaveGridTask::ShowProgressDialog()
{
    CTask::ShowProgressDialog();
    SetLabelText(QStringLiteral("Saving grids"));
}

TaskStatus_e CSaveGridTask::Run()
{
    // The blocks of one CGNS file it loads share one open of it.
    const CCgnsOpenScope openOnce;
    const SGridCodeTraits traits = GridCodeTraits(m_nTypeCode);
    if (!traits.plot3D || traits.formatted) {
        Refuse(QStringLiteral("type %1 is no binary PLOT3D grid").arg(m_nTypeCode));
        return TaskStatus_Failed;
    }
    // Such a file has no grid count, so it can describe exactly one grid; an empty list is refused
    // too.
    if (!traits.multiGrid && m_Grids.size() != 1) {
        Refuse(QStringLiteral("type %1 holds one grid, not %2").arg(m_nTypeCode).arg(m_Grids.size()));
        return TaskStatus_Failed;
    }
    const int realSize = traits.doublePrecision ? 8 : 4;
    const int axes = traits.threeD ? 3 : 2;
    // A 3-D double-precision node with iblank takes 3 * 8 + 4 = 28 bytes, a 2-D single-precision
    // node without it 2 * 4 = 8.
    const qint64 bytesPerNode = axes * realSize + (traits.iblank ? 4 : 0);

    std::vector<SGridPlan> plans;
    for (size_t g = 0; g < m_Grids.size(); ++g) {
        SGridPlan plan;
        plan.grid = m_Grids[g];
        if (!plan.grid) {
            Refuse(QStringLiteral("grid %1 is missing").arg(g + 1));
            return TaskStatus_Failed;
        }
        const IVector3D indexMin = plan.grid->GetIndexMin();
        const IVector3D indexMax = plan.grid->GetIndexMax();
        plan.lo = g < m_RangeStarts.size() ? m_RangeStarts[g] : indexMin;
        plan.hi = g < m_RangeEnds.size() ? m_RangeEnds[g] : indexMax;
        plan.dims = IVector3D{plan.hi.i - plan.lo.i + 1, plan.hi.j - plan.lo.j + 1, plan.hi.k - plan.lo.k + 1};
        const bool inside = plan.lo.i >= indexMin.i && plan.lo.j >= indexMin.j && plan.lo.k >= indexMin.k &&
                            plan.hi.i <= indexMax.i && plan.hi.j <= indexMax.j && plan.hi.k <= indexMax.k;
        if (!inside || plan.dims.i < 1 || plan.dims.j < 1 || plan.dims.k < 1 || !FitsInt32(plan.dims)) {
            Refuse(QStringLiteral("grid %1: the index range is not inside the grid").arg(g + 1));
            return TaskStatus_Failed;
        }
        // A 2-D header has no place for a k dimension, so only a single k-plane can be written. It
        // may be any plane of the grid, picked by a range with equal k ends.
        if (!traits.threeD && plan.dims.k != 1) {
            Refuse(QStringLiteral("grid %1 has %2 k-planes for a 2-D type").arg(g + 1).arg(plan.dims.k));
            return TaskStatus_Failed;
        }
        plan.nodes = plan.dims.i * plan.dims.j * plan.dims.k;
        // Dividing the limit avoids a product that could overflow. At 28 bytes a node, 2147483647
        // / 28 allows 76695844 nodes in a record.
        if (traits.recordMarkers && plan.nodes > kMaxRecordBytes / bytesPerNode) {
            Refuse(QStringLiteral("grid %1 is too large for one record").arg(g + 1));
            return TaskStatus_Failed;
        }
        // The range is already known to lie inside the grid, so equal dimensions are enough to
        // tell that nothing is left out.
        plan.whole = plan.dims == plan.grid->GetNodeDims();
        plans.push_back(plan);
    }
    const qint64 dimensionBytes = qint64(plans.size()) * (traits.threeD ? 12 : 8);
    if (traits.recordMarkers && dimensionBytes > kMaxRecordBytes) {
        Refuse(QStringLiteral("too many grids for one record"));
        return TaskStatus_Failed;
    }

    QSaveFile file(m_FileName);
    if (!file.open(QIODevice::WriteOnly))
        return TaskStatus_Failed;
    // For types without record markers this writes nothing and reports success, so the same chain
    // of writes serves both layouts.
    const auto marker = [&](qint64 bytes) {
        return !traits.recordMarkers || WriteInt(file, static_cast<qint32>(bytes));
    };

    bool ok = true;
    // The grid count is a record of its own: the marker 4, one 4-byte integer, the marker 4 again.
    if (traits.multiGrid)
        ok = marker(4) && WriteInt(file, static_cast<qint32>(plans.size())) && marker(4);
    // The dimensions of all grids share one record: three 3-D grids give 3 * 12 = 36 bytes between
    // the markers.
    ok = ok && marker(dimensionBytes);
    for (const SGridPlan &plan : plans) {
        ok = ok && WriteInt(file, qint32(plan.dims.i)) && WriteInt(file, qint32(plan.dims.j)) &&
             (!traits.threeD || WriteInt(file, qint32(plan.dims.k)));
    }
    ok = ok && marker(dimensionBytes);

    for (const SGridPlan &plan : plans) {
        // An abort is noticed between grids only, so a grid already begun is written to its end.
        if (!ok || IsAbortRequested())
            break;
        // Lives until the end of the loop body, so the data stays held through both the writes and
        // ReleaseCoordinates().
        const CLoadedGrid loaded(*plan.grid);
        if (!loaded.IsLoaded()) {
            DebugLog(QStringLiteral("Grid save failed: a grid of %1 could not be loaded").arg(m_FileName));
            // Leaving without a commit makes the QSaveFile discard what was written so far.
            return TaskStatus_Failed;
        }
        // Coordinates and iblank values form one record: 1000 nodes of 28 bytes are announced as
        // 28000 before and after them.
        const qint64 recordBytes = plan.nodes * bytesPerNode;
        ok = marker(recordBytes) &&
             (traits.doublePrecision ? WriteCoordinates<double>(file, plan, axes)
                                     : WriteCoordinates<float>(file, plan, axes)) &&
             (!traits.iblank || WriteIblank(file, plan)) && marker(recordBytes);
        plan.grid->ReleaseCoordinates();
    }
    // A write error is reported as a failure even when an abort was requested as well.
    if (!ok)
        return TaskStatus_Failed;
    if (IsAbortRequested()) {
        file.cancelWriting();
        return TaskStatus_Aborted;
    }
    // A failed flush of the last buffered bytes would not stop the commit.
    return file.flush() && file.commit() ? TaskStatus_Succeeded : TaskStatus_Failed;
}
