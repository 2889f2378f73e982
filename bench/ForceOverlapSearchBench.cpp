// The search for suggested force overlaps over two faces of 200 x 200 nodes
// each, a gently curved sheet and the same sheet 1e-4 above it, distance
// tolerance 1e-3 and angle tolerance 30 degrees: CFaceProximitySearch
// (cells of each face in a hash grid) beside a scan of every node pair of
// the two faces, in one run. Both report the boxes they find.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_ForceOverlapSearchBench.

#include "modules/frisa/model/chimera/CFaceProximitySearch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace
{
constexpr qint64 kNodes = 200;
constexpr double kGap = 1e-4;
constexpr double kDistance = 1e-3;
constexpr double kAngle = 30.0;

CFaceProximitySearch::SFace Sheet(qint64 zoneId, double lift)
{
    return CFaceProximitySearch::MakeFace(zoneId, 4, IVector3D{kNodes, kNodes, 2}, [lift](const IVector3D &ijk) {
        const double x = double(ijk.i - 1) * 0.01, y = double(ijk.j - 1) * 0.01;
        return DVector3D{x, y, 0.05 * std::sin(x) * std::cos(y) + lift + double(ijk.k - 1)};
    });
}

// Every node of one face against every node of the other: the box of the
// nodes with a node of the other face within the distance and a normal
// within the angle.
qint64 NodePairScan(const CFaceProximitySearch::SFace &from, const CFaceProximitySearch::SFace &to, IVector3D &low,
                    IVector3D &high)
{
    const auto normals = [](const CFaceProximitySearch::SFace &face) {
        std::vector<DVector3D> out(face.nodes.size());
        for (qint64 n = 0; n < kNodes; ++n)
            for (qint64 m = 0; m < kNodes; ++m) {
                const qint64 m0 = std::max<qint64>(m - 1, 0), m1 = std::min(m + 1, kNodes - 1);
                const qint64 n0 = std::max<qint64>(n - 1, 0), n1 = std::min(n + 1, kNodes - 1);
                const DVector3D dm = face.nodes[size_t(n * kNodes + m1)] - face.nodes[size_t(n * kNodes + m0)];
                const DVector3D dn = face.nodes[size_t(n1 * kNodes + m)] - face.nodes[size_t(n0 * kNodes + m)];
                out[size_t(n * kNodes + m)] = dm.Cross(dn).Normalized();
            }
        return out;
    };
    const std::vector<DVector3D> fromNormals = normals(from), toNormals = normals(to);
    const double limit = kDistance * kDistance;
    const double cosLimit = std::cos(kAngle * 3.14159265358979323846 / 180.0);
    qint64 found = 0;
    low = IVector3D{kNodes, kNodes, 1};
    high = IVector3D{1, 1, 1};
    for (size_t a = 0; a < from.nodes.size(); ++a) {
        for (size_t b = 0; b < to.nodes.size(); ++b) {
            const DVector3D d = from.nodes[a] - to.nodes[b];
            if (d.Dot(d) <= limit && fromNormals[a].Dot(toNormals[b]) >= cosLimit) {
                const qint64 i = qint64(a) % kNodes + 1, j = qint64(a) / kNodes + 1;
                low = IVector3D{std::min(low.i, i), std::min(low.j, j), 1};
                high = IVector3D{std::max(high.i, i), std::max(high.j, j), 1};
                ++found;
                break;
            }
        }
    }
    return found;
}

void BM_FaceProximitySearch(benchmark::State &state)
{
    const CFaceProximitySearch::SFace first = Sheet(1, 0.0), second = Sheet(2, kGap);
    size_t pairs = 0;
    SZoneFaceRange box;
    for (auto _ : state) {
        CFaceProximitySearch search(kAngle, kDistance);
        search.AddFace(first);
        search.AddFace(second);
        const auto found = search.Search();
        pairs = found.size();
        if (!found.empty())
            box = found.front().first;
        benchmark::DoNotOptimize(pairs);
    }
    std::printf("search: %zu pair(s), first side (%lld, %lld)-(%lld, %lld)\n", pairs, box.min.i, box.min.j, box.max.i,
                box.max.j);
    state.SetLabel("two 200 x 200-node faces 1e-4 apart, tolerances 1e-3 and 30 deg");
}

void BM_NodePairScan(benchmark::State &state)
{
    const CFaceProximitySearch::SFace first = Sheet(1, 0.0), second = Sheet(2, kGap);
    qint64 near = 0;
    IVector3D low, high, otherLow, otherHigh;
    for (auto _ : state) {
        near = NodePairScan(first, second, low, high) + NodePairScan(second, first, otherLow, otherHigh);
        benchmark::DoNotOptimize(near);
    }
    std::printf("node-pair scan: %lld near nodes, first side (%lld, %lld)-(%lld, %lld)\n", near, low.i, low.j, high.i,
                high.j);
    state.SetLabel("the same faces, every node pair");
}
} // namespace

BENCHMARK(BM_FaceProximitySearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodePairScan)->Unit(benchmark::kMillisecond);
