#pragma once

#include "foundation/LargeArrayAdvice.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// The baseline of the reader benchmarks: the file read front to back in
// large unbuffered chunks, reported in bytes per second.
inline void SequentialFileRead(benchmark::State &state, const QString &path)
{
    std::vector<char> buffer(8 << 20);
    qint64 total = 0;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        qint64 got = 0;
        while ((got = file.read(buffer.data(), static_cast<qint64>(buffer.size()))) > 0)
            total += got;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(total);
}

// The ceiling of a reader that fills new arrays: each pass reads the whole
// file into newly allocated memory that nothing touched before (the pages are
// first written by the read itself), reported in bytes per second.
inline void FreshFileRead(benchmark::State &state, const QString &path)
{
    qint64 total = 0;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        const qint64 size = file.size();
        std::unique_ptr<char[]> fresh(new char[static_cast<size_t>(size > 0 ? size : 1)]);
        qint64 at = 0;
        qint64 got = 0;
        while (at < size && (got = file.read(fresh.get() + at, size - at)) > 0)
            at += got;
        total += at;
        benchmark::DoNotOptimize(fresh.get());
    }
    state.SetBytesProcessed(total);
}

// The ceiling of a reader whose arrays hold more bytes than the file, as
// when 32-bit numbers of the file become 64-bit ones: each pass allocates
// arrays of the given byte sizes as the grids allocate theirs (new memory,
// huge pages advised), fills them one after another with plain reads of
// the file, from its start again whenever it ends, and frees them at the
// end of the pass. Reported in bytes of the file per second, so that a
// reader of the same file compares by rate.
inline void FreshArraysRead(benchmark::State &state, const QString &path, const std::vector<qint64> &arrayBytes)
{
    qint64 passes = 0;
    qint64 fileBytes = 0;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        fileBytes = file.size();
        std::vector<std::unique_ptr<char[]>> arrays;
        for (const qint64 bytes : arrayBytes) {
            arrays.emplace_back(new char[static_cast<size_t>(bytes > 0 ? bytes : 1)]);
            char *fresh = arrays.back().get();
            AdviseLargeArray(fresh, static_cast<size_t>(bytes));
            qint64 at = 0;
            while (at < bytes && fileBytes > 0) {
                const qint64 got = file.read(fresh + at, bytes - at);
                if (got > 0)
                    at += got;
                else if (!file.seek(0))
                    break;
            }
            benchmark::DoNotOptimize(fresh);
        }
        ++passes;
    }
    state.SetBytesProcessed(passes * fileBytes);
}
