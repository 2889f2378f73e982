#pragma once

#include "view/drawables/iso/IIsoSurfaceSource.h"

// Canned iso-surface triangles of a UV sphere (8 rings, 16 sectors) about
// the centre (3, 3, 3) of a 5^3 block whose node (i, j, k) lies at (i, j, k):
// every vertex on the edge (2, 2, 2)-(3, 2, 2) with weight 1 left of the
// centre and 0 right of it, the two poles on an edge from the node (1, 1, 1).
SIsoSurfaceResult IsoSphere();

constexpr double kIsoSphereRadius = 1.5;
inline DVector3D IsoSphereCentre()
{
    return DVector3D{3.0, 3.0, 3.0};
}
