#pragma once

#include "data/grid/GridSectionFaces.h"
#include "data/grid/IGrid.h"
#include "data/grid/IGridReaders.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

// Grid readers that serve blocks held in memory, keyed by file name and
// block index, with the checks of the file readers: precision, block index
// and dims, then AllocateNodes and the storage's coordinate arrays. Installs
// itself for its lifetime.
class CInMemoryGridReaders : public IGridReaders
{
public:
    struct SBlock
    {
        IVector3D dims;
        // Linear node order, i fastest.
        std::vector<DVector3D> nodes;
        // 1 for a double-precision file, 0 for single.
        qint32 precision = 1;
        // Allocates, then reports a read failure.
        bool failAfterAllocating = false;
    };

    // An unstructured zone as the file readers would give it.
    struct SZone
    {
        std::vector<DVector3D> nodes;
        // CGNS element type code and 0-based node numbers of each cell.
        std::vector<std::pair<qint32, std::vector<qint64>>> cells;
        QStringList boundaryNames;
        std::vector<GridBoundaryFaces> boundaryFaces;
        // Where the faces of each element section went among the boundaries.
        std::vector<SGridSectionFaces> sectionFaces;
        // Allocates and fills, then reports a read failure.
        bool failAfterFilling = false;
    };

    CInMemoryGridReaders();
    ~CInMemoryGridReaders() override;

    // Appends a block to the file; returns its block index.
    qint64 AddBlock(const QString &file, const SBlock &block);
    // The zone that storages with this file name load (block index 0).
    void AddZone(const QString &file, const SZone &zone);
    // Loads that reached the block (refused ones included).
    int LoadCount(const QString &file, qint64 blockIndex) const;
    // Called by every load between AllocateNodes and filling the arrays.
    void SetDuringLoad(std::function<void(IGrid &)> hook);

    qint32 LoadPlot3DGrid(IGrid &storage) override;
    qint32 LoadUnstructuredGrid(IGrid &storage) override;

private:
    mutable QMutex m_mutex;
    std::map<QString, std::vector<SBlock>> m_files;
    std::map<QString, SZone> m_zones;
    std::map<std::pair<QString, qint64>, int> m_loads;
    std::function<void(IGrid &)> m_duringLoad;
};

// A block of the given dims whose node (i, j, k) (1-based) is place(i, j, k).
CInMemoryGridReaders::SBlock MakeBlock(const IVector3D &dims,
                                       const std::function<DVector3D(qint64, qint64, qint64)> &place,
                                       qint32 precision = 1);
