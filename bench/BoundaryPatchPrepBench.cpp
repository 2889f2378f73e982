// Preparing the 64 boundary patches of one generated unstructured zone of
// about two million quad faces: their worker stages staged on all cores
// through the view's preparer, beside the same preparation done serially in
// the same run. The patches share the grid, as sibling boundary conditions
// do; and the worker stages alone on 8 threads and on all cores beside
// them run one after the other, for the stage's parallel efficiency
// (serial time / (threads x pool time)). Run:
// build/bench/bench_BoundaryPatchPrepBench (no display needed).
#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/CUnstructuredGrid.h"
#include "data/grid/IGridReaders.h"
#include "data/managers/CGridManager.h"
#include "data/grid/CGridCGNS.h"
#include "foundation/UsableThreadCount.h"
#include "view/drawables/CUnsBCDrawable.h"
#include "view/opengl/CDrawablePreparer.h"

#include <QApplication>
#include <QJsonObject>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = 601;
constexpr qint64 kItem = 1;
constexpr int kPatches = 64;
// 1415 x 1415 quads: about two million faces.
constexpr qint64 kQuads = 1415;

class CBenchItem : public CItem
{
};

class CBenchSimulation : public ISimulation
{
public:
    CBenchSimulation() : ISimulation(9998) {}
    QByteArray SaveDisplayState(qint64) const override { return {}; }
    bool RestoreDisplayState(const QByteArray &, qint64, double) override { return true; }
    QJsonObject ExportDisplayJson(qint64) const override { return {}; }
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64) override { return true; }
    qint64 CreateItem(qint64, qint64, bool, int index, qint64 itemId, qint64 subId) override
    {
        return AdoptItem(new CBenchItem(), index, itemId, subId, false);
    }
};

// A wavy sheet of quads cut into strips of rows, one patch per strip.
class CBenchBoundaryReaders : public IGridReaders
{
public:
    qint32 LoadPlot3DGrid(IGrid &) override { return 3; }
    qint32 LoadUnstructuredGrid(IGrid &storage) override
    {
        const qint64 perRow = kQuads + 1;
        const qint64 nodes = perRow * perRow;
        if (!storage.AllocateNodes(nodes))
            return 2;
        storage.SetNodeDims(IVector3D{nodes, 1, 1});
        double *axes[3] = {storage.GetCoordinateArray(0), storage.GetCoordinateArray(1),
                           storage.GetCoordinateArray(2)};
        for (qint64 j = 0; j < perRow; ++j)
            for (qint64 i = 0; i < perRow; ++i) {
                const qint64 n = j * perRow + i;
                axes[0][n] = double(i);
                axes[1][n] = double(j);
                axes[2][n] = 0.01 * double((i * 7 + j * 3) % 11);
            }
        QStringList &names = storage.GetBoundaryNames(0);
        std::vector<GridBoundaryFaces> &patches = storage.GetBoundaryFaces(0);
        names.clear();
        patches.assign(kPatches, {});
        for (qint64 j = 0; j < kQuads; ++j) {
            GridBoundaryFaces &faces = patches[size_t(j * kPatches / kQuads)];
            for (qint64 i = 0; i < kQuads; ++i) {
                const qint64 n = j * perRow + i;
                faces.push_back({n, n + 1, n + perRow + 1, n + perRow});
            }
        }
        for (int p = 0; p < kPatches; ++p)
            names << QStringLiteral("patch%1").arg(p);
        return 0;
    }
};

// A zone storage that, like a fresh grid mask, has no storage until made.
class CBenchZoneFront : public CGridCGNS
{
public:
    bool HasStorage() override { return m_bStorage; }
    void CreateStorage() override { m_bStorage = true; }

private:
    bool m_bStorage = false;
};

struct SBoundaryScene
{
    SBoundaryScene()
    {
        static int argc = 1;
        static char name[] = "bench_BoundaryPatchPrepBench";
        static char *argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
        IGridReaders::Install(&readers);
        CGridManager::Instance().SetGridFrontFactory([] { return new CBenchZoneFront; });
        auto *simulation = new CBenchSimulation();
        simulationId = CSimulationManager::Instance()->AddSimulation(simulation, kView);
        simulation->CreateItem(0, -1, false, -1, kItem, 0);
        CGridManager::Instance().AddUnstructuredGrid(simulationId, kItem, 0, "bench-boundary.cgns",
                                                     IVector3D{(kQuads + 1) * (kQuads + 1), 1, 1},
                                                     IVector3D{1, 1, 1}, -1.0);
        for (int p = 0; p < kPatches; ++p) {
            drawables.push_back(std::make_unique<CUnsBCDrawable>(simulationId, kView, kItem,
                                                                 QStringLiteral("patch%1").arg(p)));
            drawables.back()->SetDisplayType(3);
            list.append(drawables.back().get());
        }
        // The grid stays held, so that the runs measure building, not loading.
        held = CGridManager::Instance().getGrid(simulationId, kItem, -1, -1.0);
        held->GetBoundaryFaces(1);
        held->GetCoordinateArray(0);
    }
    CBenchBoundaryReaders readers;
    qint64 simulationId = -1;
    IGrid *held = nullptr;
    std::vector<std::unique_ptr<CUnsBCDrawable>> drawables;
    QVector<IDrawable *> list;
};

SBoundaryScene &Scene()
{
    static SBoundaryScene *scene = new SBoundaryScene();
    return *scene;
}

void Prepare(benchmark::State &state, bool parallel)
{
    SBoundaryScene &scene = Scene();
    CPreferences::Instance().Set(PreferenceKey::UseParallelSurfacePrep, parallel);
    CPreferences::Instance().Set(PreferenceKey::ParallelSurfacePrepThreads, qint64(0));
    CDrawablePreparer preparer;
    qint64 slotTotal = 0;
    for (auto _ : state) {
        for (auto &drawable : scene.drawables)
            drawable->InvalidateAll();
        preparer.Prepare(scene.list);
    }
    for (auto &drawable : scene.drawables)
        slotTotal += qint64(drawable->GetPositions().size());
    state.counters["threads"] = double(UsableThreadCount());
    state.counters["faces"] = double(kQuads * kQuads);
    state.counters["node_slots"] = double(slotTotal);
}

// The worker stages alone, serially and then spread over the pool, for the
// parallel efficiency of the stage the pool runs.
void WorkerStages(benchmark::State &state, bool parallel)
{
    SBoundaryScene &scene = Scene();
    QThreadPool pool;
    const int threads = state.range(0) > 0 ? int(state.range(0)) : UsableThreadCount();
    pool.setMaxThreadCount(threads);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto &drawable : scene.drawables) {
            drawable->InvalidateAll();
            drawable->PrepareBegin();
        }
        state.ResumeTiming();
        if (parallel) {
            for (auto &drawable : scene.drawables) {
                CUnsBCDrawable *target = drawable.get();
                pool.start([target] { target->PrepareParallel(); });
            }
            pool.waitForDone();
        } else {
            for (auto &drawable : scene.drawables)
                drawable->PrepareParallel();
        }
        state.PauseTiming();
        for (auto &drawable : scene.drawables)
            drawable->PrepareEnd();
        state.ResumeTiming();
    }
    state.counters["threads"] = double(parallel ? threads : 1);
}

void BM_BoundaryPatchesSerial(benchmark::State &state)
{
    Prepare(state, false);
}

void BM_BoundaryPatchesStaged(benchmark::State &state)
{
    Prepare(state, true);
}

void BM_BoundaryWorkerStagesSerial(benchmark::State &state)
{
    WorkerStages(state, false);
}

void BM_BoundaryWorkerStagesOnPool(benchmark::State &state)
{
    WorkerStages(state, true);
}
} // namespace

// Wall-clock time: the pool's threads do the work while the caller waits.
BENCHMARK(BM_BoundaryPatchesSerial)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BoundaryPatchesStaged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BoundaryWorkerStagesSerial)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// 0: the ideal thread count.
BENCHMARK(BM_BoundaryWorkerStagesOnPool)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
