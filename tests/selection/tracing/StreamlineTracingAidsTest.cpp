/*
 * Tests the helpers behind streamline tracing: joining two traced directions at a seed, turning
 * cells into hexahedra, finding the cell around a point and interpolating velocity there. The mesh
 * tests share one list of nodes and cells, which is copied into an in-memory zone; expected cell
 * numbers are positions in that list, so reordering it breaks them. The index needs its grid or
 * boxes first, then a build, and only then can it be searched. The velocity sampler in turn
 * searches through a built index.
 */
#include "core/items/CItem.h"
#include "data/grid/CGridCGNS.h"
#include "foundation/geometry/CellTopology.h"
#include "selection/tracing/CStreamlineCellIndex.h"
#include "selection/tracing/LoadCellHexahedron.h"
#include "selection/tracing/StructuredCellLocator.h"
#include "selection/tracing/StructuredZoneCache.h"
#include "selection/tracing/TraceSeedTask.h"
#include "selection/tracing/UnstructuredVelocitySampler.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/CValuesUnstructredSolution.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using Cell = std::pair<qint32, std::vector<qint64>>;

// An unstructured zone held in memory with the cells given.
std::unique_ptr<CGridCGNS> MakeZone(const std::vector<DVector3D> &nodes, const std::vector<Cell> &cells)
{
    auto zone = std::make_unique<CGridCGNS>();
    const qint64 n = qint64(nodes.size());
    zone->Init(QStringLiteral("cells.cgns"), 1, IVector3D{n, 1, 1}, IVector3D{1, 1, 1}, false);
    zone->AllocateNodes(n);
    for (qint64 node = 0; node < n; ++node)
        zone->SetNode(node, nodes[size_t(node)]);
    // The node numbers of the cells lie end to end in one array, so their total has to be known
    // before it is allocated.
    qint64 total = 0;
    for (const Cell &cell : cells)
        total += qint64(cell.second.size());
    zone->AllocateElementTable(qint64(cells.size()));
    // A zone without cells still asks for one entry, so the allocation is never of size zero.
    qint64 *data = zone->AllocateIndexArray(std::max<qint64>(total, 1));
    for (size_t c = 0; c < cells.size(); ++c) {
        // The entry keeps the address where this cell's nodes will start, so it must be stored
        // before the loop below moves the pointer on.
        zone->GetElementTable()[c] = SCgnsCell{data, qint32(cells[c].second.size()), cells[c].first, 0};
        for (qint64 node : cells[c].second)
            *data++ = node;
    }
    return zone;
}

// The unit cube's corners, cell order, shifted along x.
std::vector<DVector3D> CubeNodes(double x)
{
    // Corners 0 to 3 go round the face z = 0 and corners 4 to 7 round z = 1 in the same order, so
    // corner k + 4 lies straight above corner k.
    return {{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 1, 1}, {x, 1, 1}};
}

// One tetrahedron, pyramid, prism and hexahedron side by side along x, and
// cells that cannot be traced.
struct SMixedZone
{
    std::vector<DVector3D> nodes;
    std::vector<Cell> cells;
    SMixedZone()
    {
        // The cubes start at x = 0, 2, 4 and 6, which leaves a gap of one unit between neighbours.
        // Cube c owns nodes 8c to 8c + 7.
        for (int c = 0; c < 4; ++c) {
            const std::vector<DVector3D> cube = CubeNodes(2.0 * c);
            nodes.insert(nodes.end(), cube.begin(), cube.end());
        }
        // Turns corner numbers within a cube into node numbers of the zone: corner 3 of cube 2 is
        // node 3 + 8 * 2 = 19.
        const auto at = [](int cube, std::vector<qint64> corners) {
            for (qint64 &corner : corners)
                corner += 8 * cube;
            return corners;
        };
        // The traceable cells come first, as numbers 0 to 3, and the refused ones follow as 4 to
        // 6. The last skips the shift because 999 must stay past the 32 nodes.
        cells = {{CgnsTetra4, at(0, {0, 1, 3, 4})},
                 {CgnsPyra5, at(1, {0, 1, 2, 3, 4})},
                 {CgnsPenta6, at(2, {0, 1, 3, 4, 5, 7})},
                 {CgnsHexa8, at(3, {0, 1, 2, 3, 4, 5, 6, 7})},
                 {CgnsTetra4, at(0, {0, 1, 3})},  // a node short
                 {CgnsTri3, at(0, {0, 1, 3})},    // not a volume cell
                 {CgnsTetra4, {0, 1, 3, 999}}};   // a node outside the grid
    }
};

StreamlinePolyline Points(std::initializer_list<double> xs)
{
    StreamlinePolyline line;
    for (double x : xs)
        line.append(SStreamlinePoint{DVector3D::Set(x, 0, 0), 1, 0});
    return line;
}

QVector<double> Xs(const StreamlinePolyline &line)
{
    QVector<double> xs;
    for (const SStreamlinePoint &point : line)
        xs << point.position.x;
    return xs;
}
} // namespace

TEST(TraceSeedTaskTest, TheModeChoosesTheDirectionsAndBothJoinAtTheSeedOnce)
{
    // Both directions start with the seed at x = 0, as the joining expects; the sign of the later
    // points tells which direction made them.
    const TraceOneDirection scripted = [](qint64, const DVector3D &, bool forward) {
        return forward ? Points({0, 1, 2}) : Points({0, -1, -2});
    };
    // Mode 0 reverses the backward line and appends the forward one without its first point: 0,
    // -1, -2 and 0, 1, 2 become -2, -1, 0, 1, 2. Mode 7 gives the same backward line as mode 2.
    struct SCase
    {
        qint64 mode;
        QVector<double> xs;
    } cases[] = {{0, {-2, -1, 0, 1, 2}}, {1, {0, 1, 2}}, {2, {0, -1, -2}}, {7, {0, -1, -2}}};
    for (const SCase &c : cases)
        EXPECT_EQ(Xs(TraceSeedTask(c.mode, scripted)(1, DVector3D())), c.xs) << c.mode;

    // A direction that yields only the seed must neither drop nor double it in the joined line.
    const TraceOneDirection stuck = [](qint64, const DVector3D &, bool forward) {
        return forward ? Points({0}) : Points({0, -1});
    };
    EXPECT_EQ(Xs(TraceSeedTask(0, stuck)(1, DVector3D())), (QVector<double>{-1, 0}));
}

TEST(LoadCellHexahedronTest, CellsBecomeHexahedraWithRepeatedCornersAndBadCellsAreRefused)
{
    const SMixedZone mixed;
    auto zone = MakeZone(mixed.nodes, mixed.cells);
    // Missing corners are filled by repeating nodes. The tetrahedron 0, 1, 3, 4 doubles its third
    // node and uses its apex for the whole upper face, while the prism doubles the third node of
    // both triangles. Cell 99 is past the end of the table.
    struct SCase
    {
        qint64 cell;
        bool loaded;
        std::vector<qint64> corners;
    } cases[] = {{0, true, {0, 1, 3, 3, 4, 4, 4, 4}},
                 {1, true, {8, 9, 10, 11, 12, 12, 12, 12}},
                 {2, true, {16, 17, 19, 19, 20, 21, 23, 23}},
                 {3, true, {24, 25, 26, 27, 28, 29, 30, 31}},
                 {4, false, {}},
                 {5, false, {}},
                 {6, false, {}},
                 {99, false, {}}};
    for (const SCase &c : cases) {
        CHexahedralCell hexahedron;
        qint64 corners[8];
        ASSERT_EQ(LoadCellHexahedron(zone.get(), c.cell, hexahedron, corners), c.loaded) << c.cell;
        // The corner array starts uninitialised, so it is compared only for cells that were
        // loaded.
        if (!c.loaded)
            continue;
        EXPECT_EQ(std::vector<qint64>(corners, corners + 8), c.corners) << c.cell;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(hexahedron.GetCorner(k), mixed.nodes[size_t(c.corners[size_t(k)])]);
    }
}

TEST(CStreamlineCellIndexTest, FindCellLocatesEachCellTypeAndNothingOutsideTheBoxes)
{
    const SMixedZone mixed;
    auto zone = MakeZone(mixed.nodes, mixed.cells);
    CStreamlineCellIndex index;
    index.SetGrid(zone.get(), 5, false);
    index.Build();
    // The three untraceable cells have boxes too, so there is one box for each of the 7 cells.
    ASSERT_EQ(index.GetCellBoxes().size(), 7);
    // The point (0.8, 0.8, 0.8) is inside the box of tetrahedron 0 but beyond its slanted face,
    // where x + y + z = 1. A box hit alone must therefore not count as a find.
    struct SCase
    {
        DVector3D point;
        qint64 cell;
    } cases[] = {{{0.2, 0.2, 0.2}, 0}, {{2.5, 0.5, 0.2}, 1}, {{4.2, 0.2, 0.5}, 2},
                 {{6.5, 0.5, 0.5}, 3}, {{0.8, 0.8, 0.8}, -1}, {{50, 0, 0}, -1}};
    for (const SCase &c : cases) {
        SShapeWeights weights;
        qint64 corners[8];
        EXPECT_EQ(index.FindCell(c.point, weights, corners), c.cell) << c.point.x;
    }
}

TEST(CStreamlineCellIndexTest, SixteenCellsMakeOneLeafAndSeventeenTwoLeavesUnderARoot)
{
    // Nodes group up to 16 entries at both levels: 256 cells give 16 leaves and a root, 17 nodes.
    // One cell more gives 17 leaves, 2 parents and a root, 20 nodes.
    struct SCase
    {
        int cells;
        int nodes;
        bool rootIsLeaf;
    } cases[] = {{16, 1, true}, {17, 3, false}, {256, 17, false}, {257, 20, false}, {1, 1, true}};
    for (const SCase &c : cases) {
        QVector<CStreamlineCellIndex::SBox> boxes;
        for (int i = 0; i < c.cells; ++i)
            boxes << CStreamlineCellIndex::SBox{DVector3D::Set(i, 0, 0), DVector3D::Set(i + 1, 1, 1)};
        CStreamlineCellIndex index;
        index.SetCellBoxes(boxes);
        index.BuildTree();
        ASSERT_EQ(index.GetNodes().size(), c.nodes) << c.cells;
        const CStreamlineCellIndex::SNode &root = index.GetNodes()[int(index.GetRoot())];
        EXPECT_EQ(root.leaf, c.rootIsLeaf) << c.cells;
        EXPECT_EQ(root.boxMin, DVector3D());
        EXPECT_EQ(root.boxMax, DVector3D::Set(c.cells, 1, 1));
        // Leaves are stored before their parent. The range from first to last excludes last; it
        // counts items in a leaf but child nodes in the root, here nodes 0 and 1.
        if (c.cells == 17) {
            EXPECT_EQ(index.GetNodes()[0].last - index.GetNodes()[0].first, 16u);
            EXPECT_EQ(index.GetNodes()[1].last - index.GetNodes()[1].first, 1u);
            EXPECT_EQ(root.first, 0u);
            EXPECT_EQ(root.last, 2u);
        }
        // Items are in tree order, so they are sorted first; a lost or repeated cell would then
        // show up as a mismatch.
        QVector<qint64> items = index.GetItems();
        std::sort(items.begin(), items.end());
        for (int i = 0; i < c.cells; ++i)
            EXPECT_EQ(items[i], i);
    }
    // A tree built from no boxes must still answer a search, with -1.
    CStreamlineCellIndex empty;
    empty.BuildTree();
    SShapeWeights weights;
    qint64 corners[8];
    EXPECT_EQ(empty.FindCell(DVector3D(), weights, corners), -1);
}

TEST(CStreamlineCellIndexTest, AFlatBlockGetsTheSmallestExtentAcrossItAndOrderedCodes)
{
    QVector<CStreamlineCellIndex::SBox> boxes;
    for (int i = 0; i < 20; ++i)
        boxes << CStreamlineCellIndex::SBox{DVector3D::Set(19 - i, i % 3, 2), DVector3D::Set(20 - i, i % 3 + 1, 2)};
    CStreamlineCellIndex index;
    index.SetCellBoxes(boxes);
    index.BuildTree();
    // All boxes lie flat at z = 2, so the plain extent would be 0; the double machine epsilon
    // replaces it.
    EXPECT_EQ(index.GetExtent().z, 2.220446049250313e-16);
    EXPECT_EQ(index.GetExtent().x, 20.0);
    EXPECT_EQ(CStreamlineCellIndex::MortonCode(1, 0, 0), 1u);
    EXPECT_EQ(CStreamlineCellIndex::MortonCode(0, 1, 0), 2u);
    EXPECT_EQ(CStreamlineCellIndex::MortonCode(0, 0, 1), 4u);
    // The bits of x, y and z take turns from the lowest up, so x = 3 sets bits 0 and 3, which is 1
    // + 8 = 9. The largest input, 21 set bits per axis, fills 63 bits.
    EXPECT_EQ(CStreamlineCellIndex::MortonCode(3, 0, 0), 9u);
    EXPECT_EQ(CStreamlineCellIndex::MortonCode(2097151, 2097151, 2097151), (quint64(1) << 63) - 1);
    // Centres along x sort the cells by x within each row of y.
    EXPECT_EQ(index.GetItems().size(), 20);
}

TEST(UnstructuredVelocitySamplerTest, TheVelocityIsWeightedOverTheCornersUntilThePointLeaves)
{
    const SMixedZone mixed;
    auto zone = MakeZone(mixed.nodes, mixed.cells);
    CStreamlineCellIndex index;
    index.SetGrid(zone.get(), 5, false);
    index.Build();
    std::vector<double> u, v, w;
    for (const DVector3D &node : mixed.nodes) {
        // Each component is linear or constant in position, so interpolation reproduces it and the
        // expected velocity can be read off the sample point.
        u.push_back(node.x);
        v.push_back(2.0);
        w.push_back(-node.z);
    }
    CValuesUnstructredSolution su(u), sv(v), sw(w);
    SUnstructuredTraceContext context;
    // The context holds plain pointers, so the index and the three solutions must outlive the
    // sampler.
    context.index = &index;
    context.velocity[0] = &su;
    context.velocity[1] = &sv;
    context.velocity[2] = &sw;
    UnstructuredVelocitySampler sampler(context);
    DVector3D velocity;
    ASSERT_TRUE(sampler(DVector3D::Set(6.25, 0.5, 0.75), velocity));
    EXPECT_EQ(sampler.GetCell(), 3);
    EXPECT_NEAR(velocity.x, 6.25, 1e-12);
    EXPECT_NEAR(velocity.y, 2.0, 1e-12);
    EXPECT_NEAR(velocity.z, -0.75, 1e-12);
    // Within the same cell no index search is needed.
    ASSERT_TRUE(sampler(DVector3D::Set(6.5, 0.5, 0.5), velocity));
    // The count covers both samples so far: the first had to search, the second was answered from
    // the cell already held.
    EXPECT_EQ(sampler.GetIndexSearches(), 1);
    // This point has left cell 3 for the tetrahedron at the origin, so the sampler must change
    // cells and not extrapolate from the old one.
    ASSERT_TRUE(sampler(DVector3D::Set(0.1, 0.1, 0.1), velocity));
    EXPECT_EQ(sampler.GetCell(), 0);
    EXPECT_NEAR(velocity.x, 0.1, 1e-12);
    EXPECT_FALSE(sampler(DVector3D::Set(30, 0, 0), velocity));
}
