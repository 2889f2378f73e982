/*
 * Drives a memory manager through small fake items whose sizes and load results are known, and
 * checks which items it loads, unloads or refuses and how many bytes it counts as held. Most tests
 * share a fixture that owns the manager and its items: an item is registered, loaded through the
 * manager and given a hand-set access stamp, so that the order of eviction is fixed by the test.
 * The fake counts its calls, which tells a refusal by the manager from a failure of the item. The
 * last two tests cover the machine's memory figures and the parsing of meminfo text.
 */
#include "data/memory/CMemoryItem.h"
#include "data/memory/CMemoryManager.h"
#include "data/memory/SPhysicalMemory.h"

#include <gtest/gtest.h>

#include <QObject>

#include <deque>
#include <memory>
#include <vector>

namespace {

// An item of a fixed size whose loads answer from a script (then 0).
class CFakeItem : public CMemoryItem
{
public:
    explicit CFakeItem(qint64 bytes) : m_nSize(bytes) {}

    qint64 GetLoadedBytes() const override { return m_bHolds ? m_nSize : 0; }
    qint64 GetRequiredBytes() const override { return m_nSize; }
    // Takes the next scripted state, or answers loaded once the script is empty. A state other
    // than loaded leaves m_bHolds as it was, so a failed first load adds no bytes. Tests lean on
    // the empty script: an unexpected second call would succeed and show up in the result.
    qint32 Load() override
    {
        ++loadCalls;
        qint32 state = LoadStateLoaded;
        if (!script.empty()) {
            state = script.front();
            script.pop_front();
        }
        if (state == LoadStateLoaded)
            m_bHolds = true;
        return state;
    }
    void Unload() override
    {
        ++unloadCalls;
        m_bHolds = false;
    }

    bool Holds() const { return m_bHolds; }
    // Data put in place without the manager, as by another user of the item.
    void Fill() { m_bHolds = true; }

    std::deque<qint32> script;
    int loadCalls = 0;
    int unloadCalls = 0;

private:
    qint64 m_nSize;
    bool m_bHolds = false;
};

// The MemoryItemLoaded emissions of a manager.
struct SLoadedSignals
{
    // The connection captures this and has no context object to end it, so the recorder must stay
    // at its address and be alive whenever the manager emits.
    explicit SLoadedSignals(CMemoryManager &manager)
    {
        QObject::connect(&manager, &CMemoryManager::MemoryItemLoaded,
                         [this](IMemoryItem *item, qint64 state) { emitted.push_back({item, state}); });
    }
    std::vector<std::pair<IMemoryItem *, qint64>> emitted;
};

class MemoryManagerTest : public ::testing::Test
{
protected:
    // Takes back a limit the test set, such as the 150 of the over-limit test.
    void TearDown() override { manager.SetMemoryLimit(0); }

    // The fixture keeps ownership and the manager gets a plain pointer. The unique_ptr keeps that
    // pointer valid when the vector grows.
    CFakeItem *AddItem(qint64 bytes)
    {
        items.push_back(std::make_unique<CFakeItem>(bytes));
        manager.Register(items.back().get());
        return items.back().get();
    }
    // Loaded through the manager and given the stamp.
    CFakeItem *AddLoadedItem(qint64 bytes, qint64 stamp)
    {
        CFakeItem *item = AddItem(bytes);
        EXPECT_EQ(manager.Load(item), LoadStateLoaded);
        // Set after the load, so that the test's stamp is the one that counts when FreeMemory
        // picks an item.
        item->SetLastAccess(stamp);
        return item;
    }

    // Declared before the items, so it is destroyed after them: an item leaves the registry when
    // it is destroyed and needs the manager alive for that.
    CMemoryManager manager;
    std::vector<std::unique_ptr<CFakeItem>> items;
};

TEST_F(MemoryManagerTest, IdsStartAtOneAndAreNeverReused)
{
    CFakeItem *first = AddItem(10);
    CFakeItem *second = AddItem(10);
    EXPECT_EQ(first->GetMemoryId(), 1);
    EXPECT_EQ(second->GetMemoryId(), 2);
    manager.Unregister(second);
    // The second argument false looks the item up without counting a use; true would raise the use
    // count and stamp the item.
    EXPECT_EQ(manager.FindItem(2, false), nullptr);
    EXPECT_EQ(AddItem(10)->GetMemoryId(), 3);
    EXPECT_EQ(manager.FindItem(1, false), first);
}

TEST_F(MemoryManagerTest, RegisteringTwiceKeepsTheId)
{
    CFakeItem *item = AddItem(10);
    manager.Register(item);
    EXPECT_EQ(item->GetMemoryId(), 1);
    // The next new item gets 2, so the repeated registration used up no id.
    EXPECT_EQ(AddItem(10)->GetMemoryId(), 2);
}

TEST_F(MemoryManagerTest, DestroyedItemLeavesTheRegistry)
{
    auto item = std::make_unique<CFakeItem>(10);
    manager.Register(item.get());
    const qint64 id = item->GetMemoryId();
    item.reset();
    EXPECT_EQ(manager.FindItem(id, false), nullptr);
    // The item was destroyed without a call to Unregister, so this also checks that freeing finds
    // no trace of it.
    EXPECT_FALSE(manager.FreeMemory(100));
}

TEST_F(MemoryManagerTest, FailedItemIsRefusedWithoutLoading)
{
    CFakeItem *item = AddItem(100);
    // The state is set by hand, so the refusal must come from the stored state before the item's
    // Load is reached.
    item->SetLoadState(LoadStateFailed);
    EXPECT_EQ(manager.Load(item), LoadStateFailed);
    EXPECT_EQ(item->loadCalls, 0);
    EXPECT_EQ(manager.Load(nullptr), LoadStateFailed);
}

// An item that requires 0 bytes is answered as loaded, yet its Load is not called, its own state
// stays not loaded and no signal goes out.
TEST_F(MemoryManagerTest, NothingToLoadChangesNothing)
{
    CFakeItem *item = AddItem(0);
    SLoadedSignals loaded(manager);
    EXPECT_EQ(manager.Load(item), LoadStateLoaded);
    EXPECT_EQ(item->loadCalls, 0);
    EXPECT_FALSE(item->IsLoaded());
    EXPECT_TRUE(loaded.emitted.empty());
    EXPECT_EQ(manager.GetBytesHeld(), 0);
}

TEST_F(MemoryManagerTest, FailedLoadIsStoredAndRefusedLater)
{
    CFakeItem *item = AddItem(100);
    item->script = {LoadStateFailed};
    EXPECT_EQ(manager.Load(item), LoadStateFailed);
    EXPECT_EQ(item->GetLoadState(), LoadStateFailed);
    // The script is used up, so a call that reached the item would now answer loaded. Getting
    // failed again proves that the stored state refused it.
    EXPECT_EQ(manager.Load(item), LoadStateFailed);
    EXPECT_EQ(item->loadCalls, 1);
}

TEST_F(MemoryManagerTest, LoadedSignalOncePerItemWhateverTheFirstState)
{
    SLoadedSignals loaded(manager);
    CFakeItem *failing = AddItem(100);
    failing->script = {LoadStateFailed};
    manager.Load(failing);
    CFakeItem *item = AddItem(100);
    manager.Load(item);
    // Unloads the item so that the next Load really loads it again; that second load must add no
    // third signal.
    manager.FreeMemory(1000);
    manager.Load(item);
    ASSERT_EQ(loaded.emitted.size(), 2u);
    EXPECT_EQ(loaded.emitted[0].first, failing);
    EXPECT_EQ(loaded.emitted[0].second, LoadStateFailed);
    EXPECT_EQ(loaded.emitted[1].first, item);
    EXPECT_EQ(loaded.emitted[1].second, LoadStateLoaded);
    EXPECT_TRUE(item->IsLoaded());
}

TEST_F(MemoryManagerTest, FreeingUnloadsTheOldestUnusedFirst)
{
    CFakeItem *newer = AddLoadedItem(100, 9);
    CFakeItem *older = AddLoadedItem(100, 5);
    ASSERT_EQ(manager.GetBytesHeld(), 200);
    // Asking for 50 bytes unloads one whole item of 100 and then stops. The item with stamp 5 goes
    // although it was registered after the one with stamp 9.
    EXPECT_TRUE(manager.FreeMemory(50));
    EXPECT_FALSE(older->Holds());
    EXPECT_TRUE(newer->Holds());
    EXPECT_EQ(manager.GetBytesHeld(), 100);
    // Unloading keeps the item's states.
    EXPECT_TRUE(older->IsLoaded());
    EXPECT_EQ(older->GetLastAccess(), 5);
}

TEST_F(MemoryManagerTest, FreeingNothingOrZeroBytesReportsFalse)
{
    CFakeItem *item = AddLoadedItem(100, 1);
    EXPECT_FALSE(manager.FreeMemory(0));
    EXPECT_FALSE(manager.FreeMemory(-5));
    EXPECT_TRUE(item->Holds());
    // Empties the only item, so the same request right after finds nothing to unload and reports
    // false.
    manager.FreeMemory(100);
    EXPECT_FALSE(manager.FreeMemory(100));
}

TEST_F(MemoryManagerTest, ItemInUseSurvivesFreeingAndClearing)
{
    CFakeItem *used = AddLoadedItem(100, 1);
    CFakeItem *unused = AddLoadedItem(100, 2);
    manager.AddUse(used->GetMemoryId());
    // True means that something was freed, not that the whole amount was: only 100 of the 1000
    // bytes asked for could go.
    EXPECT_TRUE(manager.FreeMemory(1000));
    EXPECT_TRUE(used->Holds());
    EXPECT_FALSE(unused->Holds());
    manager.Load(unused);
    manager.ClearMemory();
    EXPECT_TRUE(used->Holds());
    EXPECT_FALSE(unused->Holds());
    EXPECT_EQ(manager.GetBytesHeld(), 100);
    // The use count falls back to 0, which makes the item free to unload again.
    manager.ReleaseUse(used->GetMemoryId());
    manager.ClearMemory();
    EXPECT_FALSE(used->Holds());
    EXPECT_EQ(manager.GetBytesHeld(), 0);
}

TEST_F(MemoryManagerTest, UseCountsFollowAddAndRelease)
{
    CFakeItem *item = AddItem(10);
    const qint64 id = item->GetMemoryId();
    manager.AddUse(id);
    // A lookup with true counts as a use like AddUse: the count goes from 1 to 2 and the item gets
    // the next stamp, 2.
    EXPECT_EQ(manager.FindItem(id, true), item);
    EXPECT_EQ(manager.GetUseCount(id), 2);
    EXPECT_EQ(item->GetLastAccess(), 2);
    manager.ReleaseUse(id);
    manager.ReleaseUse(id);
    // One release more than there were uses: the count goes 2, 1, 0, -1 and is not held at zero.
    // An unknown id counts 0, and adding or releasing a use of it is harmless.
    manager.ReleaseUse(id);
    EXPECT_EQ(manager.GetUseCount(id), -1);
    EXPECT_EQ(manager.GetUseCount(99), 0);
    manager.AddUse(99);
    manager.ReleaseUse(99);
}

TEST_F(MemoryManagerTest, StampsRestartWhenTheCounterReachesItsLimit)
{
    CFakeItem *other = AddItem(10);
    CFakeItem *item = AddItem(10);
    manager.AddUse(other->GetMemoryId());
    EXPECT_EQ(other->GetLastAccess(), 1);
    // Each lookup moves the counter by one, so the item gets the stamps 2 up to
    // kStampResetThreshold - 2. The use after the loop would reach kStampResetThreshold - 1 and
    // starts again at 1 instead.
    for (qint64 n = 2; n < CMemoryManager::kStampResetThreshold - 1; ++n)
        manager.FindItem(item->GetMemoryId(), true);
    manager.AddUse(item->GetMemoryId());
    EXPECT_EQ(item->GetLastAccess(), 1);
    EXPECT_EQ(other->GetLastAccess(), 1);
    manager.AddUse(other->GetMemoryId());
    EXPECT_EQ(other->GetLastAccess(), 2);
}

TEST_F(MemoryManagerTest, AddedBytesNeverGoBelowZero)
{
    manager.AddBytes(40);
    manager.AddBytes(0);
    EXPECT_EQ(manager.GetBytesHeld(), 40);
    // 40 less 100 would be -60; the total stops at 0.
    manager.AddBytes(-100);
    EXPECT_EQ(manager.GetBytesHeld(), 0);
}

// A load that finds the data already present (another user loaded it
// first) must not count its bytes a second time.
TEST_F(MemoryManagerTest, BytesOfDataAlreadyPresentCountOnce)
{
    CFakeItem *item = AddItem(100);
    manager.Load(item);
    manager.Load(item);
    EXPECT_EQ(manager.GetBytesHeld(), 100);
    manager.FreeMemory(100);
    EXPECT_EQ(manager.GetBytesHeld(), 0);
    manager.Load(item);
    EXPECT_EQ(manager.GetBytesHeld(), 100);
    // Unregistering an item that still holds its data takes its 100 bytes off the total.
    manager.Unregister(item);
    EXPECT_EQ(manager.GetBytesHeld(), 0);
}

TEST_F(MemoryManagerTest, OverLimitTotalIsFreedBeforeTheNextLoad)
{
    manager.SetMemoryLimit(150);
    CFakeItem *oldest = AddLoadedItem(100, 1);
    // The limit is compared with what is held before a load, not with what the load will add: 100
    // is under 150, so this load goes ahead and leaves 200 held.
    CFakeItem *middle = AddLoadedItem(100, 2);
    ASSERT_TRUE(oldest->Holds() && middle->Holds());
    CFakeItem *next = AddItem(100);
    // Now 200 is over 150, so the item with the lowest stamp goes first, leaving 100, and the new
    // item brings the total back to 200.
    manager.Load(next);
    EXPECT_FALSE(oldest->Holds());
    EXPECT_TRUE(middle->Holds());
    EXPECT_TRUE(next->Holds());
    EXPECT_EQ(manager.GetBytesHeld(), 200);
}

TEST_F(MemoryManagerTest, NoLimitMeansNoFreeingBeforeLoads)
{
    CFakeItem *first = AddLoadedItem(100, 1);
    AddLoadedItem(100, 2);
    manager.Load(AddItem(100));
    EXPECT_TRUE(first->Holds());
    EXPECT_EQ(manager.GetBytesHeld(), 300);
}

TEST_F(MemoryManagerTest, OutOfMemoryFreesAndRetries)
{
    CFakeItem *victim = AddLoadedItem(100, 1);
    CFakeItem *item = AddItem(100);
    // The first attempt runs out of memory, the manager unloads the victim, and the second attempt
    // succeeds. The total stays at 100 as one item replaces the other.
    item->script = {LoadStateOutOfMemory, LoadStateLoaded};
    EXPECT_EQ(manager.Load(item), LoadStateLoaded);
    EXPECT_EQ(item->loadCalls, 2);
    EXPECT_FALSE(victim->Holds());
    // The extra room made after the retry never evicts the item just loaded.
    EXPECT_TRUE(item->Holds());
    EXPECT_EQ(item->unloadCalls, 0);
    EXPECT_EQ(manager.GetBytesHeld(), 100);
}

TEST_F(MemoryManagerTest, OutOfMemoryWithNothingToFreeReportsIt)
{
    CFakeItem *used = AddLoadedItem(100, 1);
    manager.AddUse(used->GetMemoryId());
    CFakeItem *item = AddItem(100);
    item->script = {LoadStateOutOfMemory};
    EXPECT_EQ(manager.Load(item), LoadStateOutOfMemory);
    // The only loaded item is in use, so nothing can be freed and no retry is made; with the
    // script used up, a retry would have succeeded.
    EXPECT_EQ(item->loadCalls, 1);
    EXPECT_TRUE(used->Holds());
    // Running out of memory is not stored as a failure, since that state would have every later
    // load refused.
    EXPECT_NE(item->GetLoadState(), LoadStateFailed);
}

TEST_F(MemoryManagerTest, ClearingEmptiesTheFileCaches)
{
    int cleared = 0;
    manager.AddFileCacheClearer([&cleared] { ++cleared; });
    manager.AddFileCacheClearer([&cleared] { cleared += 10; });
    manager.ClearMemory();
    // The sum 1 + 10 shows that both clearers ran, each once.
    EXPECT_EQ(cleared, 11);
}

TEST(PhysicalMemory, StatusReportsTheMachineAndTheBytesHeld)
{
    CMemoryManager manager;
    manager.AddBytes(123);
    // The three figures share one vector: i is the machine's total, j what is available of it, and
    // k the bytes the manager holds.
    const IVector3D status = manager.GetMemoryStatus();
    EXPECT_GT(status.i, 0);
    EXPECT_GE(status.j, 0);
    EXPECT_LE(status.j, status.i);
    EXPECT_EQ(status.k, 123);
}

TEST(PhysicalMemory, ParsesMemInfo)
{
    struct SCase
    {
        const char *text;
        qint64 total;
        qint64 available;
    };
    // Amounts are in kB and come back as bytes, times 1024. A field that is missing, not a number,
    // in another unit or too large gives 0 without spoiling the other field. The last large value
    // fits a qint64 by itself but overflows when multiplied by 1024.
    const SCase cases[] = {
        {"MemTotal:       16303412 kB\nMemFree:  1 kB\nMemAvailable:   12000000 kB\n", 16303412LL * 1024,
         12000000LL * 1024},
        {"MemTotal: 2048 kB\n", 2048 * 1024, 0},
        {"MemTotal: lots kB\nMemAvailable: 10 kB\n", 0, 10 * 1024},
        {"MemTotal: 2048 MB\n", 0, 0},
        {"MemTotal: 99999999999999999999 kB\n", 0, 0},
        {"MemTotal: 9223372036854775807 kB\n", 0, 0},
        {"", 0, 0},
    };
    for (const SCase &c : cases) {
        const SPhysicalMemory memory = ParseMemInfo(QByteArray(c.text));
        EXPECT_EQ(memory.totalBytes, c.total) << c.text;
        EXPECT_EQ(memory.availableBytes, c.available) << c.text;
    }
}

} // namespace
