#pragma once

#include "data/grid/CGridDoublePrecision.h"
#include "foundation/DVector3D.h"
#include "foundation/IVector3D.h"

#include <QString>

#include <functional>
#include <memory>

// A double-precision block of the given dims and origin whose node
// (i, j, k) (absolute indices) is place(i, j, k), filled directly.
std::unique_ptr<CGridDoublePrecision> MakeGrid(const IVector3D &dims,
                                               const std::function<DVector3D(qint64, qint64, qint64)> &place,
                                               const IVector3D &origin = IVector3D{1, 1, 1});

// Node (i, j, k) at (i - 1, j - 1, k - 1) times the spacing, plus the offset.
std::function<DVector3D(qint64, qint64, qint64)> Lattice(double spacing = 1.0, const DVector3D &offset = DVector3D{});

// An empty storage of the precision for block `block` of the file, origin
// (1, 1, 1), loaded from the file on first use.
std::unique_ptr<CGrid> MakeFileStorage(bool doublePrecision, const QString &path, qint64 block,
                                       const IVector3D &dims);
