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
        EXPECT_EQ(budget.Taken(), c.secondTaken ? c.first + c.second : c.first);
    }
    CMemoryBudget items(0);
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
    EXPECT_FALSE(budget.Take(physical / 8 + 1, 8));
    EXPECT_TRUE(budget.Take(1 << 20, 8));
}

// A refusal says what the request takes and what it passes.
TEST(MemoryBudgetTest, ARefusalSaysWhatTheRequestTakesAndWhy)
{
    CMemoryManager::Instance().SetMemoryLimit(0);
    CMemoryBudget limited(qint64(2) << 30);
    ASSERT_TRUE(limited.Take(qint64(1) << 30, 1));
    EXPECT_EQ(limited.Refusal(qint64(1) << 28, 24).toStdString(),
              "they take 6.0 GB, more than the 1.0 GB the Memory Limit leaves");
    EXPECT_EQ(limited.Refusal(1000, 8).toStdString(), "they take 7.8 kB, which cannot be allocated");
    EXPECT_EQ(limited.Refusal(std::numeric_limits<qint64>::max(), 8).toStdString(),
              "they take more bytes than 64 bits count");
    const qint64 physical = QueryPhysicalMemory().totalBytes;
    if (physical > 0) {
        const QString machine = CMemoryBudget().Refusal(physical, 2);
        EXPECT_TRUE(machine.endsWith(" of memory")) << machine.toStdString();
    }
}
