// Plane cut of an unstructured zone of 1 053 696 tetrahedra (56^3 cubes of
// six each), beside a plain pass that reads every cell's node coordinates
// once, the least any cut must do.
#include "data/grid/CGridCGNS.h"
#include "foundation/CellTopology.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr qint64 kCubes = 56;
constexpr qint64 kNodesPerAxis = kCubes + 1;

qint64 NodeNumber(qint64 i, qint64 j, qint64 k)
{
    return (k * kNodesPerAxis + j) * kNodesPerAxis + i;
}

CGridCGNS &Zone()
{
    static std::unique_ptr<CGridCGNS> zone = [] {
        auto z = std::make_unique<CGridCGNS>();
        const qint64 nodes = kNodesPerAxis * kNodesPerAxis * kNodesPerAxis;
        z->Init(QStringLiteral("bench.cgns"), 1, IVector3D{nodes, 1, 1}, IVector3D{1, 1, 1}, false);
        z->AllocateNodes(nodes);
        for (qint64 k = 0; k < kNodesPerAxis; ++k)
            for (qint64 j = 0; j < kNodesPerAxis; ++j)
                for (qint64 i = 0; i < kNodesPerAxis; ++i)
                    z->SetNode(NodeNumber(i, j, k), DVector3D{i + 0.1 * std::sin(0.3 * j), j + 0.1 * std::sin(0.3 * k),
                                                              k + 0.1 * std::sin(0.3 * i)});
        const qint64 cells = 6 * kCubes * kCubes * kCubes;
        z->AllocateElementTable(cells);
        qint64 *data = z->AllocateIndexArray(4 * cells);
        SCgnsCell *cell = z->GetElementTable();
        // Six tetrahedra along the cube's diagonal, one per order of the axes.
        const std::array<std::array<int, 3>, 6> orders = {
            {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
        for (qint64 k = 0; k < kCubes; ++k)
            for (qint64 j = 0; j < kCubes; ++j)
                for (qint64 i = 0; i < kCubes; ++i)
                    for (const auto &order : orders) {
                        qint64 at[3] = {i, j, k};
                        *cell++ = SCgnsCell{data, 4, CgnsTetra4, 0};
                        *data++ = NodeNumber(at[0], at[1], at[2]);
                        for (int step = 0; step < 3; ++step) {
                            ++at[order[static_cast<size_t>(step)]];
                            *data++ = NodeNumber(at[0], at[1], at[2]);
                        }
                    }
        return z;
    }();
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
BENCHMARK(BM_CutWithPlane)->Unit(benchmark::kMillisecond);

} // namespace
