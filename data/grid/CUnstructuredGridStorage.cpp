/*
 * Fills an unstructured zone from its file on demand and answers count and boundary queries around
 * that load. A loaded node count of zero is what marks the zone as unloaded, so each query tests
 * it first. ReadFromFile decides what survives a failure and sets m_bLoadFailed, which
 * GetDeclaredNodeCount reads.
 */
#include "data/grid/CUnstructuredGridStorage.h"

#include "data/grid/IGridReaders.h"
#include "data/memory/IMemoryItem.h"

qint64 CUnstructuredGridStorage::GetNodeCount()
{
    if (LoadedNodeCount() == 0)
        EnsureLoaded();
    return LoadedNodeCount();
}

qint64 CUnstructuredGridStorage::GetDeclaredNodeCount()
{
    if (const qint64 loaded = LoadedNodeCount(); loaded != 0)
        return loaded;
    // A zone whose last load failed is tried again, as GetNodeCount does.
    const qint64 declared = m_bLoadFailed ? -1 : IGridReaders::Instance().UnstructuredNodeCount(*this);
    // A declared count of 0 is returned as it is; -1 falls back to GetNodeCount, which loads.
    return declared >= 0 ? declared : GetNodeCount();
}

QStringList &CUnstructuredGridStorage::GetBoundaryNames(int load)
{
    LoadUnlessLoaded(load);
    return CUnstructuredGrid::GetBoundaryNames(load);
}

std::vector<GridBoundaryFaces> &CUnstructuredGridStorage::GetBoundaryFaces(int load)
{
    LoadUnlessLoaded(load);
    return CUnstructuredGrid::GetBoundaryFaces(load);
}

void CUnstructuredGridStorage::LoadUnlessLoaded(int load)
{
    if (load != 0 && LoadedNodeCount() == 0)
        EnsureLoaded();
}

qint32 CUnstructuredGridStorage::ReadFromFile()
{
    const qint32 state = IGridReaders::Instance().LoadUnstructuredGrid(*this);
    // Running out of memory says nothing against the file, so its declared count may still be
    // asked for.
    m_bLoadFailed = state != LoadStateLoaded && state != LoadStateOutOfMemory;
    if (state != LoadStateLoaded) {
        // Cells and lists of a half-read zone would point at nodes that
        // are not there.
        ClearIndexArrays();
        SetCellCount(0);
        CUnstructuredGrid::GetBoundaryNames().clear();
        CUnstructuredGrid::GetBoundaryFaces().clear();
        GetSectionFaces().clear();
    }
    return state;
}
