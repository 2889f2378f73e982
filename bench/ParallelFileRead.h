#pragma once

// The true ceiling of a reader: the same file's bytes read on all cores into
// one newly allocated buffer, one thread per core reading its slice with
// pread. A reader timed in turn with it reports reader / ceiling.
#include "foundation/LargeArrayAdvice.h"
#include "foundation/UsableThreadCount.h"

#include "PageFaults.h"

#include <QFile>
#include <QString>
#include <QStringList>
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
// of its files (each read on all cores in turn), timed one after the other
// each iteration, which first in turn, so that both see the same load and
// neither always follows the other's freeing of its memory: the counters give the
// median of each in milliseconds and reader / ceiling. release, when given,
// runs untimed after each read (closing what the read opened).
// allowance, when given, is work the reader may add to the ceiling (one
// full run per call), timed in turn with both: its median goes to
// allowance_ms and allowance/ceiling. The reader's minor page faults a
// timed read go to faults, the ceiling's to ceiling_faults.
inline void ReaderAgainstCeiling(benchmark::State &state, const QStringList &paths, const std::function<bool()> &read,
                                 const std::function<void()> &release = {},
                                 const std::function<void()> &allowance = {})
{
    std::vector<double> reader;
    std::vector<double> ceiling;
    std::vector<double> allowed;
    qint64 readerFaults = 0;
    qint64 ceilingFaults = 0;
    const auto milliseconds = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const char *failure = nullptr;
    const auto timeReader = [&] {
        const qint64 faultsBefore = MinorPageFaults();
        const auto start = std::chrono::steady_clock::now();
        const bool succeeded = read();
        reader.push_back(milliseconds(start));
        readerFaults += MinorPageFaults() - faultsBefore;
        if (release)
            release();
        failure = succeeded ? nullptr : "the reader failed";
        return succeeded;
    };
    const auto timeCeiling = [&] {
        const qint64 faultsBefore = MinorPageFaults();
        const auto start = std::chrono::steady_clock::now();
        for (const QString &path : paths) {
            if (ReadFileOnAllCores(path) < 0) {
                failure = "could not read the file";
                return false;
            }
        }
        ceiling.push_back(milliseconds(start));
        ceilingFaults += MinorPageFaults() - faultsBefore;
        return true;
    };
    // The first load of a process also sets up what later ones reuse (the
    // managers' records, the thread pool, the file's cached counts): it
    // runs untimed, the rows time the repeated load as the ceiling's
    // repeated read.
    if (!timeReader()) {
        state.SkipWithError(failure);
        return;
    }
    reader.clear();
    readerFaults = 0;
    // Which goes first alternates, so that neither always follows the other.
    bool readerFirst = true;
    for (auto _ : state) {
        if (!(readerFirst ? timeReader() && timeCeiling() : timeCeiling() && timeReader())) {
            state.SkipWithError(failure);
            return;
        }
        if (allowance) {
            const auto start = std::chrono::steady_clock::now();
            allowance();
            allowed.push_back(milliseconds(start));
        }
        readerFirst = !readerFirst;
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
    state.counters["faults"] = reader.empty() ? 0.0 : double(readerFaults) / double(reader.size());
    state.counters["ceiling_faults"] = ceiling.empty() ? 0.0 : double(ceilingFaults) / double(ceiling.size());
    if (allowance) {
        const double allowanceMs = median(allowed);
        state.counters["allowance_ms"] = allowanceMs;
        state.counters["allowance/ceiling"] = ceilingMs > 0.0 ? allowanceMs / ceilingMs : 0.0;
    }
    state.counters["threads"] = UsableThreadCount();
}

inline void ReaderAgainstCeiling(benchmark::State &state, const QString &path, const std::function<bool()> &read)
{
    ReaderAgainstCeiling(state, QStringList{path}, read);
}
