// One tick of the streamline dock's particle animation (streaks on 1000
// lines of 1400 points, the tick advanced and the view redrawn without
// rebuilding, as the dock's timer does) beside a plain redraw of the same
// lines without animation, in a real 800 × 600 view. Run under a display,
// e.g. xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_StreamlineAnimationBench.
#include "BenchView.h"
#include "CBenchSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
constexpr qint64 kViewId = 502;

// Helices about the z axis, as traced through rotating flow.
QVector<StreamlinePolyline> Lines()
{
    QVector<StreamlinePolyline> lines;
    for (int s = 0; s < 1000; ++s) {
        const double radius = 5.0 + 40.0 * double(s % 37) / 36.0;
        StreamlinePolyline line;
        for (int n = 0; n < 1400; ++n) {
            const double angle = 0.61 * s + 0.005 * n;
            SStreamlinePoint point;
            point.position = DVector3D{radius * std::cos(angle), radius * std::sin(angle), 0.07 * s + 0.01 * n};
            line.append(point);
        }
        lines.append(line);
    }
    return lines;
}

struct SScene
{
    SScene()
    {
        PrepareBenchViews();
        view = std::make_unique<COpenGLDrawer>();
        view->m_nViewId = kViewId;
        const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(new CBenchSimulation(), kViewId);
        streamline = std::make_unique<CStreamlineSelectable>(64, simulationId, kViewId, -1, true);
        streamline->SetShowSeeds(false);
        streamline->SetStreamlines(Lines());
        ShowBenchView(*view);
        view->FitToBox(DVector3D{-50, -50, -1}, DVector3D{50, 50, 100});
        view->m_nRedrawKind = 2;
        view->grabFramebuffer();
    }
    std::unique_ptr<COpenGLDrawer> view;
    std::unique_ptr<CStreamlineSelectable> streamline;
};

SScene &Scene()
{
    static SScene *scene = new SScene();
    return *scene;
}

void Animate(bool on)
{
    CMultiLineDrawable *drawable = Scene().streamline->GetStreamlineDrawable();
    drawable->m_nAnimationType = on ? 1 : 0;
    drawable->SetTracked(on);
    drawable->InvalidateAll();
    Scene().view->m_nRedrawKind = 2;
    Scene().view->grabFramebuffer();
}

void BM_PlainRedrawOfTheLines(benchmark::State &state)
{
    Animate(false);
    for (auto _ : state) {
        Scene().view->m_nRedrawKind = 1;
        benchmark::DoNotOptimize(Scene().view->grabFramebuffer());
    }
}

void BM_AnimationTickOfTheLines(benchmark::State &state)
{
    Animate(true);
    CMultiLineDrawable *drawable = Scene().streamline->GetStreamlineDrawable();
    for (auto _ : state) {
        ++drawable->m_nTick;
        Scene().view->m_nRedrawKind = 1;
        benchmark::DoNotOptimize(Scene().view->grabFramebuffer());
    }
    Animate(false);
}

BENCHMARK(BM_PlainRedrawOfTheLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AnimationTickOfTheLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
