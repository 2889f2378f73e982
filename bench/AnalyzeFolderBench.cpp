// A Kelvo simulation analysing a folder of 200 layout frames of 16 CGNS
// partition files each (two flow zones with a pressure field per file)
// with AnalyzeFolder, which numbers the frames, reads each partition's
// boundary names, makes the blocks from the first frame and registers every
// frame's fields from metadata, beside the floor of that work: opening and
// closing each of the 3200 files once with CCgnsFile. The moving-grid
// question is answered No. The CGNS metadata and grid caches are emptied
// before each, as for a first analysis in a process; one run of each, and
// the "ratio" counter is the analysis' time over the floor's.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_AnalyzeFolderBench.

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "foundation/IPromptService.h"
#include "io/cgns/CCgnsFile.h"
#include "io/cgns/CgnsMetadataCache.h"
#include "modules/kelvo/model/CKelvoSimulation.h"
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
const SFolder &Folder()
{
    static CBenchDataDir data;
    static const SFolder folder = [] {
        SFolder made;
        using Writer = CUnstructuredCgnsWriter;
        const QString model = data.filePath("model.cgns");
        const bool written = Writer::WriteZones(
            model, {Writer::WithField(Writer::FlowZone("cfd-wing-l", {"Wall", "inflow"}), "Pressure", 2),
                    Writer::WithField(Writer::FlowZone("cfd-wing-r", {"Wall", "inflow"}, DVector3D{2, 0, 0}),
                                      "Pressure", 2)});
        const QString run = data.filePath("run");
        if (!written || !QDir().mkpath(run))
            return made;
        for (int frame = 1; frame <= kFrames; ++frame) {
            QFile text(QDir(run).filePath(QString("run.t%1.fvlayout").arg(frame)));
            if (!text.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return SFolder();
            for (int part = 0; part < kPartitions; ++part) {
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
    }();
    return folder;
}

void BM_AnalyzeFolder(benchmark::State &state)
{
    const SFolder &folder = Folder();
    if (folder.files.isEmpty()) {
        state.SkipWithError("the partition files could not be written");
        return;
    }
    CDefaultAnswers answers;
    IPromptService *previous = IPromptService::Install(&answers);
    const QString workingFolder = QDir::currentPath();
    double analyzeSeconds = 0.0;
    double floorSeconds = 0.0;
    qint64 times = 0;
    for (auto _ : state) {
        ForgetCgnsCaches();
        floorSeconds = OpenAndCloseEachFile(folder.files);
        ForgetCgnsCaches();
        auto *simulation = new CKelvoSimulation();
        CSimulationManager *simulations = CSimulationManager::Instance();
        const qint64 id = simulations->AddSimulation(simulation, -1);
        QElapsedTimer timer;
        timer.start();
        const bool analysed = simulation->AnalyzeFolder(folder.path, false);
        analyzeSeconds = timer.nsecsElapsed() * 1e-9;
        times = simulation->GetTimeCount();
        simulations->DiscardSimulation(id);
        QCoreApplication::processEvents();
        if (!analysed || floorSeconds < 0.0) {
            state.SkipWithError("the folder did not analyse");
            break;
        }
        state.SetIterationTime(analyzeSeconds);
    }
    QDir::setCurrent(workingFolder);
    IPromptService::Install(previous);
    const double ratio = floorSeconds > 0.0 ? analyzeSeconds / floorSeconds : 0.0;
    state.counters["frames"] = double(times);
    state.counters["partitions"] = kPartitions;
    state.counters["ratio"] = ratio;
    std::printf("AnalyzeFolder of %d layout frames x %d partitions (%lld time steps, %d question): %.3f s; "
                "opening and closing each of the %lld files with CCgnsFile: %.3f s; ratio %.2f\n",
                kFrames, kPartitions, static_cast<long long>(times), answers.Asked(), analyzeSeconds,
                static_cast<long long>(folder.files.size()), floorSeconds, ratio);
}
BENCHMARK(BM_AnalyzeFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char **argv)
{
    // The analysis stores its folder in the preferences: test settings.
    QStandardPaths::setTestModeEnabled(true);
    return RunBenchmarksInApplication(argc, argv);
}
