#pragma once

#include "foundation/geometry/DVector3D.h"

// The integrals of a flux over a selectable's surface at one time.
struct SFluxResult
{
    double area = 0.0;
    // Integral of the scalar times the surface normal.
    DVector3D weightedNormal;
    double flux = 0.0;
    double time = 0.0;
};
