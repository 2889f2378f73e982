/*
 * Checks gradient computation on structured blocks and tetrahedral zones with linear fields, whose
 * slope is known and the same at every node, however the nodes are placed. A placement function
 * turns indices into points, SNodes samples the fields there, the computation fills a gradient
 * field, and ExpectGradient compares single nodes with the slope. Further tests feed degenerate
 * geometry, where only part of the slope or zero can be found, and invalid input, which has to
 * fail and clear the field. The inversion of the tangent matrix is tested on its own.
 */
#include "data/gradients/CStructuredGradientField.h"
#include "data/gradients/CUnstructuredGradientField.h"
#include "data/gradients/GradientSchemes.h"
#include "data/grid/CGridCGNS.h"
#include "support/data/TetrahedralLattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kTolerance = 1e-9;

// f = a x + b y + c z + 7 and g = -x + 4 z, the fields every case
// differentiates.
const DVector3D kSlopeF{2.0, -3.0, 0.5};
const DVector3D kSlopeG{-1.0, 0.0, 4.0};

// The offset 7 goes into both fields and drops out of every derivative. At (1, 1, 2), f is 2 - 3 +
// 1 + 7 = 7 and g is -1 + 8 + 7 = 14.
double Linear(const DVector3D &slope, const DVector3D &p)
{
    return slope.Dot(p) + 7.0;
}

// Indices count from 1, so node (1, 1, 1) is the origin and (3, 2, 1) gives (1, 0.75, 0). The
// spacing differs by direction, so mixed-up axes show in the result.
DVector3D Cartesian(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{0.5 * (i - 1), 0.75 * (j - 1), 1.25 * (k - 1)};
}

// Straight but slanted grid lines: a step in i moves the point by (1, -0.1, 0.2), so each index
// direction contributes to more than one coordinate.
DVector3D Sheared(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{i + 0.5 * j + 0.25 * k, j + 0.4 * k - 0.1 * i, 1.5 * k + 0.2 * i};
}

DVector3D Wavy(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{i + 0.1 * std::sin(1.0 * j), j + 0.1 * std::sin(1.3 * k), k + 0.1 * std::sin(0.7 * i)};
}

// The nodes of the placement, and the coordinate and value arrays of f,
// a field without values and g.
struct SNodes
{
    std::vector<double> x, y, z, f, g;
    // Points into f and g of this same object, so a copy would still refer to the vectors of its
    // source.
    const double *values[3] = {};

    explicit SNodes(const std::vector<DVector3D> &points)
    {
        for (const DVector3D &p : points) {
            x.push_back(p.x);
            y.push_back(p.y);
            z.push_back(p.z);
            f.push_back(Linear(kSlopeF, p));
            g.push_back(Linear(kSlopeG, p));
        }
        // Taken after the loop, because push_back may move the elements to a new buffer.
        values[0] = f.data();
        // A null entry does not make the computation fail: the gradient of that field is expected
        // to be zero.
        values[1] = nullptr;
        values[2] = g.data();
    }
};

// Lists the nodes with i running fastest, then j, then k, the order the gradient code reads its
// arrays in. In a 4 x 3 x 5 block, node (2, 3, 1) has index 1 + 4 * 2 = 9.
std::vector<DVector3D> BlockNodes(const IVector3D &dims, const NodePlacement &place)
{
    std::vector<DVector3D> points;
    for (qint64 k = 1; k <= dims.k; ++k)
        for (qint64 j = 1; j <= dims.j; ++j)
            for (qint64 i = 1; i <= dims.i; ++i)
                points.push_back(place(i, j, k));
    return points;
}

// Drops the slope components a flat block cannot resolve: for a plane of constant k the mask (1,
// 1, 0) turns (2, -3, 0.5) into (2, -3, 0).
DVector3D Masked(const DVector3D &slope, const DVector3D &mask)
{
    return DVector3D{slope.x * mask.x, slope.y * mask.y, slope.z * mask.z};
}

void ExpectGradient(const IGradientField &field, qint64 node, int f, const DVector3D &expected,
                    const std::string &what)
{
    const DVector3D got = field.GetGradient(node, f);
    EXPECT_NEAR(got.x, expected.x, kTolerance) << what << " node " << node << " field " << f;
    EXPECT_NEAR(got.y, expected.y, kTolerance) << what << " node " << node << " field " << f;
    EXPECT_NEAR(got.z, expected.z, kTolerance) << what << " node " << node << " field " << f;
}

TEST(StructuredGradients, LinearFieldsGiveTheirSlopeAtEveryNodeOfEveryBlockShape)
{
    // Each plane is normal to a coordinate axis, so the unresolved direction is exactly one
    // component and a mask can drop it. A line gives zero even along its own direction, like a
    // single node.
    const struct
    {
        const char *name;
        IVector3D dims;
        NodePlacement place;
        // 1 for the directions a block of this shape resolves.
        DVector3D resolved;
    } cases[] = {
        {"cartesian", {4, 3, 5}, Cartesian, {1, 1, 1}},
        {"sheared", {3, 4, 3}, Sheared, {1, 1, 1}},
        {"wavy", {5, 4, 3}, Wavy, {1, 1, 1}},
        {"plane of constant k", {4, 3, 1},
         [](qint64 i, qint64 j, qint64) { return DVector3D{i + 0.3 * j, j - 0.2 * i, 2.0}; }, {1, 1, 0}},
        {"plane of constant j", {4, 1, 3},
         [](qint64 i, qint64, qint64 k) { return DVector3D{i + 0.3 * k, 5.0, k + 0.1 * i}; }, {1, 0, 1}},
        {"plane of constant i", {1, 4, 3},
         [](qint64, qint64 j, qint64 k) { return DVector3D{-1.0, j + 0.3 * k, k - 0.2 * j}; }, {0, 1, 1}},
        {"line", {5, 1, 1}, Sheared, {0, 0, 0}},
        {"single node", {1, 1, 1}, Sheared, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        SNodes nodes(BlockNodes(c.dims, c.place));
        CStructuredGradientField field;
        ASSERT_TRUE(ComputeStructuredGradients(field, c.dims, nodes.x.data(), nodes.y.data(), nodes.z.data(),
                                               nodes.values, 3))
            << c.name;
        EXPECT_EQ(field.GetDims(), c.dims) << c.name;
        ASSERT_EQ(field.GetNodeCount(), static_cast<qint64>(nodes.x.size())) << c.name;
        for (qint64 p = 0; p < field.GetNodeCount(); ++p) {
            ExpectGradient(field, p, 0, Masked(kSlopeF, c.resolved), c.name);
            ExpectGradient(field, p, 1, DVector3D{}, c.name);
            ExpectGradient(field, p, 2, Masked(kSlopeG, c.resolved), c.name);
        }
    }
}

TEST(StructuredGradients, ACollapsedCellGivesZeroDerivatives)
{
    // Every node of the 3 x 3 x 2 block lies in the plane z = 0.
    const IVector3D dims{3, 3, 2};
    // Both k layers fall on the same points, so the tangent along k is zero and the metric cannot
    // be inverted. Unlike a block with a single k plane, which gives the in-plane slope, such a
    // block gives zero in all components.
    SNodes nodes(BlockNodes(dims, [](qint64 i, qint64 j, qint64) { return DVector3D{1.0 * i, 1.0 * j, 0.0}; }));
    CStructuredGradientField field;
    ASSERT_TRUE(ComputeStructuredGradients(field, dims, nodes.x.data(), nodes.y.data(), nodes.z.data(),
                                           nodes.values, 3));
    for (qint64 p = 0; p < field.GetNodeCount(); ++p)
        ExpectGradient(field, p, 0, DVector3D{}, "collapsed");
}

TEST(StructuredGradients, SplitRangesGiveTheWholeResult)
{
    const IVector3D dims{5, 4, 3};
    SNodes nodes(BlockNodes(dims, Wavy));
    CStructuredGradientField whole;
    ASSERT_TRUE(ComputeStructuredGradients(whole, dims, nodes.x.data(), nodes.y.data(), nodes.z.data(),
                                           nodes.values, 3));
    CStructuredGradientField split;
    // The range function writes into a field that already has its size and dims, so both are set
    // before the first range.
    ASSERT_TRUE(split.Allocate(whole.GetNodeCount(), 3));
    split.SetDims(dims);
    // Chunk borders inside rows and planes.
    const std::vector<qint64> borders{0, 7, 23, 41, whole.GetNodeCount()};
    // Rows hold 5 nodes and planes 20, so the border 7 cuts the second row, 23 the second plane
    // and 41 the third. Each border ends one range and starts the next, so the ranges are
    // half-open and cover each node once.
    for (size_t c = 0; c + 1 < borders.size(); ++c)
        ComputeStructuredGradientRange(split, nodes.x.data(), nodes.y.data(), nodes.z.data(), nodes.values,
                                       borders[c], borders[c + 1]);
    // Compared for exact equality: a node's result may not depend on the range it is computed in,
    // or the outcome would vary with the way the work is divided.
    for (int f = 0; f < 3; ++f)
        for (int d = 0; d < 3; ++d)
            for (qint64 p = 0; p < whole.GetNodeCount(); ++p)
                EXPECT_EQ(split.GetGradientArray(f, d)[p], whole.GetGradientArray(f, d)[p]) << f << d << p;
}

TEST(StructuredGradients, InvalidInputFailsAndClearsTheField)
{
    SNodes nodes(BlockNodes({2, 2, 2}, Sheared));
    const double *x = nodes.x.data(), *y = nodes.y.data(), *z = nodes.z.data();
    // The negative dims multiply to 8, the number of nodes given, so checking the product alone
    // would let them pass.
    const struct
    {
        const char *name;
        IVector3D dims;
        const double *x;
        const double *const *values;
        int fieldCount;
    } cases[] = {
        {"no nodes", {0, 2, 2}, x, nodes.values, 3},
        {"negative dims", {-2, -2, 2}, x, nodes.values, 3},
        {"no x", {2, 2, 2}, nullptr, nodes.values, 3},
        {"no value list", {2, 2, 2}, x, nullptr, 3},
        {"no fields", {2, 2, 2}, x, nodes.values, 0},
    };
    for (const auto &c : cases) {
        CStructuredGradientField field;
        // Allocated beforehand, so that an invalid field afterwards shows that the failed call
        // cleared it.
        ASSERT_TRUE(field.Allocate(8, 1));
        EXPECT_FALSE(ComputeStructuredGradients(field, c.dims, c.x, y, z, c.values, c.fieldCount)) << c.name;
        EXPECT_FALSE(field.IsValid()) << c.name;
    }
}

TEST(MetricInverse, InvertsTheTangentMatrixUnlessItIsDegenerate)
{
    // The left-handed tangents have determinant -2 and must still be inverted. The short ones are
    // at right angles and fail by their length alone, with determinant 1e-33; the nearly dependent
    // ones have ordinary lengths, but the third leaves the plane of the first two by only 1e-12.
    const struct
    {
        const char *name;
        DVector3D xi, eta, zeta;
        bool invertible;
    } cases[] = {
        {"unit axes", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, true},
        {"sheared and scaled", {2, 0.5, 0}, {0.3, 1.5, -0.2}, {0.1, 0.4, 3}, true},
        {"left-handed", {0, 1, 0}, {1, 0, 0}, {0, 0, 2}, true},
        {"a zero tangent", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, false},
        {"tangents too short", {1e-11, 0, 0}, {0, 1e-11, 0}, {0, 0, 1e-11}, false},
        {"nearly dependent", {1, 0, 0}, {0, 1, 0}, {1, 1, 1e-12}, false},
    };
    for (const auto &c : cases) {
        double inverse[9];
        // A non-zero filling shows entries that a failing call leaves unwritten.
        std::fill(std::begin(inverse), std::end(inverse), 5.0);
        EXPECT_EQ(InvertMetricJacobian(c.xi, c.eta, c.zeta, inverse), c.invertible) << c.name;
        // Row m of the inverse dotted with tangent n is the identity's (m, n).
        const DVector3D tangents[3] = {c.xi, c.eta, c.zeta};
        for (int m = 0; m < 3; ++m) {
            const DVector3D row{inverse[3 * m], inverse[3 * m + 1], inverse[3 * m + 2]};
            for (int n = 0; n < 3; ++n) {
                const double expected = c.invertible && m == n ? 1.0 : 0.0;
                EXPECT_NEAR(row.Dot(tangents[n]), expected, kTolerance) << c.name << " " << m << n;
            }
            if (!c.invertible) {
                EXPECT_EQ(row, DVector3D{}) << c.name;
            }
        }
    }
}

// The adjacency of a lattice zone built by the zone itself.
struct SAdjacency
{
    std::vector<qint64> offsets, neighbours;
};

// Goes straight to the zone and not through the adjacency cache. The row of node n runs from
// neighbours[offsets[n]] up to, but without, neighbours[offsets[n + 1]].
SAdjacency AdjacencyOf(const STetrahedralLattice &lattice)
{
    SAdjacency adjacency;
    const auto zone = MakeTetrahedralZone(lattice);
    EXPECT_TRUE(zone->BuildNodeAdjacency(lattice.NodeCount(), adjacency.offsets, adjacency.neighbours));
    return adjacency;
}

TEST(UnstructuredGradients, LinearFieldsGiveTheirSlopeAtEveryNodeOfATetrahedralZone)
{
    const struct
    {
        const char *name;
        IVector3D cubes;
        NodePlacement place;
    } cases[] = {
        {"cartesian", {3, 2, 2}, Cartesian},
        {"sheared", {2, 3, 2}, Sheared},
        {"wavy", {3, 3, 2}, Wavy},
    };
    for (const auto &c : cases) {
        const STetrahedralLattice lattice = MakeTetrahedralLattice(c.cubes, c.place);
        const SAdjacency adjacency = AdjacencyOf(lattice);
        SNodes nodes(lattice.nodes);
        CUnstructuredGradientField field;
        ASSERT_TRUE(ComputeUnstructuredGradients(field, lattice.NodeCount(), nodes.x.data(), nodes.y.data(),
                                                 nodes.z.data(), nodes.values, 3, adjacency.offsets.data(),
                                                 adjacency.neighbours.data()))
            << c.name;
        // Includes the corner nodes, whose neighbours lie to one side only: even there the full
        // slope is expected.
        for (qint64 node = 0; node < lattice.NodeCount(); ++node) {
            ExpectGradient(field, node, 0, kSlopeF, c.name);
            ExpectGradient(field, node, 1, DVector3D{}, c.name);
            ExpectGradient(field, node, 2, kSlopeG, c.name);
        }
    }
}

TEST(UnstructuredGradients, DegenerateNeighbourhoodsAreSolvedWhereTheyReach)
{
    // Node 0 at the origin with the listed neighbours; f = 2x - 3y + 0.5z + 7.
    const struct
    {
        const char *name;
        std::vector<DVector3D> others;
        // Neighbour numbers: 0 is the node itself, i > 0 is others[i - 1].
        std::vector<qint64> row;
        // The part of the slope the neighbours can show. On the skew line f falls by 1 over the
        // step (1, 1, 0), which gives (-0.5, -0.5, 0), the projection of (2, -3, 0.5) on the line;
        // across the line the gradient stays zero.
        DVector3D expected;
    } cases[] = {
        {"all on a line", {{1, 0, 0}, {-2, 0, 0}, {0.5, 0, 0}}, {1, 2, 3}, {2, 0, 0}},
        {"all in a plane", {{1, 0, 0}, {0, 1, 0}, {-1, -1, 0}}, {1, 2, 3}, {2, -3, 0}},
        {"on a skew line", {{1, 1, 0}, {-2, -2, 0}}, {1, 2}, {-0.5, -0.5, 0}},
        {"itself and a coincident node", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {0, 1, 2, 3, 4}, {2, -3, 0.5}},
        {"numbers outside the zone", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {-1, 1, 2, 3, 4}, {2, -3, 0.5}},
        {"no neighbours", {{1, 0, 0}}, {}, {0, 0, 0}},
    };
    // In the case of numbers outside the zone there are 4 nodes, 0 to 3, so -1 and 4 lie just
    // beyond either end and must not affect the result.
    for (const auto &c : cases) {
        std::vector<DVector3D> points{DVector3D{}};
        points.insert(points.end(), c.others.begin(), c.others.end());
        SNodes nodes(points);
        const qint64 n = static_cast<qint64>(points.size());
        // Offset 0 starts the row of node 0 and all later ones equal its length, so the other
        // nodes have empty rows. Three neighbours and four nodes give 0, 3, 3, 3, 3.
        std::vector<qint64> offsets(static_cast<size_t>(n + 1), static_cast<qint64>(c.row.size()));
        offsets[0] = 0;
        std::vector<qint64> row = c.row;
        row.push_back(0); // never read: keeps the array non-null
        CUnstructuredGradientField field;
        ASSERT_TRUE(ComputeUnstructuredGradients(field, n, nodes.x.data(), nodes.y.data(), nodes.z.data(),
                                                 nodes.values, 3, offsets.data(), row.data()))
            << c.name;
        ExpectGradient(field, 0, 0, c.expected, c.name);
        ExpectGradient(field, 0, 1, DVector3D{}, c.name);
        // Nodes without neighbours of their own.
        ExpectGradient(field, n - 1, 0, DVector3D{}, c.name);
    }
}

TEST(UnstructuredGradients, NeighboursNearlyInAPlaneAreSolvedInThePlaneOnlyBeyondTheThreshold)
{
    // The third neighbour leaves the plane z = 0 by the tilt: far enough for
    // the full solve, or so little that the system counts as singular.
    const struct
    {
        const char *name;
        double tilt;
        DVector3D expected;
        // Looser for small tilts: dividing by a z distance of 3e-6 enlarges rounding errors, and a
        // neighbour treated as in the plane while 1e-9 off it still shifts f by 5e-10.
        double tolerance;
    } cases[] = {
        {"clearly out of the plane", 0.3, {2, -3, 0.5}, 1e-9},
        {"slightly out of the plane", 3e-6, {2, -3, 0.5}, 1e-4},
        {"within the threshold", 1e-9, {2, -3, 0}, 1e-6},
    };
    for (const auto &c : cases) {
        SNodes nodes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, c.tilt}});
        const std::vector<qint64> offsets{0, 3, 3, 3, 3};
        const std::vector<qint64> row{1, 2, 3};
        CUnstructuredGradientField field;
        ASSERT_TRUE(ComputeUnstructuredGradients(field, 4, nodes.x.data(), nodes.y.data(), nodes.z.data(),
                                                 nodes.values, 3, offsets.data(), row.data()))
            << c.name;
        const DVector3D got = field.GetGradient(0, 0);
        EXPECT_NEAR(got.x, c.expected.x, c.tolerance) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, c.tolerance) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, c.tolerance) << c.name;
    }
}

TEST(UnstructuredGradients, AnEmptyAdjacencyIsAcceptedWithZeroGradients)
{
    SNodes nodes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // All four offsets are 0, so each row is empty, there is no neighbour to read and the null
    // array is accepted.
    const std::vector<qint64> offsets(4, 0);
    CUnstructuredGradientField field;
    ASSERT_TRUE(ComputeUnstructuredGradients(field, 3, nodes.x.data(), nodes.y.data(), nodes.z.data(),
                                             nodes.values, 3, offsets.data(), nullptr));
    for (qint64 node = 0; node < 3; ++node)
        ExpectGradient(field, node, 0, DVector3D{}, "empty");
}

TEST(UnstructuredGradients, InvalidInputFailsAndClearsTheField)
{
    SNodes nodes({{0, 0, 0}, {1, 0, 0}});
    const double *x = nodes.x.data(), *y = nodes.y.data(), *z = nodes.z.data();
    const std::vector<qint64> offsets{0, 1, 2};
    const std::vector<qint64> neighbours{1, 0};
    // The last case differs from the accepted empty adjacency in its offsets: they promise one
    // neighbour per node, which a null array cannot supply.
    const struct
    {
        const char *name;
        qint64 n;
        const double *x;
        const double *const *values;
        int fieldCount;
        const qint64 *offsets;
        const qint64 *neighbours;
    } cases[] = {
        {"no nodes", 0, x, nodes.values, 3, offsets.data(), neighbours.data()},
        {"no x", 2, nullptr, nodes.values, 3, offsets.data(), neighbours.data()},
        {"no value list", 2, x, nullptr, 3, offsets.data(), neighbours.data()},
        {"no fields", 2, x, nodes.values, 0, offsets.data(), neighbours.data()},
        {"no offsets", 2, x, nodes.values, 3, nullptr, neighbours.data()},
        {"rows without neighbours", 2, x, nodes.values, 3, offsets.data(), nullptr},
    };
    for (const auto &c : cases) {
        CUnstructuredGradientField field;
        ASSERT_TRUE(field.Allocate(2, 1));
        EXPECT_FALSE(ComputeUnstructuredGradients(field, c.n, c.x, y, z, c.values, c.fieldCount, c.offsets,
                                                  c.neighbours))
            << c.name;
        EXPECT_FALSE(field.IsValid()) << c.name;
    }
}

} // namespace
