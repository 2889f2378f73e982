#include "foundation/TFlatHashMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace
{
struct SSpreadHash
{
    quint64 operator()(qint64 key) const { return quint64(key); }
};
// Every key in one probe run: each erasure must shift the run back.
struct SOneHash
{
    quint64 operator()(qint64) const { return 7; }
};
// Runs of three hashes that wrap past the end of the table.
struct SFewHash
{
    quint64 operator()(qint64 key) const { return quint64(key % 3) * 0x5555555555555555ull; }
};
// Even keys start at the last slot of every table size, so their run wraps
// round to the first slots, where the odd keys have their homes.
struct SLastSlotHash
{
    quint64 operator()(qint64 key) const { return key % 2 == 0 ? 0x0E217C1E66C88CC3ull : quint64(key); }
};
// An id and a small second id, as a view and an item or serial.
struct SIdHash
{
    quint64 operator()(qint64 key) const { return quint64(key >> 8) * 31 + quint64(key & 0xFF); }
};

// A key counted up under one of a few views, as the selectable index makes
// them: the view scattered into the high bits, the id kept in order.
struct SViewIdHash
{
    quint64 operator()(qint64 key) const
    {
        return quint64(key & 0xFFFFFFFFFF) + quint64(key >> 40) * 0x9E3779B97F4A7C15ull;
    }
};

template <typename Hash, bool KeepRuns = false>
void CheckAgainstMap(unsigned seed, int keyRange, int steps)
{
    TFlatHashMap<qint64, int, Hash, KeepRuns> flat;
    std::map<qint64, int> expected;
    std::mt19937 random(seed);
    for (int step = 0; step < steps; ++step) {
        const qint64 key = qint64(random() % unsigned(keyRange));
        if (random() % 3 == 0) {
            ASSERT_EQ(flat.Erase(key), expected.erase(key) == 1) << "step " << step;
        } else {
            flat.FindOrInsert(key) = step;
            expected[key] = step;
        }
        ASSERT_EQ(flat.Size(), int(expected.size())) << "step " << step;
        if (step % 16 != 0)
            continue;
        for (qint64 probe = 0; probe < keyRange; ++probe) {
            const auto found = expected.find(probe);
            const int *value = flat.Find(probe);
            ASSERT_EQ(value != nullptr, found != expected.end()) << "step " << step << " key " << probe;
            if (value) {
                ASSERT_EQ(*value, found->second) << "step " << step << " key " << probe;
            }
        }
    }
}
} // namespace

TEST(TFlatHashMapTest, InsertsFindsAndErasesAsAnOrderedMapDoesUnderEveryHashSpread)
{
    struct Case
    {
        const char *name;
        void (*check)(unsigned, int, int);
    };
    const Case cases[] = {
        {"spread", &CheckAgainstMap<SSpreadHash>},
        {"one probe run", &CheckAgainstMap<SOneHash>},
        {"wrapping runs", &CheckAgainstMap<SFewHash>},
        {"run from the last slot", &CheckAgainstMap<SLastSlotHash>},
        {"runs kept, spread", &CheckAgainstMap<SSpreadHash, true>},
        {"runs kept, one probe run", &CheckAgainstMap<SOneHash, true>},
        {"runs kept, wrapping runs", &CheckAgainstMap<SFewHash, true>},
        {"runs kept, run from the last slot", &CheckAgainstMap<SLastSlotHash, true>},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned seed : {1u, 2u, 3u})
            c.check(seed, 200, 3000);
    }
}

TEST(TFlatHashMapTest, FindOrInsertGivesADefaultValueOnceAndTheStoredOneAfter)
{
    TFlatHashMap<qint64, int, SSpreadHash> flat;
    EXPECT_EQ(flat.Find(5), nullptr);
    EXPECT_FALSE(flat.Erase(5));
    EXPECT_EQ(flat.FindOrInsert(5), 0);
    flat.FindOrInsert(5) = 9;
    EXPECT_EQ(flat.FindOrInsert(5), 9);
    EXPECT_EQ(flat.Size(), 1);
    EXPECT_TRUE(flat.Erase(5));
    EXPECT_EQ(flat.FindOrInsert(5), 0) << "an erased value does not come back";
}

TEST(TFlatHashMapTest, RunsOfNearKeysLieCloseToTheirHomeSlots)
{
    // Keys made as ids are: counted up, per view, or spaced as allocations.
    struct Case
    {
        const char *name;
        int groups;
        qint64 first;
        qint64 step;
    };
    const Case cases[] = {
        {"ids of one view", 1, (1 << 8) + 1, 1 << 8},
        {"ids of four views", 4, (1 << 8) + 1, 1 << 8},
        {"ids counted up", 1, 1, 1},
        {"spaced by 64", 1, 0x555555550000, 64},
        {"spaced by 720", 1, 0x555555550000, 720},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFlatHashMap<qint64, int, SIdHash> flat;
        const int perGroup = 10000 / c.groups;
        for (int group = 0; group < c.groups; ++group) {
            for (int n = 0; n < perGroup; ++n)
                flat.FindOrInsert(c.first + n * c.step + group) = n;
        }
        ASSERT_EQ(flat.Size(), perGroup * c.groups);
        EXPECT_LE(flat.LongestProbe(), 8);
    }
}

TEST(TFlatHashMapTest, KeysCountedUpStayNearTheirHomeSlotsWhenRunsAreKept)
{
    // Groups of keys counted up by a step, as ids and serials are: views
    // (bit 40 up), simulations whose serials lie far apart, ids thinned out.
    struct Case
    {
        const char *name;
        int groups;
        qint64 groupStep;
        qint64 step;
        int perGroup;
    };
    const qint64 view = qint64(1) << 40;
    const Case cases[] = {
        {"ids of one view", 1, 0, 1, 10000},
        {"ids of four views", 4, view, 1, 2500},
        {"ten thousand ids in each of four views", 4, view, 1, 10000},
        {"a thousand views of ten ids", 1000, view, 1, 10},
        {"two ranges a table apart", 2, 32768, 1, 5000},
        {"ranges spaced by powers of two", 10, 65536, 1, 1000},
        {"serials of two simulations", 2, 1000000, 1, 5000},
        {"every second id", 1, 0, 2, 10000},
        {"every sixteenth id", 1, 0, 16, 10000},
        {"spaced by 31", 1, 0, 31, 10000},
        {"spaced by 720", 1, 0, 720, 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFlatHashMap<qint64, int, SViewIdHash, true> flat;
        for (int group = 0; group < c.groups; ++group) {
            for (int n = 0; n < c.perGroup; ++n)
                flat.FindOrInsert(1 + group * c.groupStep + n * c.step) = n;
        }
        ASSERT_EQ(flat.Size(), c.perGroup * c.groups);
        EXPECT_LE(flat.LongestProbe(), 8);
    }
}

TEST(TFlatHashMapTest, ErasingFromTheFrontOfALongRunKeepsTheRestFound)
{
    // Keys counted up fill runs of neighbouring slots; erasing the first
    // ones must move back only keys displaced past their homes.
    for (const bool fromFront : {true, false}) {
        SCOPED_TRACE(fromFront ? "from the front" : "from the back");
        TFlatHashMap<qint64, int, SViewIdHash, true> flat;
        const int count = 5000;
        for (int n = 0; n < count; ++n)
            flat.FindOrInsert(n) = n;
        for (int erased = 0; erased < count; ++erased) {
            const int key = fromFront ? erased : count - 1 - erased;
            ASSERT_TRUE(flat.Erase(key)) << key;
            if (erased % 500 != 0)
                continue;
            for (int n = 0; n < count; ++n) {
                const bool kept = fromFront ? n > erased : n < count - 1 - erased;
                const int *value = flat.Find(n);
                ASSERT_EQ(value != nullptr, kept) << "after " << erased << " key " << n;
                if (value) {
                    ASSERT_EQ(*value, n);
                }
            }
        }
        EXPECT_EQ(flat.Size(), 0);
    }
}

TEST(TFlatHashMapTest, EmptyingTheMapGivesItsSlotsBackAndKeepsTheRestFound)
{
    // The registries of drawables and selectables hold one key per object:
    // after a large model is removed their arrays must not stay at its size.
    for (const int kept : {0, 1, 37}) {
        SCOPED_TRACE(kept);
        TFlatHashMap<qint64, int, SSpreadHash> flat;
        const int count = 100000;
        for (int n = 0; n < count; ++n)
            flat.FindOrInsert(n) = n;
        const std::size_t full = flat.SlotCount();
        for (int n = kept; n < count; ++n)
            ASSERT_TRUE(flat.Erase(n)) << n;
        EXPECT_EQ(flat.Size(), kept);
        EXPECT_LE(flat.SlotCount(), std::max<std::size_t>(16, 8 * std::size_t(kept)));
        EXPECT_LT(flat.SlotCount(), full);
        for (int n = 0; n < kept; ++n) {
            const int *value = flat.Find(n);
            ASSERT_NE(value, nullptr) << n;
            EXPECT_EQ(*value, n);
        }
    }
}
