#pragma once

// What the memory-growth benchmarks measure: the process's memory before
// and after a step (VmSize, VmRSS, VmPeak, VmHWM), settled and at its
// peak, and each size's growth less the size's below, over the items
// added, printed beside the estimate the program asks its memory budget
// for.
#include "GestureChildProcess.h"
#include "PeakMemory.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QMap>
#include <QStringList>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>

// The process's memory now: settled sizes and peaks, and the bytes its
// heap has handed out (mallinfo2, every arena, large blocks included),
// which free memory the heap kept from before does not hide.
struct SMemoryNow
{
    qint64 size = -1;
    qint64 resident = -1;
    qint64 sizePeak = -1;
    qint64 residentPeak = -1;
    qint64 heap = -1;

    static SMemoryNow Read()
    {
        const struct mallinfo2 info = mallinfo2();
        return {CPeakMemory::StatusBytes("VmSize:"), CPeakMemory::StatusBytes("VmRSS:"),
                CPeakMemory::StatusBytes("VmPeak:"), CPeakMemory::StatusBytes("VmHWM:"),
                qint64(info.uordblks + info.hblkhd)};
    }
    QString Line(const QString &name) const
    {
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(name)
            .arg(size)
            .arg(resident)
            .arg(sizePeak)
            .arg(residentPeak)
            .arg(heap);
    }
    static SMemoryNow FromLine(const QStringList &lines, const QString &name)
    {
        for (const QString &line : lines) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() == 6 && words[0] == name)
                return {words[1].toLongLong(), words[2].toLongLong(), words[3].toLongLong(), words[4].toLongLong(),
                        words[5].toLongLong()};
        }
        return {};
    }
};

// What a step added: settled and at its peak, of both, and to the heap.
struct SGrowth
{
    double size = 0;
    double resident = 0;
    double sizePeak = 0;
    double residentPeak = 0;
    double heap = 0;

    static SGrowth Between(const SMemoryNow &before, const SMemoryNow &after)
    {
        // The address space's peak is the process's since it started: it
        // counts from the size before only when the step raised it.
        const qint64 sizePeak = after.sizePeak > before.sizePeak ? after.sizePeak : after.size;
        return {double(after.size - before.size), double(after.resident - before.resident),
                double(sizePeak - before.size), double(after.residentPeak - before.resident),
                double(after.heap - before.heap)};
    }
    SGrowth operator-(const SGrowth &other) const
    {
        return {size - other.size, resident - other.resident, sizePeak - other.sizePeak,
                residentPeak - other.residentPeak, heap - other.heap};
    }
    SGrowth Over(double items) const
    {
        return {size / items, resident / items, sizePeak / items, residentPeak / items, heap / items};
    }
    // The least of the settled growths, which an estimate must not exceed.
    double Least() const { return std::min(size, resident); }
    // The least of the peaks, for a load whose arrays are let go after it.
    double LeastPeak() const { return std::min(sizePeak, residentPeak); }
};

// The figures of each run, to take the size below from.
inline QMap<QString, SGrowth> &Measured()
{
    static QMap<QString, SGrowth> measured;
    return measured;
}

// The resident high-water mark (VmHWM) set back to what is resident now.
inline void ResetResidentPeak()
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
}

inline QString FirstError(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("error ")))
            return line;
    }
    return QString();
}

// The lines of a step measured in this process: "before", the peak
// reset, the call, then the line of the step's name.
inline QStringList MeasureCall(const QString &name, const std::function<void()> &call)
{
    QStringList lines{SMemoryNow::Read().Line(QStringLiteral("before"))};
    ResetResidentPeak();
    call();
    lines.append(SMemoryNow::Read().Line(name));
    return lines;
}

// The lines `run` gives in a child made for it, as the application's
// own process (bench/GestureChildProcess.h), once per iteration; false
// (the state skipping) when one is an "error ..." line or the child did
// not end.
inline bool LinesOfChild(benchmark::State &state, const std::function<QStringList()> &run, QStringList &lines)
{
    bool ended = false;
    for (auto _ : state) {
        const SGestureChildRun child = RunGestureInChild(run);
        ended = child.ended;
        lines = child.lines;
        state.SetIterationTime(1.0);
    }
    if (const QString error = FirstError(lines); !error.isEmpty() || !ended) {
        state.SkipWithError(error.isEmpty() ? "the child did not end" : error.toStdString().c_str());
        return false;
    }
    return true;
}

// The growth from "before" to the step, and per item over the size below,
// printed beside the estimate per item; the least settled growth per item
// and the least peak are the counters.
inline void Report(benchmark::State &state, const QString &key, const QString &below, const QStringList &lines,
                   const QString &step, double items, double belowItems, const QString &what, double estimate)
{
    const SGrowth growth =
        SGrowth::Between(SMemoryNow::FromLine(lines, QStringLiteral("before")), SMemoryNow::FromLine(lines, step));
    Measured().insert(key, growth);
    const SGrowth each = growth.Over(items);
    std::printf("%s: %s adds %.1f MB resident (%.2f bytes a %s), %.1f MB address space (%.2f bytes), %.1f MB of "
                "heap (%.2f bytes); at its peak %.1f MB resident, %.1f MB address space (%.2f, %.2f bytes)",
                key.toLocal8Bit().constData(), step.toLocal8Bit().constData(), growth.resident / 1e6, each.resident,
                what.toLocal8Bit().constData(), growth.size / 1e6, each.size, growth.heap / 1e6, each.heap,
                growth.residentPeak / 1e6, growth.sizePeak / 1e6, each.residentPeak, each.sizePeak);
    if (Measured().contains(below) && items > belowItems) {
        const SGrowth slope = (growth - Measured().value(below)).Over(items - belowItems);
        std::printf("; over the size below %.2f bytes a %s resident, %.2f address space (peaks %.2f, %.2f), %.2f "
                    "handed out by the heap; the estimate %.1f",
                    slope.resident, what.toLocal8Bit().constData(), slope.size, slope.residentPeak, slope.sizePeak,
                    slope.heap, estimate);
        state.counters[(step + QStringLiteral(" B/item")).toStdString()] = slope.Least();
        state.counters[(step + QStringLiteral(" peak B/item")).toStdString()] = slope.LeastPeak();
        state.counters[(step + QStringLiteral(" heap B/item")).toStdString()] = slope.heap;
    }
    std::printf("\n");
    state.counters[(step + QStringLiteral(" MB")).toStdString()] = growth.resident / 1e6;
}
