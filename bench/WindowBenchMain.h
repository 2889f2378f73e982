#pragma once

// What the benchmarks of the window's gestures share: the counts they run
// at, a gesture timed once by hand at each, and their main().
#include <benchmark/benchmark.h>

#include <QString>
#include <QVector>

#include <cstdio>
#include <functional>

// The counts the environment variable lists ("1000,10000"), else `counts`.
inline QVector<qint64> BenchCounts(const char *variable, QVector<qint64> counts)
{
    const QString named = qEnvironmentVariable(variable);
    if (!named.isEmpty()) {
        counts.clear();
        for (const QString &count : named.split(QLatin1Char(',')))
            counts.append(count.toLongLong());
    }
    return counts;
}

// The gesture's benchmark at the count: one run, timed by hand in seconds.
inline void RegisterGesture(const char *name, void (*function)(benchmark::State &), qint64 count)
{
    benchmark::RegisterBenchmark(name, function)->Arg(count)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
}

// The main() of a window benchmark: the benchmarks `add` registers run,
// under a display only.
inline int RunWindowBenchmarks(int argc, char **argv, const std::function<void()> &add)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("no display: run under xvfb-run\n", stderr);
        return 1;
    }
    add();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
