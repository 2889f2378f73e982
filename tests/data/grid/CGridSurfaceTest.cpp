/*
 * Checks two surface operations of a grid: the normals at a node of a single layer, and turning a
 * planar grid about an axis into a body of revolution. Revolve stores its result in separate
 * arrays, double or float by its last argument, and leaves the grid's own nodes as they are;
 * ReleaseCoordinates drops the arrays. The tests compute positions in the revolved arrays
 * themselves, with i running fastest, then j, then k.
 */
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GridSurface, NodeNormalsOnePerQuadrantWithBothEdges)
{
    auto plane = MakeGrid(IVector3D{3, 3, 1}, Lattice());
    struct SCase
    {
        IVector3D node;
        size_t normals;
    };
    // A quadrant counts when the node has a neighbour along both of its edges: a corner of the 3 x
    // 3 plane has one, the middle of a side two, the centre four. Node (4, 1, 1) lies outside the
    // plane and gets none.
    const SCase cases[] = {{{1, 1, 1}, 1}, {{3, 3, 1}, 1}, {{2, 1, 1}, 2}, {{2, 2, 1}, 4}, {{4, 1, 1}, 0}};
    for (const SCase &c : cases) {
        const std::vector<DVector3D> normals = plane->GetNodeNormal(c.node, 2);
        ASSERT_EQ(normals.size(), c.normals) << c.node.i << c.node.j;
        for (const DVector3D &n : normals)
            EXPECT_EQ(n, (DVector3D{0, 0, -1}));
    }
    EXPECT_TRUE(plane->GetNodeNormal(IVector3D{2, 2, 1}, 0).empty());
    // Degenerate quadrants give no normal.
    auto collapsed = MakeGrid(IVector3D{2, 2, 1}, [](qint64 i, qint64, qint64) { return DVector3D{double(i), 0, 0}; });
    EXPECT_TRUE(collapsed->GetNodeNormal(IVector3D{1, 1, 1}, 2).empty());
}

TEST(GridSurface, RevolvingAPlanarGridTurnsItsLayers)
{
    auto planar = MakeGrid(IVector3D{5, 1, 3}, [](qint64 i, qint64, qint64 k) {
        return DVector3D{double(i), 0.0, double(k)};
    });
    // Turns about axis 0 in 8 steps of 45 degrees. The full circle needs 9 layers, because the
    // last one repeats the first.
    ASSERT_TRUE(planar->Revolve(0, 8, true));
    const double *y = planar->GetRevolvedDoubleArray(1);
    const double *z = planar->GetRevolvedDoubleArray(2);
    ASSERT_NE(y, nullptr);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(planar->GetRevolvedFloatArray(0), nullptr);
    // Node (i, layer, k) of the 5 x 9 x 3 result.
    const auto at = [](qint64 i, qint64 layer, qint64 k) { return ((k - 1) * 9 + layer - 1) * 5 + i - 1; };
    const qint64 node = at(2, 1, 3);
    EXPECT_EQ(z[node], 3.0);
    struct SCase
    {
        qint64 layer;
        double degrees;
    };
    // Layer n stands at (n - 1) * 45 degrees. The node starts at y = 0, z = 3, so layer 3 brings
    // it to y = -3, z = 0.
    for (const SCase &c : {SCase{2, 45}, SCase{3, 90}, SCase{5, 180}, SCase{8, 315}, SCase{9, 360}}) {
        const double a = c.degrees * M_PI / 180.0;
        EXPECT_NEAR(y[at(2, c.layer, 3)], -3.0 * std::sin(a), 1e-12) << c.layer;
        EXPECT_NEAR(z[at(2, c.layer, 3)], 3.0 * std::cos(a), 1e-12) << c.layer;
    }
    // Compared exactly, unlike the layers between: the last layer has to close on the first
    // without a rounding gap.
    EXPECT_EQ(z[at(2, 9, 3)], 3.0);
    // The coordinate along the turning axis is the same in every layer.
    EXPECT_EQ(planar->GetRevolvedDoubleArray(0)[at(4, 6, 2)], 4.0);

    // The same grid can be revolved again, this time into float arrays.
    ASSERT_TRUE(planar->Revolve(0, 8, false));
    EXPECT_NE(planar->GetRevolvedFloatArray(2), nullptr);
    planar->ReleaseCoordinates();
    EXPECT_EQ(planar->GetRevolvedFloatArray(2), nullptr);
    EXPECT_EQ(planar->GetRevolvedDoubleArray(2), nullptr);
}

// Every unit dimension of the node dims takes steps + 1 values; the layers
// run along the first of them, the other keeps its single node at index 1.
TEST(GridSurface, RevolvingReplacesEveryUnitDimension)
{
    struct SCase
    {
        IVector3D dims;
        IVector3D revolved;
        // The index direction along which the layers run: the first one with a single node.
        int layerAxis;
    };
    const SCase cases[] = {{{1, 4, 3}, {9, 4, 3}, 0},
                           {{4, 3, 1}, {4, 3, 9}, 2},
                           {{5, 1, 1}, {5, 9, 9}, 1},
                           {{1, 1, 4}, {9, 9, 4}, 0}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dims.i << " x " << c.dims.j << " x " << c.dims.k);
        auto grid = MakeGrid(c.dims, [](qint64 i, qint64 j, qint64 k) {
            // The offsets keep the nodes off the turning axes, where a turn would leave them in
            // place and hide a mistake.
            return DVector3D{double(i), double(j + 1), double(k + 2)};
        });
        // About an axis other than the layers', so that every node moves.
        ASSERT_TRUE(grid->Revolve(c.layerAxis == 0 ? 1 : 0, 8, true));
        const IVector3D n = c.revolved;
        const auto at = [&n](const IVector3D &p) { return ((p.k - 1) * n.j + p.j - 1) * n.i + p.i - 1; };
        // The grid's last node in the first and the last layer, both unturned
        // (0 and 360 degrees).
        const DVector3D last = grid->GetNodeAt(c.dims.i, c.dims.j, c.dims.k);
        const double expected[3] = {last.x, last.y, last.z};
        // Starts from the grid's last node, and only the layer direction is changed below. For 5 x
        // 1 x 1 this visits (5, 1, 1) and (5, 9, 1), so the second unit dimension stays at index
        // 1.
        IVector3D node = c.dims;
        for (const qint64 layer : {qint64(1), qint64(9)}) {
            node.At(c.layerAxis) = layer;
            for (int coordinate = 0; coordinate < 3; ++coordinate) {
                const double *values = grid->GetRevolvedDoubleArray(coordinate);
                ASSERT_NE(values, nullptr);
                EXPECT_NEAR(values[at(node)], expected[coordinate], 1e-12) << "layer " << layer;
            }
        }
    }
}

TEST(GridSurface, RevolveRefusesWindowsAndVolumes)
{
    // Has the shape of the planar grid that is accepted above; only the origin at i = 2 makes it a
    // window.
    auto window = MakeGrid(IVector3D{5, 1, 3}, Lattice(), IVector3D{2, 1, 1});
    EXPECT_FALSE(window->Revolve(0, 8, true));
    EXPECT_EQ(window->GetRevolvedDoubleArray(0), nullptr);
    // A volume has no single-node direction that could take the layers. In both refusals no array
    // is left behind.
    auto volume = MakeGrid(IVector3D{3, 3, 3}, Lattice());
    EXPECT_FALSE(volume->Revolve(0, 8, true));
    EXPECT_EQ(volume->GetRevolvedDoubleArray(0), nullptr);
}

} // namespace
