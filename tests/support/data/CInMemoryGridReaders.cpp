/*
 * Fills grid storages from blocks and zones that a test has put in memory. Both loads take the
 * same path: under the mutex they count the request and copy the data and the hook, then without
 * it they allocate, run the hook and fill the arrays. The returned load state tells how far that
 * went. The object is the installed reader from construction to destruction.
 */
#include "CInMemoryGridReaders.h"

#include "data/grid/CUnstructuredGrid.h"
#include "data/grid/IGrid.h"
#include "data/memory/IMemoryItem.h"

CInMemoryGridReaders::CInMemoryGridReaders()
{
    IGridReaders::Install(this);
}

CInMemoryGridReaders::~CInMemoryGridReaders()
{
    IGridReaders::Install(nullptr);
}

qint64 CInMemoryGridReaders::AddBlock(const QString &file, const SBlock &block)
{
    QMutexLocker lock(&m_mutex);
    std::vector<SBlock> &blocks = m_files[file];
    blocks.push_back(block);
    return static_cast<qint64>(blocks.size()) - 1;
}

void CInMemoryGridReaders::AddZone(const QString &file, const SZone &zone)
{
    QMutexLocker lock(&m_mutex);
    // A second zone for the same file replaces the first, where AddBlock appends. Load counts
    // carry on.
    m_zones[file] = zone;
}

int CInMemoryGridReaders::LoadCount(const QString &file, qint64 blockIndex) const
{
    QMutexLocker lock(&m_mutex);
    // Looking up with find adds no entry, so a block that was not requested reports 0.
    const auto it = m_loads.find({file, blockIndex});
    return it == m_loads.end() ? 0 : it->second;
}

void CInMemoryGridReaders::SetDuringLoad(std::function<void(IGrid &)> hook)
{
    QMutexLocker lock(&m_mutex);
    m_duringLoad = std::move(hook);
}

qint32 CInMemoryGridReaders::LoadPlot3DGrid(IGrid &storage)
{
    const QString file = storage.GetFileName();
    const qint64 index = storage.GetBlockIndex();
    SBlock block;
    std::function<void(IGrid &)> duringLoad;
    {
        QMutexLocker lock(&m_mutex);
        ++m_loads[{file, index}];
        const auto it = m_files.find(file);
        if (it == m_files.end() || index < 0 || index >= static_cast<qint64>(it->second.size()))
            return LoadStateFailed;
        // Copying under the lock lets the rest run without it. The hook can then call LoadCount or
        // AddBlock on this object without deadlocking on the non-recursive mutex.
        block = it->second[static_cast<size_t>(index)];
        duringLoad = m_duringLoad;
    }
    if (block.precision != storage.GetPrecision())
        return LoadStateFailed;
    // A mismatch passes the block's dims to the storage but still fails this load, before anything
    // is allocated.
    if (block.dims != storage.GetNodeDims()) {
        storage.SetNodeDims(block.dims);
        return LoadStateFailed;
    }
    const qint64 count = block.dims.i * block.dims.j * block.dims.k;
    if (!storage.AllocateNodes(count))
        return LoadStateOutOfMemory;
    if (duringLoad)
        duringLoad(storage);
    if (block.failAfterAllocating)
        return LoadStateFailed;
    for (int axis = 0; axis < 3; ++axis) {
        // Precision selects one of the two arrays and leaves the other pointer null. If both are
        // null, because the storage gave no array or the precision is neither 0 nor 1, the load
        // fails.
        double *doubles = block.precision == 1 ? storage.GetCoordinateArray(axis) : nullptr;
        float *floats = block.precision == 0 ? storage.GetFloatCoordinates(axis) : nullptr;
        if (!doubles && !floats)
            return LoadStateFailed;
        // Both bounds matter: dims 2x2x1 with three nodes listed fill entries 0 to 2 and leave
        // entry 3 untouched, while surplus nodes are ignored.
        for (qint64 n = 0; n < count && n < static_cast<qint64>(block.nodes.size()); ++n) {
            const DVector3D &p = block.nodes[static_cast<size_t>(n)];
            const double value = axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
            if (doubles)
                doubles[n] = value;
            else
                floats[n] = static_cast<float>(value);
        }
    }
    return LoadStateLoaded;
}

qint32 CInMemoryGridReaders::LoadUnstructuredGrid(IGrid &storage)
{
    const QString file = storage.GetFileName();
    SZone zone;
    std::function<void(IGrid &)> duringLoad;
    {
        QMutexLocker lock(&m_mutex);
        ++m_loads[{file, storage.GetBlockIndex()}];
        const auto it = m_zones.find(file);
        // An unknown file is unsupported here, where the PLOT3D load reports a failure. The block
        // index is counted but does not select the zone.
        if (it == m_zones.end())
            return LoadStateUnsupported;
        zone = it->second;
        duringLoad = m_duringLoad;
    }
    const auto count = static_cast<qint64>(zone.nodes.size());
    if (!storage.AllocateNodes(count))
        return LoadStateOutOfMemory;
    storage.SetNodeDims(IVector3D{count, 1, 1});
    if (duringLoad)
        duringLoad(storage);
    for (int axis = 0; axis < 3; ++axis) {
        double *values = storage.GetCoordinateArray(axis);
        for (qint64 n = 0; n < count; ++n) {
            const DVector3D &p = zone.nodes[static_cast<size_t>(n)];
            values[n] = axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
        }
    }
    storage.GetBoundaryNames(0) = zone.boundaryNames;
    storage.GetBoundaryFaces(0) = zone.boundaryFaces;
    // Cells and section faces go only to a CUnstructuredGrid; another storage gets just nodes and
    // boundaries.
    if (auto *grid = dynamic_cast<CUnstructuredGrid *>(&storage)) {
        grid->GetSectionFaces() = zone.sectionFaces;
        grid->ClearIndexArrays();
        // The cells share one index array, so its size is summed first. Cells of 4 and 8 nodes
        // need 12 entries, and the second cell starts at entry 4.
        qint64 entries = 0;
        for (const auto &cell : zone.cells)
            entries += static_cast<qint64>(cell.second.size());
        grid->AllocateElementTable(static_cast<qint64>(zone.cells.size()));
        qint64 *nodes = grid->AllocateIndexArray(entries);
        SCgnsCell *cells = grid->GetElementTable();
        // Each table entry takes the current position in the index array before the inner loop
        // moves it on, so it points at its own first node.
        for (const auto &cell : zone.cells) {
            *cells++ = SCgnsCell{nodes, static_cast<qint32>(cell.second.size()), cell.first, 0};
            for (const qint64 node : cell.second)
                *nodes++ = node;
        }
    }
    // The failure is reported last, so the storage is already filled when the caller sees it.
    return zone.failAfterFilling ? LoadStateFailed : LoadStateLoaded;
}

CInMemoryGridReaders::SBlock MakeBlock(const IVector3D &dims,
                                       const std::function<DVector3D(qint64, qint64, qint64)> &place,
                                       qint32 precision)
{
    CInMemoryGridReaders::SBlock block;
    block.dims = dims;
    block.precision = precision;
    // This nesting yields the i-fastest order that SBlock requires: place(2,1,1) comes second when
    // dims.i is at least 2. A zero dim gives no nodes.
    for (qint64 k = 1; k <= dims.k; ++k)
        for (qint64 j = 1; j <= dims.j; ++j)
            for (qint64 i = 1; i <= dims.i; ++i)
                block.nodes.push_back(place(i, j, k));
    return block;
}
