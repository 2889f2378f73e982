#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

// A block of a structured CGNS file: every structured zone of every base is
// one block, numbered from 0 in base order and, within a base, zone order.
struct SCgnsStructuredZone
{
    qint32 base = 0;
    qint32 zone = 0;
    // Node counts (ni, nj, nk): 1 for the directions a zone of index
    // dimension 1 or 2 lacks, and for a third count of 0 or less.
    IVector3D dims{1, 1, 1};
};
