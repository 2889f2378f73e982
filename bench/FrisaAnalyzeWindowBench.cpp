// Frisa's Analyze of a run folder of many zones as a user meets it: the
// application itself, `morva Frisa 5 FOLDER name`, shows its main window and
// analyses the folder, whose global log declares 10^3, 10^4 or 10^5 zones
// of 9 × 9 × 5 nodes with one wall BC line each. Timed from the start until
// the window is idle (no CPU used for three seconds), with the process's
// peak resident memory; the process is then stopped. The ratio per decade
// is printed after each size. MORVA_BENCH_APP names the program (default:
// morva of the benchmark's build folder); MORVA_BENCH_OTHER_APP another
// one, such as an earlier release's, run in turn with it on the same
// folders. Run under a display, e.g.
// xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/bench_FrisaAnalyzeWindowBench
#include "ApplicationUntilIdle.h"
#include "CBenchDataDir.h"

#include "support/io/CFrisaRunWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
const QString kAppEnv = QStringLiteral("MORVA_BENCH_APP");
const QString kOtherEnv = QStringLiteral("MORVA_BENCH_OTHER_APP");

// The run folder of the zone count, written once per process.
QString RunFolder(int zones)
{
    static CBenchDataDir data;
    static QMap<int, QString> folders;
    if (folders.contains(zones))
        return folders.value(zones);
    const QString folder = data.filePath(QStringLiteral("run-%1").arg(zones));
    QDir().mkpath(folder);
    CFrisaRunWriter run;
    for (int z = 0; z < zones; ++z)
        run.Zone(QStringLiteral("zone%1").arg(z), {9, 9, 5}).Line(QStringLiteral("# Kmin; i=1,9; noslip"));
    run.Section(QStringLiteral("## Global Reference Values"), {"# Moments About: (1, 2, 3) m", "# Area: 2 m2"});
    if (!CFrisaRunWriter::WriteLog(QDir(folder).filePath(QStringLiteral("global.log")), {run.Run()}))
        return QString();
    folders.insert(zones, folder);
    return folder;
}

void BM_AnalyzeInWindow(benchmark::State &state, const QString &variable)
{
    const QString program = BenchApplication(variable.toLatin1().constData());
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        const std::string error = ("no program: set " + variable).toStdString();
        state.SkipWithError(error.c_str());
        return;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const int zones = int(state.range(0));
    const QString folder = RunFolder(zones);
    if (folder.isEmpty()) {
        state.SkipWithError("the run folder was not written");
        return;
    }
    SApplicationRun run;
    if (!TimeApplicationRuns(state, program,
                             {QStringLiteral("Frisa"), QStringLiteral("5"), folder, QStringLiteral("bench-run")}, run))
        return;
    // The figures of the size a decade below, by program.
    static QMap<QString, SApplicationRun> below;
    const QString key = QStringLiteral("%1 %2").arg(variable).arg(zones / 10);
    if (below.contains(key) && below.value(key).seconds > 0 && below.value(key).peakMB > 0) {
        state.counters["time ratio"] = run.seconds / below.value(key).seconds;
        state.counters["memory ratio"] = run.peakMB / below.value(key).peakMB;
    }
    below.insert(QStringLiteral("%1 %2").arg(variable).arg(zones), run);
    std::printf("%s, %d zones: %.1f s until idle, peak resident memory %.0f MB, minor page faults %lld\n",
                qPrintable(program), zones, run.seconds, run.peakMB, run.faults);
    state.SetLabel(QStringLiteral("%1 zones, %2").arg(zones).arg(QFileInfo(program).absoluteFilePath()).toStdString());
}

void Register()
{
    const bool other = !qEnvironmentVariableIsEmpty(kOtherEnv.toLatin1().constData());
    // Size by size, each program in turn.
    for (const int zones : {1000, 10000, 100000}) {
        benchmark::RegisterBenchmark("BM_AnalyzeInWindow", BM_AnalyzeInWindow, kAppEnv)
            ->Arg(zones)
            ->UseManualTime()
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
        if (other) {
            benchmark::RegisterBenchmark("BM_AnalyzeInWindowOther", BM_AnalyzeInWindow, kOtherEnv)
                ->Arg(zones)
                ->UseManualTime()
                ->Unit(benchmark::kSecond)
                ->Iterations(1);
        }
    }
}
} // namespace

int main(int argc, char **argv)
{
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
