#include "data/grid/cuts/CPhasedRun.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <vector>

namespace {

// Three phases: squares of 0..n-1, then one item summing them and fixing
// the next phase's count to the sum mod 7 (possibly none), then items that
// each add one; an empty phase sits between the first two.
struct SChain
{
    explicit SChain(size_t n) : squares(n, 0) {}

    std::vector<CPhasedRun::SPhase> Phases()
    {
        return {
            {[this] { return squares.size(); },
             [this](size_t i) {
                 squares[i] = static_cast<long>(i * i);
                 ++calls;
             }},
            {[] { return size_t(0); }, [this](size_t) { ++calls; }},
            {[] { return size_t(1); },
             [this](size_t) {
                 sum = std::accumulate(squares.begin(), squares.end(), 0L);
                 tail = static_cast<size_t>(sum % 7);
                 ++calls;
             }},
            {[this] { return tail; },
             [this](size_t) {
                 ++added;
                 ++calls;
             }},
        };
    }

    std::vector<long> squares;
    long sum = 0;
    size_t tail = 0;
    std::atomic<size_t> added{0};
    std::atomic<size_t> calls{0};
};

TEST(PhasedRun, EveryItemRunsOnceAfterThePhaseBeforeWhateverTheThreads)
{
    const struct
    {
        const char *name;
        size_t items;
        int threads;
    } cases[] = {
        {"one thread", 1000, 1},
        {"several threads", 1000, 4},
        {"all cores", 5000, 0},
        {"more threads than items", 3, 16},
        {"no items in the first phase", 0, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 20; ++round) {
            SChain chain(c.items);
            CPhasedRun::Run(chain.Phases(), c.threads);
            long expected = 0;
            for (size_t i = 0; i < c.items; ++i)
                expected += static_cast<long>(i * i);
            ASSERT_EQ(chain.sum, expected);
            ASSERT_EQ(chain.added.load(), static_cast<size_t>(expected % 7));
            ASSERT_EQ(chain.calls.load(), c.items + 1 + static_cast<size_t>(expected % 7));
        }
    }
}

TEST(PhasedRun, RunsFromTasksThatFillThePool)
{
    // Every pool thread runs a phased run of its own, so no helper task of
    // theirs starts until one is done: each caller must finish alone.
    const int runs = 2 * QThreadPool::globalInstance()->maxThreadCount();
    std::vector<QFuture<long>> futures;
    for (int r = 0; r < runs; ++r)
        futures.push_back(QtConcurrent::run(QThreadPool::globalInstance(), [] {
            SChain chain(500);
            CPhasedRun::Run(chain.Phases(), 0);
            return chain.sum;
        }));
    for (QFuture<long> &future : futures)
        EXPECT_EQ(future.result(), 499L * 500L * 999L / 6L);
}

} // namespace
