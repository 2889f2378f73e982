#pragma once

// Minor page faults of this process (all its threads), and a benchmark
// counter of them per call: what a call costs in fresh pages the kernel
// hands it, printed beside its time.
#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <sys/resource.h>

inline qint64 MinorPageFaults()
{
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? qint64(usage.ru_minflt) : 0;
}

// Minor and major page faults of this process (all its threads); a
// difference of two is what the code between them cost.
struct SPageFaults
{
    qint64 minor = 0;
    qint64 major = 0;

    SPageFaults operator-(const SPageFaults &before) const { return {minor - before.minor, major - before.major}; }
};

inline SPageFaults PageFaults()
{
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? SPageFaults{qint64(usage.ru_minflt), qint64(usage.ru_majflt)}
                                               : SPageFaults{};
}

// Seconds this process (all its threads) has spent in the kernel: where
// fresh pages are zeroed and faulted in.
inline double KernelSeconds()
{
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? double(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec * 1e-6
                                               : 0.0;
}

// Made just before a benchmark's loop; Report, after it, sets the counter
// "faults" to the faults per iteration.
class CPageFaultCount
{
public:
    CPageFaultCount() : m_nStart(MinorPageFaults()) {}

    void Report(benchmark::State &state, const char *name = "faults") const
    {
        const double calls = state.iterations() > 0 ? double(state.iterations()) : 1.0;
        state.counters[name] = double(MinorPageFaults() - m_nStart) / calls;
    }

private:
    qint64 m_nStart;
};
