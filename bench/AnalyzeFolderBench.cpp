// A Kelvo simulation analysing a folder of 200 layout frames of 16 CGNS
// partition files each (two flow zones with a pressure field per file)
// with AnalyzeFolder, which numbers the frames, reads each partition's
// boundary names, makes the blocks from the first frame and registers every
// frame's fields from metadata, beside the floor of that work: opening and
// closing each of the 3200 files once with CCgnsFile. The moving-grid
// question is answered No. The CGNS metadata and grid caches are emptied
// before each, as for a first analysis in a process; one run of each, and
// the "ratio" counter is the analysis' time over the floor's.
// A Tarno simulation analyses 200 frames of 8 partitions the same way with
// AnalyzeLayoutFolder, beside one open and zone-name read per file.
// A folder of 10,000 or 100,000 result files "run.t<n>.cgns" (the same two
// zones each), one per time step, analysed by Kelvo's AnalyzeFolder and
// Tarno's AnalyzeResultFolder beside listing the folder and opening and
// closing each file once.
// The folders are written by a child process, so that the writers' buffers
// never enter the analysing process's heap.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_AnalyzeFolderBench.

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "CgnsFileTiming.h"
#include "PageFaults.h"
#include "PeakMemory.h"
#include "PlainLineRead.h"
#include "SolverLogFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace
{
constexpr int kFrames = 200;
constexpr int kPartitions = 16;

struct SFolder {
    QString path;
    QStringList files;
};

// The name of a frame's partition file, or of its one result file when
// there are no partitions.
QString FrameFileName(int frame, int partitions, int part)
{
    return partitions == 0 ? QString("run.t%1.cgns").arg(frame) : QString("run.t%1.p%2.cgns").arg(frame).arg(part);
}

// The folder's files, frame by frame, as WriteFolder names them.
SFolder FolderOf(const CBenchDataDir &data, const QString &folderName, int partitions, int frames)
{
    SFolder folder;
    const QDir run(data.filePath(folderName));
    folder.path = run.path();
    for (int frame = 1; frame <= frames; ++frame) {
        for (int part = 0; part < std::max(partitions, 1); ++part)
            folder.files.append(run.filePath(FrameFileName(frame, partitions, part)));
    }
    return folder;
}

// One partition (two flow zones with a pressure field each) written and
// copied to every frame and partition name, each frame's layout listing
// its partitions; with no partitions, to one result file "run.t<n>.cgns"
// per frame and no layout.
bool WriteFolder(const CBenchDataDir &data, const QString &folderName, int partitions, int frames)
{
    using Writer = CUnstructuredCgnsWriter;
    const QString model = data.filePath("model.cgns");
    const bool written = Writer::WriteZones(
        model,
        {Writer::WithField(Writer::FlowZone("cfd-wing-l", {"Wall", "inflow"}), "Pressure", 2),
         Writer::WithField(Writer::FlowZone("cfd-wing-r", {"Wall", "inflow"}, DVector3D{2, 0, 0}), "Pressure", 2)});
    const QDir run(data.filePath(folderName));
    if (!written || !QDir().mkpath(run.path()))
        return false;
    for (int frame = 1; frame <= frames; ++frame) {
        QFile text(run.filePath(QString("run.t%1.fvlayout").arg(frame)));
        if (partitions > 0 && !text.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        for (int part = 0; part < std::max(partitions, 1); ++part) {
            const QString name = FrameFileName(frame, partitions, part);
            const QString path = run.filePath(name);
            if (!QFileInfo::exists(path) && !QFile::copy(model, path))
                return false;
            if (partitions > 0)
                text.write(name.toUtf8() + "\n");
        }
    }
    return true;
}

// The folder written by a child process, so that the writers' buffers
// never enter this heap; no files when it could not be written.
SFolder WrittenFolder(const CBenchDataDir &data, const QString &folderName, int partitions, int frames = kFrames)
{
    if (!RunInChildProcess([&] { return WriteFolder(data, folderName, partitions, frames); }))
        return SFolder();
    return FolderOf(data, folderName, partitions, frames);
}

const SFolder &Folder()
{
    static CBenchDataDir data;
    static const SFolder folder = WrittenFolder(data, "run", kPartitions);
    return folder;
}

// One measured analysis per iteration beside its floor, caches emptied
// before each; false after a failure (the state then skips).
template <class Simulation, class Analysis>
bool MeasureAnalysis(benchmark::State &state, const SFolder &folder, const std::function<double()> &floor,
                     Analysis analyse, double &analyzeSeconds, double &floorSeconds, qint64 &times,
                     qint64 *peakBytes = nullptr)
{
    if (folder.files.isEmpty()) {
        state.SkipWithError("the partition files could not be written");
        return false;
    }
    const QString workingFolder = QDir::currentPath();
    bool measured = true;
    for (auto _ : state) {
        ForgetCgnsCaches();
        floorSeconds = floor();
        ForgetCgnsCaches();
        auto *simulation = new Simulation();
        CSimulationManager *simulations = CSimulationManager::Instance();
        const qint64 id = simulations->AddSimulation(simulation, -1);
        bool analysed = false;
        const qint64 faultsBefore = MinorPageFaults();
        const double kernelBefore = KernelSeconds();
        const qint64 peak = CPeakMemory::Measure([&] {
            QElapsedTimer timer;
            timer.start();
            analysed = analyse(*simulation, folder.path);
            analyzeSeconds = timer.nsecsElapsed() * 1e-9;
        });
        state.counters["faults"] = double(MinorPageFaults() - faultsBefore);
        state.counters["kernel ms"] = (KernelSeconds() - kernelBefore) * 1e3;
        if (peakBytes)
            *peakBytes = peak;
        times = simulation->GetTimeCount();
        simulations->DiscardSimulation(id);
        QCoreApplication::processEvents();
        if (!analysed || floorSeconds < 0.0) {
            state.SkipWithError("the folder did not analyse");
            measured = false;
            break;
        }
        state.SetIterationTime(analyzeSeconds);
    }
    QDir::setCurrent(workingFolder);
    state.counters["frames"] = double(times);
    state.counters["ratio"] = floorSeconds > 0.0 ? analyzeSeconds / floorSeconds : 0.0;
    return measured;
}

void BM_AnalyzeFolder(benchmark::State &state)
{
    const SFolder &folder = Folder();
    CRecordedAnswers answers;
    double analyzeSeconds = 0.0;
    double floorSeconds = 0.0;
    qint64 times = 0;
    const bool measured = MeasureAnalysis<CKelvoSimulation>(
        state, folder, [&folder] { return OpenAndCloseEachFile(folder.files); },
        [](CKelvoSimulation &simulation, const QString &path) { return simulation.AnalyzeFolder(path, false); },
        analyzeSeconds, floorSeconds, times);
    if (!measured)
        return;
    state.counters["partitions"] = kPartitions;
    std::printf("AnalyzeFolder of %d layout frames x %d partitions (%lld time steps, %d question): %.3f s; "
                "opening and closing each of the %lld files with CCgnsFile: %.3f s; ratio %.2f\n",
                kFrames, kPartitions, static_cast<long long>(times), int(answers.TakeBoxes().size()), analyzeSeconds,
                static_cast<long long>(folder.files.size()), floorSeconds, analyzeSeconds / floorSeconds);
}
BENCHMARK(BM_AnalyzeFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kTarnoPartitions = 8;

// Seconds to open each file, read the names of its zones and close it; -1
// when one does not read.
double OpenAndReadZoneNames(const QStringList &files)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : files) {
        CCgnsFile file;
        std::vector<CCgnsFile::SZoneRef> zones;
        if (!file.Open(path) || !file.ListZones(zones))
            return -1.0;
        for (const CCgnsFile::SZoneRef &zone : zones) {
            CCgnsFile::SZoneSize size;
            if (!file.ZoneSize(zone.base, zone.zone, size))
                return -1.0;
        }
        if (!file.Close())
            return -1.0;
    }
    return timer.nsecsElapsed() * 1e-9;
}

void BM_TarnoLayoutFolder(benchmark::State &state)
{
    static CBenchDataDir data;
    static const SFolder folder = WrittenFolder(data, "tarno", kTarnoPartitions);
    CRecordedAnswers answers;
    double analyzeSeconds = 0.0;
    double floorSeconds = 0.0;
    qint64 times = 0;
    const bool measured = MeasureAnalysis<CTarnoSimulation>(
        state, folder, [] { return OpenAndReadZoneNames(folder.files); },
        [](CTarnoSimulation &simulation, const QString &path) { return simulation.AnalyzeLayoutFolder(path); },
        analyzeSeconds, floorSeconds, times);
    if (!measured)
        return;
    state.counters["partitions"] = kTarnoPartitions;
    std::printf("Tarno AnalyzeLayoutFolder of %d layout frames x %d partitions (%lld time steps, %d question): "
                "%.3f s; one open and zone-name read of each of the %lld files with CCgnsFile: %.3f s; ratio %.2f\n",
                kFrames, kTarnoPartitions, static_cast<long long>(times), int(answers.TakeBoxes().size()), analyzeSeconds,
                static_cast<long long>(folder.files.size()), floorSeconds, analyzeSeconds / floorSeconds);
}
BENCHMARK(BM_TarnoLayoutFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kEchoFrames = 20;
constexpr int kEchoPartitions = 2;
constexpr int kLogRows = 1000000;

// A run folder as the solvers leave it: the echo file and its log of
// 1,000,000 rows in log/, 20 layout frames of two partitions in plot/.
struct SEchoRun {
    SFolder plot;
    QString folder;
    // The text files the analysis reads: echo, log and layout frames.
    QStringList texts;
};

SEchoRun WriteEchoRun(const CBenchDataDir &data, const QString &name)
{
    SEchoRun run;
    run.folder = data.filePath(name);
    const QString plot = name + QStringLiteral("/plot");
    const QDir log(run.folder + QStringLiteral("/log"));
    const QString echo = log.filePath(QStringLiteral("run.echo"));
    const QString table = log.filePath(QStringLiteral("run.res.dat"));
    // Written by a child, so that the log's 47 MB buffer never enters this heap.
    const bool written = RunInChildProcess([&] {
        QFile echoFile(echo);
        if (!WriteFolder(data, plot, kEchoPartitions, kEchoFrames) || !QDir().mkpath(log.path()) ||
            !echoFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            echoFile.write("--plot\n -prefix ./plot/run\n--log\n -prefix log/run.res\n") < 0)
            return false;
        WriteSolverLogFile(table, kLogRows, true);
        return QFileInfo::exists(table);
    });
    if (!written)
        return SEchoRun();
    run.plot = FolderOf(data, plot, kEchoPartitions, kEchoFrames);
    run.texts << echo << table;
    for (int frame = 1; frame <= kEchoFrames; ++frame)
        run.texts << QDir(run.plot.path).filePath(QString("run.t%1.fvlayout").arg(frame));
    // The analysis is handed the run folder.
    run.plot.path = run.folder;
    return run;
}

// Seconds to read the text files line by line (QTextStream::readLine) and
// then the CGNS files by the floor given; -1 when one does not read.
double ReadTextsThen(const SEchoRun &run, double (*cgnsFloor)(const QStringList &))
{
    QElapsedTimer timer;
    timer.start();
    qint64 characters = 0;
    for (const QString &path : run.texts) {
        if (ReadLinesOf(path, characters) < 0)
            return -1.0;
    }
    benchmark::DoNotOptimize(characters);
    const double texts = timer.nsecsElapsed() * 1e-9;
    const double cgns = cgnsFloor(run.plot.files);
    return cgns < 0.0 ? -1.0 : texts + cgns;
}

qint64 SizeOf(const QStringList &files)
{
    qint64 bytes = 0;
    for (const QString &file : files)
        bytes += QFileInfo(file).size();
    return bytes;
}

// The echo analysis of a module's run folder beside its floor.
template <class Simulation, class Analysis>
void MeasureEchoRun(benchmark::State &state, const char *what, const SEchoRun &run,
                    double (*cgnsFloor)(const QStringList &), Analysis analyse)
{
    CRecordedAnswers answers;
    double analyzeSeconds = 0.0;
    double floorSeconds = 0.0;
    qint64 times = 0;
    qint64 peak = -1;
    qint64 rows = 0;
    const bool measured = MeasureAnalysis<Simulation>(
        state, run.plot, [&run, cgnsFloor] { return ReadTextsThen(run, cgnsFloor); },
        [&](Simulation &simulation, const QString &path) {
            const bool analysed = analyse(simulation, path);
            rows = 0;
            for (const CItem *item : simulation.GetItemList(CKelvoSimulation::LogItemType))
                rows += item->GetHistoryRowCount();
            return analysed;
        },
        analyzeSeconds, floorSeconds, times, &peak);
    if (!measured)
        return;
    const qint64 textBytes = SizeOf(run.texts);
    const qint64 cgnsBytes = SizeOf(run.plot.files);
    state.counters["log rows"] = double(rows);
    state.counters["peak MB"] = peak / 1e6;
    std::printf("%s echo analysis, %d layout frames x %d partitions and a log of %lld rows (%lld time steps): "
                "%.3f s; the echo, log and frames read line by line and the %lld CGNS files' floor: %.3f s; "
                "ratio %.2f; peak resident memory added %.1f MB, %.2fx the %.1f MB of text files "
                "(%.2fx with the %.1f MB of CGNS files); %.0f page faults, %.0f ms of it in the kernel\n",
                what, kEchoFrames, kEchoPartitions, static_cast<long long>(rows), static_cast<long long>(times),
                analyzeSeconds, static_cast<long long>(run.plot.files.size()), floorSeconds,
                analyzeSeconds / floorSeconds, peak / 1e6, double(peak) / textBytes, textBytes / 1e6,
                double(peak) / (textBytes + cgnsBytes), cgnsBytes / 1e6, double(state.counters["faults"]),
                double(state.counters["kernel ms"]));
}

void BM_KelvoEchoRun(benchmark::State &state)
{
    static CBenchDataDir data;
    static const SEchoRun run = WriteEchoRun(data, QStringLiteral("kelvo-case"));
    MeasureEchoRun<CKelvoSimulation>(
        state, "Kelvo AnalyzeFolder", run, &OpenAndCloseEachFile,
        [](CKelvoSimulation &simulation, const QString &path) { return simulation.AnalyzeFolder(path, true); });
}
BENCHMARK(BM_KelvoEchoRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TarnoEchoRun(benchmark::State &state)
{
    static CBenchDataDir data;
    static const SEchoRun run = WriteEchoRun(data, QStringLiteral("tarno-case"));
    MeasureEchoRun<CTarnoSimulation>(
        state, "Tarno AnalyzeResultFolder", run, &OpenAndReadZoneNames,
        [](CTarnoSimulation &simulation, const QString &path) { return simulation.AnalyzeResultFolder(path); });
}
BENCHMARK(BM_TarnoEchoRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A folder of result files, one per time step, written once per count.
const SFolder &SeriesFolder(int files)
{
    static CBenchDataDir data;
    static std::map<int, SFolder> folders;
    auto found = folders.find(files);
    if (found == folders.end())
        found = folders.emplace(files, WrittenFolder(data, QStringLiteral("series-%1").arg(files), 0, files)).first;
    return found->second;
}

// Seconds to list the folder's CGNS files and open and close each once.
double ListAndOpenEachFile(const SFolder &folder)
{
    QElapsedTimer timer;
    timer.start();
    const QStringList names = QDir(folder.path).entryList({QStringLiteral("*.cgns")}, QDir::Files, QDir::Unsorted);
    if (names.size() != folder.files.size())
        return -1.0;
    const double opened = OpenAndCloseEachFile(folder.files);
    return opened < 0.0 ? -1.0 : timer.nsecsElapsed() * 1e-9;
}

template <class Simulation, class Analysis>
void MeasureSeriesFolder(benchmark::State &state, const char *what, Analysis analyse)
{
    const SFolder &folder = SeriesFolder(int(state.range(0)));
    CRecordedAnswers answers;
    double analyzeSeconds = 0.0;
    double floorSeconds = 0.0;
    qint64 times = 0;
    const bool measured = MeasureAnalysis<Simulation>(
        state, folder, [&folder] { return ListAndOpenEachFile(folder); }, analyse, analyzeSeconds, floorSeconds,
        times);
    if (!measured)
        return;
    std::printf("%s of a folder of %lld CGNS files (%lld time steps, %d question): %.3f s; listing the folder "
                "and opening and closing each file once with CCgnsFile: %.3f s; ratio %.2f\n",
                what, static_cast<long long>(folder.files.size()), static_cast<long long>(times),
                int(answers.TakeBoxes().size()), analyzeSeconds, floorSeconds, analyzeSeconds / floorSeconds);
}

void BM_KelvoSeriesFolder(benchmark::State &state)
{
    MeasureSeriesFolder<CKelvoSimulation>(
        state, "Kelvo AnalyzeFolder",
        [](CKelvoSimulation &simulation, const QString &path) { return simulation.AnalyzeFolder(path, false); });
}
BENCHMARK(BM_KelvoSeriesFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(10000)->Arg(100000);

void BM_TarnoSeriesFolder(benchmark::State &state)
{
    MeasureSeriesFolder<CTarnoSimulation>(
        state, "Tarno AnalyzeResultFolder",
        [](CTarnoSimulation &simulation, const QString &path) { return simulation.AnalyzeResultFolder(path); });
}
BENCHMARK(BM_TarnoSeriesFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(10000)->Arg(100000);
} // namespace

int main(int argc, char **argv)
{
    // The analysis stores its folder in the preferences: test settings.
    QStandardPaths::setTestModeEnabled(true);
    return RunBenchmarksInApplication(argc, argv);
}
