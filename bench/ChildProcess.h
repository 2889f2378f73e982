#pragma once

// Writes a benchmark's input in a child process, so that the large buffers
// made and freed to write it never enter the benchmark's own heap: the
// process then loads the input as the application does and holds what the
// application's would. Call it before the benchmark starts threads.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// True when `write` ran in a child and returned true.
inline bool RunInChildProcess(const std::function<bool()> &write)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
        _exit(write() ? 0 : 1);
    if (child < 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The path, written by `write` in a child into a file beside its folder that
// is renamed into place when complete (a kept file is used again, so that a
// benchmark built at another commit runs on the same file); empty when it
// could not be written.
inline QString Written(const QString &path, const std::function<bool(const QString &)> &write)
{
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo file(path);
    const QString partial = file.absolutePath() + QLatin1Char('.') + file.fileName() + QStringLiteral(".partial");
    QFile::remove(partial);
    const bool made = QDir().mkpath(file.absolutePath()) && RunInChildProcess([&] { return write(partial); }) &&
                      QFile::rename(partial, path);
    return made ? path : QString();
}
