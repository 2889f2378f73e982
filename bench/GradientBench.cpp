// The gradient of one scalar field on a generated 200 x 200 x 200 block and
// on a zone of 1 053 696 tetrahedra (56^3 cubes of six each), on one thread
// and split into chunks over all cores of the global thread pool, in nodes
// per second (items_per_second). The baseline is a plain sequential read of
// the same coordinates and values, the least any scheme must do. The node
// adjacency build that the zone's gradient needs runs beside the earlier
// one-thread build, reconstructed here, in the same run.
#include "bench/ChildProcess.h"
#include "bench/CBenchDataDir.h"
#include "bench/PageFaults.h"
#include "bench/TetrahedralLatticeZone.h"
#include "data/gradients/CStructuredGradientField.h"
#include "data/gradients/CUnstructuredGradientField.h"
#include "data/gradients/GradientSchemes.h"

#include "foundation/UsableThreadCount.h"
#include "foundation/geometry/CellTopology.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// 200 nodes an axis make 8,000,000 nodes in all, so one array of doubles over the block takes 64
// MB.
constexpr qint64 kBlockNodes = 200;
constexpr qint64 kCubes = 56;
// 56 cubes in a row have 57 nodes, and 57^3 gives 185 193 nodes for the whole zone.
constexpr qint64 kZoneNodesPerAxis = kCubes + 1;

// A lattice of unit spacing, gently bent so that cells are not boxes.
DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    // Each axis is shifted by a sine of the next one. The shift is at most 0.2 and does not depend
    // on the node's own index along that axis, so neighbours along i stay exactly 1 apart in x and
    // no cell folds over.
    return DVector3D{i + 0.2 * std::sin(0.1 * j), j + 0.2 * std::sin(0.1 * k), k + 0.2 * std::sin(0.1 * i)};
}

double Field(const DVector3D &p)
{
    // The field is not linear, so its gradient differs from place to place.
    return std::sin(0.05 * p.x) * p.y + 0.01 * p.z * p.z;
}

struct SNodes
{
    // Four parallel arrays: entry n of each belongs to node n. They are kept apart because the
    // gradient functions take one bare pointer per coordinate.
    std::vector<double> x, y, z, values;

    void Reserve(qint64 count)
    {
        for (std::vector<double> *array : {&x, &y, &z, &values})
            array->reserve(static_cast<size_t>(count));
    }
    void Add(const DVector3D &p)
    {
        x.push_back(p.x);
        y.push_back(p.y);
        z.push_back(p.z);
        values.push_back(Field(p));
    }
    // The length of x stands for all four arrays, which holds as long as Add is the one place that
    // appends to them.
    qint64 Count() const { return static_cast<qint64>(x.size()); }
};

const SNodes &BlockNodes()
{
    // Built on the first call and shared by the block benchmarks. They call this before their
    // timed loop, so the building is not measured.
    static const SNodes nodes = [] {
        SNodes made;
        // Sized once, so that no grown and freed arrays are left in the heap.
        made.Reserve(kBlockNodes * kBlockNodes * kBlockNodes);
        // i runs fastest and k slowest, so node (i, j, k) lies at i + 200 * (j + 200 * k). Node
        // (1, 2, 3), for example, is entry 120 401.
        for (qint64 k = 0; k < kBlockNodes; ++k)
            for (qint64 j = 0; j < kBlockNodes; ++j)
                for (qint64 i = 0; i < kBlockNodes; ++i)
                    made.Add(Place(i, j, k));
        return made;
    }();
    return nodes;
}

// The zone is written by a child process and loaded by its own load, so that
// this process's heap holds what the application's does after opening it;
// its nodes, the field and the adjacency are taken from the loaded zone.
struct SZone
{
    std::unique_ptr<CGridCGNS> grid = std::make_unique<CGridCGNS>();
    SNodes nodes;
    // Rows packed end to end: the neighbours of node n are neighbours[offsets[n]] up to, but not
    // including, neighbours[offsets[n + 1]]. offsets therefore has one entry more than there are
    // nodes.
    std::vector<qint64> offsets, neighbours;
};

const SZone &Zone()
{
    // Declared before the zone so that it exists when the zone's file is written, and is destroyed
    // after the zone at exit.
    static const CBenchDataDir dir;
    static const SZone zone = [] {
        SZone made;
        const QString path = dir.filePath(QStringLiteral("gradient-zone.cgns"));
        const bool written = RunInChildProcess([&path] {
            std::unique_ptr<CGridCGNS> lattice = MakeTetrahedralLatticeZone(kCubes, Place);
            return WriteTetrahedralZoneFile(*lattice, path);
        });
        made.grid->Init(path, 1, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
        // Load is not tried when the write failed. The cell count must be 6 * 56^3 = 1 053 696; a
        // wrong zone ends the process here, as figures taken from it would mean nothing.
        if (!written || made.grid->Load() != 0 || made.grid->GetCellCount() != 6 * kCubes * kCubes * kCubes)
            qFatal("the gradient zone could not be written and loaded (%s)", qPrintable(path));
        const qint64 count = made.grid->GetNodeCount();
        made.nodes.Reserve(count);
        // The nodes are read back from the loaded grid by its own numbering, the one the adjacency
        // rows index, so a neighbour's number can be used directly in these arrays.
        for (qint64 n = 0; n < count; ++n) {
            DVector3D p;
            made.grid->GetNodeInto(n, p);
            made.nodes.Add(p);
        }
        made.grid->BuildNodeAdjacency(count, made.offsets, made.neighbours);
        return made;
    }();
    return zone;
}

int ThreadsOf(const benchmark::State &state)
{
    // A positive argument is the thread count itself, and 0 means all usable threads. The
    // benchmark must be registered with an Arg, or there is no range(0) to read; the sequential
    // reads have none and so do not go through Report.
    return state.range(0) > 0 ? static_cast<int>(state.range(0)) : UsableThreadCount();
}

// Runs body(first, end) over [0, n) in one chunk per thread.
void RunInChunks(qint64 n, int threads, const std::function<void(qint64, qint64)> &body)
{
    // One thread means the calling thread, without the cost of handing work to the pool.
    if (threads <= 1) {
        body(0, n);
        return;
    }
    // Rounded up, so that there are never more chunks than threads. With n = 10 and 4 threads the
    // size is 3 and the chunks are [0, 3), [3, 6), [6, 9) and [9, 10). With n = 0 the loop below
    // does not run.
    const qint64 size = (n + threads - 1) / threads;
    QVector<QFuture<void>> futures;
    for (qint64 first = 0; first < n; first += size) {
        const qint64 end = std::min(n, first + size);
        // body is captured by reference, which is valid because this function does not return
        // before every chunk has finished. first and end change with each turn of the loop and
        // must be copied.
        futures.append(QtConcurrent::run(QThreadPool::globalInstance(), [&body, first, end] { body(first, end); }));
    }
    for (QFuture<void> &future : futures)
        future.waitForFinished();
}

void Report(benchmark::State &state, qint64 nodes)
{
    state.SetItemsProcessed(state.iterations() * nodes);
    state.counters["threads"] = ThreadsOf(state);
}

void BM_BlockSequentialRead(benchmark::State &state)
{
    const SNodes &nodes = BlockNodes();
    for (auto _ : state) {
        double sum = 0.0;
        // One pass reads four doubles a node, 256 MB over the block.
        for (qint64 p = 0; p < nodes.Count(); ++p)
            sum += nodes.x[static_cast<size_t>(p)] + nodes.y[static_cast<size_t>(p)] +
                   nodes.z[static_cast<size_t>(p)] + nodes.values[static_cast<size_t>(p)];
        // Without a use of the sum the optimizer could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * nodes.Count());
}
BENCHMARK(BM_BlockSequentialRead)->Unit(benchmark::kMillisecond);

void BM_BlockGradient(benchmark::State &state)
{
    const SNodes &nodes = BlockNodes();
    const IVector3D dims{kBlockNodes, kBlockNodes, kBlockNodes};
    // The gradient function takes a list of fields; here it has one entry, matching the 1 given to
    // Allocate.
    const double *values[1] = {nodes.values.data()};
    CStructuredGradientField field;
    field.Allocate(nodes.Count(), 1);
    field.SetDims(dims);
    // Started after the field is allocated and reported straight after the loop, so the set-up
    // above stays out of the count.
    const CPageFaultCount faults;
    for (auto _ : state) {
        // The chunks share one result field without a lock; their node ranges do not overlap and
        // together cover each node once.
        RunInChunks(nodes.Count(), ThreadsOf(state), [&](qint64 first, qint64 end) {
            ComputeStructuredGradientRange(field, nodes.x.data(), nodes.y.data(), nodes.z.data(), values, first, end);
        });
        benchmark::DoNotOptimize(field.GetGradientArray(0, 0));
    }
    faults.Report(state);
    Report(state, nodes.Count());
}
// Real time is needed because the main thread mostly waits while the pool works: its own CPU time
// would be far too short and the rate far too high.
BENCHMARK(BM_BlockGradient)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZoneSequentialRead(benchmark::State &state)
{
    const SZone &zone = Zone();
    const SNodes &nodes = zone.nodes;
    for (auto _ : state) {
        double sum = 0.0;
        for (size_t node = 0; node < static_cast<size_t>(nodes.Count()); ++node) {
            // Follows the rows as a gradient must, so a node's values are read once for each row
            // it appears in. The order in memory is that of the neighbour numbers, not a straight
            // run through the arrays.
            for (qint64 at = zone.offsets[node]; at < zone.offsets[node + 1]; ++at) {
                const size_t v = static_cast<size_t>(zone.neighbours[static_cast<size_t>(at)]);
                sum += nodes.x[v] + nodes.y[v] + nodes.z[v] + nodes.values[v];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counted in nodes, not in neighbours read, so that the rate compares directly with
    // BM_ZoneGradient.
    state.SetItemsProcessed(state.iterations() * nodes.Count());
}
BENCHMARK(BM_ZoneSequentialRead)->Unit(benchmark::kMillisecond);

void BM_ZoneGradient(benchmark::State &state)
{
    const SZone &zone = Zone();
    const SNodes &nodes = zone.nodes;
    const double *values[1] = {nodes.values.data()};
    CUnstructuredGradientField field;
    field.Allocate(nodes.Count(), 1);
    const CPageFaultCount faults;
    for (auto _ : state) {
        RunInChunks(nodes.Count(), ThreadsOf(state), [&](qint64 first, qint64 end) {
            ComputeUnstructuredGradientRange(field, nodes.x.data(), nodes.y.data(), nodes.z.data(), values,
                                             zone.offsets.data(), zone.neighbours.data(), first, end);
        });
        benchmark::DoNotOptimize(field.GetGradientArray(0, 0));
    }
    faults.Report(state);
    Report(state, nodes.Count());
    // The total length of all rows. Divided by the node count it gives the mean number of
    // neighbours a node has, which sets the work per node.
    state.counters["adjacency"] = static_cast<double>(zone.neighbours.size());
}
BENCHMARK(BM_ZoneGradient)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The adjacency build as it was before it ran in chunks, on one thread: the
// cell type looked up per cell and every node's list sorted with repeats.
void BuildAdjacencyBefore(CGridCGNS &grid, qint64 nodeCount, std::vector<qint64> &offsets,
                          std::vector<qint64> &neighbours)
{
    // Works in two halves. First each edge is filed under its lower node only, sorted and stripped
    // of repeats; then each remaining edge is written into the rows of both its ends.
    const qint64 cellCount = grid.GetCellCount();
    const SCgnsCell *cells = grid.GetElementTable();
    static const QHash<int, int> types = IntPairHash();
    const ElementLists &edgeTables = ElementEdgeVertices();
    // Run twice, once to count and once to fill. Both passes must accept exactly the same edges,
    // or the fill would run past the space that was counted.
    const auto forEachEdge = [&](const auto &visit) {
        for (qint64 e = 0; e < cellCount; ++e) {
            const SCgnsCell &cell = cells[e];
            if (!cell.nodes || cell.nodeCount <= 0)
                continue;
            const auto type = types.constFind(cell.type);
            if (type == types.constEnd() || *type < 0 || *type >= edgeTables.size())
                continue;
            const QVector<qint64> &edges = edgeTables.at(*type);
            // The table is a flat list of local node pairs, two entries to an edge.
            for (int at = 0; at + 1 < edges.size(); at += 2) {
                const qint64 a = edges.at(at), b = edges.at(at + 1);
                // Besides indices outside the cell, this drops edges whose two ends are the same
                // node, which would make a node its own neighbour.
                if (a < 0 || b < 0 || a >= cell.nodeCount || b >= cell.nodeCount || cell.nodes[a] == cell.nodes[b])
                    continue;
                const qint64 na = cell.nodes[a] + cell.nodeOffset;
                const qint64 nb = cell.nodes[b] + cell.nodeOffset;
                if (na < 0 || nb < 0 || na >= nodeCount || nb >= nodeCount)
                    continue;
                // Ordered by number, so that an edge met in several cells, in either direction,
                // lands in the same row and its repeats can be found.
                visit(std::min(na, nb), std::max(na, nb));
            }
        }
    };
    const auto n = static_cast<size_t>(nodeCount);
    std::vector<qint64> upperStart(n + 1, 0);
    // Counts go one place up, so that the running sum turns them into row starts. Edges 0-1, 0-2,
    // 1-2 and 0-1 again give counts 3, 1, 0 and starts {0, 3, 4, 4}.
    forEachEdge([&](qint64 lower, qint64) { ++upperStart[static_cast<size_t>(lower) + 1]; });
    for (size_t node = 0; node < n; ++node)
        upperStart[node + 1] += upperStart[node];
    std::vector<qint64> upper(static_cast<size_t>(upperStart.back()));
    {
        // A moving write position for each row; upperStart itself must stay unchanged for the
        // steps below.
        std::vector<qint64> fill(upperStart.begin(), upperStart.end() - 1);
        forEachEdge([&](qint64 lower, qint64 higher) {
            upper[static_cast<size_t>(fill[static_cast<size_t>(lower)]++)] = higher;
        });
    }
    std::vector<qint64> upperCount(n, 0);
    for (size_t node = 0; node < n; ++node) {
        const auto first = upper.begin() + upperStart[node];
        const auto last = upper.begin() + upperStart[node + 1];
        std::sort(first, last);
        // The distinct entries move to the front of the row and the rest is left as a gap, so
        // later loops must stop at upperCount and not at the next row's start. In the example row
        // 0 goes from 1, 1, 2 to 1, 2.
        upperCount[node] = std::unique(first, last) - first;
    }
    // A node's full row holds its higher neighbours, counted already, and its lower ones, added
    // here. The example gives 2 for each of the three nodes.
    std::vector<qint64> rowLength(upperCount);
    for (size_t node = 0; node < n; ++node)
        for (qint64 at = 0; at < upperCount[node]; ++at)
            ++rowLength[static_cast<size_t>(upper[static_cast<size_t>(upperStart[node] + at)])];
    offsets.assign(n + 1, 0);
    for (size_t node = 0; node < n; ++node)
        offsets[node + 1] = offsets[node] + rowLength[node];
    neighbours.assign(static_cast<size_t>(offsets.back()), 0);
    std::vector<qint64> fill(offsets.begin(), offsets.end() - 1);
    // Nodes are taken in rising order, so a row receives all its lower neighbours before its own
    // turn adds the higher ones. Each row thus ends up sorted without another sort: {1, 2}, {0,
    // 2}, {0, 1} in the example.
    for (size_t node = 0; node < n; ++node) {
        for (qint64 at = 0; at < upperCount[node]; ++at) {
            const qint64 higher = upper[static_cast<size_t>(upperStart[node] + at)];
            neighbours[static_cast<size_t>(fill[node]++)] = higher;
            neighbours[static_cast<size_t>(fill[static_cast<size_t>(higher)]++)] = static_cast<qint64>(node);
        }
    }
}

// Today's build on all cores (Arg 0) beside the earlier one-thread build
// (Arg 1); "same" is 1 when both give the same rows.
void BM_ZoneAdjacency(benchmark::State &state)
{
    // The constness of the shared zone does not reach through the pointer, so the grid can be
    // passed on as a mutable one. The call also loads the zone before timing starts.
    CGridCGNS *grid = Zone().grid.get();
    const qint64 n = kZoneNodesPerAxis * kZoneNodesPerAxis * kZoneNodesPerAxis;
    // The argument here picks the build and is not a thread count, unlike in the gradient
    // benchmarks, so Report with its "threads" counter is not used.
    const bool before = state.range(0) == 1;
    std::vector<qint64> offsets, neighbours;
    const CPageFaultCount faults;
    for (auto _ : state) {
        if (before)
            BuildAdjacencyBefore(*grid, n, offsets, neighbours);
        else
            grid->BuildNodeAdjacency(n, offsets, neighbours);
        benchmark::DoNotOptimize(neighbours.data());
    }
    faults.Report(state);
    // Built once more outside the timed loop. In the Arg 1 run both sides come from the earlier
    // build; the Arg 0 run is the one that compares the two.
    std::vector<qint64> oldOffsets, oldNeighbours;
    BuildAdjacencyBefore(*grid, n, oldOffsets, oldNeighbours);
    state.counters["same"] = offsets == oldOffsets && neighbours == oldNeighbours;
    // Items are cells here, not nodes.
    state.SetItemsProcessed(state.iterations() * grid->GetCellCount());
}
BENCHMARK(BM_ZoneAdjacency)->ArgName("before")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
