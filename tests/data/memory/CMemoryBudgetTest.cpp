/*
 * Tests the arithmetic of CMemoryBudget: requests of a count and an element size are taken while
 * their product and the running sum fit, and a refusal changes nothing. The bound may be a given
 * limit, the physical memory or a process limit, and the wording of a refusal depends on it.
 */
#include "data/memory/CMemoryBudget.h"

#include "data/memory/CMemoryManager.h"
#include "data/memory/SPhysicalMemory.h"

#include <gtest/gtest.h>

#include <limits>

TEST(MemoryBudgetTest, RequestsAreTakenWhileTheyFitTheLimit)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    struct Case
    {
        const char *name;
        qint64 limit;
        qint64 first;
        qint64 second;
        bool secondTaken;
    };
    // kMax / 2 is 2^62 - 1, so twice that is kMax - 1 and still fits, while 2 more makes 2^63, one
    // past the largest qint64.
    const Case cases[] = {
        {"within the limit", 100, 40, 60, true},
        {"one byte past it", 100, 40, 61, false},
        {"no limit, sizes within 64 bits", 0, kMax / 2, kMax / 2, true},
        {"no limit, the sum past 64 bits", 0, kMax / 2, kMax / 2 + 2, false},
        {"a negative count", 100, 0, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryBudget budget(c.limit);
        ASSERT_TRUE(budget.Take(c.first, 1));
        EXPECT_EQ(budget.Take(c.second, 1), c.secondTaken);
        // A refused request must leave the sum as it was. Without a limit Left gives -1, not a
        // number of bytes.
        EXPECT_EQ(budget.Taken(), c.secondTaken ? c.first + c.second : c.first);
        EXPECT_EQ(budget.Left(), c.limit > 0 ? c.limit - budget.Taken() : -1);
    }
    CMemoryBudget items(0);
    // Here the product itself overflows: a third of kMax times 4 exceeds 64 bits before any sum is
    // made.
    EXPECT_FALSE(items.Take(kMax / 3, 4));
    EXPECT_EQ(items.Taken(), 0);
}

TEST(MemoryBudgetTest, WithoutALimitALoadCannotAskForMoreThanTheMachineHas)
{
    const qint64 physical = QueryPhysicalMemory().totalBytes;
    if (physical <= 0)
        GTEST_SKIP() << "the system does not tell its memory";
    CMemoryManager::Instance().SetMemoryLimit(0);
    CMemoryBudget budget;
    // Dividing by 8 and adding 1 gives a request at most 8 bytes above the physical memory, the
    // smallest excess possible with 8-byte elements.
    EXPECT_FALSE(budget.Take(physical / 8 + 1, 8));
    EXPECT_TRUE(budget.Take(1 << 20, 8));
}

// A refusal says what the request takes and what it passes: the room left
// after what was taken, by what bounds it.
TEST(MemoryBudgetTest, ARefusalSaysWhatTheRequestTakesAndWhy)
{
    CMemoryBudget limited(qint64(2) << 30);
    ASSERT_TRUE(limited.Take(qint64(1) << 30, 1));
    // 2^28 elements of 24 bytes are 6 GB against the 1 GB left. The next request, 8000 / 1024 =
    // 7.8 kB, would fit, so the text blames the allocation instead.
    EXPECT_EQ(limited.Refusal(qint64(1) << 28, 24).toStdString(),
              "they take 6.0 GB, more than the 1.0 GB the Memory Limit leaves");
    EXPECT_EQ(limited.Refusal(1000, 8).toStdString(), "they take 7.8 kB, which cannot be allocated");
    EXPECT_EQ(limited.Refusal(std::numeric_limits<qint64>::max(), 8).toStdString(),
              "they take more bytes than 64 bits count");
    // Sizes that would read alike are told in bytes.
    CMemoryBudget tight(SMemoryRoom{qint64(1) << 20, EMemoryBound::DataSize});
    // One byte over 2^20 would round to the same figure as the limit.
    EXPECT_EQ(tight.Refusal((qint64(1) << 20) + 1, 1).toStdString(),
              "they take 1048577 bytes, more than the 1048576 bytes this process's data-size limit (ulimit -d) leaves");
}
