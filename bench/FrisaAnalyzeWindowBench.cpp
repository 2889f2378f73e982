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
#include "CBenchDataDir.h"

#include "support/io/CFrisaRunWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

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

QString Program(const QString &variable)
{
    const QString named = qEnvironmentVariable(variable.toLatin1().constData());
    if (!named.isEmpty() || variable != kAppEnv)
        return named;
    // bench/bench_X beside the build folder's morva.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absoluteDir().filePath(
        QStringLiteral("../morva"));
}

// The CPU clock ticks (user and system) and the peak resident bytes of the
// process; false once it is gone.
bool Sample(pid_t pid, long long &ticks, long long &peak, long long &faults)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing bracket; minflt is the 10th of
    // the line, utime and stime the 14th and 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return false;
    faults = fields.at(7).toLongLong();
    ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &entry : status.readAll().split('\n')) {
        if (entry.startsWith("VmHWM:"))
            peak = entry.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return true;
}

struct SRun
{
    double seconds = 0.0;
    double peakMB = 0.0;
    long long faults = 0;
    bool idle = false;
};

// Starts the program on the folder with a settings home of its own, waits
// until it has used no CPU for three seconds, then stops it.
SRun AnalyzeInWindow(const QString &program, const QString &folder)
{
    SRun result;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/morva-bench-home-XXXXXX"));
    const QByteArray homePath = home.path().toLocal8Bit();
    const QByteArray app = program.toLocal8Bit();
    const QByteArray run = folder.toLocal8Bit();
    std::fflush(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(name, homePath.constData(), 1);
        setenv("XDG_RUNTIME_DIR", homePath.constData(), 1);
        unsetenv("QT_QPA_PLATFORM");
        // Its log lines go nowhere, as from a desktop's launcher.
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execl(app.constData(), app.constData(), "Frisa", "5", run.constData(), "bench-run", static_cast<char *>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return result;
    long long ticks = 0;
    long long peak = 0;
    long long lastTicks = -1;
    Clock::time_point lastBusy = start;
    const long long tick = sysconf(_SC_CLK_TCK);
    long long faults = 0;
    while (Sample(child, ticks, peak, faults)) {
        const Clock::time_point now = Clock::now();
        // A few ticks a second are the idle window's own (timers, X).
        if (lastTicks < 0 || ticks - lastTicks > tick / 50) {
            lastTicks = ticks;
            lastBusy = now;
        } else if (now - lastBusy > std::chrono::seconds(3)) {
            result.idle = true;
            break;
        }
        if (now - start > std::chrono::minutes(10))
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    result.seconds = std::chrono::duration<double>(lastBusy - start).count();
    result.peakMB = peak / 1e6;
    result.faults = faults;
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return result;
}

void BM_AnalyzeInWindow(benchmark::State &state, const QString &variable)
{
    const QString program = Program(variable);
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
    SRun run;
    for (auto _ : state) {
        run = AnalyzeInWindow(program, folder);
        state.SetIterationTime(run.seconds);
    }
    if (!run.idle) {
        state.SkipWithError("the window did not become idle");
        return;
    }
    state.counters["peak MB"] = run.peakMB;
    state.counters["faults"] = double(run.faults);
    // The figures of the size a decade below, by program.
    static QMap<QString, SRun> below;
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
