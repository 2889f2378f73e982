// CLogItem::ReadLogFile on a solver log of 1,000,000 rows of five columns
// (one header, a comment line every 1,000 rows) beside a plain line-by-line
// read of the same file (QFile and QTextStream::readLine, each line kept
// only long enough to count its characters). The goal is the log read
// within 3x the plain read. CKelvoLogItem::LoadLogFile, the Kelvo and
// Tarno solvers' log, the same beside the same plain read of its file, and
// the read of its lines alone (CTextLines) that the log read begins with.
#include "CBenchDataDir.h"
#include "PeakMemory.h"
#include "PlainLineRead.h"
#include "SolverLogFile.h"

#include "io/text/CTextLines.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/kelvo/shared/model/CKelvoLogItem.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace
{
constexpr int kRows = 1000000;

// The log, written once per process.
const QString &LogFile()
{
    static CBenchDataDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("solver-1M.log"));
        WriteSolverLogFile(file, kRows);
        return file;
    }();
    return path;
}

void BM_ReadLogFile(benchmark::State &state)
{
    CLogItem log;
    log.SetFileName(LogFile());
    bool read = true;
    const qint64 peak = CPeakMemory::Measure([&] { read = log.ReadLogFile(); });
    if (!read) {
        state.SkipWithError("the log was not read");
        return;
    }
    for (auto _ : state) {
        if (!log.ReadLogFile())
            state.SkipWithError("the log was not read");
        benchmark::DoNotOptimize(log.GetHistoryRowCount());
    }
    state.counters["rows"] = double(log.GetHistoryRowCount());
    state.counters["columns"] = double(log.GetHistoryColumnNames().size());
    state.counters["peak MB"] = peak / 1e6;
    state.counters["peak / file"] = peak / double(QFileInfo(LogFile()).size());
    state.SetLabel("1,000,000 rows x 5 columns, first read's peak memory");
}

void BM_PlainLineRead(benchmark::State &state)
{
    PlainLineRead(state, LogFile());
}

// The same rows under the titles framed by dash lines, as the Kelvo and
// Tarno solvers write them.
const QString &FramedLogFile()
{
    static CBenchDataDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("unstructured-1M.dat"));
        WriteSolverLogFile(file, kRows, true);
        return file;
    }();
    return path;
}

void BM_KelvoLoadLogFile(benchmark::State &state)
{
    CKelvoLogItem log;
    log.SetString(QStringLiteral("FileName"), FramedLogFile(), QString());
    bool loaded = true;
    const qint64 peak = CPeakMemory::Measure([&] { loaded = log.LoadLogFile(); });
    if (!loaded) {
        state.SkipWithError("the log was not read");
        return;
    }
    for (auto _ : state) {
        if (!log.LoadLogFile())
            state.SkipWithError("the log was not read");
        benchmark::DoNotOptimize(log.GetHistoryRowCount());
    }
    const double bytes = double(QFileInfo(FramedLogFile()).size());
    state.counters["rows"] = double(log.GetHistoryRowCount());
    state.counters["columns"] = double(log.GetHistoryColumnNames().size());
    state.counters["peak MB"] = peak / 1e6;
    state.counters["peak / file"] = peak / bytes;
    state.SetLabel("1,000,000 rows x 5 columns, first load's peak memory");
}

// The lines of the same file as the log read keeps them (CTextLines), the
// part of the log read before its cells are parsed.
void BM_FramedTextLinesRead(benchmark::State &state)
{
    for (auto _ : state) {
        CTextLines lines;
        if (!lines.ReadFile(FramedLogFile()))
            state.SkipWithError("the lines were not read");
        benchmark::DoNotOptimize(lines.Count());
    }
}

void BM_FramedPlainLineRead(benchmark::State &state)
{
    PlainLineRead(state, FramedLogFile());
}
} // namespace

BENCHMARK(BM_ReadLogFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KelvoLoadLogFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramedTextLinesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramedPlainLineRead)->Unit(benchmark::kMillisecond);
