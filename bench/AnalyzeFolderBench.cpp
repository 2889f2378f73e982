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
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_AnalyzeFolderBench.

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "foundation/IPromptService.h"
#include "io/cgns/CCgnsFile.h"
#include "io/cgns/CgnsMetadataCache.h"
#include "modules/kelvo/model/CKelvoSimulation.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CgnsFileTiming.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace
{
constexpr int kFrames = 200;
constexpr int kPartitions = 16;

// Answers every box with its default button and every other prompt as
// cancelled.
class CDefaultAnswers : public IPromptService
{
public:
    QMessageBox::StandardButton ShowMessage(MessageKind, QWidget *, const QString &, const QString &,
                                            QMessageBox::StandardButtons, QMessageBox::StandardButton button) override
    {
        ++m_nAsked;
        return button;
    }
    int AskWithButtons(MessageKind, QWidget *, const QString &, const QString &, const QVector<SButton> &,
                       QMessageBox::StandardButtons) override
    {
        return -1;
    }
    int ChooseOption(QWidget *, const QString &, const QString &, const QString &, const QStringList &) override
    {
        return -1;
    }
    bool AskText(QWidget *, const QString &, const QString &, QString &) override { return false; }
    bool AskDouble(QWidget *, const QString &, const QString &, double &, double, double, int) override
    {
        return false;
    }
    bool AskItem(QWidget *, const QString &, const QString &, const QStringList &, int &) override { return false; }
    bool AskColor(QWidget *, const QString &, QColor &, bool) override { return false; }
    bool AskFont(QWidget *, const QString &, QFont &) override { return false; }
    int PopupMenu(const QStringList &) override { return -1; }
    bool ChooseFromList(QWidget *, SListChoice &) override { return false; }
    int Asked() const { return m_nAsked; }

protected:
    QStringList ShowFileDialog(FileDialogKind, QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }

private:
    int m_nAsked = 0;
};

struct SFolder
{
    QString path;
    QStringList files;
};

// One partition written, copied to every frame and partition name.
SFolder WriteFolder(const CBenchDataDir &data, const QString &folderName, int partitions)
{
    SFolder made;
    using Writer = CUnstructuredCgnsWriter;
    const QString model = data.filePath("model.cgns");
    const bool written = Writer::WriteZones(
        model,
        {Writer::WithField(Writer::FlowZone("cfd-wing-l", {"Wall", "inflow"}), "Pressure", 2),
         Writer::WithField(Writer::FlowZone("cfd-wing-r", {"Wall", "inflow"}, DVector3D{2, 0, 0}), "Pressure", 2)});
    const QString run = data.filePath(folderName);
    if (!written || !QDir().mkpath(run))
        return made;
    for (int frame = 1; frame <= kFrames; ++frame) {
        QFile text(QDir(run).filePath(QString("run.t%1.fvlayout").arg(frame)));
        if (!text.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return SFolder();
        for (int part = 0; part < partitions; ++part) {
            const QString name = QString("run.t%1.p%2.cgns").arg(frame).arg(part);
            const QString path = QDir(run).filePath(name);
            if (!QFileInfo::exists(path) && !QFile::copy(model, path))
                return SFolder();
            text.write(name.toUtf8() + "\n");
            made.files.append(path);
        }
    }
    made.path = run;
    return made;
}

const SFolder &Folder()
{
    static CBenchDataDir data;
    static const SFolder folder = WriteFolder(data, "run", kPartitions);
    return folder;
}

// One measured analysis per iteration beside its floor, caches emptied
// before each; false after a failure (the state then skips).
template <class Simulation, class Analysis>
bool MeasureAnalysis(benchmark::State &state, const SFolder &folder, double (*floor)(const QStringList &),
                     Analysis analyse, double &analyzeSeconds, double &floorSeconds, qint64 &times)
{
    if (folder.files.isEmpty()) {
        state.SkipWithError("the partition files could not be written");
        return false;
    }
    const QString workingFolder = QDir::currentPath();
    bool measured = true;
    for (auto _ : state) {
        ForgetCgnsCaches();
        floorSeconds = floor(folder.files);
        ForgetCgnsCaches();
        auto *simulation = new Simulation();
        CSimulationManager *simulations = CSimulationManager::Instance();
        const qint64 id = simulations->AddSimulation(simulation, -1);
        QElapsedTimer timer;
        timer.start();
        const bool analysed = analyse(*simulation, folder.path);
        analyzeSeconds = timer.nsecsElapsed() * 1e-9;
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
    CDefaultAnswers answers;
    IPromptService *previous = IPromptService::Install(&answers);
    double analyzeSeconds = 0.0;
    double floorSeconds = 0.0;
    qint64 times = 0;
    const bool measured = MeasureAnalysis<CKelvoSimulation>(
        state, folder, &OpenAndCloseEachFile,
        [](CKelvoSimulation &simulation, const QString &path) { return simulation.AnalyzeFolder(path, false); },
        analyzeSeconds, floorSeconds, times);
    IPromptService::Install(previous);
    if (!measured)
        return;
    state.counters["partitions"] = kPartitions;
    std::printf("AnalyzeFolder of %d layout frames x %d partitions (%lld time steps, %d question): %.3f s; "
                "opening and closing each of the %lld files with CCgnsFile: %.3f s; ratio %.2f\n",
                kFrames, kPartitions, static_cast<long long>(times), answers.Asked(), analyzeSeconds,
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
    static const SFolder folder = WriteFolder(data, "tarno", kTarnoPartitions);
    CDefaultAnswers answers;
    IPromptService *previous = IPromptService::Install(&answers);
    double analyzeSeconds = 0.0;
    double floorSeconds = 0.0;
    qint64 times = 0;
    const bool measured = MeasureAnalysis<CTarnoSimulation>(
        state, folder, &OpenAndReadZoneNames,
        [](CTarnoSimulation &simulation, const QString &path) { return simulation.AnalyzeLayoutFolder(path); },
        analyzeSeconds, floorSeconds, times);
    IPromptService::Install(previous);
    if (!measured)
        return;
    state.counters["partitions"] = kTarnoPartitions;
    std::printf("Tarno AnalyzeLayoutFolder of %d layout frames x %d partitions (%lld time steps, %d question): "
                "%.3f s; one open and zone-name read of each of the %lld files with CCgnsFile: %.3f s; ratio %.2f\n",
                kFrames, kTarnoPartitions, static_cast<long long>(times), answers.Asked(), analyzeSeconds,
                static_cast<long long>(folder.files.size()), floorSeconds, analyzeSeconds / floorSeconds);
}
BENCHMARK(BM_TarnoLayoutFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char **argv)
{
    // The analysis stores its folder in the preferences: test settings.
    QStandardPaths::setTestModeEnabled(true);
    return RunBenchmarksInApplication(argc, argv);
}
