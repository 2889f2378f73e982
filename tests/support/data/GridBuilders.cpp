/*
 * Builds grid blocks in memory for tests and reads single nodes back through the grid's getters.
 * FillGrid does the work for MakeGrid and MakeCountingGrid, which differ just in the class they
 * create, while MakeFileStorage initialises a block without filling it. Filling and reading share
 * one linear order, with i running fastest, then j, then k.
 */
#include "GridBuilders.h"

#include "data/grid/CGridSinglePrecision.h"

void FillGrid(CGrid &grid, const IVector3D &dims, const NodePlacement &place, const IVector3D &origin)
{
    grid.Init(QStringLiteral("memory"), 0, dims, origin, true);
    grid.AllocateNodes(dims.i * dims.j * dims.k);
    qint64 n = 0;
    // The indices passed to place are absolute while n starts at 0: with origin (2, 1, 1), node 0
    // is place(2, 1, 1).
    for (qint64 k = origin.k; k < origin.k + dims.k; ++k)
        for (qint64 j = origin.j; j < origin.j + dims.j; ++j)
            for (qint64 i = origin.i; i < origin.i + dims.i; ++i)
                grid.SetNode(n++, place(i, j, k));
}

std::unique_ptr<CGridDoublePrecision> MakeGrid(const IVector3D &dims, const NodePlacement &place,
                                               const IVector3D &origin)
{
    auto grid = std::make_unique<CGridDoublePrecision>();
    FillGrid(*grid, dims, place, origin);
    return grid;
}

std::unique_ptr<CCountingGrid> MakeCountingGrid(const IVector3D &dims, const NodePlacement &place,
                                                const IVector3D &origin)
{
    auto grid = std::make_unique<CCountingGrid>();
    FillGrid(*grid, dims, place, origin);
    return grid;
}

NodePlacement Lattice(double spacing, const DVector3D &offset)
{
    // Captured by value, since the offset may be a temporary that is gone when the placement is
    // called.
    return [spacing, offset](qint64 i, qint64 j, qint64 k) {
        return DVector3D{(i - 1) * spacing, (j - 1) * spacing, (k - 1) * spacing} + offset;
    };
}

std::vector<DVector3D> ReadNodeEveryWay(IGrid &grid, const IVector3D &ijk)
{
    const IVector3D dims = grid.GetNodeDims();
    const IVector3D o = grid.GetOrigin();
    // With dims (3, 2, 2) and origin (1, 1, 1), node (2, 2, 1) is (0 * 2 + 1) * 3 + 1 = 4.
    const qint64 n = ((ijk.k - o.k) * dims.j + (ijk.j - o.j)) * dims.i + (ijk.i - o.i);
    std::vector<DVector3D> reads;
    reads.push_back(grid.GetNode(n));
    reads.push_back(grid.GetNodeAtIJK(ijk));
    reads.push_back(grid.GetNodeAt(ijk.i, ijk.j, ijk.k));
    const std::function<void(DVector3D &)> into[] = {
        [&](DVector3D &p) { grid.GetNodeInto(n, p); },
        [&](DVector3D &p) { grid.GetNodeAtIJKInto(ijk, p); },
        [&](DVector3D &p) { grid.GetNodeAtInto(ijk.i, ijk.j, ijk.k, p); },
        [&](DVector3D &p) { grid.GetNodeInto2(n, p); },
        [&](DVector3D &p) { grid.GetNodeAtIJKInto2(ijk, p); },
        [&](DVector3D &p) { grid.GetNodeAtInto2(ijk.i, ijk.j, ijk.k, p); },
    };
    for (const auto &read : into) {
        // The preset value shows up in the result if a getter leaves its output untouched.
        DVector3D p{-7.0, -7.0, -7.0};
        read(p);
        reads.push_back(p);
    }
    return reads;
}

std::unique_ptr<CGrid> MakeFileStorage(bool doublePrecision, const QString &path, qint64 block, const IVector3D &dims)
{
    std::unique_ptr<CGrid> grid;
    if (doublePrecision)
        grid = std::make_unique<CGridDoublePrecision>();
    else
        grid = std::make_unique<CGridSinglePrecision>();
    grid->Init(path, block, dims, IVector3D{1, 1, 1}, true);
    return grid;
}
