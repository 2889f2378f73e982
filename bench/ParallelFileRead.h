#pragma once

// The true ceiling of a reader: the same file's bytes read on all cores into
// one newly allocated buffer, one thread per core reading its slice with
// pread. A reader timed in turn with it reports reader / ceiling.
#include "foundation/LargeArrayAdvice.h"
#include "foundation/UsableThreadCount.h"

#include <QFile>
#include <QString>
#include <QThread>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Reads the whole file into new memory on one thread per core; the bytes
// read, or -1 when the file cannot be opened or read to its end.
inline qint64 ReadFileOnAllCores(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    const qint64 size = info.st_size;
    std::unique_ptr<char[]> fresh(new char[static_cast<size_t>(std::max<qint64>(size, 1))]);
    // Huge pages advised, as the grids' arrays are.
    AdviseLargeArray(fresh.get(), static_cast<size_t>(size));
    const qint64 threads = UsableThreadCount();
    // Slices of whole pages, so that no two threads write into one page.
    constexpr qint64 kPage = 4096;
    const qint64 slice = ((size + threads - 1) / threads + kPage - 1) / kPage * kPage;
    std::atomic<qint64> total{0};
    std::vector<std::thread> workers;
    for (qint64 t = 0; t < threads && t * slice < size; ++t) {
        workers.emplace_back([&, t] {
            qint64 at = t * slice;
            const qint64 end = std::min(size, at + slice);
            while (at < end) {
                const ssize_t got = ::pread(fd, fresh.get() + at, static_cast<size_t>(end - at), at);
                if (got <= 0)
                    break;
                at += got;
                total += got;
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    ::close(fd);
    benchmark::DoNotOptimize(fresh.get());
    return total == size ? size : -1;
}

// The ceiling alone, in bytes per second.
inline void ParallelFreshFileRead(benchmark::State &state, const QString &path)
{
    qint64 total = 0;
    for (auto _ : state) {
        const qint64 got = ReadFileOnAllCores(path);
        if (got < 0) {
            state.SkipWithError("could not read the file");
            return;
        }
        total += got;
    }
    state.SetBytesProcessed(total);
    state.counters["threads"] = UsableThreadCount();
}

// The reader (one full read per call, false when it failed) and the ceiling
// of its file, timed in turn each iteration so that both see the same load:
// the counters give the median of each in milliseconds and reader / ceiling.
inline void ReaderAgainstCeiling(benchmark::State &state, const QString &path, const std::function<bool()> &read)
{
    std::vector<double> reader;
    std::vector<double> ceiling;
    const auto milliseconds = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!read()) {
            state.SkipWithError("the reader failed");
            return;
        }
        reader.push_back(milliseconds(start));
        start = std::chrono::steady_clock::now();
        if (ReadFileOnAllCores(path) < 0) {
            state.SkipWithError("could not read the file");
            return;
        }
        ceiling.push_back(milliseconds(start));
    }
    const auto median = [](std::vector<double> &values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    const double readerMs = median(reader);
    const double ceilingMs = median(ceiling);
    state.counters["reader_ms"] = readerMs;
    state.counters["ceiling_ms"] = ceilingMs;
    state.counters["reader/ceiling"] = ceilingMs > 0.0 ? readerMs / ceilingMs : 0.0;
}
