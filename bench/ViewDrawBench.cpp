// Drawing in a real 800 × 600 view: one drawable of four million triangles,
// camera-only and full redraws, beside a bare glDrawElements of the same
// buffers; frames of a turning shaded PLOT3D block; and eight staged
// drawables of 500 000 triangles prepared on the view's pool beside the
// same preparation done serially. Run under a display, e.g.
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_ViewDrawBench.
#include "BenchView.h"
#include "CBenchDataDir.h"
#include "CBenchGridDrawable.h"
#include "CBenchSimulation.h"
#include "Plot3dBlockFiles.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "foundation/UsableThreadCount.h"
#include "view/opengl/CDrawablePreparer.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "view/drawables/surface/CSurfaceDrawable.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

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

// A shown view of a 100 x 100 x 100 PLOT3D block's six faces, shaded and
// coloured by a node scalar, fitted to them as opening the block does.
struct SBlockScene
{
    static constexpr qint32 kSize = 100;
    static constexpr qint64 kViewId = 502;

    SBlockScene()
    {
        PrepareBenchViews();
        const QString grid = dir.filePath(QStringLiteral("view-block.x"));
        const QString function = dir.filePath(QStringLiteral("view-block.f"));
        WritePlot3dBlockFiles(
            grid, function, kSize,
            [](qint64 i, qint64 j, qint64 k) {
                return DVector3D{double(i), double(j) + 0.3 * std::sin(0.1 * double(i)), double(k)};
            },
            [](const DVector3D &p) { return std::vector<double>{std::sin(0.05 * p.x) * p.y + 0.01 * p.z * p.z}; });
        view = std::make_unique<COpenGLDrawer>();
        view->m_nViewId = kViewId;
        const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(new CBenchSimulation(), kViewId);
        const qint64 variable = AddBenchNodeVariable(simulationId, QStringLiteral("s"));
        const IVector3D dims{kSize, kSize, kSize};
        CGridManager::Instance().AddStructuredGrid(simulationId, 1, 0, grid, 0, -1.0, dims, IVector3D{1, 1, 1});
        CSolutionManager::Instance().AddStructuredSolution(simulationId, 1, variable, function, 0, 0, -1.0, dims,
                                                           IVector3D{1, 1, 1}, false);
        // The block's faces as the structured modules show them: a selectable each.
        for (qint32 face = 0; face < 6; ++face) {
            auto *selectable = new CSurfaceSelectable(8, simulationId, kViewId, 1, face / 2,
                                                      face % 2 == 0 ? 1 : kSize, IVector3D{1, 1, 1}, dims, true);
            CSurfaceDrawable *surface = selectable->GetSurfaceDrawable();
            surface->ApplyDisplayType(2);
            surface->SetScalarVariable(variable);
            surface->SetGeometricColor(false);
        }
        ShowBenchView(*view);
        view->m_nRedrawKind = 2;
        view->grabFramebuffer();
        view->ZoomToFit();
        // The block turns about its centre.
        const double middle = 0.5 * (1.0 + kSize);
        view->SetRotationPoint(DVector3D{middle, middle, middle});
        view->m_nRedrawKind = 2;
        view->grabFramebuffer();
    }
    CBenchDataDir dir;
    std::unique_ptr<COpenGLDrawer> view;
};

// One frame of a turn of the shaded block: the camera turns two degrees
// about the screen's vertical axis, then the view draws.
void BM_ViewRotateShadedBlock(benchmark::State &state)
{
    static SBlockScene *scene = new SBlockScene();
    for (auto _ : state) {
        scene->view->RotateAroundScreenAxis(1, 2.0);
        scene->view->m_nRedrawKind = 1;
        benchmark::DoNotOptimize(scene->view->grabFramebuffer());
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
BENCHMARK(BM_ViewRotateShadedBlock)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EightStagedSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightStagedParallel)->Unit(benchmark::kMillisecond);
