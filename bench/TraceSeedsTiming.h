#pragma once

// Times the streamline's trace of all its seeds over the benchmark's
// iterations, after one untimed trace that loads the grid and the velocity;
// the minor page faults a trace are its counter "faults".
#include "selection/selectables/CStreamlineSelectable.h"

#include "PageFaults.h"

#include <benchmark/benchmark.h>

#include <chrono>

struct STraceSeedsTiming
{
    double milliseconds = 0.0; // a trace, on average
    qint64 points = 0;         // along the lines of the last trace
};

inline STraceSeedsTiming TimeTraceSeeds(benchmark::State &state, CStreamlineSelectable &streamlines)
{
    QVector<StreamlinePolyline> lines = streamlines.TraceSeeds(1);
    double seconds = 0.0;
    const CPageFaultCount faults;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lines = streamlines.TraceSeeds(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    faults.Report(state);
    STraceSeedsTiming timing;
    timing.milliseconds = 1000.0 * seconds / double(state.iterations());
    for (const StreamlinePolyline &line : lines)
        timing.points += line.size();
    return timing;
}
