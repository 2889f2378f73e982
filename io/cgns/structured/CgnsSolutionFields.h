#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QtGlobal>

class IPlot3DSolutionTarget;

// Reads variable s of structured block `block` (from 0) of a CGNS file into
// the solution, one value per node: s = 0, 1, 2 the coordinates, s >= 3
// field s - 3 of CollectStructuredFieldNames, read from the block's first
// flow solution. Cell-centred fields give each node the mean of the up to
// eight cells around it; rind planes are read and left out. dims are the
// node dims the solution expects and must be the block's; doublePrecision
// the solution's precision. Returns 0 loaded, 2 out of memory, 3 failed
// (the debug log says why).
qint32 ReadCgnsStructuredField(IPlot3DSolutionTarget &solution, const QString &path, qint64 block, qint64 s,
                               const IVector3D &dims, bool doublePrecision);
