// CFrisaSimulation::AnalyzeRunDirectory on a generated global log of 200
// zones (ten BC lines each, 2,000 in all), ten bodies, one formation and one
// transformation block per zone, followed by 100,000 residual lines, beside
// a plain line-by-line read of the same file (QFile and
// QTextStream::readLine). The solution and force files are not read; the
// analysis makes every item's selectables in one view. The log is read once
// and the item blocks are found through an index of their headers, not by a
// scan of the log per item.
//
// BM_AnalyzeManyBCLines analyses logs of one zone with 10^3, 10^4 and 10^5
// BC lines (walls and far fields with parameters over strips of its faces)
// and prints, per size, the time and the peak resident memory of the first
// analysis, and their ratios to the size a decade below: about 10 is linear;
// the removal of the simulation with its selectables is timed apart.
#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "FrisaAnalysisLoop.h"
#include "PageFaults.h"
#include "PeakMemory.h"
#include "PlainLineRead.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/io/CFrisaRunWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace
{
constexpr int kZones = 200;
constexpr int kBodies = 10;
constexpr int kResiduals = 100000;

// The run directory, written once per process.
const QString &RunFolder()
{
    static CBenchDataDir folder;
    static const QString path = [] {
        CFrisaRunWriter run;
        const char *faces[] = {"Imin", "Imax", "Jmin", "Jmax", "Kmin", "Kmax"};
        QStringList chimera;
        QStringList transformations{"# Transformations for formation: formation "};
        for (int b = 0; b < kBodies; ++b) {
            chimera << QStringLiteral("# body: body%1; multiblock").arg(b);
            transformations << QStringLiteral("# Transformations for body: body%1 ").arg(b) << "# offset (1, 0, 0)";
            for (int z = b; z < kZones; z += kBodies)
                chimera << QStringLiteral("# zone: zone%1").arg(z);
        }
        for (int z = 0; z < kZones; ++z) {
            run.Zone(QStringLiteral("zone%1").arg(z), {33, 33, 17});
            for (int n = 0; n < 10; ++n)
                run.Line(QStringLiteral("# %1; %2=1,17; noslip, T=300.5, p=1e5")
                             .arg(faces[n % 6])
                             .arg(n % 6 < 4 ? "k" : "i"));
            transformations << QStringLiteral("# Transformations for zone: zone%1 ").arg(z) << "# scale (2, 2, 2)"
                            << "# convert J";
        }
        run.Section("### Chimera #####", chimera);
        run.Section("# Transformations for :  ", transformations);
        run.Section("## Global Reference Values", {"# Moments About: (1, 2, 3) m", "# Area: 2 m2"});
        run.Residuals(kResiduals);
        const QString file = folder.filePath(QStringLiteral("global.log"));
        if (!QFile::exists(file))
            CFrisaRunWriter::WriteLog(file, {run.Run()});
        return folder.path();
    }();
    return path;
}

void BM_AnalyzeRunDirectory(benchmark::State &state)
{
    // The items find their simulation through the manager, which owns it.
    auto *held = new CLogOnlyFrisaSimulation();
    CSimulationManager::Instance()->AddSimulation(held, 1);
    CLogOnlyFrisaSimulation &simulation = *held;
    simulation.SetString(QStringLiteral("Directory"), RunFolder(), QString());
    AnalyzeRunEachIteration(state, simulation);
    state.SetLabel("200 zones, 2,000 BC lines, 100,000 residual lines");
}

// A run directory whose log holds one zone of 65 x 65 x 33 nodes with the
// BC lines, written once per count.
QString ManyBCFolder(int lines)
{
    static CBenchDataDir data;
    const QString path = data.filePath(QStringLiteral("bc-%1").arg(lines));
    const QString file = path + QStringLiteral("/global.log");
    if (QFile::exists(file))
        return path;
    const char *faces[] = {"Imin", "Imax", "Jmin", "Jmax", "Kmin", "Kmax"};
    CFrisaRunWriter run;
    run.Zone(QStringLiteral("zone"), {65, 65, 33});
    for (int n = 0; n < lines; ++n) {
        const int face = n % 6;
        const int first = 1 + (n / 6) % 32;
        const QString range = face < 4 ? QStringLiteral("k=%1,%2").arg(first).arg(first + 1)
                                       : QStringLiteral("i=%1,%2").arg(first).arg(first + 1);
        run.Line(n % 2 == 0 ? QStringLiteral("# %1; %2; noslip, T=300.5, p=1e5").arg(faces[face], range)
                            : QStringLiteral("# %1; %2; riemann, u=0.5, v=0, w=0, T=288").arg(faces[face], range));
    }
    run.Section("## Global Reference Values", {"# Moments About: (1, 2, 3) m", "# Area: 2 m2"});
    if (!QDir().mkpath(path) || !CFrisaRunWriter::WriteLog(file, {run.Run()}))
        return QString();
    return path;
}

void BM_AnalyzeManyBCLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString folder = ManyBCFolder(lines);
    if (folder.isEmpty()) {
        state.SkipWithError("the log could not be written");
        return;
    }
    auto *held = new CLogOnlyFrisaSimulation();
    const qint64 id = CSimulationManager::Instance()->AddSimulation(held, 1);
    held->SetString(QStringLiteral("Directory"), folder, QString());
    bool analysed = false;
    double seconds = 0.0;
    qint64 faults = 0;
    const qint64 peak = CPeakMemory::Measure([&] {
        const qint64 before = MinorPageFaults();
        QElapsedTimer timer;
        timer.start();
        analysed = held->AnalyzeRunDirectory(false);
        seconds = timer.nsecsElapsed() * 1e-9;
        faults = MinorPageFaults() - before;
    });
    if (!analysed) {
        state.SkipWithError("the run was not analysed");
        CSimulationManager::Instance()->DiscardSimulation(id);
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(seconds);
    int bcs = 0;
    for (const CItem *zone : held->GetItemList(CZone::kItemType))
        bcs += static_cast<const CZone *>(zone)->GetBCCount();
    state.counters["bcs"] = double(bcs);
    state.counters["peak MB"] = peak / 1e6;
    state.counters["faults"] = double(faults);
    // The simulation's removal with the deletion of its selectables on the
    // event loop, apart.
    QElapsedTimer removal;
    removal.start();
    CSimulationManager::Instance()->DiscardSimulation(id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["removal s"] = removal.nsecsElapsed() / 1e9;

    static std::map<int, std::pair<double, qint64>> measured;
    measured[lines] = {seconds, peak};
    std::printf("%d BC lines: %.3f s, peak resident memory added %.1f MB, minor page faults %lld", lines, seconds,
                peak / 1e6, static_cast<long long>(faults));
    const auto below = measured.find(lines / 10);
    if (below != measured.end() && below->second.first > 0.0 && below->second.second > 0)
        std::printf("; a decade up: time %.1fx, memory %.1fx", seconds / below->second.first,
                    double(peak) / double(below->second.second));
    std::printf("\n");
}

void BM_PlainLineRead(benchmark::State &state)
{
    PlainLineRead(state, RunFolder() + QStringLiteral("/global.log"));
}
} // namespace

BENCHMARK(BM_AnalyzeRunDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyzeManyBCLines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
