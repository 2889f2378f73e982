// A Kelvo simulation loading a selection of 200 layout frames of 16 CGNS
// partition files each (two flow zones with a pressure field and a small
// structural zone per file) with LoadCgnsSources, which reads metadata only
// (and the structural points), beside the floor of that work: opening and
// closing each of the 3200 files once with CCgnsFile. The CGNS metadata
// and grid caches are emptied before every pass, as for a first load in a
// process. The "ratio" counter is the load's time over the floor's,
// measured in the same run.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_CgnsSourceLoadBench.

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CgnsFileTiming.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace
{
constexpr int kFrames = 200;
constexpr int kPartitions = 16;

struct SSelection
{
    KelvoFrameMap frames;
    QStringList files;
};

// One partition written, copied to every frame and partition name.
const SSelection &Selection()
{
    static CBenchDataDir folder;
    static const SSelection selection = [] {
        SSelection made;
        using Writer = CUnstructuredCgnsWriter;
        const QString model = folder.filePath("model.cgns");
        const bool written = Writer::WriteZones(
            model, {Writer::WithField(Writer::FlowZone("cfd-wing-l", {"Wall", "inflow"}), "Pressure", 2),
                    Writer::WithField(Writer::FlowZone("cfd-wing-r", {"Wall", "inflow"}, DVector3D{2, 0, 0}),
                                      "Pressure", 2),
                    Writer::PointZone("STRUCT_Wing_L", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})});
        if (!written)
            return made;
        for (int frame = 1; frame <= kFrames; ++frame) {
            const QString layout = folder.filePath(QString("run.t%1.fvlayout").arg(frame));
            QFile text(layout);
            if (!text.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return SSelection();
            for (int part = 0; part < kPartitions; ++part) {
                const QString name = QString("run.t%1.p%2.cgns").arg(frame).arg(part);
                const QString path = folder.filePath(name);
                if (!QFileInfo::exists(path) && !QFile::copy(model, path))
                    return SSelection();
                text.write(name.toUtf8() + "\n");
                made.files.append(path);
            }
            made.frames.insert(frame, layout);
        }
        return made;
    }();
    return selection;
}

double LoadOnce(const KelvoFrameMap &frames, bool &loaded)
{
    auto *simulation = new CKelvoSimulation();
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 id = simulations->AddSimulation(simulation, -1);
    QElapsedTimer timer;
    timer.start();
    loaded = simulation->LoadCgnsSources(frames, false, {});
    const double seconds = timer.nsecsElapsed() * 1e-9;
    simulations->DiscardSimulation(id);
    QCoreApplication::processEvents();
    return seconds;
}

void BM_OpenAndCloseEachFile(benchmark::State &state)
{
    const SSelection &selection = Selection();
    if (selection.files.isEmpty()) {
        state.SkipWithError("the partition files could not be written");
        return;
    }
    for (auto _ : state) {
        const double seconds = OpenAndCloseEachFile(selection.files);
        if (seconds < 0.0) {
            state.SkipWithError("a partition file did not open");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["files"] = double(selection.files.size());
}
BENCHMARK(BM_OpenAndCloseEachFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadCgnsSources(benchmark::State &state)
{
    const SSelection &selection = Selection();
    if (selection.files.isEmpty()) {
        state.SkipWithError("the partition files could not be written");
        return;
    }
    double loadSeconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        ForgetCgnsCaches();
        floorSeconds += OpenAndCloseEachFile(selection.files);
        ForgetCgnsCaches();
        bool loaded = false;
        const double seconds = LoadOnce(selection.frames, loaded);
        if (!loaded) {
            state.SkipWithError("the selection did not load");
            return;
        }
        loadSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["frames"] = kFrames;
    state.counters["partitions"] = kPartitions;
    state.counters["ratio"] = floorSeconds > 0.0 ? loadSeconds / floorSeconds : 0.0;
    std::printf("LoadCgnsSources %.3f s per load, opening and closing each file %.3f s: ratio %.2f\n",
                loadSeconds / double(state.iterations()), floorSeconds / double(state.iterations()),
                floorSeconds > 0.0 ? loadSeconds / floorSeconds : 0.0);
}
BENCHMARK(BM_LoadCgnsSources)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
