/*
 * Acquires gradient fields through the process-wide CGradientFieldCache and checks their values,
 * sharing and lifetime. A handle passes a key of simulation, item and variable ids to the cache,
 * gets the entry for it, and has the field computed if none is loaded; each handle counts as one
 * use until it is released. That use count decides what a drop or an eviction may do: unused
 * entries can go, used ones keep their field whole. Because the cache outlives a single test, the
 * tests compare entry counts with the count taken just before.
 */
#include "data/gradients/CGradientFieldCache.h"
#include "data/gradients/CGradientFieldEntry.h"
#include "data/gradients/IGradientField.h"
#include "data/gradients/SGradientFieldHandle.h"
#include "data/managers/CManagerSolutionLookup.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/CMemoryManager.h"
#include "data/variables/CVariableManager.h"
#include "support/CapturedMessages.h"
#include "support/data/CDerivedDataScene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <thread>

namespace {

constexpr double kTolerance = 1e-9;
// The gradient of a linear variable is its slope at each node, so the expected values are known
// without a second implementation.
const DVector3D kSlopeF{2.0, -3.0, 0.5};
const DVector3D kSlopeG{-1.0, 0.0, 4.0};
constexpr qint64 kBlock = 1;
constexpr qint64 kZone = 2;

DVector3D Sheared(qint64 i, qint64 j, qint64 k)
{
    // A linear map whose axes are neither orthogonal nor of unit length. A gradient taken along
    // grid lines without converting it to x, y, z would miss the slopes. Its determinant is about
    // 1.565, so cells do not collapse.
    return DVector3D{i + 0.5 * j + 0.25 * k, j + 0.4 * k - 0.1 * i, 1.5 * k + 0.2 * i};
}

// A block and a tetrahedral zone carrying the linear fields f and g.
class GradientFieldCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variables are added before the grids, because a grid carries values only for
        // variables known when it is added. The constant terms must vanish from the gradients.
        f = scene.AddVariable("F", [](const DVector3D &p) { return kSlopeF.Dot(p) + 1.0; });
        g = scene.AddVariable("G", [](const DVector3D &p) { return kSlopeG.Dot(p) - 2.0; });
        scene.AddBlock(kBlock, kBlockDims, Sheared);
        scene.AddZone(kZone, MakeTetrahedralLattice({2, 3, 2}, Sheared));
    }

    SGradientFieldKey Key(qint64 item, const QVector<qint64> &ids) const
    {
        return SGradientFieldKey{scene.SimulationId(), item, -1.0, ids};
    }
    static qint64 UseCount(const CGradientFieldEntry *entry)
    {
        // The uses are counted by the memory manager under the id of the entry, not in the cache.
        return CMemoryManager::Instance().GetUseCount(entry->GetMemoryId());
    }

    const IVector3D kBlockDims{4, 3, 3};
    CGradientFieldCache &cache = CGradientFieldCache::Instance();
    CDerivedDataScene scene;
    qint64 f = -1;
    qint64 g = -1;
};

// The index is the position of the variable in the ids of the key, not the variable id.
void ExpectSlope(const IGradientField &field, int index, const DVector3D &slope, const char *what)
{
    for (qint64 node = 0; node < field.GetNodeCount(); ++node) {
        const DVector3D got = field.GetGradient(node, index);
        EXPECT_NEAR(got.x, slope.x, kTolerance) << what << " node " << node;
        EXPECT_NEAR(got.y, slope.y, kTolerance) << what << " node " << node;
        EXPECT_NEAR(got.z, slope.z, kTolerance) << what << " node " << node;
    }
}

TEST_F(GradientFieldCacheTest, FieldsOfBlocksAndZonesHoldTheSlopesOfLinearFields)
{
    const struct
    {
        // The block has 4 * 3 * 3 = 36 nodes. The lattice is given in cells, 2 by 3 by 2, and so
        // has one node more in each direction.
        const char *name;
        qint64 item;
        qint64 nodes;
    } cases[] = {{"block", kBlock, 36}, {"zone", kZone, 3 * 4 * 3}};
    for (const auto &c : cases) {
        SGradientFieldHandle handle;
        const IGradientField *field = handle.Acquire(Key(c.item, {f, g}));
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->GetNodeCount(), c.nodes) << c.name;
        EXPECT_EQ(field->GetFieldCount(), 2) << c.name;
        ExpectSlope(*field, 0, kSlopeF, c.name);
        ExpectSlope(*field, 1, kSlopeG, c.name);
    }
}

TEST_F(GradientFieldCacheTest, EqualKeysShareOneEntryAndOneField)
{
    const int before = cache.GetEntryCount();
    SGradientFieldHandle first;
    SGradientFieldHandle second;
    ASSERT_NE(first.Acquire(Key(kBlock, {f, g})), nullptr);
    ASSERT_NE(second.Acquire(Key(kBlock, {f, g})), nullptr);
    EXPECT_EQ(first.entry, second.entry);
    EXPECT_EQ(first.field, second.field);
    EXPECT_EQ(cache.GetEntryCount(), before + 1);
    EXPECT_EQ(UseCount(first.entry), 2);

    // Kept aside because the handles are released before these two are compared.
    CGradientFieldEntry *entry = first.entry;
    IGradientField *field = first.field;
    first.Release();
    EXPECT_EQ(UseCount(entry), 1);
    second.Release();
    EXPECT_EQ(UseCount(entry), 0);
    // Kept loaded for the next consumer, not computed again.
    SGradientFieldHandle third;
    // The same address shows that the field survived a use count of zero.
    EXPECT_EQ(third.Acquire(Key(kBlock, {f, g})), field);
}

TEST_F(GradientFieldCacheTest, KeysDifferingOnlyInTheOrderOfTheIdsAreDifferentEntries)
{
    SGradientFieldHandle forward;
    SGradientFieldHandle backward;
    ASSERT_NE(forward.Acquire(Key(kBlock, {f, g})), nullptr);
    ASSERT_NE(backward.Acquire(Key(kBlock, {g, f})), nullptr);
    EXPECT_NE(forward.entry, backward.entry);
    // The order of the ids decides the index of each gradient, so one entry could not serve both
    // orders.
    ExpectSlope(*backward.field, 0, kSlopeG, "g first");
    ExpectSlope(*backward.field, 1, kSlopeF, "f second");
}

TEST_F(GradientFieldCacheTest, DroppingAVariableWhileAWorkerReadsItsFieldMarksTheEntryStale)
{
    // Two signals fix the order of events: the first tells that the worker holds its field, the
    // second keeps it holding until the main thread has finished its checks.
    std::promise<void> acquired;
    std::promise<void> dropped;
    std::shared_future<void> droppedSignal = dropped.get_future().share();
    CGradientFieldEntry *entry = nullptr;
    IGradientField *workerField = nullptr;
    bool readAfterDrop = false;
    std::thread worker([&] {
        SGradientFieldHandle handle;
        workerField = handle.Acquire(Key(kBlock, {f, g}));
        entry = handle.entry;
        // Comes after the writes to workerField and entry. The main thread reads both only after
        // waiting for this signal, which is why plain variables are enough.
        acquired.set_value();
        droppedSignal.wait();
        // The field the worker holds, retired meanwhile, is still whole.
        readAfterDrop = workerField != nullptr;
        if (workerField)
            ExpectSlope(*workerField, 0, kSlopeF, "after the drop");
    });
    acquired.get_future().wait();
    ASSERT_NE(entry, nullptr);
    const int entries = cache.GetEntryCount();
    // The entry is in use, so it is not deleted but marked stale, with its field still in place
    // for the worker.
    cache.DropVariables({f});
    EXPECT_EQ(cache.GetEntryCount(), entries);
    EXPECT_TRUE(entry->IsStale());
    EXPECT_EQ(entry->GetField(), workerField);
    const qint64 bytes = entry->GetLoadedBytes();
    EXPECT_GT(bytes, 0);

    // A new consumer gets a field computed again; the old one is retired
    // while the worker holds it.
    SGradientFieldHandle fresh;
    ASSERT_NE(fresh.Acquire(Key(kBlock, {f, g})), nullptr);
    EXPECT_EQ(fresh.entry, entry);
    EXPECT_NE(fresh.field, workerField);
    EXPECT_FALSE(entry->IsStale());
    // The entry now counts two fields of equal size, the one computed again and the retired one.
    EXPECT_EQ(entry->GetLoadedBytes(), 2 * bytes);
    // Sent only after the byte check: once the worker lets go, the state checked above may no
    // longer hold.
    dropped.set_value();
    worker.join();
    EXPECT_TRUE(readAfterDrop);
    // Retired fields go with the last use of the entry.
    fresh.Release();
    // With both users gone the retired field is freed, while the current one stays loaded for the
    // next consumer.
    EXPECT_EQ(entry->GetLoadedBytes(), bytes);
}

TEST_F(GradientFieldCacheTest, RemovalDeletesEntriesNobodyUses)
{
    const struct
    {
        const char *name;
        std::function<void(CGradientFieldCache &, qint64 simulation)> remove;
        bool removed;
    } cases[] = {
        {"a dropped variable", [this](CGradientFieldCache &c, qint64) { c.DropVariables({g, 12345}); }, true},
        {"only negative ids", [](CGradientFieldCache &c, qint64) { c.DropVariables({-1, -7}); }, false},
        {"another variable", [](CGradientFieldCache &c, qint64) { c.DropVariables({987654}); }, false},
        {"the simulation", [](CGradientFieldCache &c, qint64 s) { c.DropSimulation(s); }, true},
        {"another simulation", [](CGradientFieldCache &c, qint64 s) { c.DropSimulation(s + 1000); }, false},
        {"everything", [](CGradientFieldCache &c, qint64) { c.Clear(); }, true},
    };
    for (const auto &c : cases) {
        {
            // The inner scope ends the use before the removal. A used entry would only be marked
            // stale and the count would not fall.
            SGradientFieldHandle handle;
            ASSERT_NE(handle.Acquire(Key(kBlock, {f, g})), nullptr) << c.name;
        }
        const int before = cache.GetEntryCount();
        c.remove(cache, scene.SimulationId());
        EXPECT_EQ(cache.GetEntryCount(), c.removed ? before - 1 : before) << c.name;
        // Removes what the cases without a match left behind, so each case starts without this
        // entry.
        cache.DropSimulation(scene.SimulationId());
    }
}

TEST_F(GradientFieldCacheTest, ASolutionWithFewerValuesThanNodesIsLeftOutByName)
{
    // A solution registered for a smaller box than the block's grid.
    const qint64 h = scene.AddVariable("H", [](const DVector3D &) { return 1.0; });
    // The block carries values for f only; h gets its values from the solution registered next,
    // with 2 * 2 * 2 = 8 of them for 36 nodes.
    scene.AddBlockWith(3, kBlockDims, Sheared, {f});
    const QString file = QStringLiteral("/nowhere/short.f");
    CSolutionManager::Instance().AddStructuredSolution(scene.SimulationId(), 3, h, file, 0, 0, -1.0, {2, 2, 2},
                                                       {1, 1, 1}, false);
    // Has to exist before the acquisition, which is when the message is sent.
    CCapturedMessages messages;
    SGradientFieldHandle handle;
    const IGradientField *field = handle.Acquire(Key(3, {h, f}));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(messages.AnyContains(QStringLiteral(
        "CGradientFieldCache: solution '%1' holds 8 values but the grid has 36 nodes - skipping this field")
                                         .arg(file)));
    // The field left out keeps its place and reads as zeros, so f is still found at index 1.
    ExpectSlope(*field, 0, DVector3D{}, "left out");
    ExpectSlope(*field, 1, kSlopeF, "computed");
}

TEST_F(GradientFieldCacheTest, KeysWithoutAFieldGiveNothingAndAreTriedAgain)
{
    const qint64 unused = scene.AddVariable("U", [](const DVector3D &) { return 0.0; });
    const struct
    {
        const char *name;
        SGradientFieldKey key;
    } cases[] = {
        {"no variables", Key(kBlock, {})},
        {"an item without grid", Key(77, {f})},
        {"no values on the item", Key(kBlock, {unused})},
        {"an unknown variable", Key(kZone, {424242})},
    };
    for (const auto &c : cases) {
        SGradientFieldHandle handle;
        EXPECT_EQ(handle.Acquire(c.key), nullptr) << c.name;
        EXPECT_EQ(handle.entry, nullptr) << c.name;
        // Goes to the cache directly, past the handle, so the entry can be looked at although its
        // field cannot be computed. The single use counted is this one, and it has to be given
        // back by hand below.
        CGradientFieldEntry *entry = cache.Acquire(c.key);
        EXPECT_EQ(UseCount(entry), 1) << c.name << ": the failed acquisition gave its use back";
        EXPECT_EQ(entry->Load(), LoadStateFailed) << c.name;
        cache.Release(entry);
    }
    // The grid and values arrive later: the same key now has a field.
    scene.AddBlock(77, kBlockDims, Sheared);
    SGradientFieldHandle later;
    EXPECT_NE(later.Acquire(Key(77, {f})), nullptr);
}

TEST_F(GradientFieldCacheTest, EvictionUnloadsOnlyUnusedEntriesAndTheNextUseComputesAgain)
{
    SGradientFieldHandle held;
    ASSERT_NE(held.Acquire(Key(kZone, {f})), nullptr);
    CGradientFieldEntry *unused = nullptr;
    {
        SGradientFieldHandle handle;
        ASSERT_NE(handle.Acquire(Key(kBlock, {f})), nullptr);
        // Still valid after the handle is gone, since the entry stays in the cache without users.
        unused = handle.entry;
    }
    const qint64 heldBytes = held.entry->GetLoadedBytes();
    ASSERT_GT(unused->GetLoadedBytes(), 0);

    // Eviction frees the field but not the entry, so the pointer kept above can be checked and the
    // next acquisition fills the same entry again.
    CMemoryManager::Instance().ClearMemory();
    EXPECT_EQ(unused->GetLoadedBytes(), 0);
    EXPECT_EQ(unused->GetField(), nullptr);
    EXPECT_EQ(held.entry->GetLoadedBytes(), heldBytes);
    EXPECT_EQ(held.entry->GetField(), held.field);
    ExpectSlope(*held.field, 0, kSlopeF, "held through the eviction");

    SGradientFieldHandle again;
    ASSERT_NE(again.Acquire(Key(kBlock, {f})), nullptr);
    EXPECT_EQ(again.entry, unused);
    ExpectSlope(*again.field, 0, kSlopeF, "computed again");
}

} // namespace

namespace {

TEST_F(GradientFieldCacheTest, RetimingTheSolutionsOfTheSimulationDropsItsFields)
{
    {
        // Released at the end of the scope, so that the drop can delete the entry and the count
        // falls by one.
        SGradientFieldHandle handle;
        ASSERT_NE(handle.Acquire(Key(kZone, {f})), nullptr);
    }
    const int before = cache.GetEntryCount();
    CSolutionManager::Instance().RetimeSolutions(scene.SimulationId(), {scene.LastFile()}, {5.0});
    EXPECT_EQ(cache.GetEntryCount(), before - 1);
}

} // namespace

namespace {

TEST_F(GradientFieldCacheTest, AChangedVariableDropsTheFieldsThatDifferentiateIt)
{
    // Tests of the variable layer install lookups of their own.
    ISolutionLookup::Install(&CManagerSolutionLookup::Instance());
    // Leaves two unused entries that differentiate f, one for each item. The entry for g, acquired
    // next, is not affected, hence the count falls by exactly two.
    for (qint64 item : {kBlock, kZone}) {
        SGradientFieldHandle handle;
        ASSERT_NE(handle.Acquire(Key(item, {f})), nullptr);
    }
    SGradientFieldHandle other;
    ASSERT_NE(other.Acquire(Key(kBlock, {g})), nullptr);
    const int before = cache.GetEntryCount();
    CVariableManager::Instance()->NotifyVariableChanged(f);
    EXPECT_EQ(cache.GetEntryCount(), before - 2);
}

} // namespace

namespace {

TEST_F(GradientFieldCacheTest, WorkersKeepWholeFieldsWhileTheirVariablesAreDroppedAgainAndAgain)
{
    std::atomic<bool> stop{false};
    // Counts both missing fields and wrong values, so a reader that saw a freed or half-computed
    // field would leave a trace here.
    std::atomic<int> wrong{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            while (!stop.load()) {
                SGradientFieldHandle handle;
                // Even threads share the entry of the block and odd ones that of the zone, so two
                // workers compete for each entry while it is dropped.
                const IGradientField *field = handle.Acquire(Key(t % 2 ? kZone : kBlock, {f}));
                if (!field) {
                    ++wrong;
                    continue;
                }
                for (qint64 node = 0; node < field->GetNodeCount(); ++node) {
                    if (std::fabs(field->GetGradient(node, 0).x - kSlopeF.x) > kTolerance)
                        ++wrong;
                }
                ++reads;
            }
        });
    }
    // Continues until there were at least 200 drops and 100 complete reads, so that drops and
    // reads overlap even if the workers start slowly.
    for (int drop = 0; drop < 200 || reads.load() < 100; ++drop)
        cache.DropVariables({f});
    // Set before the joins, since the workers loop until they see it; the counter is final only
    // after the last join.
    stop = true;
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
