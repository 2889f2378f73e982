// Locating points in a curved 100^3 PLOT3D block through the PLOT3D
// simulation: 100,000 points along 100 paths, each hinted by the block and
// cell found for the point before it, and 10,000 random points without a
// hint, through the simulation and in the block alone. bench/compare_vtk.py
// times VTK's vtkStaticCellLocator on the same points beside it.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_LocatePointBench
// or /usr/bin/python3 bench/compare_vtk.py --build build.

#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CBlockGridLease.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/tracing/CBlockCellLocator.h"

#include <QFile>

#include "CBenchDataDir.h"
#include "ChildProcess.h"
#include "CurvedBlockPoints.h"
#include "PageFaults.h"
#include "Plot3dDataSetLoad.h"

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

    // The block and the points are written by a child process; this one
    // loads the block through the simulation and reads the points back, so
    // that its heap holds what the application's does after the load.
    SScene()
    {
        const QString grid = data.filePath(QStringLiteral("curved100.x"));
        const QString pointFile = data.filePath(QStringLiteral("locate-points.bin"));
        const bool written = RunInChildProcess([&] {
            const std::vector<SPoint> made = MakePoints();
            QFile file(pointFile);
            return WriteCurvedBlock(grid) && file.open(QIODevice::WriteOnly) &&
                   file.write(reinterpret_cast<const char *>(made.data()), qint64(made.size() * sizeof(SPoint))) ==
                       qint64(made.size() * sizeof(SPoint));
        });
        EnsureApplication();
        QFile file(pointFile);
        points.resize(size_t(kPaths * kPathPoints + kRandomPoints));
        const qint64 bytes = qint64(points.size() * sizeof(SPoint));
        if (!written || !file.open(QIODevice::ReadOnly) ||
            file.read(reinterpret_cast<char *>(points.data()), bytes) != bytes)
            return;
        simulation = OpenPlot3dDataSet(1, grid, QString(), {0});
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
    const CPageFaultCount faults;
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
    faults.Report(state);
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
    const CPageFaultCount faults;
    for (auto _ : state) {
        found = 0;
        for (int r = 0; r < kRandomPoints; ++r) {
            const SPoint &point = scene.points[size_t(kPaths * kPathPoints + r)];
            qint64 cell = CBlockCellLocator::kNotFound;
            found += scene.simulation->LocatePoint(5, point.x, point.y, point.z, nullptr, cell, -1.0) != nullptr;
        }
    }
    faults.Report(state);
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
    const CPageFaultCount faults;
    for (auto _ : state) {
        found = 0;
        for (int r = 0; r < kRandomPoints; ++r) {
            const SPoint &point = scene.points[size_t(kPaths * kPathPoints + r)];
            found += scene.block->LocatePointInBlock(lease, point.x, point.y, point.z) != CBlockCellLocator::kNotFound;
        }
    }
    faults.Report(state);
    state.counters["found"] = double(found);
}

BENCHMARK(BM_LocateHintedPaths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocateRandom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocateRandomInBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
