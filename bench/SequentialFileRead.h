#pragma once

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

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
