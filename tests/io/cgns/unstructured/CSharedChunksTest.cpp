/*
 * Runs CSharedChunks on lists of one-chunk ranges and counts what the callback does through
 * atomics, since the chunks may run concurrently. The counts are read after Wait in one test and
 * after the destructor in the other, when the chunks must all be done.
 */
#include "io/cgns/unstructured/CSharedChunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

std::vector<std::pair<qint64, qint64>> Chunks(qint64 count)
{
    std::vector<std::pair<qint64, qint64>> chunks;
    for (qint64 c = 0; c < count; ++c)
        chunks.emplace_back(c, c + 1);
    return chunks;
}

TEST(CSharedChunksTest, EveryChunkRunsOnceBeforeTheWaitReturns)
{
    for (const qint64 count : {0, 1, 2, 5, 300}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        CSharedChunks chunks;
        chunks.Start(Chunks(count), [&runs](qint64 first, qint64 end) {
            for (qint64 c = first; c < end; ++c)
                runs[static_cast<size_t>(c)].fetch_add(1);
        });
        chunks.Wait();
        for (qint64 c = 0; c < count; ++c)
            EXPECT_EQ(runs[static_cast<size_t>(c)].load(), 1) << "chunk " << c;
    }
}

TEST(CSharedChunksTest, AStartAndTheDestructorWaitForTheChunksBefore)
{
    std::atomic<int> done{0};
    const auto count = [&done](qint64, qint64) { done.fetch_add(1); };
    {
        CSharedChunks chunks;
        chunks.Start(Chunks(50), count);
        // The second start first waits for all of the first.
        chunks.Start(Chunks(1), [&done](qint64, qint64) { EXPECT_EQ(done.load(), 50); });
        chunks.Start(Chunks(70), count);
    }
    // 50 chunks of the first start plus 70 of the last; the middle one checks the count and adds
    // nothing.
    EXPECT_EQ(done.load(), 120);
}

} // namespace
