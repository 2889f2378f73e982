/*
 * Holds one field of an unstructured grid as doubles that are loaded through the memory manager
 * when first read and can be dropped again. Reads go through EnsureLoaded; Load has the reader
 * fill the arrays, and FreeArrays empties them. A cell-centred field keeps its cell values and
 * derives node means from them on the first node read, using the grid named by SetOwner, which
 * must therefore be called before. The load mutex covers changes to the arrays and is taken again
 * by nested calls, so it must be recursive, while atomic flags and counts announce the arrays to
 * readers that don't take it.
 */
#include "data/solution/CSolutionCGNS.h"

#include "data/grid/CUnstructuredGrid.h"
#include "data/grid/IGrid.h"
#include "data/memory/TDisposeHandle.h"
#include "data/solution/ISolutionLookup.h"
#include "data/memory/CMemoryManager.h"
#include "data/solution/ISolutionReaders.h"
#include "data/solution/wrappers/CInterpUnstructredSolution.h"
#include "data/task/CFieldLoadNotice.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace {

// The number that marks a value not set.
constexpr double kUnsetValue = 999999.0;

} // namespace

CSolutionCGNS::CSolutionCGNS()
{
    m_nPrecision = 1;
    CMemoryManager::Instance().Register(this);
}

CSolutionCGNS::~CSolutionCGNS()
{
    // Leaves the manager before the arrays go, so it no longer lists an item that is being
    // destroyed.
    UnregisterFromManager();
    Unload();
}

void CSolutionCGNS::SetDoubleValues(const double *values, qint64 n)
{
    if (!values)
        return;
    QMutexLocker lock(&m_loadMutex);
    // Copies no more than the allocated count, so AllocateValues must come first; a negative n
    // copies nothing.
    std::copy_n(values, std::max<qint64>(0, std::min(n, m_nCount.load())), m_values.get());
}

qint32 CSolutionCGNS::LoadWithGrid(IGrid *grid)
{
    CMemoryManager &manager = CMemoryManager::Instance();
    // Without a zone name the grid's own data is loaded ahead of the field. The outcome of that
    // load is not looked at; only the field's state is returned.
    if (grid && m_zoneName.isEmpty()) {
        if (const auto *nodes = dynamic_cast<const CMemoryItem *>(grid->GetDataGrid()))
            manager.Load(manager.FindItem(nodes->GetMemoryId(), false));
    }
    return manager.Load(manager.FindItem(GetMemoryId(), false));
}

bool CSolutionCGNS::EnsureLoaded(IGrid *grid)
{
    if (m_bFieldLoaded.load(std::memory_order_acquire) && m_values)
        return true;
    const qint32 state = LoadWithGrid(grid);
    if (state != LoadStateLoaded) {
        // Load tells the user of a failure once and then remembers it, so repeated failures are
        // passed on from here. Out of memory is left out, since Load neither tells nor remembers
        // it.
        if (state != LoadStateOutOfMemory)
            CFieldLoadNotice::Recall();
        return false;
    }
    m_bFieldLoaded.store(true, std::memory_order_release);
    return true;
}

DVector3D CSolutionCGNS::GetVector(const qint64 &index)
{
    const double value = GetValue(index);
    return DVector3D{value, value, value};
}

double CSolutionCGNS::GetVectorInto(const qint64 &index, DVector3D &out)
{
    const double value = GetValue(index);
    out = DVector3D{value, value, value};
    return value;
}

void CSolutionCGNS::SetOwner(qint64 simulationId, qint64 itemId, double time)
{
    // These select the grid EnsureNodeValues looks up; a simulation of -1 means no owner and so no
    // node means.
    m_nOwnerSimulation = simulationId;
    m_nOwnerItem = itemId;
    m_dOwnerTime = time;
}

double CSolutionCGNS::GetCellValue(qint64 index)
{
    // For a field on nodes the index is taken as a node index.
    if (!CellCentred())
        return GetValue(index);
    if (!EnsureLoaded(nullptr) || index < 0 || index >= m_nCount.load(std::memory_order_acquire))
        return std::numeric_limits<double>::quiet_NaN();
    return m_values[index];
}

bool CSolutionCGNS::IsCellField(ISolution *solution)
{
    // A blend counts as a cell field only when both of its ends do, however deeply blends are
    // nested. A null solution fails both casts and answers false.
    if (auto *blend = dynamic_cast<CInterpUnstructredSolution *>(solution))
        return IsCellField(blend->GetFirst()) && IsCellField(blend->GetSecond());
    auto *cells = dynamic_cast<CSolutionCGNS *>(solution);
    return cells && cells->CellCentred();
}

bool CSolutionCGNS::FaceValue(ISolution *solution, qint64 cell, double &value)
{
    // The return value says whether this is a cell field at all; a cell field without a usable
    // value still returns true, with NaN in `value`.
    if (!IsCellField(solution))
        return false;
    value = std::numeric_limits<double>::quiet_NaN();
    if (cell < 0)
        return true;
    auto *blend = dynamic_cast<CInterpUnstructredSolution *>(solution);
    if (!blend) {
        value = static_cast<CSolutionCGNS *>(solution)->GetCellValue(cell);
        return true;
    }
    // A stored time reached as a blend weighing its neighbour 0 reads that
    // neighbour not at all.
    const double w = blend->GetWeight();
    double first = 0.0;
    double second = 0.0;
    // The nested results need no check, as IsCellField has already confirmed both ends.
    if (w != 0.0)
        FaceValue(blend->GetFirst(), cell, first);
    if (w != 1.0)
        FaceValue(blend->GetSecond(), cell, second);
    // w weighs the first end: w = 0.25 with 8 and 4 gives 2 + 3 = 5.
    value = w == 0.0 ? second : w == 1.0 ? first : w * first + (1.0 - w) * second;
    return true;
}

bool CSolutionCGNS::EnsureNodeValues()
{
    if (m_nNodeValueCount.load(std::memory_order_acquire) > 0)
        return true;
    if (!EnsureLoaded(nullptr) || m_nOwnerSimulation == -1)
        return false;
    TDisposeHandle<IGrid> grid(
        ISolutionLookup::Instance().GetGrid(m_nOwnerSimulation, m_nOwnerItem, -1, m_dOwnerTime));
    // The elements come from the grid itself or, when it is of another kind, from its root grid,
    // while the node count is always that of the grid looked up.
    const auto *zone = grid ? dynamic_cast<const CUnstructuredGrid *>(grid.Get()) : nullptr;
    if (grid && !zone)
        zone = dynamic_cast<const CUnstructuredGrid *>(grid.Get()->GetRootGrid());
    const qint64 nodes = grid ? std::max<qint64>(grid.Get()->GetNodeCount(), 0) : 0;
    if (!zone || nodes == 0)
        return false;
    QMutexLocker lock(&m_loadMutex);
    // Another thread may have built the means while this one waited for the lock.
    if (m_nNodeValueCount.load(std::memory_order_acquire) > 0)
        return true;
    // The values may have been let go while the grid loaded.
    if (!m_values)
        return false;
    std::vector<double> sums;
    std::vector<qint32> counts;
    try {
        sums.assign(static_cast<size_t>(nodes), 0.0);
        counts.assign(static_cast<size_t>(nodes), 0);
    } catch (const std::bad_alloc &) {
        return false;
    }
    // The element table and the value array may differ in length, so only cells present in both
    // contribute.
    const qint64 cells = std::min(zone->GetElementTableSize(), m_nCount.load());
    std::vector<qint64> around;
    for (qint64 e = 0; e < cells; ++e) {
        const double value = m_values[e];
        zone->GetElementNodes(e, around);
        for (const qint64 node : around) {
            // Element nodes outside the grid's count are ignored, which keeps the sums within
            // their arrays.
            if (node >= 0 && node < nodes) {
                sums[static_cast<size_t>(node)] += value;
                ++counts[static_cast<size_t>(node)];
            }
        }
    }
    std::unique_ptr<double[]> means(new (std::nothrow) double[static_cast<size_t>(nodes)]);
    if (!means)
        return false;
    for (qint64 n = 0; n < nodes; ++n) {
        const qint32 c = counts[static_cast<size_t>(n)];
        // Each cell around a node weighs the same: cells of 2, 4 and 9 give 15 / 3 = 5. A NaN cell
        // makes the means of its nodes NaN, and a node without cells gets NaN too.
        means[n] = c > 0 ? sums[static_cast<size_t>(n)] / c : std::numeric_limits<double>::quiet_NaN();
    }
    // The float copy mirrors the array GetValueArray returns, so it is dropped when the node means
    // are new.
    m_floatCopy.reset();
    m_nodeValues = std::move(means);
    // Stored after the array is in place, since a reader takes a positive count as leave to use
    // the means.
    m_nNodeValueCount.store(nodes, std::memory_order_release);
    return true;
}

double *CSolutionCGNS::GetValueArray()
{
    // A node field returns what is held now, null when nothing is loaded, without starting a load.
    // The array remains this object's.
    if (!CellCentred())
        return m_values.get();
    return EnsureNodeValues() ? m_nodeValues.get() : nullptr;
}

SolutionRange CSolutionCGNS::GetValueRange(int component, bool compute)
{
    SolutionRange range = CUnstructredSolution::GetValueRange(component, compute);
    // When the base finds no range for a cell field, for instance because no node means could be
    // made, the raw cell values are searched instead.
    if (!CellCentred() || !IsUnsetSolutionRange(range) || !EnsureLoaded(nullptr))
        return range;
    QMutexLocker lock(&m_loadMutex);
    const qint64 count = m_nCount.load();
    for (qint64 c = 0; c < count && m_values; ++c) {
        const double value = m_values[c];
        if (std::isfinite(value)) {
            range.first = std::min(range.first, value);
            range.second = std::max(range.second, value);
        }
    }
    // Only a range that was found is cached; a field without a finite value stays unset.
    if (!IsUnsetSolutionRange(range))
        SetValueRange(component, range);
    return range;
}

double CSolutionCGNS::GetValue(const qint64 &index)
{
    if (CellCentred()) {
        // The index is a node index here, checked against the means and not the cell count.
        if (!EnsureNodeValues() || index < 0 || index >= m_nNodeValueCount.load(std::memory_order_acquire))
            return std::numeric_limits<double>::quiet_NaN();
        return m_nodeValues[index];
    }
    if (m_zoneName.isEmpty())
        return ValueByZoneIndex(index, nullptr);
    return ValueByZoneName(index);
}

double CSolutionCGNS::GetValueForNode(const qint64 &index, IGrid *grid)
{
    if (CellCentred())
        return GetValue(index);
    // The grid matters only on this path, where it may be loaded ahead of the field.
    if (m_zoneName.isEmpty())
        return ValueByZoneIndex(index, grid);
    return ValueByZoneName(index);
}

double CSolutionCGNS::ValueByZoneName(qint64 index)
{
    if (!EnsureLoaded(nullptr))
        return std::numeric_limits<double>::quiet_NaN();
    if (index < 0 || index >= m_nCount.load(std::memory_order_acquire)) {
        qWarning() << "Cannot read CGNS value:" << m_zoneName << m_fieldName << index;
        return std::numeric_limits<double>::quiet_NaN();
    }
    return m_values[index];
}

double CSolutionCGNS::ValueByZoneIndex(qint64 index, IGrid *grid)
{
    if (!m_bFieldLoaded.load(std::memory_order_acquire) && !EnsureLoaded(grid))
        return std::numeric_limits<double>::quiet_NaN();
    // An index outside the field gives the unset marker here, whereas a failed load gives NaN and
    // ValueByZoneName answers NaN for both.
    if (!m_values || index < 0 || index >= m_nCount.load(std::memory_order_acquire))
        return kUnsetValue;
    return m_values[index];
}

void CSolutionCGNS::SetValues(const qint32 *values, qint64 count)
{
    if (!values)
        return;
    QMutexLocker lock(&m_loadMutex);
    const qint64 n = std::min(count, m_nCount.load());
    for (qint64 v = 0; v < n; ++v)
        m_values[v] = values[v];
}

float *CSolutionCGNS::GetFloatValues()
{
    QMutexLocker lock(&m_loadMutex);
    const double *source = GetValueArray();
    // Read after GetValueArray, because for a cell field that call may be what creates the node
    // means and their count.
    const qint64 count = CellCentred() ? m_nNodeValueCount.load() : m_nCount.load();
    if (count == 0 || !source)
        return nullptr;
    if (!m_floatCopy) {
        float *copy = new (std::nothrow) float[static_cast<size_t>(count)];
        if (!copy)
            return nullptr;
        for (qint64 n = 0; n < count; ++n)
            copy[n] = static_cast<float>(source[n]);
        m_floatCopy.reset(copy);
    }
    // The copy is kept for later calls and belongs to this object; the pointer ends with
    // ReleaseConvertedValues or FreeArrays.
    return m_floatCopy.get();
}

void CSolutionCGNS::ReleaseConvertedValues()
{
    QMutexLocker lock(&m_loadMutex);
    m_floatCopy.reset();
}

bool CSolutionCGNS::AllocateValues(qint64 count)
{
    QMutexLocker lock(&m_loadMutex);
    // The old arrays go first, so even a failed call leaves the field empty. The new values are
    // uninitialised until the caller fills them.
    Unload();
    if (count < 0)
        return false;
    m_values.reset(new (std::nothrow) double[static_cast<size_t>(count)]);
    if (!m_values)
        return false;
    m_nCount.store(count, std::memory_order_release);
    return true;
}

qint64 CSolutionCGNS::GetLoadedBytes() const
{
    return (m_nCount.load(std::memory_order_acquire) + m_nNodeValueCount.load(std::memory_order_acquire)) * 8;
}

qint64 CSolutionCGNS::GetRequiredBytes() const
{
    return GetNodeCount() * 8;
}

bool CSolutionCGNS::HasDataToLoad() const
{
    // Until a load has succeeded, a required size of 0 may just mean the size is unknown, so the
    // field still claims data.
    return !m_bSizeKnown.load(std::memory_order_acquire) || GetRequiredBytes() != 0;
}

qint32 CSolutionCGNS::Load()
{
    QMutexLocker lock(&m_loadMutex);
    // A remembered failure is returned without asking the reader again.
    if (m_nFailedState != 0)
        return m_nFailedState;
    const qint64 required = GetRequiredBytes();
    // A required size of 0 proves nothing about being loaded, so it goes on to the reader.
    if (required != 0 && required == m_nCount.load() * 8)
        return LoadStateLoaded;
    const qint32 state = ISolutionReaders::Instance().LoadCgnsField(*this);
    if (state == LoadStateLoaded) {
        m_bSizeKnown.store(true, std::memory_order_release);
        return state;
    }
    FreeArrays();
    // Out of memory is not remembered, so a later attempt can succeed once memory is free. Other
    // failures are kept and told.
    if (state == LoadStateOutOfMemory)
        return state;
    m_nFailedState = state;
    qWarning() << "Cannot load CGNS field:" << m_zoneName << m_fieldName << m_loadRefusal;
    CFieldLoadNotice::Tell(m_fieldName, m_loadRefusal);
    return state;
}

void CSolutionCGNS::Unload()
{
    QMutexLocker lock(&m_loadMutex);
    FreeArrays();
}

void CSolutionCGNS::FreeArrays()
{
    // Takes no lock itself; Load and Unload hold it. Flag and counts are reset before their arrays
    // go, and the node means go along with the cell values they came from.
    m_bFieldLoaded.store(false, std::memory_order_release);
    m_nCount.store(0, std::memory_order_release);
    m_values.reset();
    m_floatCopy.reset();
    m_nNodeValueCount.store(0, std::memory_order_release);
    m_nodeValues.reset();
}
