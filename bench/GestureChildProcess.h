#pragma once

// A gesture of the main window timed in a child process made for it, as
// the application's own process: the child makes the application and its
// window, runs the gesture, and hands its figures back through a pipe; the
// child's peak resident memory (VmHWM) and its minor and major page faults
// follow them. The benchmark's process never makes an application, so each size
// starts from the same fresh heap. Call it before the benchmark starts threads.
// With MORVA_BENCH_IN_PROCESS=1 the gesture runs in the benchmark's own
// process instead (once: for a heap profiler that does not follow forks).
#include "PeakMemory.h"

#include <QByteArray>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct SGestureChildRun
{
    bool ended = false;
    // The child's status as waitpid gave it, -1 when no child was waited for.
    int status = -1;
    // The gesture's lines, then "peak MB <n>", "faults <n>" (minor) and
    // "major faults <n>".
    QStringList lines;

    // The number after "<name> " on its line, or -1.
    double Value(const QString &name) const
    {
        for (const QString &line : lines) {
            if (line.startsWith(name + QLatin1Char(' ')))
                return line.mid(name.size() + 1).toDouble();
        }
        return -1.0;
    }

    // How the child ended: "exit status <n>", "signal <n>", or "not started".
    QString Ending() const
    {
        if (status == -1)
            return QStringLiteral("not started");
        if (WIFSIGNALED(status))
            return QStringLiteral("signal %1").arg(WTERMSIG(status));
        return QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
    }
};

// The figures the gesture's process adds to its lines.
inline void AppendProcessFigures(QStringList &lines)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    lines.append(QStringLiteral("peak MB %1").arg(double(CPeakMemory::StatusBytes("VmHWM:")) / 1e6, 0, 'f', 1));
    lines.append(QStringLiteral("faults %1").arg(qint64(usage.ru_minflt)));
    lines.append(QStringLiteral("major faults %1").arg(qint64(usage.ru_majflt)));
}

inline SGestureChildRun RunGestureInChild(const std::function<QStringList()> &gesture)
{
    SGestureChildRun run;
    if (qEnvironmentVariableIntValue("MORVA_BENCH_IN_PROCESS") == 1) {
        run.lines = gesture();
        AppendProcessFigures(run.lines);
        run.ended = true;
        return run;
    }
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0)
        return run;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        QStringList lines = gesture();
        AppendProcessFigures(lines);
        const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8();
        qint64 written = 0;
        while (written < text.size()) {
            const ssize_t n = write(ends[1], text.constData() + written, size_t(text.size() - written));
            if (n <= 0 && errno != EINTR)
                break;
            written += n > 0 ? n : 0;
        }
        close(ends[1]);
        // The window and its simulation are not taken down: the figures are out.
        _exit(0);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return run;
    }
    QByteArray text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(ends[0], buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, int(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = status;
    run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.lines = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}
