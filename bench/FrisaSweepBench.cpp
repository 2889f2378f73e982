// A 50-case Mach sweep of a Frisa simulation of 100 zones (33 x 33 x 17
// nodes, six BCs each) beside 50 plain saves and run-directory
// preparations of the same simulation: the sweep's own work over that of
// the saves and preparations it makes. Both run in turn in every
// iteration; the counters give both times and their ratio, sweep over
// plain. Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_FrisaSweepBench.

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/files/CSweepCases.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"

#include "CBenchDataDir.h"
#include "CurvedBlockPoints.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr int kZones = 100;
constexpr int kCases = 50;
const IVector3D kDims{33, 33, 17};

struct SScene {
    CBenchDataDir data;
    CFrisaModule module;
    CFrisaSimulation *simulation = nullptr;

    SScene()
    {
        CurvedBlock::EnsureApplication();
        simulation = new CFrisaSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, 1);
        for (int n = 0; n < kZones; ++n) {
            const qint64 id = simulation->CreateItem(CZone::kItemType, -1, false, -1, -1, 0);
            auto *zone = dynamic_cast<CZone *>(simulation->FindItem(id, -1));
            zone->SetName(QStringLiteral("Zone%1").arg(n), 0);
            zone->SetDimensions(kDims);
            zone->SetGridAbsoluteFileName(QStringLiteral("/data/case/grids/block.x"));
            zone->SetGridFileIndex(n);
            for (qint32 face = 0; face < 6; ++face)
                zone->AddBC(face, face < 2 ? 0 : face < 4 ? 1 : 2, false);
        }
        QDir(data.path()).mkpath(QStringLiteral("sweep"));
        QDir(data.path()).mkpath(QStringLiteral("plain"));
        module.SaveSimulation(data.filePath(QStringLiteral("own.morva")), simulation->GetSimulationId());
    }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

bool Sweep(SScene &scene)
{
    return CSweepCases(*scene.simulation, scene.module)
        .Write({QStringLiteral("Flow.Mach"), 0.4, 2, 0}, 0.3, 0.9, kCases, scene.data.filePath(QStringLiteral("sweep")),
               nullptr)
        .isEmpty();
}

// The saves and preparations alone, into folders made beforehand.
bool SavesAndPreparations(SScene &scene)
{
    bool ok = true;
    const QString base = scene.data.filePath(QStringLiteral("plain"));
    for (int k = 0; k < kCases; ++k) {
        const QString folder = CSweepCases::CaseFolder(base, k);
        QDir().mkdir(folder);
        ok = scene.module.SaveSimulation(folder + QStringLiteral("/simulation.morva"),
                                         scene.simulation->GetSimulationId()) &&
             scene.simulation->PrepareRunDirectory(false) && ok;
    }
    return ok;
}

void BM_SweepBesideSavesAndPreparations(benchmark::State &state)
{
    SScene &scene = Scene();
    double sweepSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!Sweep(scene)) {
            state.SkipWithError("a case failed");
            return;
        }
        const auto middle = std::chrono::steady_clock::now();
        if (!SavesAndPreparations(scene)) {
            state.SkipWithError("a save or preparation failed");
            return;
        }
        const auto end = std::chrono::steady_clock::now();
        sweepSeconds += std::chrono::duration<double>(middle - start).count();
        plainSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double iterations = double(state.iterations());
    state.counters["sweep_ms"] = 1000.0 * sweepSeconds / iterations;
    state.counters["plain_ms"] = 1000.0 * plainSeconds / iterations;
    state.counters["ratio"] = plainSeconds > 0.0 ? sweepSeconds / plainSeconds : 0.0;
    state.counters["cases"] = kCases;
    state.counters["zones"] = kZones;
}
BENCHMARK(BM_SweepBesideSavesAndPreparations)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
