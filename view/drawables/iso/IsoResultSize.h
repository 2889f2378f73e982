#pragma once

#include "view/drawables/iso/IIsoSurfaceSource.h"

#include <algorithm>

// The vertices of the complete triangles of a result whose four lists all
// reach them: a trailing partial triangle is never read.
inline qint64 IsoTriangleVertices(const SIsoSurfaceResult &result)
{
    const size_t n = std::min({result.vertices.size(), result.firstNodes.size(), result.secondNodes.size(),
                               result.weights.size()});
    return qint64(n / 3 * 3);
}
