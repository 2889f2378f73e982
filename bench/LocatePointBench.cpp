// Locating points in a curved 100^3 PLOT3D block through the PLOT3D
// simulation: 100,000 points along 100 paths, each hinted by the block and
// cell found for the point before it, and 10,000 random points without a
// hint, through the simulation and in the block alone. bench/compare_vtk.py
// times VTK's vtkStaticCellLocator on the same points beside it.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_LocatePointBench
// or /usr/bin/python3 bench/compare_vtk.py --build build.

#include "core/simulation/CSimulationManager.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CBlockGridLease.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DFileSets.h"
#include "selection/tracing/CBlockCellLocator.h"

#include <QFile>

#include "CBenchDataDir.h"
#include "CurvedBlockPoints.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace CurvedBlock;

struct SScene
{
    CBenchDataDir data;
    CPlot3DSimulation *simulation = nullptr;
    CBlock *block = nullptr;
    std::vector<SPoint> points;

    SScene()
    {
        EnsureApplication();
        const QString grid = data.filePath(QStringLiteral("curved100.x"));
        points = MakePoints();
        QFile file(data.filePath(QStringLiteral("locate-points.bin")));
        if (!WriteCurvedBlock(grid) || !file.open(QIODevice::WriteOnly))
            return;
        file.write(reinterpret_cast<const char *>(points.data()), qint64(points.size() * sizeof(SPoint)));
        simulation = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, 1);
        CDataPack set = ProbeFileSet(grid, FileSetRole_e::Grid);
        set.SetIntList(QStringLiteral("FileIndexList"), {0}, {});
        simulation->LoadDataSet(set, CDataPack(), {}, false, false);
        block = dynamic_cast<CBlock *>(simulation->GetItemList(0).value(0));
    }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

void BM_LocateHintedPaths(benchmark::State &state)
{
    SScene &scene = Scene();
    if (!scene.block) {
        state.SkipWithError("no block");
        return;
    }
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        for (int p = 0; p < kPaths; ++p) {
            CBlock *hint = nullptr;
            qint64 cell = CBlockCellLocator::kNotFound;
            for (int s = 0; s < kPathPoints; ++s) {
                const SPoint &point = scene.points[size_t(p * kPathPoints + s)];
                hint = scene.simulation->LocatePoint(5, point.x, point.y, point.z, hint, cell, -1.0);
                found += hint != nullptr;
            }
        }
    }
    state.counters["found"] = double(found);
}

void BM_LocateRandom(benchmark::State &state)
{
    SScene &scene = Scene();
    if (!scene.block) {
        state.SkipWithError("no block");
        return;
    }
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        for (int r = 0; r < kRandomPoints; ++r) {
            const SPoint &point = scene.points[size_t(kPaths * kPathPoints + r)];
            qint64 cell = CBlockCellLocator::kNotFound;
            found += scene.simulation->LocatePoint(5, point.x, point.y, point.z, nullptr, cell, -1.0) != nullptr;
        }
    }
    state.counters["found"] = double(found);
}

// The random points searched over the whole block without a hint, in one
// lease of the block's grid (its tree built before the clock).
void BM_LocateRandomInBlock(benchmark::State &state)
{
    SScene &scene = Scene();
    if (!scene.block) {
        state.SkipWithError("no block");
        return;
    }
    const CBlockGridLease lease(*scene.block, -1.0);
    if (!lease.IsUsable()) {
        state.SkipWithError("no grid");
        return;
    }
    const SPoint &first = scene.points[size_t(kPaths * kPathPoints)];
    scene.block->LocatePointInBlock(lease, first.x, first.y, first.z);
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        for (int r = 0; r < kRandomPoints; ++r) {
            const SPoint &point = scene.points[size_t(kPaths * kPathPoints + r)];
            found += scene.block->LocatePointInBlock(lease, point.x, point.y, point.z) != CBlockCellLocator::kNotFound;
        }
    }
    state.counters["found"] = double(found);
}

BENCHMARK(BM_LocateHintedPaths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocateRandom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocateRandomInBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
