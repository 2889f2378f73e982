#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

// Component `axis` (0 = i or x, 1 = j or y, 2 = k or z) of a triple.
inline qint64 &AxisComponent(IVector3D &v, int axis)
{
    return axis == 0 ? v.i : (axis == 1 ? v.j : v.k);
}

inline qint64 AxisComponent(const IVector3D &v, int axis)
{
    return axis == 0 ? v.i : (axis == 1 ? v.j : v.k);
}

inline double AxisComponent(const DVector3D &v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// The axis of the largest extent: i before j on equal extents, k only when
// strictly the largest.
inline int LargestExtentAxis(const IVector3D &extent)
{
    const int axis = extent.j > extent.i ? 1 : 0;
    return extent.k > AxisComponent(extent, axis) ? 2 : axis;
}

// Visits the nodes on the six faces of the index range lo..hi: for each axis
// a in turn its two end layers, with axis (a + 1) mod 3 in the middle loop
// and (a + 2) mod 3 in the inner loop. The visit returns false to stop;
// the result tells whether every node was visited.
template <typename Visit>
bool ForEachRangeFaceNode(const IVector3D &lo, const IVector3D &hi, Visit visit)
{
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        const qint64 first = AxisComponent(lo, a);
        const qint64 last = AxisComponent(hi, a);
        const qint64 step = last - first > 0 ? last - first : 1;
        IVector3D ijk;
        for (qint64 layer = first; layer <= last; layer += step) {
            AxisComponent(ijk, a) = layer;
            for (qint64 u = AxisComponent(lo, b); u <= AxisComponent(hi, b); ++u) {
                AxisComponent(ijk, b) = u;
                for (qint64 w = AxisComponent(lo, c); w <= AxisComponent(hi, c); ++w) {
                    AxisComponent(ijk, c) = w;
                    if (!visit(static_cast<const IVector3D &>(ijk)))
                        return false;
                }
            }
        }
    }
    return true;
}
