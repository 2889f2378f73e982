// CFrisaSimulation::AnalyzeRunDirectory on a global log of many small zones
// (100,000 by default, MORVA_BENCH_ZONES to change it), each with its size
// line and one wall BC line, and no residual lines, solution or force files;
// beside a plain line-by-line read of the same file. One view. The resident
// memory the first analysis adds at its peak is printed beside the file size;
// the removal of the zones with the deletion of their selectables is timed
// apart.
#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "FrisaAnalysisLoop.h"
#include "PeakMemory.h"
#include "PlainLineRead.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/io/CFrisaRunWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
int ZoneCount()
{
    bool ok = false;
    const int zones = qEnvironmentVariableIntValue("MORVA_BENCH_ZONES", &ok);
    return ok && zones > 0 ? zones : 100000;
}

// The run directory, written once per process.
const QString &RunFolder()
{
    static CBenchDataDir folder;
    static const QString path = [] {
        CFrisaRunWriter run;
        for (int z = 0; z < ZoneCount(); ++z)
            run.Zone(QStringLiteral("zone%1").arg(z), {9, 9, 5}).Line(QStringLiteral("# Kmin; i=1,9; noslip"));
        run.Section(QStringLiteral("## Global Reference Values"), {"# Moments About: (1, 2, 3) m", "# Area: 2 m2"});
        CFrisaRunWriter::WriteLog(folder.filePath(QStringLiteral("global.log")), {run.Run()});
        return folder.path();
    }();
    return path;
}

QString LogFile()
{
    return RunFolder() + QStringLiteral("/global.log");
}

void BM_AnalyzeManyZones(benchmark::State &state)
{
    auto *held = new CLogOnlyFrisaSimulation();
    CSimulationManager::Instance()->AddSimulation(held, 1);
    held->SetString(QStringLiteral("Directory"), RunFolder(), QString());
    static bool analysed = true;
    static const qint64 peak = CPeakMemory::Measure([&] { analysed = held->AnalyzeRunDirectory(false); });
    if (!analysed) {
        state.SkipWithError("the run was not analysed");
        return;
    }
    const double bytes = double(QFileInfo(LogFile()).size());
    std::printf("AnalyzeRunDirectory, the first in the process: peak resident memory added %.1f MB, %.1fx the "
                "%.1f MB log\n",
                peak / 1e6, peak / bytes, bytes / 1e6);
    AnalyzeRunEachIteration(state, *held);
    // The zones' removal, as a new analysis or closing the simulation starts
    // it, and the deletion of their selectables on the event loop.
    QElapsedTimer removal;
    removal.start();
    held->DeleteAllItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["removal s"] = removal.nsecsElapsed() / 1e9;
    state.counters["peak MB"] = peak / 1e6;
    state.SetLabel(QStringLiteral("%1 zones, one BC line each").arg(ZoneCount()).toStdString());
}

void BM_PlainLineRead(benchmark::State &state)
{
    PlainLineRead(state, LogFile());
}
} // namespace

BENCHMARK(BM_AnalyzeManyZones)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainLineRead)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
