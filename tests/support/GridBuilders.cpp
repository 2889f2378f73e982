/*
 * Builds grid blocks for tests, either filled at once from a placement function or initialised
 * without nodes against a file path. MakeGrid calls the function once per node with absolute
 * indices, and Lattice returns a function fit for that use.
 */
#include "GridBuilders.h"

#include "data/grid/CGridSinglePrecision.h"

std::unique_ptr<CGridDoublePrecision> MakeGrid(const IVector3D &dims,
                                               const std::function<DVector3D(qint64, qint64, qint64)> &place,
                                               const IVector3D &origin)
{
    auto grid = std::make_unique<CGridDoublePrecision>();
    grid->Init(QStringLiteral("memory"), 0, dims, origin, true);
    grid->AllocateNodes(dims.i * dims.j * dims.k);
    // The storage index runs with i fastest, then j, then k: dims (2, 2, 1) at origin (1, 1, 1)
    // fill (1, 1, 1), (2, 1, 1), (1, 2, 1), (2, 2, 1) as nodes 0 to 3.
    qint64 n = 0;
    for (qint64 k = origin.k; k < origin.k + dims.k; ++k)
        for (qint64 j = origin.j; j < origin.j + dims.j; ++j)
            for (qint64 i = origin.i; i < origin.i + dims.i; ++i)
                grid->SetNode(n++, place(i, j, k));
    return grid;
}

std::function<DVector3D(qint64, qint64, qint64)> Lattice(double spacing, const DVector3D &offset)
{
    // Captured by value, as the function outlives the parameters. Spacing 0.5 without offset puts
    // node (3, 1, 2) at (1, 0, 0.5).
    return [spacing, offset](qint64 i, qint64 j, qint64 k) {
        return DVector3D{(i - 1) * spacing, (j - 1) * spacing, (k - 1) * spacing} + offset;
    };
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
