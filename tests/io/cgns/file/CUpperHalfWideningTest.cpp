/*
 * Tests the widening, within one buffer, of 32-bit integers packed into the upper half of a 64-bit
 * array to one 64-bit entry each, less a shift. A helper packs the integers, Widen converts them
 * in place, and the tests compare the entries with the numbers packed. The result of Widen is
 * checked apart from the data: it tells whether the numbers lay within the limit, and entries are
 * compared after a refusal too.
 */
#include "io/cgns/file/CUpperHalfWidening.h"
#include "support/io/NodeNumberPattern.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

// An array of count 64-bit entries whose upper half holds the integers.
std::vector<qint64> WithUpperHalf(const std::vector<qint32> &integers)
{
    // No test expects -7, so an entry of the lower half that Widen leaves untouched fails the
    // comparison.
    std::vector<qint64> values(integers.size(), -7);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes;
    // the case of 0 entries comes through here.
    if (!integers.empty())
        std::memcpy(CUpperHalfWidening::UpperHalf(values.data(), static_cast<qint64>(values.size())),
                    integers.data(), integers.size() * sizeof(qint32));
    return values;
}

TEST(CUpperHalfWideningTest, EveryIntegerLandsInItsOwnEntryLessTheShift)
{
    struct SCase
    {
        qint64 count;
        qint64 minimumChunk;
    };
    // Counts around the rounds' halving, with chunks small enough for many
    // parallel rounds and the default that runs small arrays in one go.
    const SCase cases[] = {{0, 1},    {1, 1},    {2, 1},    {3, 1},      {5, 2},      {1000, 3},
                           {1001, 7}, {4097, 1}, {70001, 5}, {300003, 64}, {300003, CUpperHalfWidening::kMinimumChunk}};
    constexpr qint32 kLimit = 100003;
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, chunks of " << c.minimumChunk);
        const std::vector<qint32> numbers = NodeNumberPattern(c.count, kLimit);
        std::vector<qint64> values = WithUpperHalf(numbers);
        // Results overwrite integers still to be read: of 5 entries, the integers fill bytes 20 to
        // 39, and entry 3, at bytes 24 to 31, covers integers 1 and 2, so those must be widened
        // first.
        EXPECT_TRUE(CUpperHalfWidening(c.minimumChunk).Widen(values.data(), c.count, 1, kLimit));
        for (qint64 i = 0; i < c.count; ++i)
            ASSERT_EQ(values[static_cast<size_t>(i)], numbers[static_cast<size_t>(i)] - 1) << "entry " << i;
    }
}

TEST(CUpperHalfWideningTest, ANumberOutsideTheLimitIsFoundWhereverItLies)
{
    constexpr qint64 kCount = 50001;
    constexpr qint32 kLimit = 1000;
    struct SCase
    {
        const char *name;
        qint64 at;
        qint32 number;
    };
    const SCase cases[] = {
        {"0 first", 0, 0},
        {"0 in the middle", kCount / 2, 0},
        {"beyond the limit last", kCount - 1, kLimit + 1},
        {"negative in the first round's end", kCount / 2 - 1, -5},
        {"beyond the limit in the tail", kCount - 3, kLimit + 1},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<qint32> numbers = NodeNumberPattern(kCount, kLimit);
        numbers[static_cast<size_t>(c.at)] = c.number;
        std::vector<qint64> values = WithUpperHalf(numbers);
        EXPECT_FALSE(CUpperHalfWidening(16).Widen(values.data(), kCount, 1, kLimit));
        // Every entry is still converted.
        EXPECT_EQ(values[static_cast<size_t>(c.at)], c.number - 1);
        EXPECT_EQ(values[0], numbers[0] - 1);
        EXPECT_EQ(values[kCount - 1], numbers[kCount - 1] - 1);
    }
    // No limit and no shift: values as stored, the largest included.
    std::vector<qint64> values = WithUpperHalf({std::numeric_limits<qint32>::max(), 3, 0});
    // With a shift of 0 the number 0 is accepted, while the cases above expect it refused with a
    // shift of 1.
    EXPECT_TRUE(CUpperHalfWidening(1).Widen(values.data(), 3, 0, std::numeric_limits<qint64>::max()));
    EXPECT_EQ(values, (std::vector<qint64>{std::numeric_limits<qint32>::max(), 3, 0}));
}

} // namespace
