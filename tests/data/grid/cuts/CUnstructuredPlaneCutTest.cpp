#include "data/grid/CGridCGNS.h"
#include "foundation/geometry/CellTopology.h"
#include "support/data/CountedEntries.h"
#include "support/data/CutOutputDigest.h"
#include "support/data/FirstCrossings.h"
#include "support/data/GridBuilders.h"
#include "support/data/TetrahedralLattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

struct SCell
{
    qint32 code;
    std::vector<qint64> nodes;
};

// A zone filled directly: the nodes, then the cells.
std::unique_ptr<CGridCGNS> MakeZone(const std::vector<DVector3D> &nodes, const std::vector<SCell> &cells)
{
    auto zone = std::make_unique<CGridCGNS>();
    const auto count = static_cast<qint64>(nodes.size());
    zone->Init(QStringLiteral("cut.cgns"), 1, IVector3D{count, 1, 1}, IVector3D{1, 1, 1}, false);
    EXPECT_TRUE(zone->AllocateNodes(count));
    for (qint64 n = 0; n < count; ++n)
        zone->SetNode(n, nodes[static_cast<size_t>(n)]);
    qint64 entries = 0;
    for (const SCell &cell : cells)
        entries += static_cast<qint64>(cell.nodes.size());
    EXPECT_TRUE(zone->AllocateElementTable(static_cast<qint64>(cells.size())));
    qint64 *data = zone->AllocateIndexArray(entries);
    for (size_t e = 0; e < cells.size(); ++e) {
        zone->GetElementTable()[e] = SCgnsCell{data, static_cast<qint32>(cells[e].nodes.size()), cells[e].code, 0};
        for (const qint64 node : cells[e].nodes)
            *data++ = node;
    }
    return zone;
}

std::unique_ptr<CGridCGNS> MakeCell(qint32 code, const std::vector<DVector3D> &nodes)
{
    std::vector<qint64> numbers;
    for (size_t n = 0; n < nodes.size(); ++n)
        numbers.push_back(static_cast<qint64>(n));
    return MakeZone(nodes, {{code, numbers}});
}

qint64 Cut(CGridCGNS &zone, const DVector4D &plane, SGridCutOutput &out, IGrid *coordinates = nullptr)
{
    return zone.CutWithPlane(plane, out, IVector3D{}, IVector3D{}, IVector3D{}, coordinates);
}

// Area of the polygon seen along the plane's normal; positive when its
// points run counter-clockwise.
double SignedArea(const SGridCutOutput &out, const SCutPolygon &polygon, const DVector4D &plane)
{
    const DVector3D normal = DVector3D{plane.a, plane.b, plane.c}.Normalized();
    DVector3D sum;
    for (size_t n = 0; n < polygon.size(); ++n)
        sum += out.points[polygon[n]].Cross(out.points[polygon[(n + 1) % polygon.size()]]);
    return 0.5 * sum.Dot(normal);
}

const std::vector<DVector3D> kTetraNodes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::vector<DVector3D> kPyramidNodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}};
const std::vector<DVector3D> kPrismNodes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
const std::vector<DVector3D> kHexaNodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                           {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
const std::vector<DVector3D> kQuadNodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// The same counts, lists of the same lengths and the same entries up to the
// counts (past them the lists are unset).
void ExpectSameCut(const SGridCutOutput &out, const SGridCutOutput &expected)
{
    EXPECT_EQ(out.pointCount, expected.pointCount);
    const qint64 points = expected.pointCount;
    EXPECT_EQ(CountedEntries(out.points, points), CountedEntries(expected.points, points));
    EXPECT_EQ(CountedEntries(out.firstNodes, points), CountedEntries(expected.firstNodes, points));
    EXPECT_EQ(CountedEntries(out.secondNodes, points), CountedEntries(expected.secondNodes, points));
    EXPECT_EQ(CountedEntries(out.weights, points), CountedEntries(expected.weights, points));
    EXPECT_EQ(out.points.size(), expected.points.size());
    EXPECT_EQ(out.firstNodes.size(), expected.firstNodes.size());
    EXPECT_EQ(out.secondNodes.size(), expected.secondNodes.size());
    EXPECT_EQ(out.weights.size(), expected.weights.size());
    EXPECT_EQ(out.polygons, expected.polygons);
    EXPECT_EQ(out.triangles, expected.triangles);
    EXPECT_EQ(out.uniqueCount, expected.uniqueCount);
    EXPECT_EQ(CountedEntries(out.uniquePoints, expected.uniqueCount),
              CountedEntries(expected.uniquePoints, expected.uniqueCount));
    EXPECT_EQ(out.uniquePoints.size(), expected.uniquePoints.size());
}

struct SElementCase
{
    const char *name;
    qint32 code;
    const std::vector<DVector3D> *nodes;
    DVector4D plane;
    qint64 points;
    double area;
};

TEST(UnstructuredPlaneCut, EachElementTypeGivesItsSection)
{
    const SElementCase cases[] = {
        {"tetrahedron across its apex edges", CgnsTetra4, &kTetraNodes, {0, 0, 1, -0.5}, 3, 0.125},
        {"tetrahedron between two edge pairs", CgnsTetra4, &kTetraNodes, {0, 1, 1, -0.5}, 4, std::sqrt(2.0) / 4},
        {"pyramid parallel to its base", CgnsPyra5, &kPyramidNodes, {0, 0, 1, -0.5}, 4, 0.25},
        {"pyramid through base and sides", CgnsPyra5, &kPyramidNodes, {1, 0, 0, -0.25}, 4, 0.375},
        {"prism parallel to its triangles", CgnsPenta6, &kPrismNodes, {0, 0, 1, -0.5}, 3, 0.5},
        {"prism along its axis", CgnsPenta6, &kPrismNodes, {1, 0, 0, -0.25}, 4, 0.75},
        {"hexahedron through its middle", CgnsHexa8, &kHexaNodes, {1, 0, 0, -0.5}, 4, 1.0},
        {"hexahedron across its diagonal", CgnsHexa8, &kHexaNodes, {1, 1, 1, -1.5}, 6, 3 * std::sqrt(3.0) / 4},
        {"quadrilateral gives two points only", CgnsQuad4, &kQuadNodes, {1, 0, 0, -0.5}, 0, 0.0},
    };
    for (const SElementCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto zone = MakeCell(c.code, *c.nodes);
        SGridCutOutput out;
        EXPECT_EQ(Cut(*zone, c.plane, out), c.points);
        ASSERT_EQ(out.pointCount, c.points);
        EXPECT_EQ(out.uniqueCount, c.points);
        if (c.points == 0) {
            EXPECT_TRUE(out.polygons.empty());
            EXPECT_TRUE(out.triangles.empty());
            continue;
        }
        const QVector<qint64> &edges = ElementEdgeVertices()[zone->GetElementType(0)];
        for (qint64 p = 0; p < c.points; ++p) {
            SCOPED_TRACE(p);
            const DVector3D &point = out.points[p];
            EXPECT_NEAR(c.plane.a * point.x + c.plane.b * point.y + c.plane.c * point.z + c.plane.d, 0.0, 1e-12);
            const qint64 a = out.firstNodes[p].i;
            const qint64 b = out.secondNodes[p].i;
            bool isEdge = false;
            for (int e = 0; e + 1 < edges.size(); e += 2)
                isEdge = isEdge || (edges[e] == a && edges[e + 1] == b);
            EXPECT_TRUE(isEdge) << a << "-" << b;
            const DVector3D expected = (*c.nodes)[a] * out.weights[p] + (*c.nodes)[b] * (1.0 - out.weights[p]);
            EXPECT_NEAR((point - expected).Length(), 0.0, 1e-12);
        }
        ASSERT_EQ(out.polygons.size(), 1u);
        const SCutPolygon polygon = out.polygons[0];
        ASSERT_EQ(static_cast<qint64>(polygon.size()), c.points);
        // Ordered around the first point: a simple convex outline.
        EXPECT_NEAR(SignedArea(out, polygon, c.plane), c.area, 1e-12);
        ASSERT_EQ(static_cast<qint64>(out.triangles.size()), c.points - 2);
        for (size_t t = 0; t < out.triangles.size(); ++t)
            EXPECT_EQ(out.triangles[t], (IVector3D{polygon[0], polygon[t + 1], polygon[t + 2]}));
    }
}

TEST(UnstructuredPlaneCut, TetrahedronWithOneNodeAboveCutsItsThreeEdgesHalfway)
{
    auto zone = MakeCell(CgnsTetra4, {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}, {0, 0, 1}});
    SGridCutOutput out;
    EXPECT_EQ(Cut(*zone, DVector4D{0, 0, 1, 0}, out), 3);
    EXPECT_EQ(out.firstNodes[0].i, 0);
    EXPECT_EQ(out.secondNodes[0].i, 3);
    for (qint64 p = 0; p < 3; ++p) {
        EXPECT_EQ(out.weights[p], 0.5);
        EXPECT_EQ(out.secondNodes[p].i, 3);
    }
    EXPECT_EQ(out.polygons, (CCutPolygons{{0, 1, 2}}));
    EXPECT_EQ(out.triangles, (TUnsetVector<IVector3D>{{0, 1, 2}}));
}

TEST(UnstructuredPlaneCut, NodesOnThePlaneGiveOnePointEachAtMost)
{
    const struct
    {
        const char *name;
        std::vector<DVector3D> nodes;
    } cases[] = {
        // Node 0 on the plane, the others above: only that node's point.
        {"one node on the plane", {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {0, 0, 2}}},
        // Counted as cut, but no edge gives a point.
        {"every node on the plane", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto zone = MakeCell(CgnsTetra4, c.nodes);
        SGridCutOutput out;
        EXPECT_EQ(Cut(*zone, DVector4D{0, 0, 1, 0}, out), 0);
        EXPECT_EQ(out.pointCount, 0);
        EXPECT_TRUE(out.polygons.empty());
        EXPECT_EQ(out.uniqueCount, 0);
        // Room was made for the six edges of the cut cell.
        EXPECT_EQ(out.points.size(), 6u);
        EXPECT_EQ(out.weights.size(), 6u);
    }
}

TEST(UnstructuredPlaneCut, ThreeNodesOnThePlaneGiveTheirTriangle)
{
    // The on-plane nodes reach the plane through their edges to the node above.
    auto zone = MakeCell(CgnsTetra4, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    SGridCutOutput out;
    EXPECT_EQ(Cut(*zone, DVector4D{0, 0, 1, 0}, out), 3);
    for (qint64 p = 0; p < 3; ++p) {
        EXPECT_EQ(out.points[p], kTetraNodes[static_cast<size_t>(out.firstNodes[p].i)]);
        EXPECT_EQ(out.weights[p], 1.0);
    }
    EXPECT_EQ(out.uniqueCount, 3);
}

TEST(UnstructuredPlaneCut, SharedEdgesAreListedOnceAmongTheUniquePoints)
{
    auto zone = MakeZone({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}},
                         {{CgnsTetra4, {0, 1, 2, 3}}, {CgnsTetra4, {1, 2, 3, 4}}});
    SGridCutOutput out;
    // Both cells cross the shared edges 1-2 and 1-3.
    EXPECT_EQ(Cut(*zone, DVector4D{1, 0, 0, -0.25}, out), 7);
    ASSERT_EQ(out.polygons.size(), 2u);
    EXPECT_EQ(out.polygons[0].size(), 3u);
    EXPECT_EQ(out.polygons[1].size(), 4u);
    ASSERT_EQ(out.uniqueCount, 5);
    for (qint64 u = 0; u < 3; ++u)
        EXPECT_EQ(out.uniquePoints[u], u);
    for (qint64 u = 3; u < 5; ++u) {
        const qint64 p = out.uniquePoints[u];
        EXPECT_GE(p, 3);
        const std::pair<qint64, qint64> edge{std::min(out.firstNodes[p].i, out.secondNodes[p].i),
                                             std::max(out.firstNodes[p].i, out.secondNodes[p].i)};
        EXPECT_TRUE(edge != std::make_pair(qint64(1), qint64(2)) && edge != std::make_pair(qint64(1), qint64(3)));
    }
}

TEST(UnstructuredPlaneCut, CoordinatesComeFromTheCoordinateGrid)
{
    auto zone = MakeCell(CgnsHexa8, kHexaNodes);
    // The same nodes two units further along y.
    auto moved = MakeGrid(IVector3D{8, 1, 1}, [](qint64 i, qint64, qint64) {
        return kHexaNodes[static_cast<size_t>(i - 1)] + DVector3D{0, 2, 0};
    });
    SGridCutOutput out;
    EXPECT_EQ(Cut(*zone, DVector4D{0, 1, 0, -2.5}, out, moved.get()), 4);
    for (qint64 p = 0; p < 4; ++p)
        EXPECT_EQ(out.points[p].y, 2.5);
    SGridCutOutput own;
    EXPECT_EQ(Cut(*zone, DVector4D{0, 1, 0, -2.5}, own), 0);
}

TEST(UnstructuredPlaneCut, PointsFollowThoseAlreadyInTheOutput)
{
    auto zone = MakeCell(CgnsHexa8, kHexaNodes);
    SGridCutOutput out;
    out.AddPoint(DVector3D{9, 9, 9}, IVector3D{}, IVector3D{}, 1.0);
    out.AddUniquePoint(0);
    out.polygons.push_back({0});
    EXPECT_EQ(Cut(*zone, DVector4D{1, 0, 0, -0.5}, out), 4);
    EXPECT_EQ(out.pointCount, 5);
    EXPECT_EQ(out.points[0], (DVector3D{9, 9, 9}));
    ASSERT_EQ(out.polygons.size(), 2u);
    EXPECT_EQ(out.polygons[1], (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(out.triangles, (TUnsetVector<IVector3D>{{1, 2, 3}, {1, 3, 4}}));
    EXPECT_EQ(out.uniqueCount, 5);
    EXPECT_EQ(out.uniquePoints[0], 0);
}

TEST(UnstructuredPlaneCut, RunsOnSeveralThreadsGiveTheSerialOutput)
{
    // 6 * 41^3 cells, enough for several runs; z is flat so that the second
    // plane passes through a layer of nodes.
    const STetrahedralLattice lattice = MakeTetrahedralLattice(
        IVector3D{41, 41, 41}, [](qint64 i, qint64 j, qint64 k) {
            return DVector3D{i + 0.1 * std::sin(0.3 * j), j + 0.1 * std::sin(0.3 * i), static_cast<double>(k)};
        });
    auto zone = MakeTetrahedralZone(lattice);
    const DVector4D planes[] = {{0.6, 0.48, 0.64, -30.0}, {0, 0, 1, -20}};
    for (const DVector4D &plane : planes) {
        SCOPED_TRACE(plane.d);
        SGridCutOutput serial;
        CUnstructuredPlaneCut(plane, *zone, serial).CutCells(*zone, 1);
        ASSERT_GT(serial.pointCount, 1000);
        const struct
        {
            int threads;
            bool arrays;
        } runs[] = {{1, true}, {3, false}, {4, true}, {0, true}};
        for (const auto &run : runs) {
            SCOPED_TRACE(run.threads);
            SGridCutOutput out;
            CUnstructuredPlaneCut cut(plane, *zone, out);
            if (run.arrays)
                cut.UseCoordinateArrays(zone->GetCoordinateArray(0), zone->GetCoordinateArray(1),
                                        zone->GetCoordinateArray(2), zone->GetNodeCount());
            EXPECT_EQ(cut.CutCells(*zone, run.threads), serial.pointCount);
            ExpectSameCut(out, serial);
        }
    }
}

// Nodes at whole coordinates, so that a plane of whole coefficients passes
// through nodes exactly, and nodes placed off the lattice.
const NodePlacement kWholeCoordinates = [](qint64 i, qint64 j, qint64 k) {
    return DVector3D{static_cast<double>(i), static_cast<double>(j), static_cast<double>(k)};
};
const NodePlacement kWavy = [](qint64 i, qint64 j, qint64 k) {
    return DVector3D{i + 0.1 * std::sin(0.3 * j), j + 0.1 * std::sin(0.3 * k), k + 0.1 * std::sin(0.3 * i)};
};

TEST(UnstructuredPlaneCut, UniquePointsAreTheFirstOfEachCrossingWhateverTheThreads)
{
    const IVector3D cubes{40, 40, 40};
    auto whole = MakeTetrahedralZone(MakeTetrahedralLattice(cubes, kWholeCoordinates));
    auto placed = MakeTetrahedralZone(MakeTetrahedralLattice(cubes, kWavy));
    const qint64 nodes = whole->GetNodeCount();
    const qint64 layer = (cubes.i + 1) * (cubes.j + 1);
    const struct
    {
        const char *name;
        CGridCGNS *zone;
        DVector4D plane;
        // Nodes the coordinate arrays hold; the others are read from the zone.
        qint64 tabulated;
        // The cut's point count and digest, pinned from a known good cut:
        // any change to what it writes, its order or the lists' lengths
        // changes the digest.
        qint64 points;
        quint64 digest;
    } cases[] = {
        {"through many nodes", whole.get(), {1, 1, 1, -63}, nodes, 43200, 17421384613531508373ULL},
        {"through many nodes, the top layers outside the table", whole.get(), {1, 1, 1, -63}, nodes - 12 * layer,
         43200, 17421384613531508373ULL},
        {"oblique", placed.get(), {0.6, 0.48, 0.64, -0.5 * 41 * 1.72}, nodes, 71324, 2747129352204477068ULL},
        {"oblique, the top layers outside the table", placed.get(), {0.6, 0.48, 0.64, -0.5 * 41 * 1.72},
         nodes - 12 * layer, 71324, 2747129352204477068ULL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SGridCutOutput serial;
        CUnstructuredPlaneCut(c.plane, *c.zone, serial).CutCells(*c.zone, 1);
        // Enough points for several node buckets.
        ASSERT_GT(serial.pointCount, 40000);
        ASSERT_EQ(UniquePointsOf(serial), FirstOfEachCrossing(serial, 0));
        EXPECT_EQ(serial.pointCount, c.points);
        EXPECT_EQ(CutOutputDigest(serial), c.digest);
        for (const int threads : {1, 2, 3, 16})
            for (const bool skip : {true, false}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, skipping far chunks " << skip);
                SGridCutOutput out;
                CUnstructuredPlaneCut cut(c.plane, *c.zone, out);
                cut.UseCoordinateArrays(c.zone->GetCoordinateArray(0), c.zone->GetCoordinateArray(1),
                                        c.zone->GetCoordinateArray(2), c.tabulated);
                cut.SkipFarChunks(skip);
                cut.CutCells(*c.zone, threads);
                ExpectSameCut(out, serial);
            }
    }
}

TEST(UnstructuredPlaneCut, TetrahedraCutFromTheirCornersMatchTheEdgeWalk)
{
    // Flat z, so that planes of constant z meet a layer of nodes.
    const STetrahedralLattice lattice =
        MakeTetrahedralLattice(IVector3D{9, 8, 7}, [](qint64 i, qint64 j, qint64 k) {
            return DVector3D{i + 0.2 * std::sin(0.7 * j + k), j + 0.2 * std::sin(0.5 * i), static_cast<double>(k)};
        });
    auto zone = MakeTetrahedralZone(lattice);
    // A node without a place: the edge walk gives its edges no point.
    STetrahedralLattice unplaced = lattice;
    unplaced.nodes[static_cast<size_t>(4 + 10 * (4 + 9 * 3))].z = std::nan("");
    auto unplacedZone = MakeTetrahedralZone(unplaced);
    const struct
    {
        const char *name;
        DVector4D plane;
    } cases[] = {
        {"oblique", {0.6, 0.48, 0.64, -6.0}},
        {"oblique, turned over", {-0.6, -0.48, -0.64, 6.0}},
        {"through a layer of nodes", {0, 0, 1, -3}},
        {"through a layer of nodes, turned over", {0, 0, -1, 3}},
        {"within the tolerance above a layer", {0, 0, 1, -3 - 0.5 * CUnstructuredPlaneCut::kTolerance}},
        {"within the tolerance below a layer", {0, 0, 1, -3 + 0.5 * CUnstructuredPlaneCut::kTolerance}},
        {"just beyond the tolerance", {0, 0, 1, -3 - 2 * CUnstructuredPlaneCut::kTolerance}},
    };
    for (CGridCGNS *cells : {zone.get(), unplacedZone.get()}) {
        SCOPED_TRACE(cells == zone.get() ? "placed" : "one node unplaced");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            SGridCutOutput tabulated;
            CUnstructuredPlaneCut cut(c.plane, *cells, tabulated);
            cut.UseCoordinateArrays(cells->GetCoordinateArray(0), cells->GetCoordinateArray(1),
                                    cells->GetCoordinateArray(2), cells->GetNodeCount());
            cut.CutCells(*cells, 1);
            ASSERT_GT(tabulated.pointCount, 100);
            // A table of one node sends every cell through the general edge walk.
            SGridCutOutput walked;
            CUnstructuredPlaneCut walk(c.plane, *cells, walked);
            walk.UseCoordinateArrays(cells->GetCoordinateArray(0), cells->GetCoordinateArray(1),
                                     cells->GetCoordinateArray(2), 1);
            walk.CutCells(*cells, 1);
            ExpectSameCut(tabulated, walked);
        }
    }
}

// The cut of every cell, on one thread, for comparison.
SGridCutOutput CutReadingAll(CGridCGNS &zone, const DVector4D &plane, IGrid *coordinates = nullptr)
{
    SGridCutOutput out;
    CUnstructuredPlaneCut cut(plane, coordinates ? *coordinates : zone, out);
    cut.SkipFarChunks(false);
    cut.CutCells(zone, 1);
    return out;
}

SGridCutOutput CutSkipping(CGridCGNS &zone, const DVector4D &plane, int threads, IGrid *coordinates = nullptr)
{
    SGridCutOutput out;
    CUnstructuredPlaneCut cut(plane, coordinates ? *coordinates : zone, out);
    if (!coordinates)
        cut.UseCoordinateArrays(zone.GetCoordinateArray(0), zone.GetCoordinateArray(1), zone.GetCoordinateArray(2),
                                zone.GetNodeCount());
    cut.CutCells(zone, threads);
    return out;
}

// x = i - 1 exactly, so that planes of constant x meet the faces of the
// boxes of chunks of cells.
const NodePlacement kFlatX = [](qint64 i, qint64 j, qint64 k) {
    return DVector3D{static_cast<double>(i - 1), j + 0.2 * std::sin(0.5 * i + k), k + 0.2 * std::sin(0.7 * j)};
};

TEST(UnstructuredPlaneCut, SkippingFarChunksOfCellsGivesTheCutOfEveryCell)
{
    const STetrahedralLattice lattice = MakeTetrahedralLattice(IVector3D{24, 9, 8}, kFlatX);
    auto zone = MakeTetrahedralZone(lattice);
    STetrahedralLattice unplaced = lattice;
    unplaced.nodes[static_cast<size_t>(3 + 25 * (4 + 10 * 3))].y = std::nan("");
    auto unplacedZone = MakeTetrahedralZone(unplaced);
    const double tolerance = CUnstructuredPlaneCut::kTolerance;
    const struct
    {
        const char *name;
        DVector4D plane;
        bool cuts;
    } cases[] = {
        {"oblique", {0.6, 0.48, 0.64, -12.0}, true},
        {"oblique, turned over", {-0.6, -0.48, -0.64, 12.0}, true},
        {"on the faces of chunk boxes", {1, 0, 0, -8}, true},
        {"on the faces of chunk boxes, turned over", {-1, 0, 0, 8}, true},
        {"within the tolerance of box faces", {1, 0, 0, -8 - 0.5 * tolerance}, true},
        {"just beyond the tolerance of box faces", {1, 0, 0, -8 - 2 * tolerance}, true},
        {"on the zone's first face", {1, 0, 0, 0}, true},
        {"on the zone's last face, which only cells above give", {1, 0, 0, -24}, false},
        {"outside the zone", {1, 0, 0, 5}, false},
        {"outside the zone, turned over", {-1, 0, 0, -30}, false},
        {"not a number", {std::nan(""), 0, 1, -4}, false},
    };
    for (CGridCGNS *cells : {zone.get(), unplacedZone.get()}) {
        SCOPED_TRACE(cells == zone.get() ? "placed" : "unplaced nodes");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const SGridCutOutput expected = CutReadingAll(*cells, c.plane);
            if (c.cuts)
                ASSERT_GT(expected.pointCount, 50);
            else
                ASSERT_EQ(expected.pointCount, 0);
            for (const int threads : {1, 3}) {
                SCOPED_TRACE(threads);
                ExpectSameCut(CutSkipping(*cells, c.plane, threads), expected);
            }
        }
    }
}

TEST(UnstructuredPlaneCut, SkippedChunksFollowTheZoneAsItChanges)
{
    const STetrahedralLattice lattice = MakeTetrahedralLattice(IVector3D{24, 6, 5}, kFlatX);
    const auto shifted = [&lattice](qint64 n) { return lattice.nodes[static_cast<size_t>(n)] + DVector3D{20, 0, 0}; };
    // The first two planes lie beyond the zone as first placed.
    const struct
    {
        const char *name;
        DVector4D plane;
        // Changes the zone after a first cut, or gives other coordinates.
        std::function<std::unique_ptr<IGrid>(CGridCGNS &)> change;
    } cases[] = {
        {"nodes moved", {1, 0, 0, -30.5},
         [&](CGridCGNS &zone) {
             for (qint64 n = 0; n < zone.GetNodeCount(); ++n)
                 zone.SetNode(n, shifted(n));
             return std::unique_ptr<IGrid>();
         }},
        {"another coordinate grid", {1, 0, 0, -30.5},
         [&](CGridCGNS &zone) -> std::unique_ptr<IGrid> {
             return MakeGrid(IVector3D{zone.GetNodeCount(), 1, 1},
                             [&](qint64 i, qint64, qint64) { return shifted(i - 1); });
         }},
        {"cells dealt anew, last first, in the same table", {1, 0, 0, -3.5},
         [&](CGridCGNS &zone) {
             const qint64 count = lattice.TetrahedronCount();
             qint64 *data = zone.AllocateIndexArray(4 * count);
             for (qint64 e = 0; e < count; ++e) {
                 zone.GetElementTable()[e] = SCgnsCell{data, 4, CgnsTetra4, 0};
                 for (int c = 0; c < 4; ++c)
                     *data++ = lattice.corners[static_cast<size_t>(4 * (count - 1 - e) + c)];
             }
             return std::unique_ptr<IGrid>();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto zone = MakeTetrahedralZone(lattice);
        CutSkipping(*zone, c.plane, 1);
        const std::unique_ptr<IGrid> coordinates = c.change(*zone);
        const SGridCutOutput expected = CutReadingAll(*zone, c.plane, coordinates.get());
        ASSERT_GT(expected.pointCount, 50);
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(threads);
            ExpectSameCut(CutSkipping(*zone, c.plane, threads, coordinates.get()), expected);
        }
    }
}

TEST(UnstructuredPlaneCut, BoundaryFacesKeepTheirPointsInEdgeOrder)
{
    auto zone = MakeCell(CgnsHexa8, kHexaNodes);
    const struct
    {
        const char *name;
        GridBoundaryFaces faces;
        DVector4D plane;
        std::vector<std::vector<std::pair<qint64, qint64>>> polygons;
        size_t triangles;
    } cases[] = {
        // v = -1, +1, +1 at nodes 0, 1, 2: points on the edges (0, 1) and (2, 0).
        {"triangle", {{0, 1, 2}}, {1, 1, 0, -0.5}, {{{0, 1}, {2, 0}}}, 0},
        {"two quadrilaterals, one missed",
         {{0, 1, 5, 4}, {4, 5, 6, 7}, {3, 2, 6, 7}},
         {0, 1, 0, -0.25},
         {{}, {{5, 6}, {7, 4}}, {}},
         0},
        // Nodes 1 and 3 lie on the plane; each gives its point through the
        // edge to node 2, the one above.
        {"quadrilateral with two nodes on the plane", {{0, 1, 2, 3}}, {1, 1, 0, -1}, {{{1, 2}, {2, 3}}}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SGridCutOutput out;
        const qint64 added = zone->IntersectFacesWithPlane(c.plane, out, c.faces, nullptr);
        std::vector<std::vector<std::pair<qint64, qint64>>> polygons;
        for (const SCutPolygon polygon : out.polygons) {
            std::vector<std::pair<qint64, qint64>> edges;
            for (const qint64 p : polygon)
                edges.emplace_back(out.firstNodes[p].i, out.secondNodes[p].i);
            polygons.push_back(edges);
        }
        std::vector<std::vector<std::pair<qint64, qint64>>> expected;
        qint64 points = 0;
        for (const auto &polygon : c.polygons) {
            if (!polygon.empty())
                expected.push_back(polygon);
            points += static_cast<qint64>(polygon.size());
        }
        EXPECT_EQ(polygons, expected);
        EXPECT_EQ(added, points);
        EXPECT_EQ(out.pointCount, points);
        EXPECT_EQ(out.triangles.size(), c.triangles);
        EXPECT_EQ(out.uniqueCount, 0);
    }
}

TEST(UnstructuredPlaneCut, FanTriangulation)
{
    const struct
    {
        std::vector<qint64> polygon;
        TUnsetVector<IVector3D> triangles;
    } cases[] = {
        {{}, {}},
        {{4, 5}, {}},
        {{4, 5, 6}, {{4, 5, 6}}},
        {{4, 5, 6, 7, 8}, {{4, 5, 6}, {4, 6, 7}, {4, 7, 8}}},
    };
    for (const auto &c : cases) {
        TUnsetVector<IVector3D> triangles;
        TriangulateFan(c.polygon, triangles);
        EXPECT_EQ(triangles, c.triangles) << c.polygon.size();
    }
}

} // namespace
