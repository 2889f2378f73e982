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

template <typename Hash>
void CheckAgainstMap(unsigned seed, int keyRange, int steps)
{
    TFlatHashMap<qint64, int, Hash> flat;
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
