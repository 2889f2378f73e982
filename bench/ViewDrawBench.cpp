// Drawing in a real 800 × 600 view: one drawable of four million triangles,
// camera-only and full redraws, beside a bare glDrawElements of the same
// buffers; and eight staged drawables of 500 000 triangles prepared on the
// view's pool beside the same preparation done serially. Run under a
// display, e.g. xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_ViewDrawBench.
#include "BenchView.h"
#include "CBenchGridDrawable.h"
#include "CBenchSimulation.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "foundation/UsableThreadCount.h"
#include "view/opengl/CDrawablePreparer.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// One shown view with its simulation and one big drawable.
struct SBigScene
{
    SBigScene()
    {
        PrepareBenchViews();
        view = std::make_unique<COpenGLDrawer>();
        view->m_nViewId = 501;
        const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(new CBenchSimulation(), 501);
        drawable = std::make_unique<CBenchGridDrawable>(501, simulationId, 2000, 1000, false);
        ShowBenchView(*view);
        view->m_nRedrawKind = 2;
        view->grabFramebuffer();
    }
    std::unique_ptr<COpenGLDrawer> view;
    std::unique_ptr<CBenchGridDrawable> drawable;
};

SBigScene &Scene()
{
    static SBigScene *scene = new SBigScene();
    return *scene;
}

void BM_BareDrawElements(benchmark::State &state)
{
    SBigScene &scene = Scene();
    scene.view->makeCurrent();
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    auto *program =
        dynamic_cast<CSurfaceShaderProgram *>(CShaderManager::Instance()->FindProgram(ShaderId::Surface));
    for (auto _ : state) {
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program->bind();
        scene.drawable->m_Model.Bind();
        scene.drawable->m_Model.DrawTriangles();
        scene.drawable->m_Model.Release();
        gl->glFinish();
    }
    state.counters["triangles"] = double(scene.drawable->TriangleCount());
}

void BM_ViewCameraOnlyRedraw(benchmark::State &state)
{
    SBigScene &scene = Scene();
    for (auto _ : state) {
        scene.view->m_nRedrawKind = 1;
        benchmark::DoNotOptimize(scene.view->grabFramebuffer());
    }
}

void BM_ViewFullRedraw(benchmark::State &state)
{
    SBigScene &scene = Scene();
    for (auto _ : state) {
        scene.drawable->InvalidateAll();
        scene.view->m_nRedrawKind = 2;
        benchmark::DoNotOptimize(scene.view->grabFramebuffer());
    }
}

void PrepareEight(benchmark::State &state, bool parallel)
{
    OpenGLBenchApplication();
    CPreferences::Instance().Set(PreferenceKey::UseParallelSurfacePrep, parallel);
    CPreferences::Instance().Set(PreferenceKey::ParallelSurfacePrepThreads, qint64(0));
    std::vector<std::unique_ptr<CBenchGridDrawable>> drawables;
    QVector<IDrawable *> list;
    for (int i = 0; i < 8; ++i) {
        drawables.push_back(std::make_unique<CBenchGridDrawable>(777, 1, 500, 500, true));
        list.append(drawables.back().get());
    }
    CDrawablePreparer preparer;
    for (auto _ : state) {
        for (auto &drawable : drawables)
            drawable->InvalidateAll();
        preparer.Prepare(list);
    }
    state.counters["threads"] = double(UsableThreadCount());
}

void BM_EightStagedSerial(benchmark::State &state)
{
    PrepareEight(state, false);
}

void BM_EightStagedParallel(benchmark::State &state)
{
    PrepareEight(state, true);
}
} // namespace

BENCHMARK(BM_BareDrawElements)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ViewCameraOnlyRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ViewFullRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EightStagedSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightStagedParallel)->Unit(benchmark::kMillisecond);
