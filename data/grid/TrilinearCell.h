#pragma once

#include "foundation/geometry/DVector3D.h"

// Whether the point lies in the trilinear cell of the eight corners
// (corner di + 2 dj + 4 dk maps to the local point (2di - 1, 2dj - 1, 2dk - 1)):
// a point outside the box of the corners is not; otherwise the local
// coordinates are found by Newton's method from the cell centre, at most 15
// steps, and must lie within [-1, 1] up to 1000 ulps. A singular Jacobian (a
// collapsed cell) answers false. The Newton step is CHexahedralCell's.
bool TrilinearCellContains(const DVector3D corners[8], const DVector3D &point);
