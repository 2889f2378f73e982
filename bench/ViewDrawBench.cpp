// Drawing in a real 800 × 600 view: one drawable of four million triangles,
// camera-only and full redraws, beside a bare glDrawElements of the same
// buffers; frames of a turning shaded PLOT3D block, alone and beside the
// same block with one streamline inside it (in two views, and in the shown
// main window); and eight staged
// drawables of 500 000 triangles prepared on the view's pool beside the
// same preparation done serially. Run under a display, e.g.
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_ViewDrawBench.
#include "BenchView.h"
#include "CBenchDataDir.h"
#include "CBenchGridDrawable.h"
#include "CBenchSimulation.h"
#include "Plot3dBlockFiles.h"

#include "core/preferences/CPreferences.h"
#include "gui/mainwindow/CMainWindow.h"
#include "selection/CDerivedObjectCreator.h"
#include "selection/CSelectableManager.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "foundation/UsableThreadCount.h"
#include "view/opengl/CDrawablePreparer.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"
#include "view/drawables/surface/CSurfaceDrawable.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QApplication>
#include <QDockWidget>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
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

    // In a view of its own, or in the given shown view (a main window's).
    explicit SBlockScene(qint64 viewId = 502, COpenGLDrawer *shown = nullptr)
        : kViewId(shown ? shown->m_nViewId : viewId)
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
        if (!shown) {
            owned = std::make_unique<COpenGLDrawer>();
            owned->m_nViewId = kViewId;
        }
        view = shown ? shown : owned.get();
        simulationId = CSimulationManager::Instance()->AddSimulation(new CBenchSimulation(), kViewId);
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
        if (owned)
            ShowBenchView(*owned);
        view->m_nRedrawKind = 2;
        view->grabFramebuffer();
        view->ZoomToFit();
        // The block turns about its centre.
        const double middle = 0.5 * (1.0 + kSize);
        view->SetRotationPoint(DVector3D{middle, middle, middle});
        view->m_nRedrawKind = 2;
        view->grabFramebuffer();
    }
    const qint64 kViewId;
    qint64 simulationId = -1;
    CBenchDataDir dir;
    std::unique_ptr<COpenGLDrawer> owned;
    COpenGLDrawer *view = nullptr;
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

// One streamline of 1,000 points on a helix inside the block, its seed shown.
CStreamlineSelectable *AddStreamlineInsideBlock(CStreamlineSelectable *streamline)
{
    StreamlinePolyline line;
    for (int n = 0; n < 1000; ++n) {
        const double angle = 0.02 * n;
        SStreamlinePoint point;
        point.position = DVector3D{50.5 + 30.0 * std::cos(angle), 50.5 + 30.0 * std::sin(angle), 10.0 + 0.08 * n};
        line.append(point);
    }
    streamline->AddSeed(line.first().position);
    streamline->SetStreamlines({line});
    return streamline;
}

// The same turn in two views of the block, one frame each in turn: the
// second view also shows one streamline of 1,000 points inside the block
// (hidden by its faces), as the streamline dock makes it, seed sphere and
// all. Reports both frames and the streamline's share.
void BM_ViewRotateShadedBlockWithStreamline(benchmark::State &state)
{
    static SBlockScene *plain = new SBlockScene(503);
    static CStreamlineSelectable *streamline = nullptr;
    static SBlockScene *withLine = [] {
        auto *scene = new SBlockScene(504);
        streamline = AddStreamlineInsideBlock(
            new CStreamlineSelectable(64, scene->simulationId, scene->kViewId, -1, true));
        scene->view->m_nRedrawKind = 2;
        scene->view->grabFramebuffer();
        return scene;
    }();
    using Clock = std::chrono::steady_clock;
    const qint64 rebuilds = streamline->GetStreamlineDrawable()->GetChangeCounter() +
                            streamline->GetSeedDrawable()->GetChangeCounter();
    double plainSeconds = 0.0;
    double lineSeconds = 0.0;
    // One frame of a view; the two views take turns at going first.
    const auto frame = [](SBlockScene &scene) {
        const auto start = Clock::now();
        scene.view->RotateAroundScreenAxis(1, 2.0);
        scene.view->m_nRedrawKind = 1;
        benchmark::DoNotOptimize(scene.view->grabFramebuffer());
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    bool plainFirst = true;
    for (auto _ : state) {
        const double first = frame(plainFirst ? *plain : *withLine);
        const double second = frame(plainFirst ? *withLine : *plain);
        const double line = plainFirst ? second : first;
        plainSeconds += plainFirst ? first : second;
        lineSeconds += line;
        state.SetIterationTime(line);
        plainFirst = !plainFirst;
    }
    const double frames = state.iterations() > 0 ? double(state.iterations()) : 1.0;
    state.counters["plain_ms"] = 1e3 * plainSeconds / frames;
    state.counters["streamline_ms"] = 1e3 * lineSeconds / frames;
    state.counters["rebuilds"] = double(streamline->GetStreamlineDrawable()->GetChangeCounter() +
                                        streamline->GetSeedDrawable()->GetChangeCounter() - rebuilds);
    state.counters["share"] = plainSeconds > 0.0 ? (lineSeconds - plainSeconds) / plainSeconds : 0.0;
}

// A drag turning the block in the shown main window, as the view's input
// timer turns it, frames painted as the window's update requests them; in
// rounds of 20 frames without a streamline, then 20 with one made as the
// Streamline entry makes it and given 1,000 points inside the block, then
// deleted. With argument 1 the line is made interactively (selected, its
// dock opened); the dock is closed again, as it would narrow the view (691
// to 200 pixels wide in a 1000 x 800 window) and so the frames.
void BM_MainWindowTurnWithStreamline(benchmark::State &state)
{
    PrepareBenchViews();
    static CMainWindow *window = [] {
        auto *made = new CMainWindow();
        made->resize(1000, 800);
        made->show();
        return made;
    }();
    auto *view = window->findChild<COpenGLDrawer *>();
    while (!view->isValid() || view->GetViewportWidth() <= 0)
        QCoreApplication::processEvents();
    static SBlockScene *scene = new SBlockScene(0, view);
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(scene->simulationId);
    const CDerivedObjectCreator creator(*simulation, scene->kViewId, {1, 2, 4, 64, 8, 0, 8});
    using Clock = std::chrono::steady_clock;
    qint64 unpainted = 0;
    const auto frames = [&](int count) {
        double seconds = 0.0;
        for (int f = 0; f < count; ++f) {
            const auto start = Clock::now();
            // What the input timer does at each tick of the drag; the
            // window then paints the view at its update request.
            view->RotateAroundScreenAxis(1, 2.0);
            unpainted += view->m_nRedrawKind != 1;
            QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
            view->makeCurrent();
            QOpenGLContext::currentContext()->functions()->glFinish();
            unpainted += view->m_nRedrawKind != 0;
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        return seconds;
    };
    constexpr int kFrames = 20;
    double plainSeconds = 0.0;
    double lineSeconds = 0.0;
    QList<QDockWidget *> docksBefore;
    for (QDockWidget *dock : window->findChildren<QDockWidget *>())
        if (dock->isVisible())
            docksBefore.append(dock);
    for (auto _ : state) {
        const double plainRound = frames(kFrames);
        std::fprintf(stderr, "plain %.1f ms at %dx%d\n", 1e3 * plainRound / kFrames, view->width(), view->height());
        plainSeconds += plainRound;
        const qint64 serial = creator.CreateStreamline(state.range(0) != 0);
        // The dock the entry opens would narrow the view: it is closed again.
        for (QDockWidget *dock : window->findChildren<QDockWidget *>())
            if (dock->isVisible() && !docksBefore.contains(dock))
                dock->hide();
        auto *streamline = dynamic_cast<CStreamlineSelectable *>(
            CSelectableManager::Instance()->FindSelectable(scene->kViewId, scene->simulationId, serial));
        AddStreamlineInsideBlock(streamline);
        QCoreApplication::processEvents();
        const double line = frames(kFrames);
        std::fprintf(stderr, "line %.1f ms at %dx%d\n", 1e3 * line / kFrames, view->width(), view->height());
        lineSeconds += line;
        state.SetIterationTime(line / kFrames);
        delete streamline;
        QCoreApplication::processEvents();
    }
    const double rounds = state.iterations() > 0 ? double(state.iterations()) : 1.0;
    state.counters["plain_ms"] = 1e3 * plainSeconds / (rounds * kFrames);
    state.counters["streamline_ms"] = 1e3 * lineSeconds / (rounds * kFrames);
    state.counters["unpainted_frames"] = double(unpainted);
    state.counters["share"] = plainSeconds > 0.0 ? (lineSeconds - plainSeconds) / plainSeconds : 0.0;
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
BENCHMARK(BM_ViewRotateShadedBlockWithStreamline)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseManualTime();
BENCHMARK(BM_MainWindowTurnWithStreamline)->ArgName("selected")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
BENCHMARK(BM_EightStagedSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightStagedParallel)->Unit(benchmark::kMillisecond);
