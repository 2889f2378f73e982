#pragma once

#include "data/grid/TGridStorage.h"

#include <atomic>

// The node coordinates of one unstructured zone in three double arrays,
// loaded on first use through the memory manager and the unstructured grid
// readers, together with the zone's cells and boundary lists. An unload
// frees the coordinates and keeps the cells and lists; a failed load leaves
// neither coordinates nor cells.
class CUnstructuredGridStorage : public TGridStorage<double, CUnstructuredGrid>
{
public:
    // The loaded node count, loading first when nothing is loaded.
    qint64 GetNodeCount() override;
    // The loaded count, else the one the readers read of the file's zone
    // (IGridReaders::UnstructuredNodeCount) without loading it, else (and
    // after a load that failed) GetNodeCount().
    qint64 GetDeclaredNodeCount() override;
    // With a non-zero load flag an unloaded storage loads first.
    QStringList &GetBoundaryNames(int load = 0) override;
    std::vector<GridBoundaryFaces> &GetBoundaryFaces(int load = 0) override;

    virtual bool QueryFlagC() { return false; }

protected:
    qint32 ReadFromFile() override;

private:
    void LoadUnlessLoaded(int load);

    // The last load failed for another reason than memory.
    std::atomic<bool> m_bLoadFailed{false};
};
