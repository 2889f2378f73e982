// Locating points in a curved 100^3 block through a Frisa zone (the zones'
// walk over the installed zone cell search) beside the PLOT3D simulation's
// own search of the same block: 100,000 points along 100 paths, each hinted
// by the zone and cell found for the point before it, and 10,000 random
// points without a hint. Each zone run prints "vsPlot3D", its time over the
// PLOT3D run's of the same points (run the PLOT3D one first, as by default).
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_ZoneCellBench.

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DFileSets.h"
#include "selection/tracing/CBlockCellLocator.h"

#include "CBenchDataDir.h"
#include "CurvedBlockPoints.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

using namespace CurvedBlock;

struct SScene
{
    CBenchDataDir data;
    CPlot3DSimulation *plot3d = nullptr;
    CFrisaSimulation *frisa = nullptr;
    CItem *zone = nullptr;
    std::vector<SPoint> points;
    // Seconds per iteration of the PLOT3D runs, hinted and random.
    double plot3dSeconds[2] = {0.0, 0.0};

    SScene()
    {
        EnsureApplication();
        const QString grid = data.filePath(QStringLiteral("curved100.x"));
        points = MakePoints();
        if (!WriteCurvedBlock(grid))
            return;
        plot3d = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(plot3d, 1);
        CDataPack set = ProbeFileSet(grid, FileSetRole_e::Grid);
        set.SetIntList(QStringLiteral("FileIndexList"), {0}, {});
        plot3d->LoadDataSet(set, CDataPack(), {}, false, false);
        frisa = new CFrisaSimulation();
        CSimulationManager::Instance()->AddSimulation(frisa, 2);
        const qint64 id = frisa->AddGridZone(grid, 0, IVector3D{kSize, kSize, kSize});
        zone = frisa->FindItem(id, -1);
        if (plot3d->GetItemList(0).isEmpty())
            zone = nullptr;
    }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

// One point of the run: its zone or block found from the hint (null: none),
// the cell written back.
using Locate = std::function<CItem *(const SPoint &, CItem *, qint64 &)>;

CItem *LocateInPlot3D(const SPoint &p, CItem *hint, qint64 &cell)
{
    return Scene().plot3d->LocatePoint(5, p.x, p.y, p.z, dynamic_cast<CBlock *>(hint), cell, -1.0);
}

CItem *LocateInZones(const SPoint &p, CItem *hint, qint64 &cell)
{
    return Scene().frisa->LocatePointInZones(5, p.x, p.y, p.z, hint, cell, -1.0);
}

qint64 RunPoints(const Locate &locate, bool hinted)
{
    const SScene &scene = Scene();
    qint64 found = 0;
    if (hinted) {
        for (int p = 0; p < kPaths; ++p) {
            CItem *hint = nullptr;
            qint64 cell = CBlockCellLocator::kNotFound;
            for (int s = 0; s < kPathPoints; ++s) {
                hint = locate(scene.points[size_t(p * kPathPoints + s)], hint, cell);
                found += hint != nullptr;
            }
        }
        return found;
    }
    for (int r = 0; r < kRandomPoints; ++r) {
        qint64 cell = CBlockCellLocator::kNotFound;
        found += locate(scene.points[size_t(kPaths * kPathPoints + r)], nullptr, cell) != nullptr;
    }
    return found;
}

// range(0): 1 for the hinted paths, 0 for the random points.
void Run(benchmark::State &state, const Locate &locate, bool zones)
{
    SScene &scene = Scene();
    if (!scene.zone) {
        state.SkipWithError("no grid");
        return;
    }
    const bool hinted = state.range(0) == 1;
    qint64 found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        found = RunPoints(locate, hinted);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    state.counters["found"] = double(found);
    double &plot3d = scene.plot3dSeconds[hinted ? 0 : 1];
    if (!zones)
        plot3d = seconds;
    else if (plot3d > 0.0)
        state.counters["vsPlot3D"] = seconds / plot3d;
}

void BM_Plot3DLocatePoint(benchmark::State &state)
{
    Run(state, LocateInPlot3D, false);
}

void BM_ZoneLocatePoint(benchmark::State &state)
{
    Run(state, LocateInZones, true);
}

BENCHMARK(BM_Plot3DLocatePoint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoneLocatePoint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
