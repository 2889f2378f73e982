#pragma once

// A digest of everything a plane cut wrote, to tell two versions' outputs
// apart: the counted parts of the lists, the lists' lengths and the counts.
// Entries past the counts are not the cut's and are left out.
#include "data/grid/cuts/SGridCutOutput.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>

inline quint64 CutOutputDigest(const SGridCutOutput &out)
{
    // FNV-1a over the bytes.
    quint64 h = 1469598103934665603ULL;
    const auto mix = [&h](const void *data, size_t bytes) {
        const auto *p = static_cast<const unsigned char *>(data);
        for (size_t n = 0; n < bytes; ++n)
            h = (h ^ p[n]) * 1099511628211ULL;
    };
    const auto points = static_cast<size_t>(std::max<qint64>(out.pointCount, 0));
    const auto unique = static_cast<size_t>(std::max<qint64>(out.uniqueCount, 0));
    mix(out.points.data(), std::min(points, out.points.size()) * sizeof(DVector3D));
    mix(out.firstNodes.data(), std::min(points, out.firstNodes.size()) * sizeof(IVector3D));
    mix(out.secondNodes.data(), std::min(points, out.secondNodes.size()) * sizeof(IVector3D));
    mix(out.weights.data(), std::min(points, out.weights.size()) * sizeof(double));
    mix(out.triangles.data(), out.triangles.size() * sizeof(IVector3D));
    for (const SCutPolygon polygon : out.polygons) {
        const size_t count = polygon.size();
        mix(&count, sizeof(count));
        mix(polygon.data(), count * sizeof(qint64));
    }
    mix(out.uniquePoints.data(), std::min(unique, out.uniquePoints.size()) * sizeof(qint64));
    mix(&out.pointCount, sizeof(out.pointCount));
    mix(&out.uniqueCount, sizeof(out.uniqueCount));
    const size_t sizes[8] = {out.points.size(),    out.firstNodes.size(), out.secondNodes.size(),
                             out.weights.size(),   out.triangles.size(),  out.polygons.size(),
                             out.polygons.IndexCount(), out.uniquePoints.size()};
    mix(sizes, sizeof(sizes));
    return h;
}
