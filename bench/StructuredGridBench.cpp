// Node access and point location on a 100 x 100 x 100 structured block,
// beside a plain sequential read of the same coordinates.
#include "data/grid/CGridDoublePrecision.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Compares ways of reaching the same million nodes: raw coordinate arrays, a call by linear index
// and a call by i, j, k, then times building the spatial tree and locating points with it. The
// benchmarks share one block, made on the first call of Block(), which each makes before its timed
// loop. The tree build works on grids of its own, so the shared block gets its tree from the point
// location benchmark, before that one's loop starts.
constexpr qint64 kNodes = 100;

// A lattice of unit spacing, gently bent so that cells are not boxes.
DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    // Indices start at 1, so node (1, 1, 1) lies at the origin. Node (1, 11, 1) has y = 10 and so
    // x = 0.2 * sin(1.0), about 0.168.
    const double x = double(i - 1);
    const double y = double(j - 1);
    const double z = double(k - 1);
    return DVector3D{x + 0.2 * std::sin(0.1 * y), y + 0.2 * std::sin(0.1 * z), z + 0.2 * std::sin(0.1 * x)};
}

CGridDoublePrecision &Block()
{
    // The static is built once, although the library may call a benchmark function several times
    // while it settles the iteration count.
    static std::unique_ptr<CGridDoublePrecision> grid = [] {
        auto g = std::make_unique<CGridDoublePrecision>();
        const IVector3D dims{kNodes, kNodes, kNodes};
        g->Init(QStringLiteral("bench"), 0, dims, IVector3D{1, 1, 1}, true);
        g->AllocateNodes(kNodes * kNodes * kNodes);
        qint64 n = 0;
        // With i fastest, node (i, j, k) gets n = (i - 1) + 100 * (j - 1) + 10000 * (k - 1); node
        // (3, 2, 1) is number 102.
        for (qint64 k = 1; k <= kNodes; ++k)
            for (qint64 j = 1; j <= kNodes; ++j)
                for (qint64 i = 1; i <= kNodes; ++i)
                    g->SetNode(n++, Place(i, j, k));
        return g;
    }();
    return *grid;
}

void BM_SequentialArrayRead(benchmark::State &state)
{
    CGridDoublePrecision &grid = Block();
    const double *x = grid.GetCoordinateArray(0);
    const double *y = grid.GetCoordinateArray(1);
    const double *z = grid.GetCoordinateArray(2);
    const qint64 count = grid.GetNodeCount();
    for (auto _ : state) {
        double sum = 0.0;
        for (qint64 n = 0; n < count; ++n)
            sum += x[n] + y[n] + z[n];
        benchmark::DoNotOptimize(sum);
    }
    // Counting nodes as items makes the rates of the three read benchmarks directly comparable.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SequentialArrayRead)->Unit(benchmark::kMillisecond);

void BM_GetNodeByLinearIndex(benchmark::State &state)
{
    CGridDoublePrecision &grid = Block();
    IGrid &node = grid;
    const qint64 count = grid.GetNodeCount();
    for (auto _ : state) {
        DVector3D sum;
        DVector3D p;
        for (qint64 n = 0; n < count; ++n) {
            node.GetNodeInto2(n, p);
            sum += p;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GetNodeByLinearIndex)->Unit(benchmark::kMillisecond);

void BM_GetNodeAtIJK(benchmark::State &state)
{
    IGrid &grid = Block();
    for (auto _ : state) {
        DVector3D sum;
        // Same order as the linear index, so this differs from the other reads in the call and not
        // in the path through memory.
        for (qint64 k = 1; k <= kNodes; ++k)
            for (qint64 j = 1; j <= kNodes; ++j)
                for (qint64 i = 1; i <= kNodes; ++i)
                    sum += grid.GetNodeAt(i, j, k);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kNodes * kNodes * kNodes);
}
BENCHMARK(BM_GetNodeAtIJK)->Unit(benchmark::kMillisecond);

void BM_BuildSpatialTree(benchmark::State &state)
{
    CGridDoublePrecision &source = Block();
    for (auto _ : state) {
        // Copying the nodes into a fresh grid is kept off the clock; a new grid each time means no
        // tree from an earlier pass exists.
        state.PauseTiming();
        CGridDoublePrecision grid;
        grid.Init(QStringLiteral("bench"), 0, source.GetNodeDims(), IVector3D{1, 1, 1}, true);
        grid.AllocateNodes(source.GetNodeCount());
        for (qint64 n = 0; n < source.GetNodeCount(); ++n)
            grid.SetNode(n, source.GetNode(n));
        state.ResumeTiming();
        grid.BuildSpatialTree();
        benchmark::DoNotOptimize(grid.GetSpatialTree());
    }
}
// A fixed count bounds the untimed copies, which the library does not weigh when it picks a count
// itself.
BENCHMARK(BM_BuildSpatialTree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindContainingCell(benchmark::State &state)
{
    CGridDoublePrecision &grid = Block();
    grid.BuildSpatialTree();
    std::mt19937 random(7);
    // Place(1, 1, 1) is the origin, so coordinates fall between 1 and 98. The faces lie near 0 and
    // 99, bent by at most 0.2, which leaves every point inside the block.
    std::uniform_real_distribution<double> cell(1.0, double(kNodes - 2));
    std::vector<DVector3D> points;
    for (int n = 0; n < 1000; ++n)
        points.push_back(Place(1, 1, 1) + DVector3D{cell(random), cell(random), cell(random)});
    qint64 found = 0;
    for (auto _ : state) {
        for (const DVector3D &p : points)
            found += grid.FindContainingCell(p).i >= 0 ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * qint64(points.size()));
    // Share of lookups that gave a cell, with a negative i counted as a miss; 1.0 means all were
    // found.
    state.counters["found"] = benchmark::Counter(double(found) / double(state.iterations() * points.size()));
}
BENCHMARK(BM_FindContainingCell)->Unit(benchmark::kMillisecond);

} // namespace
