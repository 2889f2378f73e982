/*
 * Hands out per-axis coordinate arrays in double or float, both through one template that holds
 * the mutex from the lookup to the end of the fill. A single pass over the grid's nodes fills the
 * requested axis and whichever others of that precision are still missing, so later requests for
 * those only return a pointer.
 */
#include "data/grid/CNodeArrayCache.h"

#include "data/grid/GridAxes.h"
#include "data/grid/IGrid.h"

#include <algorithm>
#include <new>

double *CNodeArrayCache::Doubles(IGrid &grid, int axis)
{
    return Fill(grid, axis, m_doubles);
}

float *CNodeArrayCache::Floats(IGrid &grid, int axis)
{
    return Fill(grid, axis, m_floats);
}

void CNodeArrayCache::Release()
{
    QMutexLocker lock(&m_mutex);
    for (int a = 0; a < 3; ++a) {
        m_doubles[a].reset();
        m_floats[a].reset();
    }
}

qint64 CNodeArrayCache::Length(IGrid &grid)
{
    const IVector3D dims = grid.GetNodeDims();
    const qint64 box = dims.i > 0 && dims.j > 0 && dims.k > 0 ? dims.i * dims.j * dims.k : 0;
    return std::max<qint64>({grid.GetNodeCount(), box, 0});
}

template <typename T>
T *CNodeArrayCache::Fill(IGrid &grid, int axis, std::unique_ptr<T[]> (&arrays)[3])
{
    if (axis < 0 || axis > 2)
        return nullptr;
    QMutexLocker lock(&m_mutex);
    if (arrays[axis])
        return arrays[axis].get();
    // Reading a node loads the data, so that zones know their node count.
    DVector3D p;
    if (Length(grid) > 0)
        grid.GetNodeInto2(0, p);
    // Taken again because the read above may have changed the node count.
    const qint64 count = Length(grid);
    if (count == 0)
        return nullptr;
    // The requested axis first: when only it fits, it is still answered.
    bool fresh[3] = {false, false, false};
    for (int step = 0; step < 3; ++step) {
        const int a = (axis + step) % 3;
        if (arrays[a])
            continue;
        arrays[a].reset(new (std::nothrow) T[static_cast<size_t>(count)]);
        if (!arrays[a] && a == axis)
            return nullptr;
        // Another axis that gets no memory stays null, and a later request for it tries again.
        fresh[a] = arrays[a] != nullptr;
    }
    for (qint64 g = 0; g < count; ++g) {
        // Reset for each node, so that a read that writes nothing cannot repeat the previous
        // node's coordinates.
        p = DVector3D{};
        grid.GetNodeInto2(g, p);
        for (int a = 0; a < 3; ++a)
            if (fresh[a])
                arrays[a][g] = static_cast<T>(AxisComponent(p, a));
    }
    return arrays[axis].get();
}
