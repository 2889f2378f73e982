/*
 * Checks the two lists derived from an indexed mesh for drawing: per-triangle arrays, where each
 * corner gets its own entry, and an edge list, where triangles share edges. A small mesh of two
 * triangles serves all tests, and copies of it are damaged to see which lists each builder depends
 * on.
 */
#include "io/stl/StlMeshArrays.h"

#include <gtest/gtest.h>

namespace
{
// Two triangles sharing the edge between vertices 1 and 2.
StlMesh SharedEdgeMesh()
{
    StlMesh mesh;
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.Indices = {0, 1, 2, 1, 3, 2};
    // Opposite normals show which triangle a corner took its normal from.
    mesh.Normals = {{0, 0, 1}, {0, 0, -1}};
    return mesh;
}

TEST(StlMeshArraysTest, TriangleArraysRepeatCornersAndNormals)
{
    const StlTriangleArrays arrays = BuildStlTriangleArrays(SharedEdgeMesh());
    ASSERT_EQ(arrays.Positions.size(), 6);
    EXPECT_EQ(arrays.Positions.at(3), (DVector3D{1, 0, 0}));
    EXPECT_EQ(arrays.Positions.at(4), (DVector3D{1, 1, 0}));
    EXPECT_EQ(arrays.Normals.at(2), (DVector3D{0, 0, 1}));
    EXPECT_EQ(arrays.Normals.at(3), (DVector3D{0, 0, -1}));
    EXPECT_EQ(arrays.CornerIds, (QVector<qint32>{0, 1, 2, 3, 4, 5}));
    // The pairs number the six corners, not the four vertices, so the shared edge appears in both
    // triangles.
    EXPECT_EQ(arrays.EdgePairs, (QVector<qint32>{0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 3}));
}

TEST(StlMeshArraysTest, EdgeListHoldsEachSharedEdgeOnce)
{
    const QVector<StlEdge> edges = BuildStlEdgeList(SharedEdgeMesh());
    // Six sides minus the shared one make five, each with its smaller index first and in sorted
    // order.
    const QVector<StlEdge> expected = {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}};
    EXPECT_EQ(edges, expected);
}

// Meshes whose lists do not fit together give nothing to draw.
TEST(StlMeshArraysTest, InconsistentMeshesGiveEmptyResults)
{
    StlMesh beyond = SharedEdgeMesh();
    beyond.Indices[4] = 4;
    StlMesh negative = SharedEdgeMesh();
    negative.Indices[0] = -1;
    StlMesh ragged = SharedEdgeMesh();
    ragged.Indices.append(0);
    StlMesh missingNormal = SharedEdgeMesh();
    // Edges need no normals, so only the triangle arrays come out empty here.
    missingNormal.Normals.removeLast();
    const struct
    {
        const char *what;
        StlMesh mesh;
        bool edgesEmpty;
    } cases[] = {
        {"index beyond the vertices", beyond, true},
        {"negative index", negative, true},
        {"index count not a multiple of three", ragged, true},
        {"one normal short", missingNormal, false},
    };
    for (const auto &c : cases) {
        const StlTriangleArrays arrays = BuildStlTriangleArrays(c.mesh);
        EXPECT_TRUE(arrays.Positions.isEmpty()) << c.what;
        EXPECT_TRUE(arrays.Normals.isEmpty()) << c.what;
        EXPECT_TRUE(arrays.CornerIds.isEmpty()) << c.what;
        EXPECT_TRUE(arrays.EdgePairs.isEmpty()) << c.what;
        EXPECT_EQ(BuildStlEdgeList(c.mesh).isEmpty(), c.edgesEmpty) << c.what;
    }
}
} // namespace
