#pragma once

// The application itself started as from a desktop's launcher, with a
// settings home of its own and its log lines to /dev/null, timed from its
// start until it has used no CPU for three seconds (a few ticks a second
// are the idle window's own), with its peak resident memory (VmHWM) and
// minor page faults; the process is then stopped. Run under a display.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

struct SApplicationRun
{
    double seconds = 0.0;
    double peakMB = 0.0;
    long long faults = 0;
    bool idle = false;
};

// The program named by the environment variable; for MORVA_BENCH_APP, when
// unset, the morva of the benchmark's build folder.
inline QString BenchApplication(const char *variable)
{
    const QString named = qEnvironmentVariable(variable);
    if (!named.isEmpty() || QByteArray(variable) != "MORVA_BENCH_APP")
        return named;
    // bench/bench_X beside the build folder's morva.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absoluteDir().filePath(
        QStringLiteral("../morva"));
}

// The CPU clock ticks (user and system), the peak resident bytes and the
// minor page faults of the process; false once it is gone.
inline bool SampleProcess(pid_t pid, long long &ticks, long long &peak, long long &faults)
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

inline SApplicationRun RunApplicationUntilIdle(const QString &program, const QStringList &arguments)
{
    using Clock = std::chrono::steady_clock;
    SApplicationRun result;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/morva-bench-home-XXXXXX"));
    const QByteArray homePath = home.path().toLocal8Bit();
    const QByteArray app = program.toLocal8Bit();
    std::vector<QByteArray> words{app};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(name, homePath.constData(), 1);
        setenv("XDG_RUNTIME_DIR", homePath.constData(), 1);
        unsetenv("QT_QPA_PLATFORM");
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execv(app.constData(), argv.data());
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
    while (SampleProcess(child, ticks, peak, faults)) {
        const Clock::time_point now = Clock::now();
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

// The benchmark's iterations of the run, each timed until idle; false
// (the state skipping) when the window did not become idle. Sets the
// counters "peak MB" and "faults".
inline bool TimeApplicationRuns(benchmark::State &state, const QString &program, const QStringList &arguments,
                                SApplicationRun &run)
{
    for (auto _ : state) {
        run = RunApplicationUntilIdle(program, arguments);
        state.SetIterationTime(run.seconds);
    }
    if (!run.idle) {
        state.SkipWithError("the window did not become idle");
        return false;
    }
    state.counters["peak MB"] = run.peakMB;
    state.counters["faults"] = double(run.faults);
    return true;
}
