// Triangulating force polygons of 10^5 points that leave no ear (all points
// equal, all on a line, a spike out and back, not numbers, a square with
// its points on one corner) beside the control, a convex circle of as many
// points. The counter gives the triangles made.
// Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_PolygonTriangulationBench.

#include "foundation/geometry/PolygonTriangulation.h"

#include "PageFaults.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int kPoints = 100000;

QVector<DVector3D> Polygon(int shape)
{
    QVector<DVector3D> points;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2.0 * M_PI * i / kPoints;
        switch (shape) {
        case 0:
            points.append(DVector3D::Set(std::cos(angle), std::sin(angle), 0.0));
            break;
        case 1:
            points.append(DVector3D::Set(3.0, 4.0, 0.0));
            break;
        case 2:
            points.append(DVector3D::Set(i, 2.0 * i, 0.0));
            break;
        case 3: {
            const int out = i < kPoints / 2 ? i : kPoints - i;
            points.append(DVector3D::Set(out, 2.0 * out, 0.0));
            break;
        }
        case 4:
            points.append(DVector3D::Set(std::nan(""), std::nan(""), 0.0));
            break;
        default:
            points.append(i < 3 ? DVector3D::Set(i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0, 0.0)
                                : DVector3D::Set(1.0, 1.0, 0.0));
            break;
        }
    }
    return points;
}

void BM_DegeneratePolygonTriangulation(benchmark::State &state)
{
    const QVector<DVector3D> polygon = Polygon(int(state.range(0)));
    qint64 triangles = 0;
    const CPageFaultCount faults;
    for (auto _ : state)
        triangles = PolygonTriangulate(polygon, {}).size() / 3;
    faults.Report(state);
    state.counters["triangles"] = double(triangles);
}
// 0 the control circle, 1 equal points, 2 a line, 3 a spike, 4 not numbers,
// 5 a square's corner.
BENCHMARK(BM_DegeneratePolygonTriangulation)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
