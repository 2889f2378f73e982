// Plane cut of an unstructured zone of 1 053 696 tetrahedra (56^3 cubes of
// six each), beside a plain pass that reads every cell's node coordinates
// once, the least any cut must do.
#include "bench/TetrahedralLatticeZone.h"

#include <QThread>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr qint64 kCubes = 56;

DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{i + 0.1 * std::sin(0.3 * j), j + 0.1 * std::sin(0.3 * k), k + 0.1 * std::sin(0.3 * i)};
}

CGridCGNS &Zone()
{
    static const std::unique_ptr<CGridCGNS> zone = MakeTetrahedralLatticeZone(kCubes, Place);
    return *zone;
}

// An oblique plane through the middle of the zone.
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

void BM_CutWithPlane(benchmark::State &state)
{
    CGridCGNS &zone = Zone();
    qint64 points = 0;
    for (auto _ : state) {
        SGridCutOutput out;
        points = zone.CutWithPlane(kPlane, out, IVector3D{}, IVector3D{}, IVector3D{}, nullptr);
        benchmark::DoNotOptimize(out.points.data());
    }
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * zone.GetCellCount());
}
BENCHMARK(BM_CutWithPlane)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cut on the given number of threads (0: all cores).
void BM_CutCells(benchmark::State &state)
{
    CGridCGNS &zone = Zone();
    const int threads = static_cast<int>(state.range(0));
    qint64 points = 0;
    for (auto _ : state) {
        SGridCutOutput out;
        CUnstructuredPlaneCut cut(kPlane, zone, out);
        cut.UseCoordinateArrays(zone.GetCoordinateArray(0), zone.GetCoordinateArray(1), zone.GetCoordinateArray(2),
                                zone.GetNodeCount());
        points = cut.CutCells(zone, threads);
        benchmark::DoNotOptimize(out.points.data());
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["threads"] = threads > 0 ? threads : QThread::idealThreadCount();
    state.SetItemsProcessed(state.iterations() * zone.GetCellCount());
}
BENCHMARK(BM_CutCells)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
