#pragma once

#include "data/grid/CGridDoublePrecision.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

using NodePlacement = std::function<DVector3D(qint64, qint64, qint64)>;

// Initialises the block with the given dims and origin and fills node
// (i, j, k) (absolute indices) with place(i, j, k).
void FillGrid(CGrid &grid, const IVector3D &dims, const NodePlacement &place,
              const IVector3D &origin = IVector3D{1, 1, 1});

// A double-precision block of the given dims and origin whose node
// (i, j, k) (absolute indices) is place(i, j, k), filled directly.
std::unique_ptr<CGridDoublePrecision> MakeGrid(const IVector3D &dims, const NodePlacement &place,
                                               const IVector3D &origin = IVector3D{1, 1, 1});

// Node (i, j, k) at (i - 1, j - 1, k - 1) times the spacing, plus the offset.
NodePlacement Lattice(double spacing = 1.0, const DVector3D &offset = DVector3D{});

// Node (i, j, k) of the grid read through each of the nine node getters, in
// the order GetNode, GetNodeAtIJK, GetNodeAt, GetNodeInto, GetNodeAtIJKInto,
// GetNodeAtInto, GetNodeInto2, GetNodeAtIJKInto2, GetNodeAtInto2; the linear
// index follows the grid's own dims and origin.
std::vector<DVector3D> ReadNodeEveryWay(IGrid &grid, const IVector3D &ijk);

// A block filled in memory that counts its disposals (which do nothing
// else) and whose storage may be missing until CreateStorage.
class CCountingGrid : public CGridDoublePrecision
{
public:
    void Dispose() override { ++disposals; }
    bool HasStorage() override { return hasStorage; }
    void CreateStorage() override
    {
        if (!hasStorage)
            ++storagesCreated;
        hasStorage = true;
    }

    int disposals = 0;
    int storagesCreated = 0;
    bool hasStorage = true;
};

std::unique_ptr<CCountingGrid> MakeCountingGrid(const IVector3D &dims, const NodePlacement &place,
                                                const IVector3D &origin = IVector3D{1, 1, 1});

// An empty storage of the precision for block `block` of the file, origin
// (1, 1, 1), loaded from the file on first use.
std::unique_ptr<CGrid> MakeFileStorage(bool doublePrecision, const QString &path, qint64 block,
                                       const IVector3D &dims);
