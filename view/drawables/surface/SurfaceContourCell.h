#pragma once

#include "foundation/geometry/DVector3D.h"

// Marching squares over one cell whose corners 0 to 3 run around it. A
// corner's sign is +1 when level - value is zero or positive, else -1.
namespace SurfaceContourCell
{
// An edge between corners p and q.
struct SEdge
{
    int p;
    int q;
};

// The edges whose crossings the level's segments join, two per segment:
// one segment for a lone corner or two against two, a closed loop of four
// for a saddle. Returns the number of edges written (0, 2 or 8).
int Segments(const double values[4], double level, SEdge out[8]);

// t X_q + (1 - t) X_p with t = (level - v_p) / (v_q - v_p).
DVector3D Crossing(const DVector3D corners[4], const double values[4], const SEdge &edge, double level);
} // namespace SurfaceContourCell
