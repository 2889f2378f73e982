#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

// Adds the area of triangle p0, p1, p2 that falls between consecutive planes
// to the accumulator of each slab. Plane k is dir · p + d[k] = 0 for the
// n >= 2 monotonic constants d; slab k (0 <= k <= n - 2) lies between planes
// k and k + 1 and owns acc[k]. Area beyond the outer planes is dropped.
// Allocates nothing.
void DistributeTriangleArea(qint64 n, const DVector3D &dir, const double *d, double *acc,
                            const DVector3D &p0, const DVector3D &p1, const DVector3D &p2);
