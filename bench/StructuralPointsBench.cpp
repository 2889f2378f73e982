// A structural points item reading 200 mode files of a 100,000-point node
// zone with LoadModeFiles, beside the floor of that work: reading the same
// coordinates through the CGNS wrapper alone (ReadZoneNodes of each file;
// the zones are stored by name, so the point zone is zone 1);
// and InterpolateFrames between two of those frames beside a plain blend of
// the same arrays. One run each; the "ratio" counters are the item's time
// over the floor's, measured in the same run.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_StructuralPointsBench.

#include "io/cgns/unstructured/CgnsFieldQueries.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CgnsFileTiming.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace
{
constexpr int kModeFiles = 200;
constexpr int kPoints = 100000;

// One mode file written, copied to every name.
const QStringList &ModeFiles()
{
    static CBenchDataDir folder;
    static const QStringList files = [] {
        using Writer = CUnstructuredCgnsWriter;
        std::vector<DVector3D> nodes;
        nodes.reserve(kPoints);
        for (int n = 0; n < kPoints; ++n)
            nodes.push_back({std::cos(n * 1e-3), std::sin(n * 1e-3), n * 1e-5});
        const QString model = folder.filePath("model.cgns");
        if (!Writer::WriteZones(model, {Writer::FlowZone("flow", {"Wall"}), Writer::PointZone("STRUCT_Wing", nodes)}))
            return QStringList();
        QStringList made;
        for (int n = 0; n < kModeFiles; ++n) {
            const QString path = folder.filePath(QString("wing.mode.%1.cgns").arg(n));
            if (!QFileInfo::exists(path) && !QFile::copy(model, path))
                return QStringList();
            made.append(path);
        }
        return made;
    }();
    return files;
}

CAeroPointsItem &Item()
{
    // Left to the end of the process: an item outlives no manager it uses.
    static CAeroPointsItem *item = new CAeroPointsItem();
    item->SetString("ZoneName", "STRUCT_Wing", "");
    item->SetInt("ZoneIndex", 1, -1);
    item->SetStringList("ModeFileList", ModeFiles(), {});
    return *item;
}

double ReadThroughTheWrapper(const QStringList &files)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &file : files) {
        std::vector<DVector3D> points;
        if (!ReadZoneNodes(file, 1, 1, points) || points.size() != size_t(kPoints))
            return -1.0;
        benchmark::DoNotOptimize(points.data());
    }
    return timer.nsecsElapsed() * 1e-9;
}

void BM_LoadModeFiles(benchmark::State &state)
{
    if (ModeFiles().isEmpty()) {
        state.SkipWithError("the mode files could not be written");
        return;
    }
    CAeroPointsItem &item = Item();
    double loadSeconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        ForgetCgnsCaches();
        floorSeconds += ReadThroughTheWrapper(ModeFiles());
        ForgetCgnsCaches();
        QElapsedTimer timer;
        timer.start();
        const bool loaded = item.LoadModeFiles();
        const double seconds = timer.nsecsElapsed() * 1e-9;
        if (!loaded || item.GetNodeCount() != kPoints) {
            state.SkipWithError("the mode files did not load");
            return;
        }
        loadSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = floorSeconds > 0.0 ? loadSeconds / floorSeconds : 0.0;
    std::printf("setup: %d mode files of a %d-point zone\n", kModeFiles, kPoints);
    std::printf("LoadModeFiles %.3f s, ReadZoneNodes of each file %.3f s: ratio %.2f\n", loadSeconds, floorSeconds,
                floorSeconds > 0.0 ? loadSeconds / floorSeconds : 0.0);
}
BENCHMARK(BM_LoadModeFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_InterpolateFrames(benchmark::State &state)
{
    CAeroPointsItem &item = Item();
    if (ModeFiles().isEmpty() || (item.GetFrameCount() == 0 && !item.LoadModeFiles())) {
        state.SkipWithError("the mode files did not load");
        return;
    }
    const QVector<DVector3D> a = item.GetFrame(10);
    const QVector<DVector3D> b = item.GetFrame(11);
    constexpr int kRepeats = 200;
    double itemSeconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (int r = 0; r < kRepeats; ++r) {
            const std::vector<DVector3D> blend = [&] {
                std::vector<DVector3D> out(size_t(a.size()));
                for (int n = 0; n < a.size(); ++n)
                    out[size_t(n)] = a[n] * 0.75 + b[n] * 0.25;
                return out;
            }();
            benchmark::DoNotOptimize(blend.data());
        }
        floorSeconds += timer.nsecsElapsed() * 1e-9;
        timer.restart();
        for (int r = 0; r < kRepeats; ++r) {
            const QVector<DVector3D> points = item.InterpolateFrames(10.25);
            benchmark::DoNotOptimize(points.constData());
        }
        const double seconds = timer.nsecsElapsed() * 1e-9;
        itemSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = floorSeconds > 0.0 ? itemSeconds / floorSeconds : 0.0;
    std::printf("setup: %d blends of two %d-point frames\n", kRepeats, kPoints);
    std::printf("InterpolateFrames %.3f ms each, plain blend %.3f ms each: ratio %.2f\n", itemSeconds * 1e3 / kRepeats,
                floorSeconds * 1e3 / kRepeats, floorSeconds > 0.0 ? itemSeconds / floorSeconds : 0.0);
}
BENCHMARK(BM_InterpolateFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
