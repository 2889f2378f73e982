// Saving and restoring the display state of one view of a Frisa set-up of
// 2,000 zones of 17 x 17 x 9 nodes with six BCs each (their faces, patches
// and main selectables in the view, 26,000 selectables), the restore onto
// the unchanged view it was saved from, as every undo step does, beside the
// save alone. Both run in turn in every iteration; the counters give both
// times and their ratio, restore over save.
// Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_FrisaDisplayStateBench.

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"

#include "CurvedBlockPoints.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr qint64 kViewId = 1;
constexpr int kZones = 2000;
const IVector3D kDims{17, 17, 9};

struct SScene {
    CFrisaSimulation *simulation = nullptr;

    SScene()
    {
        CurvedBlock::EnsureApplication();
        simulation = new CFrisaSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        for (int n = 0; n < kZones; ++n) {
            const qint64 id = simulation->CreateItem(CZone::kItemType, -1, false, -1, -1, 0);
            auto *zone = dynamic_cast<CZone *>(simulation->FindItem(id, -1));
            zone->SetName(QStringLiteral("Zone%1").arg(n), 0);
            zone->SetDimensions(kDims);
            for (qint32 face = 0; face < 6; ++face)
                zone->AddBC(face, face < 2 ? 0 : 1, false);
            zone->CreateSelectables(kViewId);
        }
    }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

void BM_RestoreOntoTheUnchangedViewBesideTheSave(benchmark::State &state)
{
    SScene &scene = Scene();
    double saveSeconds = 0.0;
    double restoreSeconds = 0.0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QByteArray record = scene.simulation->SaveDisplayState(kViewId);
        const auto middle = std::chrono::steady_clock::now();
        const bool restored = scene.simulation->RestoreDisplayState(record, kViewId, -1.0);
        const auto end = std::chrono::steady_clock::now();
        if (!restored) {
            state.SkipWithError("restore refused");
            return;
        }
        bytes = record.size();
        saveSeconds += std::chrono::duration<double>(middle - start).count();
        restoreSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double iterations = double(state.iterations());
    state.counters["save_ms"] = 1000.0 * saveSeconds / iterations;
    state.counters["restore_ms"] = 1000.0 * restoreSeconds / iterations;
    state.counters["ratio"] = saveSeconds > 0.0 ? restoreSeconds / saveSeconds : 0.0;
    state.counters["record_bytes"] = double(bytes);
}
BENCHMARK(BM_RestoreOntoTheUnchangedViewBesideTheSave)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
