/*
 * Checks that the node adjacency of a tetrahedral zone is built once, shared by later lookups and
 * dropped with its simulation. The fixture fills a scene with one zone and one structured block,
 * and the tests look them up through Get. The cache is one instance shared by all tests, so entry
 * counts are compared with an earlier count instead of a fixed number, and the scene's entries are
 * dropped after each test.
 */
#include "data/gradients/CNodeAdjacencyCache.h"
#include "support/data/CDerivedDataScene.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kZone = 2;
constexpr qint64 kBlock = 1;

class NodeAdjacencyCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene.AddVariable("F", [](const DVector3D &p) { return p.x; });
        scene.AddZone(kZone, lattice);
        scene.AddBlock(kBlock, {3, 3, 3}, Lattice());
    }
    void TearDown() override { cache.DropSimulation(scene.SimulationId()); }

    SNodeAdjacencyLookup Get(qint64 item, double time, qint64 nodes)
    {
        return cache.Get(scene.SimulationId(), item, time, nodes);
    }

    CNodeAdjacencyCache &cache = CNodeAdjacencyCache::Instance();
    // Two cubes in a row give 3 x 2 x 2 = 12 nodes, the count that the case of the item without
    // grid also asks for.
    const STetrahedralLattice lattice = MakeTetrahedralLattice({2, 1, 1}, Lattice());
    CDerivedDataScene scene;
};

TEST_F(NodeAdjacencyCacheTest, OneAdjacencyServesEveryTimeOfAZone)
{
    const SNodeAdjacencyLookup first = Get(kZone, -1.0, lattice.NodeCount());
    ASSERT_TRUE(first.adjacency);
    EXPECT_EQ(first.adjacency->simulationId, scene.SimulationId());
    EXPECT_EQ(first.adjacency->nodeCount, lattice.NodeCount());
    EXPECT_EQ(first.offsets, first.adjacency->offsets.data());
    EXPECT_EQ(first.neighbours, first.adjacency->neighbours.data());
    EXPECT_EQ(first.offsets[lattice.NodeCount()], static_cast<qint64>(first.adjacency->neighbours.size()));
    // Node 0 of the cube lattice reaches the seven corners of its cube.
    EXPECT_EQ(std::vector<qint64>(first.neighbours, first.neighbours + first.offsets[1]),
              (std::vector<qint64>{1, 3, 4, 6, 7, 9, 10}));

    const int count = cache.GetCount();
    EXPECT_EQ(Get(kZone, 25.0, lattice.NodeCount()).adjacency, first.adjacency);
    EXPECT_EQ(cache.GetCount(), count);
}

TEST_F(NodeAdjacencyCacheTest, AnotherNodeCountIsBuiltAgainAndReplacesTheOld)
{
    const SNodeAdjacencyLookup whole = Get(kZone, -1.0, lattice.NodeCount());
    const int count = cache.GetCount();
    // Two fewer than the 12 nodes: an entry is reused only when the count it was built for
    // matches.
    const SNodeAdjacencyLookup fewer = Get(kZone, -1.0, lattice.NodeCount() - 2);
    ASSERT_TRUE(fewer.adjacency);
    EXPECT_NE(fewer.adjacency, whole.adjacency);
    EXPECT_EQ(fewer.adjacency->nodeCount, lattice.NodeCount() - 2);
    EXPECT_EQ(cache.GetCount(), count);
    // The earlier holder keeps its arrays.
    EXPECT_EQ(whole.adjacency->offsets.size(), static_cast<size_t>(lattice.NodeCount() + 1));
    EXPECT_EQ(Get(kZone, -1.0, lattice.NodeCount() - 2).adjacency, fewer.adjacency);
}

TEST_F(NodeAdjacencyCacheTest, NoZoneGivesNoAdjacency)
{
    // 27 is the true node count of the 3 x 3 x 3 block, so that case is refused for its kind of
    // grid and not for a wrong number.
    const struct
    {
        const char *name;
        qint64 item;
        qint64 nodes;
    } cases[] = {
        {"no nodes", kZone, 0},
        {"a negative count", kZone, -3},
        {"an item without grid", 99, 12},
        {"a structured block", kBlock, 27},
    };
    for (const auto &c : cases) {
        const SNodeAdjacencyLookup lookup = Get(c.item, -1.0, c.nodes);
        EXPECT_FALSE(lookup.adjacency) << c.name;
        EXPECT_EQ(lookup.offsets, nullptr) << c.name;
        EXPECT_EQ(lookup.neighbours, nullptr) << c.name;
    }
}

TEST_F(NodeAdjacencyCacheTest, DroppingTheSimulationLeavesHoldersTheirAdjacency)
{
    const SNodeAdjacencyLookup held = Get(kZone, -1.0, lattice.NodeCount());
    const auto other = std::make_shared<SNodeAdjacency>();
    other->simulationId = scene.SimulationId() + 1;
    // An entry of another simulation under the same item number, so the drop has to go by
    // simulation: of the two entries, one goes.
    cache.Insert({other->simulationId, kZone}, other);
    const int count = cache.GetCount();

    cache.DropSimulation(scene.SimulationId());
    EXPECT_EQ(cache.GetCount(), count - 1);
    EXPECT_EQ(held.adjacency->nodeCount, lattice.NodeCount());
    // held still owns the old adjacency, so a new one cannot get the same address and differing
    // pointers mean a rebuild.
    EXPECT_NE(Get(kZone, -1.0, lattice.NodeCount()).adjacency, held.adjacency);
    cache.DropSimulation(other->simulationId);
}

} // namespace
