/*
 * Derives drawing arrays and a list of distinct edges from an indexed mesh. The triangle arrays
 * repeat every corner so that each can carry its triangle's flat normal, while the edge list works
 * on the shared vertices. Both check the indices as they go and return nothing at all rather than
 * a partial result.
 */
#include "io/stl/StlMeshArrays.h"

#include <algorithm>

namespace
{
bool IsVertexIndex(qint32 index, const StlMesh &mesh)
{
    return index >= 0 && index < mesh.Vertices.size();
}
} // namespace

StlTriangleArrays BuildStlTriangleArrays(const StlMesh &mesh)
{
    StlTriangleArrays arrays;
    const int indexCount = mesh.Indices.size();
    // Positions come from the indices but normals from a list per triangle, so both must describe
    // the same number of triangles.
    if (indexCount % 3 != 0 || indexCount / 3 != mesh.Normals.size())
        return arrays;
    const int triangles = indexCount / 3;
    arrays.Positions.resize(indexCount);
    arrays.Normals.resize(indexCount);
    arrays.CornerIds.resize(indexCount);
    arrays.EdgePairs.resize(2 * indexCount);
    for (int t = 0; t < triangles; ++t) {
        for (int j = 0; j < 3; ++j) {
            const int c = 3 * t + j;
            const qint32 v = mesh.Indices.at(c);
            if (!IsVertexIndex(v, mesh))
                return StlTriangleArrays();
            arrays.Positions[c] = mesh.Vertices.at(v);
            arrays.Normals[c] = mesh.Normals.at(t);
            arrays.CornerIds[c] = c;
        }
        const qint32 a = 3 * t;
        // These number the unshared corners, not mesh vertices: triangle 1 gives 3, 4, 4, 5, 5, 3.
        const qint32 pairs[6] = {a, a + 1, a + 1, a + 2, a + 2, a};
        std::copy(pairs, pairs + 6, arrays.EdgePairs.begin() + 6 * t);
    }
    return arrays;
}

QVector<StlEdge> BuildStlEdgeList(const StlMesh &mesh)
{
    QVector<StlEdge> edges;
    const int indexCount = mesh.Indices.size();
    if (indexCount % 3 != 0)
        return edges;
    edges.reserve(indexCount);
    for (int t = 0; t < indexCount / 3; ++t) {
        for (int j = 0; j < 3; ++j) {
            const qint32 a = mesh.Indices.at(3 * t + j);
            // The remainder closes the triangle, so its sides run 0-1, 1-2 and 2-0.
            const qint32 b = mesh.Indices.at(3 * t + (j + 1) % 3);
            if (!IsVertexIndex(a, mesh) || !IsVertexIndex(b, mesh))
                return QVector<StlEdge>();
            // Neighbouring triangles often run a shared side in opposite directions; 5 to 2 and 2
            // to 5 both become (2, 5).
            edges.append(StlEdge(quint32(std::min(a, b)), quint32(std::max(a, b))));
        }
    }
    // std::unique removes only adjacent duplicates, so the sort has to come first.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}
