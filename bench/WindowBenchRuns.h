#pragma once

// What the window benchmarks share: the counts they run at, one run of a
// gesture registered per count (timed by hand, in seconds), and a main that
// needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <QString>
#include <QVector>

#include <cstdio>
#include <string>
#include <utility>

// The counts the environment variable names ("1000,10000"), else the defaults.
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

// One run of the gesture at the count, timed by hand.
template <typename... Arguments>
void RegisterOneRun(const std::string &name, qint64 count, Arguments &&...arguments)
{
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Arguments>(arguments)...)
        ->Arg(count)
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
}

// Registers the benchmarks and runs them; 1 without a display.
inline int RunWindowBenchmarks(int argc, char **argv, void (*registerAll)())
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("no display: run under xvfb-run\n", stderr);
        return 1;
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
