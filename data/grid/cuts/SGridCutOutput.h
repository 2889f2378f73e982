#pragma once

#include "data/grid/cuts/CCutPolygons.h"
#include "foundation/TUnsetAllocator.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

#include <cstddef>
#include <functional>

// The lists one plane cut fills, shared by every call that contributes to
// the cut. Entry p of the four point lists describes cut point p; those
// lists are always as long as their capacity, which doubles (10 when it was
// 0) whenever the point count reaches it. The unique-point list grows the
// same way. Entries past pointCount and uniqueCount are unset: growing the
// lists writes nothing, each entry is written once, by whoever adds it.
struct SGridCutOutput
{
    TUnsetVector<DVector3D> points;
    // (i, j, k) of the edge's first end (the lower index) and second end.
    TUnsetVector<IVector3D> firstNodes;
    TUnsetVector<IVector3D> secondNodes;
    // w with point = w * P(first) + (1 - w) * P(second).
    TUnsetVector<double> weights;
    // Three point indices each.
    TUnsetVector<IVector3D> triangles;
    // The point indices of one cut cell, in polygon order.
    CCutPolygons polygons;
    // Every edge crossing listed once, by the cell that owns the edge.
    TUnsetVector<qint64> uniquePoints;
    qint64 pointCount = 0;
    qint64 uniqueCount = 0;

    // Empties every list and both counts but keeps their storage, so that the
    // next cut into this output allocates only where it needs more.
    void Clear();
    // Appends a point, growing the four point lists when they are full;
    // returns its index.
    qint64 AddPoint(const DVector3D &point, const IVector3D &first, const IVector3D &second, double weight);
    // Makes the four point lists at least `capacity` long, all alike, the new
    // entries unset.
    void EnsureCapacity(qint64 capacity);
    // The same, each list resized by a job of run(4, job), which may run the
    // jobs on several threads.
    void EnsureCapacity(qint64 capacity, const std::function<void(size_t, const std::function<void(size_t)> &)> &run);
    void AddUniquePoint(qint64 index);
    // The indices one after the other, as AddUniquePoint would add them.
    void AddUniquePoints(const qint64 *indices, size_t count);
    // The same, the caller writing the `count` indices where this returns.
    qint64 *AppendUniquePoints(size_t count);
};
