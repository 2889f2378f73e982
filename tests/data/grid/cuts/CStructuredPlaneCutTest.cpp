#include "data/grid/cuts/CStructuredPlaneCut.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Counts the coordinates the cut reads, from a grid of the same dims.
class CCountingGrid : public CGridDoublePrecision
{
public:
    explicit CCountingGrid(IGrid &source) : m_source(source)
    {
        Init(QStringLiteral("counting"), 0, source.GetNodeDims(), source.GetOrigin(), true);
    }
    void GetNodeInto2(qint64 n, DVector3D &out) override
    {
        ++reads;
        m_source.GetNodeInto2(n, out);
    }
    qint64 reads = 0;

private:
    IGrid &m_source;
};

qint64 CutWhole(IGrid &grid, const DVector4D &plane, SGridCutOutput &out, IGrid *coordinates = nullptr)
{
    return grid.CutWithPlane(plane, out, grid.GetIndexMin(), grid.GetIndexMin(), grid.GetIndexMax(), coordinates);
}

// The signed area of the polygon, seen along the normal.
double PolygonArea(const SGridCutOutput &out, const SCutPolygon &polygon, const DVector3D &normal)
{
    DVector3D sum;
    for (size_t n = 0; n < polygon.size(); ++n)
        sum += out.points[polygon[n]].Cross(out.points[polygon[(n + 1) % polygon.size()]]);
    return 0.5 * sum.Dot(normal);
}

TEST(PlaneCut, UnitCellAtHalfGivesFourMidEdgePoints)
{
    auto cell = MakeGrid(IVector3D{2, 2, 2}, Lattice());
    SGridCutOutput out;
    EXPECT_EQ(CutWhole(*cell, DVector4D{1, 0, 0, -0.5}, out), 4);
    ASSERT_EQ(out.pointCount, 4);
    EXPECT_EQ(out.points.size(), 10u);
    EXPECT_EQ(out.weights.size(), 10u);
    for (qint64 p = 0; p < 4; ++p) {
        EXPECT_EQ(out.weights[p], 0.5);
        EXPECT_EQ(out.points[p].x, 0.5);
        EXPECT_EQ(out.firstNodes[p].i, 1);
        EXPECT_EQ(out.secondNodes[p].i, 2);
        EXPECT_EQ(out.firstNodes[p].j, out.secondNodes[p].j);
    }
    ASSERT_EQ(out.polygons.size(), 1u);
    const SCutPolygon q = out.polygons[0];
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(std::set<qint64>(q.begin(), q.end()), (std::set<qint64>{0, 1, 2, 3}));
    // A simple quadrilateral: its area is the whole section.
    EXPECT_DOUBLE_EQ(std::fabs(PolygonArea(out, q, DVector3D{1, 0, 0})), 1.0);
    ASSERT_EQ(out.triangles.size(), 2u);
    EXPECT_EQ(out.triangles[0], (IVector3D{q[0], q[1], q[2]}));
    EXPECT_EQ(out.triangles[1], (IVector3D{q[0], q[2], q[3]}));
    EXPECT_EQ(out.uniqueCount, 4);
}

TEST(PlaneCut, CornersOnThePlaneBecomePoints)
{
    auto cell = MakeGrid(IVector3D{2, 2, 2}, Lattice());
    SGridCutOutput out;
    EXPECT_EQ(CutWhole(*cell, DVector4D{1, 0, 0, 0}, out), 4);
    for (qint64 p = 0; p < 4; ++p) {
        EXPECT_EQ(out.weights[p], 1.0);
        EXPECT_EQ(out.firstNodes[p], out.secondNodes[p]);
        EXPECT_EQ(out.points[p].x, 0.0);
    }
    EXPECT_EQ(out.uniqueCount, 0);
    EXPECT_EQ(out.polygons.size(), 1u);
}

TEST(PlaneCut, CrossingWeightsFollowThePlaneValues)
{
    // Along k from z = 0 to 4: plane z = 1 gives values -1 and 3.
    auto column = MakeGrid(IVector3D{2, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
        return DVector3D{double(i - 1), double(j - 1), 4.0 * (k - 1)};
    });
    SGridCutOutput out;
    CutWhole(*column, DVector4D{0, 0, 1, -1}, out);
    ASSERT_EQ(out.pointCount, 4);
    for (qint64 p = 0; p < 4; ++p) {
        EXPECT_EQ(out.weights[p], 0.75);
        EXPECT_EQ(out.points[p].z, 1.0);
        EXPECT_EQ(out.firstNodes[p].k, 1);
    }
}

TEST(PlaneCut, MissedBlockIsRejectedOnItsFaces)
{
    auto block = MakeGrid(IVector3D{20, 20, 20}, Lattice());
    CCountingGrid counting(*block);
    SGridCutOutput out;
    EXPECT_EQ(CutWhole(*block, DVector4D{1, 0, 0, -100}, out, &counting), 0);
    EXPECT_EQ(out.pointCount, 0);
    EXPECT_LE(counting.reads, 6 * 20 * 20);
    EXPECT_GT(counting.reads, 0);
}

// Neighbouring cells both list a shared crossing among their points, but
// only the owning cell lists it as unique.
TEST(PlaneCut, SharedCrossingsAreListedOnceAsUnique)
{
    auto block = MakeGrid(IVector3D{2, 3, 3}, Lattice());
    SGridCutOutput out;
    EXPECT_EQ(CutWhole(*block, DVector4D{1, 0, 0, -0.5}, out), 16);
    EXPECT_EQ(out.uniqueCount, 9);
    std::set<std::pair<qint64, qint64>> edges;
    for (qint64 u = 0; u < out.uniqueCount; ++u) {
        const qint64 p = out.uniquePoints[u];
        edges.insert({out.firstNodes[p].j, out.firstNodes[p].k});
    }
    EXPECT_EQ(edges.size(), 9u);
    EXPECT_EQ(out.polygons.size(), 4u);
    EXPECT_EQ(out.triangles.size(), 8u);
}

// The polygons of the cut cells tile the section: x + y + z = 1.5 cuts the
// unit cube in a regular hexagon of side sqrt(2) / 2.
TEST(PlaneCut, CellPolygonsTileTheSection)
{
    auto block = MakeGrid(IVector3D{9, 9, 9}, Lattice(0.125));
    const DVector3D normal{1, 1, 1};
    SGridCutOutput out;
    const qint64 added = CutWhole(*block, DVector4D{1, 1, 1, -1.5}, out);
    EXPECT_EQ(added, out.pointCount);
    ASSERT_GT(added, 0);
    for (qint64 p = 0; p < out.pointCount; ++p)
        EXPECT_NEAR(out.points[p].Dot(normal), 1.5, 1e-12);
    double area = 0.0;
    for (const SCutPolygon polygon : out.polygons)
        area += std::fabs(PolygonArea(out, polygon, normal.Normalized()));
    EXPECT_NEAR(area, 3.0 * std::sqrt(3.0) / 4.0, 1e-12);
}

TEST(PlaneCut, RangeWithoutExtentGivesNothing)
{
    auto block = MakeGrid(IVector3D{3, 3, 3}, Lattice());
    SGridCutOutput out;
    EXPECT_EQ(block->CutWithPlane(DVector4D{1, 0, 0, -0.5}, out, IVector3D{1, 1, 1}, IVector3D{2, 2, 2},
                                  IVector3D{2, 2, 2}, nullptr),
              0);
    EXPECT_EQ(block->CutWithPlane(DVector4D{1, 0, 0, -0.5}, out, IVector3D{1, 1, 1}, IVector3D{3, 3, 3},
                                  IVector3D{1, 1, 1}, nullptr),
              0);
}

TEST(PlaneCut, TriangulationOrdersPointsAroundTheCentre)
{
    // A regular pentagon in the plane z = 0, given in scrambled order.
    std::vector<DVector3D> points;
    const int order[] = {3, 0, 4, 1, 2};
    for (int n : order)
        points.push_back(DVector3D{std::cos(2 * M_PI * n / 5), std::sin(2 * M_PI * n / 5), 0});
    TUnsetVector<IVector3D> triangles;
    CCutPolygons polygons;
    CStructuredPlaneCut::Triangulate(points.data(), 0, 5, DVector4D{0, 0, 1, 0}, triangles, polygons);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(triangles.size(), 3u);
    SGridCutOutput wrapper;
    wrapper.points.assign(points.begin(), points.end());
    const double area = PolygonArea(wrapper, polygons[0], DVector3D{0, 0, 1});
    EXPECT_NEAR(std::fabs(area), 2.5 * std::sin(2 * M_PI / 5), 1e-12);
    for (const IVector3D &t : triangles)
        EXPECT_EQ(t.i, polygons[0][0]);
}

TEST(PlaneCut, CutOutputGrowsByDoubling)
{
    SGridCutOutput out;
    for (int n = 0; n < 11; ++n)
        out.AddPoint(DVector3D{}, IVector3D{}, IVector3D{}, 0.0);
    EXPECT_EQ(out.pointCount, 11);
    EXPECT_EQ(out.points.size(), 20u);
    EXPECT_EQ(out.secondNodes.size(), 20u);
    // Lists handed in with unequal lengths are brought to one capacity.
    SGridCutOutput uneven;
    uneven.points.resize(10);
    uneven.AddPoint(DVector3D{1, 2, 3}, IVector3D{}, IVector3D{}, 0.5);
    EXPECT_EQ(uneven.weights.size(), 10u);
    EXPECT_EQ(uneven.weights[0], 0.5);
}

} // namespace
