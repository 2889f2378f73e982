#pragma once

#include <QFile>
#include <QString>

#include <signal.h>

// What is left of a solver run's processes, by the ids the stand-in solver
// writes (see standin_solver.sh).
namespace SolverProcessTree
{
// The process id in the file; -1 while it holds none.
inline qint64 ReadPid(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : -1;
}

// The process has ended: it is gone, or a zombie that nobody has reaped yet
// (an orphan whose new parent does not reap).
inline bool IsGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int nameEnd = text.lastIndexOf(')');
    return nameEnd < 0 || text.mid(nameEnd + 2, 1) == "Z";
}

// Ends a process a failing test would leave behind.
inline void EndLeftover(qint64 pid)
{
    if (pid > 0 && !IsGone(pid))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}
} // namespace SolverProcessTree
