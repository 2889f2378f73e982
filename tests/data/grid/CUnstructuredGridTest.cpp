/*
 * Checks how an unstructured grid answers topology queries from two kinds of data. Cells in the
 * element table point to index arrays held by the grid and carry a type code and a node offset;
 * node adjacency is built from them as offsets plus one flat neighbour list. Sub-blocks give the
 * second view: their elements, faces and edges are numbered through in order, so a slot number
 * alone leads back to an element and its nodes. Twin and owner tables, both indexed by face slot,
 * then link neighbouring elements.
 */
#include "data/grid/CGridCGNS.h"
#include "foundation/geometry/CellTopology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

namespace {

// A zone whose class-1 section holds sub-blocks given by the test.
class CTopologyGrid : public CGridCGNS
{
public:
    // Section list 1 names section 0, the one that AddSubBlock fills. Without this entry the
    // class-1 list would stay empty, as it does in a new grid.
    CTopologyGrid() { m_sectionLists[1] = {0}; }

    // A sub-block of `count` elements of the type whose node numbers run
    // from `firstNode` upwards.
    void AddSubBlock(int type, qint64 count, qint64 firstNode)
    {
        // The grid receives only a raw pointer, so the numbers must live here. When the outer
        // vector grows, the inner vectors are moved and their buffers stay in place, which keeps
        // earlier pointers valid. Three tetrahedra from node 100 fill 3 * 4 = 12 entries, 100 to
        // 111.
        auto &nodes = m_storedNodes.emplace_back(static_cast<size_t>(count * ElementVertexCount()[type]));
        std::iota(nodes.begin(), nodes.end(), firstNode);
        m_blockTypes[0].push_back(type);
        m_blockCounts[0].push_back(count);
        GetBlockNodeArrays()[0].push_back(nodes.data());
    }
    // Both tables have one entry per face slot: the slot of the same face in the neighbouring
    // element, or -1, and the element that owns the slot.
    void SetFaceTables(std::vector<qint64> twins, std::vector<qint64> owners)
    {
        m_faceTwins = std::move(twins);
        m_faceOwners = std::move(owners);
    }

private:
    std::vector<std::vector<qint64>> m_storedNodes;
};

// Both ends are included: Range(8, 11) gives four values.
std::vector<qint64> Range(qint64 first, qint64 last)
{
    std::vector<qint64> values(static_cast<size_t>(last - first + 1));
    std::iota(values.begin(), values.end(), first);
    return values;
}

// The slot getters return how many entries they wrote and may leave the buffer longer, so only the
// first `count` entries count. The buffer must be taken by reference: callers pass it together
// with the getter call that fills it, and a copy could be made before that call.
std::vector<qint64> Written(const std::vector<qint64> &buffer, qint64 count)
{
    return std::vector<qint64>(buffer.begin(), buffer.begin() + count);
}

TEST(UnstructuredGrid, ElementNodesAddTheNodeOffset)
{
    CGridCGNS grid;
    ASSERT_TRUE(grid.AllocateElementTable(1));
    qint64 *nodes = grid.AllocateIndexArray(3);
    nodes[0] = 0;
    nodes[1] = 1;
    nodes[2] = 2;
    // The fields are the node pointer, the node count, the CGNS code and the offset that is added
    // to each stored number: 0, 1, 2 become 100, 101, 102.
    grid.GetElementTable()[0] = SCgnsCell{nodes, 3, 5, 100};
    // Whatever the buffer held before, it holds the cell's nodes after.
    std::vector<qint64> out{7, 7, 7, 7, 7};
    EXPECT_EQ(grid.GetElementNodes(0, out), 3);
    EXPECT_EQ(out, (std::vector<qint64>{100, 101, 102}));
    EXPECT_EQ(grid.GetCellCount(), 1);
}

// Codes with no matching type give 0, as 4, 22 and -1 do here. Code 2 gives 0 as well, so type 0
// alone doesn't tell a known code from an unknown one.
TEST(UnstructuredGrid, ElementTypeComesFromTheCgnsCode)
{
    const struct
    {
        qint32 code;
        int type;
    } cases[] = {{2, 0}, {3, 1}, {5, 2}, {7, 3}, {10, 4}, {12, 5}, {14, 6}, {17, 7}, {4, 0}, {22, 0}, {-1, 0}};
    CGridCGNS grid;
    ASSERT_TRUE(grid.AllocateElementTable(1));
    for (const auto &c : cases) {
        grid.GetElementTable()[0].type = c.code;
        EXPECT_EQ(grid.GetElementType(0), c.type) << c.code;
    }
}

TEST(UnstructuredGrid, IndexArraysAreKeptUntilCleared)
{
    CGridCGNS grid;
    // A count of zero or less gives null and adds no array, so neither the array count nor the
    // current array changes.
    EXPECT_EQ(grid.AllocateIndexArray(0), nullptr);
    EXPECT_EQ(grid.AllocateIndexArray(-4), nullptr);
    EXPECT_EQ(grid.GetIndexArrayCount(), 0);
    EXPECT_EQ(grid.GetCurrentIndexArray(), nullptr);
    qint64 *first = grid.AllocateIndexArray(4);
    qint64 *second = grid.AllocateIndexArray(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(grid.GetIndexArrayCount(), 2);
    // The current array is the one allocated last; the first stays allocated beside it.
    EXPECT_EQ(grid.GetCurrentIndexArray(), second);
    ASSERT_TRUE(grid.AllocateElementTable(3));

    // Clearing also drops the element table, whose cells point into these arrays, while the cell
    // count stays at 3.
    grid.ClearIndexArrays();
    EXPECT_EQ(grid.GetIndexArrayCount(), 0);
    EXPECT_EQ(grid.GetCurrentIndexArray(), nullptr);
    EXPECT_EQ(grid.GetElementTable(), nullptr);
    EXPECT_EQ(grid.GetCellCount(), 3);
    // The kept count no longer reaches into a table.
    std::vector<qint64> nodes{5};
    EXPECT_EQ(grid.GetElementNodes(2, nodes), 0);
    EXPECT_TRUE(nodes.empty());
    EXPECT_EQ(grid.GetElementType(2), 0);
}

// With no data set, counts are 0, a part search gives -1 and lists are empty; none of these
// queries needs a load or an allocation beforehand.
TEST(UnstructuredGrid, NewGridHasNoTopology)
{
    CGridCGNS grid;
    std::vector<qint64> buffer;
    EXPECT_EQ(grid.GetGridKind(), 2);
    EXPECT_FALSE(grid.IsPlanar());
    EXPECT_TRUE(grid.IsVolume());
    EXPECT_EQ(grid.GetEdgeCount(), 0);
    EXPECT_EQ(grid.GetFaceCount(), 0);
    EXPECT_EQ(grid.GetCellCount(), 0);
    EXPECT_EQ(grid.GetPartCount(), 0);
    EXPECT_EQ(grid.FindPart(QStringLiteral("wall")), -1);
    EXPECT_EQ(grid.GetTwinFace(0, buffer), 0);
    EXPECT_EQ(grid.GetElementEdges(0, buffer), 0);
    EXPECT_EQ(grid.GetFaceNodes(0, buffer), 0);
    EXPECT_EQ(grid.GetFaceElements(0, buffer), 0);
    EXPECT_TRUE(grid.GetSectionList(1).empty());
    EXPECT_TRUE(grid.GetSectionList(9).empty());
}

class UnstructuredTopologyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three tetrahedra (nodes 100..111), then two hexahedra (200..215).
        m_grid.AddSubBlock(4, 3, 100);
        // A tetrahedron has 4 faces and 6 edges, a hexahedron 6 and 12. That makes 12 + 12 = 24
        // face slots and 18 + 24 = 42 edge slots for the five elements.
        m_grid.AddSubBlock(7, 2, 200);
    }

    CTopologyGrid m_grid;
    std::vector<qint64> m_buffer;
};

TEST_F(UnstructuredTopologyTest, ElementSlotsFollowTheEarlierSubBlocks)
{
    // An element's first slot is the sum over all elements before it. Element 4 follows three
    // tetrahedra and one hexahedron: its faces start at 3 * 4 + 6 = 18 and its edges at 3 * 6 + 12
    // = 30. Elements 5 and -1 don't exist and give no slots.
    const struct
    {
        qint64 element;
        std::vector<qint64> faces;
        std::vector<qint64> edges;
    } cases[] = {
        {0, Range(0, 3), Range(0, 5)},
        {2, Range(8, 11), Range(12, 17)},
        {3, Range(12, 17), Range(18, 29)},
        {4, Range(18, 23), Range(30, 41)},
        {5, {}, {}},
        {-1, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.element);
        // Too short for any element here, so the getter has to enlarge it.
        std::vector<qint64> small(2);
        const qint64 faces = m_grid.GetElementFaces(c.element, small);
        EXPECT_EQ(Written(small, faces), c.faces);
        EXPECT_GE(small.size(), c.faces.size());
        const qint64 edges = m_grid.GetElementEdges(c.element, m_buffer);
        EXPECT_EQ(Written(m_buffer, edges), c.edges);
    }
}

TEST_F(UnstructuredTopologyTest, FaceAndEdgeSlotsReadTheSubBlockNodes)
{
    // Slot 5: face 1 (corners 0, 1, 3) of the second tetrahedron. Slot 18:
    // face 0 (corners 0, 3, 2, 1) of the second hexahedron, whose sides are
    // its local edges 3, 2, 1, 0.
    EXPECT_EQ(Written(m_buffer, m_grid.GetFaceNodes(5, m_buffer)), (std::vector<qint64>{104, 105, 107}));
    // The second tetrahedron's edges start at slot 6. The face's sides 0-1, 1-3 and 3-0 are local
    // edges 0, 4 and 3, which gives 6, 10 and 9 in the order of the face's corners.
    EXPECT_EQ(Written(m_buffer, m_grid.GetFaceEdges(5, m_buffer)), (std::vector<qint64>{6, 10, 9}));
    EXPECT_EQ(Written(m_buffer, m_grid.GetFaceNodes(18, m_buffer)), (std::vector<qint64>{208, 211, 210, 209}));
    EXPECT_EQ(Written(m_buffer, m_grid.GetFaceEdges(18, m_buffer)), (std::vector<qint64>{33, 32, 31, 30}));
    // The slots end at 23, so 24 is the first that belongs to no element.
    EXPECT_EQ(m_grid.GetFaceNodes(24, m_buffer), 0);
    // Edge 34: local edge 4 (vertices 0 and 4) of the second hexahedron;
    // edge 7: local edge 1 (vertices 1 and 2) of the second tetrahedron.
    std::vector<qint64> one(1);
    // An edge has two nodes, so the one-entry buffer must grow.
    EXPECT_EQ(m_grid.GetEdgeNodes(34, one), 2);
    EXPECT_EQ(one, (std::vector<qint64>{208, 212}));
    EXPECT_EQ(Written(m_buffer, m_grid.GetEdgeNodes(7, m_buffer)), (std::vector<qint64>{105, 106}));
    EXPECT_EQ(m_grid.GetEdgeNodes(42, m_buffer), 0);
}

TEST_F(UnstructuredTopologyTest, TwinFacesLinkNeighbours)
{
    // Face 1 of the first tetrahedron is face 0 of the second.
    std::vector<qint64> twins(24, -1);
    // The link is entered in both directions, because each lookup reads only the entry of the slot
    // it is asked for.
    twins[1] = 4;
    twins[4] = 1;
    std::vector<qint64> owners;
    // The first 12 slots belong to tetrahedra, four each; the others to hexahedra, six each, from
    // element 3 on. Slot 20 gives 3 + 8 / 6 = 4.
    for (qint64 slot = 0; slot < 24; ++slot)
        owners.push_back(slot < 12 ? slot / 4 : 3 + (slot - 12) / 6);
    m_grid.SetFaceTables(twins, owners);

    ASSERT_EQ(m_grid.GetTwinFace(1, m_buffer), 1);
    EXPECT_EQ(m_buffer[0], 4);
    EXPECT_EQ(m_grid.GetTwinFace(0, m_buffer), 0);
    EXPECT_EQ(m_grid.GetTwinFace(24, m_buffer), 0);
    // There is one entry per face, in face order, with -1 where a face has no twin. Face 1 has
    // twin slot 4, whose owner is element 1.
    EXPECT_EQ(Written(m_buffer, m_grid.GetElementNeighbours(0, m_buffer)), (std::vector<qint64>{-1, 1, -1, -1}));
    EXPECT_EQ(Written(m_buffer, m_grid.GetElementNeighbours(4, m_buffer)), std::vector<qint64>(6, -1));
    // The slot's own element comes first, then the owner of its twin; slot 20 has no twin and
    // gives its own element alone.
    EXPECT_EQ(Written(m_buffer, m_grid.GetFaceElements(1, m_buffer)), (std::vector<qint64>{0, 1}));
    EXPECT_EQ(Written(m_buffer, m_grid.GetFaceElements(20, m_buffer)), (std::vector<qint64>{4}));
    EXPECT_EQ(m_grid.GetFaceElements(30, m_buffer), 0);
}

} // namespace

namespace {

// One cell as the tests write it: CGNS code, node numbers and the offset added to them, which is 0
// unless given.
struct SCellSpec
{
    qint32 code;
    std::vector<qint64> nodes;
    qint64 offset = 0;
};

// A zone of `nodeCount` nodes (at the origin) and the given cells.
std::unique_ptr<CGridCGNS> ZoneWithCells(qint64 nodeCount, const std::vector<SCellSpec> &cells)
{
    auto zone = std::make_unique<CGridCGNS>();
    zone->AllocateNodes(nodeCount);
    zone->AllocateElementTable(static_cast<qint64>(cells.size()));
    for (size_t c = 0; c < cells.size(); ++c) {
        const SCellSpec &spec = cells[c];
        // Each cell gets its own array, owned by the zone. Later allocations leave earlier arrays
        // in place, so the pointers stored in the table stay valid until the arrays are cleared.
        qint64 *nodes = zone->AllocateIndexArray(static_cast<qint64>(spec.nodes.size()));
        std::copy(spec.nodes.begin(), spec.nodes.end(), nodes);
        zone->GetElementTable()[c] =
            SCgnsCell{nodes, static_cast<qint32>(spec.nodes.size()), spec.code, spec.offset};
    }
    return zone;
}

using Rows = std::vector<std::vector<qint64>>;

// Splits the flat list into one row per node. Offsets {0, 2, 3} with neighbours {1, 2, 0} give the
// rows {1, 2} and {0}; the last offset only closes the last row.
Rows RowsOf(const std::vector<qint64> &offsets, const std::vector<qint64> &neighbours)
{
    Rows rows;
    for (size_t node = 0; node + 1 < offsets.size(); ++node)
        rows.emplace_back(neighbours.begin() + offsets[node], neighbours.begin() + offsets[node + 1]);
    return rows;
}

TEST(UnstructuredGrid, NodeAdjacencyListsEachEdgeNeighbourOnceInAscendingRows)
{
    const SCellSpec tetA{CgnsTetra4, {0, 1, 2, 3}};
    const SCellSpec tetB{CgnsTetra4, {1, 2, 3, 4}};
    // Node 0 at the end of 100 bars, each listed twice, from the far end in.
    std::vector<SCellSpec> hubBars;
    Rows hubRows(1);
    // The bars name the neighbours from 100 down to 1, each twice, so the build must both sort the
    // row and drop repeats. Inserting at the front gives the expected row in ascending order.
    for (qint64 k = 100; k >= 1; --k) {
        hubBars.insert(hubBars.end(), 2, SCellSpec{CgnsBar2, {0, k}});
        hubRows[0].insert(hubRows[0].begin(), k);
    }
    hubRows.insert(hubRows.end(), 100, {0});
    // Each case isolates one rule. An edge that joins a corner to itself is dropped, so corners 0,
    // 1, 1, 2 leave no 1 in row 1. An offset of 3 moves a triangle to nodes 3, 4 and 5. A node
    // number of -7 loses its two edges but leaves edge 0-1 intact. Cells with code 99 add nothing,
    // so node 0 keeps an empty row.
    const struct
    {
        const char *name;
        qint64 zoneNodes;
        std::vector<SCellSpec> cells;
        // The count passed to the build may be lower than the zone's node count; edges to nodes at
        // or above it are left out.
        qint64 nodeCount;
        Rows rows;
    } cases[] = {
        {"two tetrahedra sharing a face", 5, {tetA, tetB}, 5,
         {{1, 2, 3}, {0, 2, 3, 4}, {0, 1, 3, 4}, {0, 1, 2, 4}, {1, 2, 3}}},
        {"a corner listed twice", 3, {{CgnsTetra4, {0, 1, 1, 2}}}, 3, {{1, 2}, {0, 2}, {0, 1}}},
        {"the node offset", 6, {{CgnsTri3, {0, 1, 2}, 3}}, 6, {{}, {}, {}, {4, 5}, {3, 5}, {3, 4}}},
        {"nodes beyond the count", 5, {tetA, tetB}, 4, {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}}},
        {"a type without edges table", 5, {{99, {0, 1, 2, 3}}, tetB}, 5,
         {{}, {2, 3, 4}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}}},
        {"a hexahedron's edges", 8, {{CgnsHexa8, {0, 1, 2, 3, 4, 5, 6, 7}}}, 8,
         {{1, 3, 4}, {0, 2, 5}, {1, 3, 6}, {0, 2, 7}, {0, 5, 7}, {1, 4, 6}, {2, 5, 7}, {3, 4, 6}}},
        {"node numbers outside", 3, {{CgnsTri3, {0, 1, -7}}, {CgnsBar2, {1, 2}}}, 3, {{1}, {0, 2}, {1}}},
        {"a node with a hundred neighbours", 101, hubBars, 101, hubRows},
    };
    for (const auto &c : cases) {
        const auto zone = ZoneWithCells(c.zoneNodes, c.cells);
        // Old contents must be replaced, not appended to, so both vectors start with a stray
        // value.
        std::vector<qint64> offsets{42};
        std::vector<qint64> neighbours{42};
        ASSERT_TRUE(zone->BuildNodeAdjacency(c.nodeCount, offsets, neighbours)) << c.name;
        ASSERT_EQ(offsets.size(), static_cast<size_t>(c.nodeCount + 1)) << c.name;
        EXPECT_EQ(offsets.front(), 0) << c.name;
        EXPECT_EQ(RowsOf(offsets, neighbours), c.rows) << c.name;
    }
}

TEST(UnstructuredGrid, NodeAdjacencyOfAZoneBuiltInManyChunksMatchesTheEdgeSets)
{
    // Enough cells and nodes for many chunks, of mixed and unknown types,
    // with repeated corners, node offsets and nodes beyond the count.
    const qint64 zoneNodes = 60000;
    const qint64 nodeCount = 59000;
    const qint32 codes[] = {CgnsTetra4, CgnsHexa8, CgnsTri3, CgnsBar2, 99};
    std::vector<SCellSpec> cells;
    quint64 seed = 12345;
    // The fixed seed makes each run build the same cells. The upper bits are used because the low
    // bits of such a generator repeat after short periods.
    const auto next = [&seed](qint64 below) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<qint64>((seed >> 33) % static_cast<quint64>(below));
    };
    for (qint64 c = 0; c < 80000; ++c) {
        const qint32 code = codes[next(5)];
        const qint64 corners = code == CgnsHexa8 ? 8 : code == CgnsTri3 ? 3 : code == CgnsBar2 ? 2 : 4;
        // The highest number possible is 59959 + 29 + 7 = 59995, so each node lies in the zone,
        // though some lie beyond the 59000 that are asked for.
        const qint64 base = next(zoneNodes - 40);
        SCellSpec cell{code, {}, next(4) == 0 ? 7 : 0};
        // About one corner in six repeats the base node, which produces edges from a node to
        // itself.
        for (qint64 n = 0; n < corners; ++n)
            cell.nodes.push_back(next(6) == 0 ? base : base + next(30));
        cells.push_back(cell);
    }
    // Sets drop repeated edges and keep their values sorted, which is the row form the build must
    // deliver.
    std::vector<std::set<qint64>> expected(static_cast<size_t>(nodeCount));
    const QHash<int, int> types = IntPairHash();
    for (const SCellSpec &cell : cells) {
        if (!types.contains(cell.code))
            continue;
        const QVector<qint64> &edges = ElementEdgeVertices().at(types.value(cell.code));
        // The edge table is a flat list in which each two entries are the local corners of one
        // edge.
        for (int at = 0; at + 1 < edges.size(); at += 2) {
            const qint64 a = cell.nodes[static_cast<size_t>(edges[at])] + cell.offset;
            const qint64 b = cell.nodes[static_cast<size_t>(edges[at + 1])] + cell.offset;
            if (a == b || a >= nodeCount || b >= nodeCount)
                continue;
            // Each edge is entered at both ends, so the relation is symmetric.
            expected[static_cast<size_t>(a)].insert(b);
            expected[static_cast<size_t>(b)].insert(a);
        }
    }
    Rows rows;
    for (const std::set<qint64> &row : expected)
        rows.emplace_back(row.begin(), row.end());

    const auto zone = ZoneWithCells(zoneNodes, cells);
    std::vector<qint64> offsets, neighbours;
    ASSERT_TRUE(zone->BuildNodeAdjacency(nodeCount, offsets, neighbours));
    EXPECT_EQ(offsets.front(), 0);
    EXPECT_EQ(RowsOf(offsets, neighbours), rows);
}

TEST(UnstructuredGrid, NodeAdjacencyNeedsCellsAndNodes)
{
    std::vector<qint64> offsets, neighbours;
    // The build returns false if there are no cells or if no nodes are asked for.
    EXPECT_FALSE(ZoneWithCells(4, {})->BuildNodeAdjacency(4, offsets, neighbours));
    EXPECT_FALSE(ZoneWithCells(4, {{CgnsTetra4, {0, 1, 2, 3}}})->BuildNodeAdjacency(0, offsets, neighbours));
    // A cell count kept after the table was freed reads no cells.
    auto cleared = ZoneWithCells(4, {{CgnsTetra4, {0, 1, 2, 3}}});
    // The cell count is still 1 here, so the build can't rely on the count alone to know that
    // there are cells to read.
    cleared->ClearIndexArrays();
    EXPECT_FALSE(cleared->BuildNodeAdjacency(4, offsets, neighbours));
}

} // namespace
