#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QMutex>

#include <memory>

class IGrid;

// Coordinate arrays that a wrapper grid makes of the nodes it shows, one per
// axis and precision, filled from the wrapper's own GetNodeInto2 on first
// request and kept until Release. Several threads may ask at once; an array
// handed out stays valid until Release or the cache's destruction.
class CNodeArrayCache
{
public:
    CNodeArrayCache() = default;
    CNodeArrayCache(const CNodeArrayCache &) = delete;
    CNodeArrayCache &operator=(const CNodeArrayCache &) = delete;

    // The array of the axis for the grid's linear node indices 0 ..
    // Length(grid) - 1; null for another axis, no nodes or no memory.
    double *Doubles(IGrid &grid, int axis);
    float *Floats(IGrid &grid, int axis);
    void Release();

    // The node count, or the node dims' product when that is larger, so
    // that arrays cover every index either figure admits.
    static qint64 Length(IGrid &grid);

private:
    template <typename T>
    T *Fill(IGrid &grid, int axis, std::unique_ptr<T[]> (&arrays)[3]);

    QMutex m_mutex;
    std::unique_ptr<double[]> m_doubles[3];
    std::unique_ptr<float[]> m_floats[3];
};
