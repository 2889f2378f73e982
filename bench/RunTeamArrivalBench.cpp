// How soon the run team's helpers join a run (CRunTeam::Run with every
// helper the application would ask for): the caller waits, in the run, until
// all have come (at most 20 ms), back to back and after the given idle
// milliseconds, as between the frames of a plane drag. The counters give
// the mean time from the run's start to the first helper and to the last.
#include "bench/UntimedIdle.h"
#include "data/grid/cuts/CRunTeam.h"
#include "foundation/UsableThreadCount.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

void BM_RunTeamArrival(benchmark::State &state)
{
    const int helpers = UsableThreadCount() - 1;
    const auto idle = std::chrono::milliseconds(state.range(0));
    const std::thread::id caller = std::this_thread::get_id();
    double firstUs = 0.0;
    double lastUs = 0.0;
    for (auto _ : state) {
        IdleUntimed(state, idle);
        std::atomic<int> arrived{0};
        std::atomic<Clock::rep> first{0};
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        CRunTeam::Run(
            [&] {
                if (std::this_thread::get_id() != caller) {
                    if (arrived.fetch_add(1) == 0)
                        first.store((Clock::now() - start).count());
                    return;
                }
                while (arrived.load() < helpers && Clock::now() - start < std::chrono::milliseconds(20)) {
                }
                last = Clock::now();
            },
            helpers);
        firstUs += std::chrono::duration<double, std::micro>(Clock::duration(first.load())).count();
        lastUs += std::chrono::duration<double, std::micro>(last - start).count();
    }
    state.counters["first_us"] = firstUs / static_cast<double>(state.iterations());
    state.counters["last_us"] = lastUs / static_cast<double>(state.iterations());
    state.counters["threads"] = helpers + 1;
}
BENCHMARK(BM_RunTeamArrival)->ArgName("idle_ms")->Arg(0)->Arg(20)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
