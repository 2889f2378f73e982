#pragma once

// The floor of a file writer: the file's bytes, already in memory, written
// with one write call into a fresh file (the old one removed first); with
// sync, made durable before the close as a saved file is.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>

// False when the file cannot be made or not every byte was written.
inline bool WriteInOneCall(const QString &path, const QByteArray &bytes, bool sync = false)
{
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    const bool synced = !sync || ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && synced && written == ssize_t(bytes.size());
}

// The whole file, empty when it cannot be read.
inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The writer timed beside the one-call write of its bytes into the floor
// path, in turn in every iteration, and apart that write with a data sync,
// which the saved file makes before it replaces the old one. Sets the
// counters writer_ms, floor_ms, ratio (writer over floor), floor_sync_ms,
// ratio_sync, bytes and lines; false, the state skipped, when a write
// failed.
inline bool TimeBesideOneWrite(benchmark::State &state, const std::function<bool()> &write, const QString &floor,
                               const QByteArray &bytes)
{
    using Clock = std::chrono::steady_clock;
    double writerSeconds = 0.0;
    double floorSeconds = 0.0;
    double syncedSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool written = write();
        const auto middle = Clock::now();
        const bool floored = WriteInOneCall(floor, bytes);
        const auto end = Clock::now();
        const bool synced = WriteInOneCall(floor + QStringLiteral("_synced"), bytes, true);
        syncedSeconds += std::chrono::duration<double>(Clock::now() - end).count();
        if (!written || !floored || !synced) {
            state.SkipWithError("a file was not written");
            return false;
        }
        writerSeconds += std::chrono::duration<double>(middle - start).count();
        floorSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double iterations = double(state.iterations());
    state.counters["writer_ms"] = 1000.0 * writerSeconds / iterations;
    state.counters["floor_ms"] = 1000.0 * floorSeconds / iterations;
    state.counters["ratio"] = floorSeconds > 0.0 ? writerSeconds / floorSeconds : 0.0;
    state.counters["floor_sync_ms"] = 1000.0 * syncedSeconds / iterations;
    state.counters["ratio_sync"] = syncedSeconds > 0.0 ? writerSeconds / syncedSeconds : 0.0;
    state.counters["bytes"] = double(bytes.size());
    state.counters["lines"] = double(bytes.count('\n'));
    return true;
}
