// Picking in a drawable's pick tree of four million triangles and two
// million vertex points (a 1415 × 1415 grid over the unit square): the hover
// query (any primitive of the shaded kinds in a 9-pixel box of an 800-pixel
// view) and the probe query (the first point in it), each beside a plain
// scan that tests every primitive of the same tree. The frame budget is
// 16 ms. Run: build/bench/bench_PickTreeBench.
#include "foundation/geometry/DMatrix4x4.h"
#include "view/drawables/pick/BoxTreeNode.h"
#include "view/drawables/pick/CGLItem.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/pick/CGLTriangle.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int kGrid = 1415;
constexpr double kBoxWidth = 9.0 / 800.0;
constexpr double kFrameBudgetMs = 16.0;

struct SPickScene
{
    BoxTreeNode tree;
    DMatrix4x4 matrix = DMatrix4x4::Identity();
    QPointF boxMin{0.5 - kBoxWidth / 2.0, 0.5 - kBoxWidth / 2.0};
    QPointF boxMax{0.5 + kBoxWidth / 2.0, 0.5 + kBoxWidth / 2.0};

    SPickScene()
    {
        tree.SetBox(DVector3D::Set(0.0, 0.0, 0.0), DVector3D::Set(1.0, 1.0, 0.0));
        const double step = 1.0 / double(kGrid - 1);
        auto at = [step](int i, int j) { return DVector3D::Set(i * step, j * step, 0.0); };
        for (int j = 0; j < kGrid; ++j) {
            for (int i = 0; i < kGrid; ++i) {
                tree.Insert(new CGLPoint(1, false, at(i, j), IVector3D::Set(i + 1, j + 1, 1), double(i)));
                if (i + 1 == kGrid || j + 1 == kGrid)
                    continue;
                const IVector3D n[3] = {IVector3D(), IVector3D(), IVector3D()};
                const DVector3D lower[3] = {at(i, j), at(i + 1, j), at(i + 1, j + 1)};
                const DVector3D upper[3] = {at(i, j), at(i + 1, j + 1), at(i, j + 1)};
                tree.Insert(new CGLTriangle(1, false, lower, n));
                tree.Insert(new CGLTriangle(1, false, upper, n));
            }
        }
    }

    // The first accepted item the whole tree holds inside the box, found by
    // testing every item in turn.
    const CGLItem *Scan(qint64 kindMask) const
    {
        const SScreenRect rect = SScreenRect::FromCorners(boxMin, boxMax);
        const CGLItem *found = nullptr;
        Visit(tree, kindMask, rect, found);
        return found;
    }

private:
    void Visit(const BoxTreeNode &node, qint64 kindMask, const SScreenRect &rect, const CGLItem *&found) const
    {
        for (const auto &item : node.GetItems()) {
            if ((item->m_nKind & ~kindMask) == 0 && item->InScreenBox(matrix, rect) && !found)
                found = item.get();
        }
        for (int c = 0; c < 3; ++c) {
            if (const BoxTreeNode *child = node.GetChild(c))
                Visit(*child, kindMask, rect, found);
        }
    }
};

SPickScene &Scene()
{
    static SPickScene scene;
    return scene;
}

void Report(benchmark::State &state)
{
    state.counters["budget_ms"] = kFrameBudgetMs;
}

void BM_HoverQuery(benchmark::State &state)
{
    SPickScene &scene = Scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.tree.AnyInScreenBox(scene.matrix, scene.boxMin, scene.boxMax, 7, false));
    Report(state);
}

void BM_ProbeQuery(benchmark::State &state)
{
    SPickScene &scene = Scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.tree.FindFirstInScreenBox(scene.matrix, scene.boxMin, scene.boxMax, 1, false));
    Report(state);
}

void BM_HoverScanBaseline(benchmark::State &state)
{
    SPickScene &scene = Scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Scan(7));
    Report(state);
}

void BM_ProbeScanBaseline(benchmark::State &state)
{
    SPickScene &scene = Scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Scan(1));
    Report(state);
}
} // namespace

BENCHMARK(BM_HoverQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverScanBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeScanBaseline)->Unit(benchmark::kMillisecond);
