#include "data/grid/cuts/CPhasedRun.h"
#include "data/grid/cuts/CRunTeam.h"
#include "foundation/UsableThreadCount.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace {

long SumOfSquares(size_t n)
{
    long sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<long>(i * i);
    return sum;
}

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

    // Whether every item ran once, in its phase.
    bool Finished() const
    {
        const long expected = SumOfSquares(squares.size());
        const size_t tailItems = static_cast<size_t>(expected % 7);
        return sum == expected && added.load() == tailItems && calls.load() == squares.size() + 1 + tailItems;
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

TEST(PhasedRun, RunsStartedAtOnceFromSeveralThreadsAllFinish)
{
    // More leaders than the team can serve at once, so that some find it busy.
    const struct
    {
        const char *name;
        int leaders;
        int threads;
    } cases[] = {
        {"two on all cores", 2, 0},
        {"two on two threads", 2, 2},
        {"many on three threads", 12, 3},
        {"many on all cores", 12, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> wrong{0};
        std::vector<std::thread> leaders;
        for (int l = 0; l < c.leaders; ++l)
            leaders.emplace_back([&wrong, &c, l] {
                for (int round = 0; round < 30; ++round) {
                    const size_t items = 200 + static_cast<size_t>(97 * l + 31 * round) % 3000;
                    SChain chain(items);
                    CPhasedRun::Run(chain.Phases(), c.threads);
                    if (!chain.Finished())
                        ++wrong;
                }
            });
        for (std::thread &leader : leaders)
            leader.join();
        EXPECT_EQ(wrong.load(), 0);
    }
}

TEST(PhasedRun, RunsFromTheItemsOfAnotherRun)
{
    // Each item of the outer run, wherever it runs, leads a run of its own,
    // with the team's threads all in the outer run or some of them free.
    const size_t outer = 24;
    for (const int threads : {0, 3}) {
        SCOPED_TRACE(threads);
        std::vector<long> sums(outer, -1);
        const std::vector<CPhasedRun::SPhase> phases = {
            {[outer] { return outer; },
             [&sums](size_t i) {
                 SChain chain(100 + 50 * i);
                 CPhasedRun::Run(chain.Phases(), 0);
                 sums[i] = chain.Finished() ? chain.sum : -2;
             }},
        };
        for (int round = 0; round < 10; ++round) {
            std::fill(sums.begin(), sums.end(), -1);
            CPhasedRun::Run(phases, threads);
            for (size_t i = 0; i < outer; ++i)
                ASSERT_EQ(sums[i], SumOfSquares(100 + 50 * i)) << "item " << i << ", round " << round;
        }
    }
}

TEST(PhasedRun, FinishesOnItsCallerWhileTheTeamIsHeld)
{
    // A first run keeps every thread that joins it until a second run, led
    // from here, is done; the second must finish on the threads it gets.
    std::atomic<bool> released{false};
    std::atomic<int> held{0};
    const std::function<void()> hold = [&] {
        ++held;
        while (!released.load())
            std::this_thread::yield();
    };
    std::thread holder([&] { CRunTeam::Run(hold, UsableThreadCount()); });
    while (held.load() < UsableThreadCount())
        std::this_thread::yield();
    SChain chain(2000);
    CPhasedRun::Run(chain.Phases(), 0);
    released = true;
    holder.join();
    EXPECT_TRUE(chain.Finished());
}

TEST(RunTeam, EachThreadServesARunOnceAndOneRunAtATime)
{
    // Several leaders at once; a thread that calls a run's work twice, or
    // enters one run's work while in another's, is a fault.
    const int leaders = 6;
    const int helpers = std::max(1, UsableThreadCount() / 2);
    std::atomic<int> faults{0};
    std::vector<std::thread> threads;
    for (int l = 0; l < leaders; ++l)
        threads.emplace_back([&] {
            for (int round = 0; round < 100; ++round) {
                std::mutex mutex;
                std::vector<std::thread::id> callers;
                const std::function<void()> work = [&] {
                    thread_local int inside = 0;
                    if (++inside != 1)
                        ++faults;
                    {
                        const std::lock_guard<std::mutex> lock(mutex);
                        if (std::find(callers.begin(), callers.end(), std::this_thread::get_id()) != callers.end())
                            ++faults;
                        callers.push_back(std::this_thread::get_id());
                    }
                    for (int spin = 0; spin < 200; ++spin)
                        std::this_thread::yield();
                    --inside;
                };
                CRunTeam::Run(work, helpers);
                const bool led = std::find(callers.begin(), callers.end(), std::this_thread::get_id()) != callers.end();
                if (!led || callers.size() > static_cast<size_t>(helpers) + 1)
                    ++faults;
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(faults.load(), 0);
}

TEST(RunTeam, EveryHelperAskedForComesWhetherTheTeamWatchesOrSleeps)
{
    // The work waits for all the helpers asked for: a thread left asleep
    // would hold the run for ever.
    const int team = UsableThreadCount() - 1;
    const struct
    {
        const char *name;
        int pauseMs;
        int helpers;
    } cases[] = {
        {"all, back to back", 0, team},
        {"all, after a pause", 30, team},
        {"a few, after a pause", 30, std::min(team, 3)},
        {"all again, after a few", 30, team},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 3; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
            std::atomic<int> arrived{0};
            CRunTeam::Run(
                [&arrived, &c] {
                    ++arrived;
                    while (arrived.load() < c.helpers + 1)
                        std::this_thread::yield();
                },
                c.helpers);
            EXPECT_EQ(arrived.load(), c.helpers + 1);
        }
    }
}

TEST(RunTeam, SharedRunReturnsWhileAHelperIsStillInItAndTheHelperKeepsTheWork)
{
    // A helper held in its call (as one kept off its CPU would be) must
    // not hold the caller, and the work must live until the helper leaves.
    if (UsableThreadCount() < 2)
        GTEST_SKIP() << "needs a helper";
    using Clock = std::chrono::steady_clock;
    const auto waitFor = [](const std::function<bool()> &done) {
        for (const Clock::time_point until = Clock::now() + std::chrono::seconds(10); !done() && Clock::now() < until;)
            std::this_thread::yield();
        return done();
    };
    std::atomic<bool> helperInside{false};
    std::atomic<bool> released{false};
    const std::thread::id caller = std::this_thread::get_id();
    auto work = std::make_shared<const std::function<void()>>([&, caller] {
        if (std::this_thread::get_id() == caller) {
            waitFor([&] { return helperInside.load(); });
            return;
        }
        helperInside = true;
        waitFor([&] { return released.load(); });
        helperInside = false;
    });
    const std::weak_ptr<const std::function<void()>> watch = work;
    CRunTeam::RunShared(std::move(work), 1);
    const bool insideAtReturn = helperInside.load();
    const bool heldAtReturn = !watch.expired();
    released = true;
    EXPECT_TRUE(insideAtReturn);
    EXPECT_TRUE(heldAtReturn);
    EXPECT_TRUE(waitFor([&] { return watch.expired(); }));
}

TEST(RunTeamDeathTest, EndsAtExitWhetherWatchingOrAsleep)
{
    // The team's threads are ended at exit, not left to run on.
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const struct
    {
        const char *name;
        int pauseMs;
    } cases[] = {
        {"right after a run", 0},
        {"after a pause", 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                SChain chain(5000);
                CPhasedRun::Run(chain.Phases(), 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
                std::exit(chain.Finished() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

} // namespace
