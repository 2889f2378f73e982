// Plane cut of an unstructured zone of 1 053 696 tetrahedra (56^3 cubes of
// six each), as the cut-plane selectable asks for it and through the cut's
// kernel with a given thread count, beside a plain pass that reads every
// cell's node coordinates once, the least any cut must do. The zone is
// written to the benchmarks' data folder as cut-zone.cgns and as raw arrays
// (cut-nodes.raw: x, y, z doubles per node; cut-tets.raw: four 0-based
// 64-bit node numbers per cell), so that another program can cut the same
// zone with the same plane. The cut benchmarks report a digest of what the
// cut writes, so that two versions of the cut can be told apart.
#include "bench/CBenchDataDir.h"
#include "bench/ChildProcess.h"
#include "bench/PageFaults.h"
#include "bench/TetrahedralLatticeZone.h"
#include "bench/UntimedIdle.h"
#include "bench/VtkPython.h"
#include "foundation/UsableThreadCount.h"
#include "selection/selectables/SelectableGeometry.h"
#include "support/data/CutOutputDigest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr qint64 kCubes = 56;

DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{i + 0.1 * std::sin(0.3 * j), j + 0.1 * std::sin(0.3 * k), k + 0.1 * std::sin(0.3 * i)};
}

// The zone is written in a child process and loaded here by the zone's own
// load, so that this process's heap holds what the application's does after
// opening the file (none of the buffers the writing made and freed).
CGridCGNS &Zone()
{
    static const CBenchDataDir dir;
    static const std::unique_ptr<CGridCGNS> zone = [] {
        const QString path = dir.filePath(QStringLiteral("cut-zone.cgns"));
        auto loaded = std::make_unique<CGridCGNS>();
        const bool written = RunInChildProcess([&path] {
            std::unique_ptr<CGridCGNS> made = MakeTetrahedralLatticeZone(kCubes, Place);
            std::vector<double> xyz;
            std::vector<qint64> tets;
            TetrahedralLatticeArrays(*made, xyz, tets);
            WriteRawFile(dir.filePath(QStringLiteral("cut-nodes.raw")), xyz.data(), xyz.size() * sizeof(double));
            WriteRawFile(dir.filePath(QStringLiteral("cut-tets.raw")), tets.data(), tets.size() * sizeof(qint64));
            return WriteTetrahedralZoneFile(*made, path);
        });
        loaded->Init(path, 1, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
        if (!written || loaded->Load() != 0 || loaded->GetCellCount() != 6 * kCubes * kCubes * kCubes)
            qFatal("the cut zone could not be written and loaded (%s)", qPrintable(path));
        return loaded;
    }();
    return *zone;
}

// An oblique plane through the middle of the zone (bench/compare_vtk.py cuts
// with the same one).
const DVector4D kPlane{0.6, 0.48, 0.64, -0.5 * kCubes * (0.6 + 0.48 + 0.64)};

void BM_ReadEveryCellsNodes(benchmark::State &state)
{
    CGridCGNS &zone = Zone();
    const qint64 cells = zone.GetCellCount();
    std::vector<qint64> nodes;
    DVector3D p;
    for (auto _ : state) {
        double sum = 0.0;
        for (qint64 e = 0; e < cells; ++e) {
            const qint64 count = zone.GetElementNodes(e, nodes);
            for (qint64 n = 0; n < count; ++n) {
                zone.GetNodeInto2(nodes[static_cast<size_t>(n)], p);
                sum += p.x + p.y + p.z;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_ReadEveryCellsNodes)->Unit(benchmark::kMillisecond);

// The cut-plane selectable's call: the zone's CutWithPlane through its grid
// interface, the lists trimmed to what the cut wrote. Its threads are the
// application's (UsableThreadCount: one under taskset -c N).
qint64 SelectableCut(IGrid &grid, SGridCutOutput &out)
{
    const IVector3D origin{0, 0, 0};
    grid.CutWithPlane(kPlane, out, origin, origin, origin, nullptr);
    TrimCutOutput(out);
    return out.pointCount;
}

// The cut plane's re-cuts of a subject, back to back and after the given idle
// milliseconds, as between the frames of a plane drag: the output cleared and
// kept from cut to cut, as the plane intersector keeps it; with `fresh`, a new
// output each time.
void CutWithPlane(benchmark::State &state, bool fresh)
{
    IGrid &grid = Zone();
    const auto idle = std::chrono::milliseconds(state.range(0));
    qint64 points = 0;
    auto out = std::make_unique<SGridCutOutput>();
    SelectableCut(grid, *out);
    const CPageFaultCount faults;
    for (auto _ : state) {
        IdleUntimed(state, idle);
        if (fresh)
            out = std::make_unique<SGridCutOutput>();
        else
            out->Clear();
        points = SelectableCut(grid, *out);
        benchmark::DoNotOptimize(out->points.data());
    }
    faults.Report(state);
    state.counters["points"] = static_cast<double>(points);
    state.counters["threads"] = UsableThreadCount();
    state.counters["digest"] = static_cast<double>(CutOutputDigest(*out) >> 12);
    state.SetItemsProcessed(state.iterations() * grid.GetCellCount());
}
void BM_CutWithPlane(benchmark::State &state)
{
    CutWithPlane(state, false);
}
BENCHMARK(BM_CutWithPlane)->ArgName("idle_ms")->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, each cut into a new output, as before the intersector kept it.
void BM_CutWithPlaneFreshOutput(benchmark::State &state)
{
    CutWithPlane(state, true);
}
BENCHMARK(BM_CutWithPlaneFreshOutput)
    ->ArgName("idle_ms")
    ->Arg(0)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The digest of one cut on the given number of threads, to tell two
// versions' outputs apart.
double Digest(CGridCGNS &zone, int threads)
{
    SGridCutOutput out;
    CUnstructuredPlaneCut cut(kPlane, zone, out);
    cut.UseCoordinateArrays(zone.GetCoordinateArray(0), zone.GetCoordinateArray(1), zone.GetCoordinateArray(2),
                            zone.GetNodeCount());
    cut.CutCells(zone, threads);
    return static_cast<double>(CutOutputDigest(out) >> 12);
}

// The cut on the given number of threads (0: all cores), into an output kept
// and cleared from cut to cut, passing over the
// chunks of cells far from the plane or not, and as the first cut of the
// zone's coordinates or not: a node set where it is gives the coordinates a
// new stamp, so that the chunk boxes are built again.
void CutCells(benchmark::State &state, bool skipFarChunks, bool first = false)
{
    CGridCGNS &zone = Zone();
    const int threads = static_cast<int>(state.range(0));
    qint64 points = 0;
    DVector3D node;
    zone.GetNodeInto2(0, node);
    SGridCutOutput out;
    const CPageFaultCount faults;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            zone.SetNode(0, node);
            state.ResumeTiming();
        }
        out.Clear();
        CUnstructuredPlaneCut cut(kPlane, zone, out);
        cut.UseCoordinateArrays(zone.GetCoordinateArray(0), zone.GetCoordinateArray(1), zone.GetCoordinateArray(2),
                                zone.GetNodeCount());
        cut.SkipFarChunks(skipFarChunks);
        points = cut.CutCells(zone, threads);
        benchmark::DoNotOptimize(out.points.data());
    }
    faults.Report(state);
    state.counters["points"] = static_cast<double>(points);
    state.counters["threads"] = threads > 0 ? threads : UsableThreadCount();
    state.counters["digest"] = Digest(zone, threads);
    state.SetItemsProcessed(state.iterations() * zone.GetCellCount());
}
void BM_CutCells(benchmark::State &state)
{
    CutCells(state, true);
}
BENCHMARK(BM_CutCells)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, the chunk boxes built anew each time.
void BM_FirstCutCells(benchmark::State &state)
{
    CutCells(state, true, true);
}
BENCHMARK(BM_FirstCutCells)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: every cell read.
void BM_CutCellsReadingAll(benchmark::State &state)
{
    CutCells(state, false);
}
BENCHMARK(BM_CutCellsReadingAll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
