#pragma once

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
