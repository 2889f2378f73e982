/*
 * Checks that the area of a triangle is split among the slabs between parallel planes dir . x + d
 * = 0. n planes bound n - 1 slabs, and area outside the outer planes is dropped. Table cases
 * compare each slab with a hand-computed area, and a second test checks that the pieces add up to
 * the whole. Both go through SlabAreas, which holds the planes and the accumulators.
 */
#include "foundation/geometry/DistributeTriangleArea.h"

#include "foundation/geometry/ElementaryGeometry.h"

#include <gtest/gtest.h>

#include <QVector>

#include <algorithm>
#include <array>

namespace {

constexpr double Guard = 12345.0;

// Accumulators for the slabs of the given planes with a guard cell on
// either side, so that writes outside the slabs show.
class SlabAreas
{
public:
    // cells is sized from d after d has taken over constants, which relies on d being declared
    // before cells. Four planes give five cells: three slabs and two guards.
    SlabAreas(DVector3D direction, QVector<double> constants)
        : dir(direction), d(std::move(constants)), cells(d.size() + 1, 0.0)
    {
        cells.front() = Guard;
        cells.back() = Guard;
    }

    void Add(const DVector3D &p0, const DVector3D &p1, const DVector3D &p2)
    {
        // Slab 0 is cells[1], so an index one too low or too high lands on a guard.
        DistributeTriangleArea(d.size(), dir, d.constData(), cells.data() + 1, p0, p1, p2);
    }
    QVector<double> Slabs() const { return cells.mid(1, d.size() - 1); }
    bool GuardsIntact() const { return cells.front() == Guard && cells.back() == Guard; }

private:
    DVector3D dir;
    QVector<double> d;
    QVector<double> cells;
};

DVector3D P(double x, double y, double z = 0.0)
{
    return DVector3D::Set(x, y, z);
}

struct SlabCase {
    const char *name;
    DVector3D dir;
    QVector<double> d;
    std::array<DVector3D, 3> triangle;
    QVector<double> expected;
};

// Cases copies these two while it is initialised, so they have to be defined above it.
const DVector3D AlongX = P(1, 0);
const QVector<double> XPlanes = {0, -1, -2, -3};  // x = 0, 1, 2, 3

// In the first case the triangle is 3 - x high, so the slab from 0 to 1 gets (3 + 2) / 2 = 2.5,
// the next 1.5 and the last 0.5. A triangle lying in a plane goes whole to the slab that starts
// there, or to the last slab if it lies in the last plane, so it is counted once.
const SlabCase Cases[] = {
    {"corner triangle over three slabs", AlongX, XPlanes, {P(0, 0), P(3, 0), P(0, 3)}, {2.5, 1.5, 0.5}},
    {"triangle reaching past both outer planes", AlongX, XPlanes, {P(-1, 0), P(4, 0), P(-1, 1)}, {0.7, 0.5, 0.3}},
    {"inside one slab", AlongX, XPlanes, {P(1.2, 0), P(1.8, 0), P(1.5, 2)}, {0, 0.6, 0}},
    {"wholly beyond plane 0", AlongX, XPlanes, {P(-3, 0), P(-1, 0), P(-2, 1)}, {0, 0, 0}},
    {"wholly beyond the last plane", AlongX, XPlanes, {P(4, 0), P(6, 0), P(5, 1)}, {0, 0, 0}},
    {"on interior plane x = 1", AlongX, XPlanes, {P(1, 0, 0), P(1, 1, 0), P(1, 0, 1)}, {0, 0.5, 0}},
    {"on plane x = 0", AlongX, XPlanes, {P(0, 0, 0), P(0, 1, 0), P(0, 0, 1)}, {0.5, 0, 0}},
    {"on the last plane x = 3", AlongX, XPlanes, {P(3, 0, 0), P(3, 1, 0), P(3, 0, 1)}, {0, 0, 0.5}},
    {"decreasing constants put x = 1 in slab 2", AlongX, {-3, -2, -1, 0}, {P(1, 0, 0), P(1, 1, 0), P(1, 0, 1)},
     {0, 0, 0.5}},
    {"two planes collect only the area between them", AlongX, {0, -1}, {P(-1, 0), P(2, 0), P(-1, 3)}, {1.5}},
    {"scaled oblique direction", P(2, 2), {0, -2, -4}, {P(0, 0), P(2, 0), P(0, 2)}, {0.5, 1.5}},
    {"one vertex per slab, middle vertex on a plane", AlongX, XPlanes, {P(0.5, 0), P(2.5, 0), P(1, 2)},
     {0.5, 4.0 / 3.0, 1.0 / 6.0}},
};

class DistributeTriangleAreaCase : public ::testing::TestWithParam<SlabCase>
{
};

TEST_P(DistributeTriangleAreaCase, AddsEachPieceToItsSlabInAnyVertexOrder)
{
    const SlabCase &c = GetParam();
    // next_permutation stops after the highest order, so only a sorted start visits all six.
    std::array<int, 3> order = {0, 1, 2};
    do {
        SlabAreas areas(c.dir, c.d);
        areas.Add(c.triangle[order[0]], c.triangle[order[1]], c.triangle[order[2]]);
        const QVector<double> slabs = areas.Slabs();
        ASSERT_EQ(slabs.size(), c.expected.size());
        for (int k = 0; k < slabs.size(); ++k)
            EXPECT_NEAR(slabs[k], c.expected[k], 1e-12)
                << c.name << " slab " << k << " order " << order[0] << order[1] << order[2];
        EXPECT_TRUE(areas.GuardsIntact()) << c.name;
    } while (std::next_permutation(order.begin(), order.end()));
}

INSTANTIATE_TEST_SUITE_P(Slabs, DistributeTriangleAreaCase, ::testing::ValuesIn(Cases));

TEST(DistributeTriangleArea, PiecesOfTrianglesBetweenTheOuterPlanesSumToTheirArea)
{
    // All x lie between 0 and 3, otherwise area outside the planes would be missing from the sum.
    // The third triangle has an edge on the plane x = 0.5.
    const std::array<DVector3D, 3> triangles[] = {
        {P(0.1, 0.2, 0.3), P(2.9, 0.7, -1), P(1.4, 2.5, 0.5)},
        {P(2.95, 0, 0), P(0.05, 1, 1), P(1, 1, -1)},
        {P(0.5, 0, 0), P(0.5, 1, 0), P(2.5, 0.5, 3)},
    };
    const QVector<double> manyPlanes = {0, -0.25, -0.5, -0.75, -1, -1.5, -2, -2.25, -3};
    for (const auto &t : triangles) {
        SlabAreas areas(AlongX, manyPlanes);
        areas.Add(t[0], t[1], t[2]);
        const QVector<double> slabs = areas.Slabs();
        double sum = 0.0;
        for (double a : slabs) {
            EXPECT_GE(a, 0.0);
            sum += a;
        }
        EXPECT_NEAR(sum, TriangleArea(t[0], t[1], t[2]), 1e-12);
    }
}

} // namespace
