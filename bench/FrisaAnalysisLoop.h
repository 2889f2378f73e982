#pragma once

#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

// A Frisa simulation whose run analysis reads the global log only: the
// solution and force files are passed over.
class CLogOnlyFrisaSimulation : public CFrisaSimulation
{
public:
    bool ImportSolutionDirectory(const QString &, qint64) override { return true; }
    bool ImportForceFiles(const QString &) override { return true; }
};

// Analyses the simulation's run directory once per iteration, then counts
// what the last analysis made: items, BCs, times and the kept log lines.
// The selectables an analysis replaces are deleted later, as the event loop
// would between two analyses, outside the time.
inline void AnalyzeRunEachIteration(benchmark::State &state, CFrisaSimulation &simulation)
{
    for (auto _ : state) {
        if (!simulation.AnalyzeRunDirectory(false))
            state.SkipWithError("the run was not analysed");
        benchmark::DoNotOptimize(simulation.GetItemCount());
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    int bcs = 0;
    for (const CItem *zone : simulation.GetItemList(CZone::kItemType))
        bcs += static_cast<const CZone *>(zone)->GetBCCount();
    state.counters["items"] = double(simulation.GetItemCount());
    state.counters["bcs"] = double(bcs);
    state.counters["times"] = double(simulation.GetTimeCount());
    state.counters["kept lines"] = double(simulation.GetGlobalLogLines().size());
}
