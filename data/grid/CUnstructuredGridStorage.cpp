#include "data/grid/CUnstructuredGridStorage.h"

#include "data/grid/IGridReaders.h"
#include "data/memory/IMemoryItem.h"

qint64 CUnstructuredGridStorage::GetNodeCount()
{
    if (LoadedNodeCount() == 0)
        EnsureLoaded();
    return LoadedNodeCount();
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
