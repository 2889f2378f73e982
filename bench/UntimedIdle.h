#pragma once

// An untimed pause of the given milliseconds (none for 0) inside a
// benchmark's loop, as between the frames of a gesture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

inline void IdleUntimed(benchmark::State &state, std::chrono::milliseconds idle)
{
    if (idle.count() <= 0)
        return;
    state.PauseTiming();
    std::this_thread::sleep_for(idle);
    state.ResumeTiming();
}
