/*
 * Checks the constant tables that describe each cell type: its vertices, edges and faces. The
 * tables are tested against each other and against reference cells with real coordinates, so a
 * wrong count, a repeated edge or a face turned inward shows up. Per-type tests cover the whole
 * type range, and the closed-surface test only the solids. The last tests pin the tetrahedron's
 * faces and the mapping from CGNS codes.
 */
#include "foundation/geometry/CellTopology.h"

#include <gtest/gtest.h>

#include <QSet>

#include <array>
#include <vector>

namespace {

using Point = std::array<double, 3>;

// Corner coordinates of one cell of each type in CGNS vertex order.
std::vector<Point> ReferenceCell(int type)
{
    // The types are point, line, triangle, quadrilateral, tetrahedron, pyramid, prism and, as the
    // default, hexahedron.
    switch (type) {
    case 0: return {{0, 0, 0}};
    case 1: return {{0, 0, 0}, {1, 0, 0}};
    case 2: return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    case 3: return {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    case 4: return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    case 5: return {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}};
    case 6: return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    default:
        return {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    }
}

// The local edge number joining two local vertices, -1 when none does.
qint64 EdgeBetween(int type, qint64 a, qint64 b)
{
    // Edges lie in one flat list, edge n at positions 2n and 2n + 1, hence the step of two and the
    // halved result. Either direction matches.
    const QVector<qint64> &pairs = ElementEdgeVertices()[type];
    for (int e = 0; e + 1 < pairs.size(); e += 2)
        if ((pairs[e] == a && pairs[e + 1] == b) || (pairs[e] == b && pairs[e + 1] == a))
            return e / 2;
    return -1;
}

class CellTopologyByType : public ::testing::TestWithParam<int>
{
};

TEST_P(CellTopologyByType, CountsAgreeWithLists)
{
    const int t = GetParam();
    EXPECT_EQ(qint64(ReferenceCell(t).size()), ElementVertexCount()[t]);
    EXPECT_EQ(qint64(ElementEdgeVertices()[t].size()), 2 * ElementEdgeCount()[t]);
    ASSERT_EQ(qint64(ElementFaceVertexCounts()[t].size()), ElementFaceCount()[t]);
    ASSERT_EQ(qint64(ElementFaceOffsets()[t].size()), ElementFaceCount()[t]);

    // A face's offset is the sum of the vertex counts before it. Four triangles give 0, 3, 6 and
    // 9, with 12 entries in all.
    qint64 running = 0;
    for (int f = 0; f < ElementFaceCount()[t]; ++f) {
        EXPECT_EQ(ElementFaceOffsets()[t][f], running) << "face " << f;
        running += ElementFaceVertexCounts()[t][f];
    }
    EXPECT_EQ(qint64(ElementFaceVertices()[t].size()), running);
    EXPECT_EQ(qint64(ElementFaceEdges()[t].size()), running);
}

TEST_P(CellTopologyByType, EdgesJoinDistinctVerticesOnce)
{
    const int t = GetParam();
    const QVector<qint64> &pairs = ElementEdgeVertices()[t];
    QSet<QPair<qint64, qint64>> seen;
    for (int e = 0; e + 1 < pairs.size(); e += 2) {
        // Sorting the ends makes an edge and its reverse the same key, so a repeat is caught in
        // either direction.
        const qint64 a = qMin(pairs[e], pairs[e + 1]);
        const qint64 b = qMax(pairs[e], pairs[e + 1]);
        EXPECT_NE(a, b) << "edge " << e / 2;
        EXPECT_GE(a, 0);
        EXPECT_LT(b, ElementVertexCount()[t]);
        EXPECT_FALSE(seen.contains({a, b})) << "edge " << e / 2 << " repeated";
        seen.insert({a, b});
    }
}

TEST_P(CellTopologyByType, FaceEdgesRunBetweenConsecutiveFaceVertices)
{
    const int t = GetParam();
    for (int f = 0; f < ElementFaceCount()[t]; ++f) {
        const qint64 start = ElementFaceOffsets()[t][f];
        const qint64 count = ElementFaceVertexCounts()[t][f];
        for (qint64 k = 0; k < count; ++k) {
            const qint64 a = ElementFaceVertices()[t][start + k];
            // The modulo closes the loop: in a triangle, position 2 is joined to position 0. Face
            // edge k must therefore run from face vertex k to the next one.
            const qint64 b = ElementFaceVertices()[t][start + (k + 1) % count];
            EXPECT_EQ(ElementFaceEdges()[t][start + k], EdgeBetween(t, a, b))
                << "face " << f << " position " << k;
        }
    }
}

// Kept apart from the fixture for all types, because points, lines and flat cells enclose no
// volume.
class VolumeCellTopology : public ::testing::TestWithParam<int>
{
};

TEST_P(VolumeCellTopology, CellIsClosedWithOutwardFaces)
{
    const int t = GetParam();
    const std::vector<Point> cell = ReferenceCell(t);
    Point centre = {0, 0, 0};
    for (const Point &p : cell)
        for (int i = 0; i < 3; ++i)
            centre[i] += p[i] / double(cell.size());

    // On a closed surface two faces meet at each edge, so each count must end at 2; a missing face
    // would leave its edges at 1.
    QVector<int> edgeUse(static_cast<int>(ElementEdgeCount()[t]), 0);
    for (int f = 0; f < ElementFaceCount()[t]; ++f) {
        const qint64 start = ElementFaceOffsets()[t][f];
        const qint64 count = ElementFaceVertexCounts()[t][f];
        for (qint64 k = 0; k < count; ++k)
            ++edgeUse[int(ElementFaceEdges()[t][start + k])];

        // The normal is the cross product of the face's first two sides. The cells are convex with
        // the centre inside, so a positive product with the vector from centre to face means
        // outward. For the tetrahedron's face 0, 2, 1 the normal is (0, 0, -1) and the vector
        // (-0.25, -0.25, -0.25), which gives 0.25.
        const Point &p0 = cell[ElementFaceVertices()[t][start]];
        const Point &p1 = cell[ElementFaceVertices()[t][start + 1]];
        const Point &p2 = cell[ElementFaceVertices()[t][start + 2]];
        const Point u = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        const Point w = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        const Point n = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const Point out = {p0[0] - centre[0], p0[1] - centre[1], p0[2] - centre[2]};
        EXPECT_GT(n[0] * out[0] + n[1] * out[1] + n[2] * out[2], 0.0) << "face " << f << " points inward";
    }
    for (int e = 0; e < edgeUse.size(); ++e)
        EXPECT_EQ(edgeUse[e], 2) << "edge " << e;
}

// The end of Range is excluded, so the last type is ElementTypeCount - 1.
INSTANTIATE_TEST_SUITE_P(AllTypes, CellTopologyByType, ::testing::Range(0, ElementTypeCount));
INSTANTIATE_TEST_SUITE_P(TetrahedronToHexahedron, VolumeCellTopology, ::testing::Range(4, ElementTypeCount));

TEST(CellTopology, TetrahedronStartsWithItsBaseAndHasFourDistinctFaces)
{
    const QVector<qint64> &faces = ElementFaceVertices()[4];
    EXPECT_EQ(faces.mid(0, 3), (QVector<qint64>{0, 2, 1}));
    // Sets ignore the order of vertices, so a face listed twice with another start or winding
    // would leave fewer than four.
    QSet<QSet<qint64>> vertexSets;
    for (int f = 0; f < 4; ++f) {
        const QVector<qint64> face = faces.mid(3 * f, 3);
        vertexSets.insert(QSet<qint64>(face.begin(), face.end()));
    }
    EXPECT_EQ(vertexSets.size(), 4);
}

TEST(CellTopology, CgnsCodesMapToElementTypes)
{
    const struct {
        int code;
        int type;
    } cases[] = {{2, 0}, {3, 1}, {5, 2}, {7, 3}, {10, 4}, {12, 5}, {14, 6}, {17, 7}, {4, 0}, {20, 0}};
    for (const auto &c : cases) {
        // On a QHash that is not const, operator[] inserts a 0 for a missing key. The copy takes
        // those inserts, so codes 4 and 20 read as type 0 while the table itself must still lack
        // them.
        QHash<int, int> copy = IntPairHash();
        EXPECT_EQ(copy[c.code], c.type) << "code " << c.code;
    }
    EXPECT_FALSE(IntPairHash().contains(4));
    EXPECT_FALSE(IntPairHash().contains(20));
    EXPECT_EQ(IntPairHash().size(), 8);
}

} // namespace
