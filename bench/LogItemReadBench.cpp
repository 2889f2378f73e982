// CLogItem::ReadLogFile on a solver log of 1,000,000 rows of five columns
// (one header, a comment line every 1,000 rows) beside a plain line-by-line
// read of the same file (QFile and QTextStream::readLine, each line kept
// only long enough to count its characters). The goal is the log read
// within 3x the plain read.
#include "CBenchDataDir.h"
#include "PlainLineRead.h"

#include "modules/frisa/model/CLogItem.h"

#include <QFile>
#include <QTextStream>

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
        QFile out(file);
        // A kept log (MORVA_BENCH_DATA) is read again as it is.
        if (out.exists() || !out.open(QIODevice::WriteOnly))
            return file;
        QByteArray text = "#! Frisa run log\n"
                          "#  Iter       Time    Resid     Lift     Drag\n"
                          "#    No        [s]       L2      [-]      [-]\n"
                          "#                                            \n"
                          "# ------ ---------- -------- -------- --------\n";
        char row[128];
        for (int n = 1; n <= kRows; ++n) {
            if (n % 1000 == 0)
                text += "# checkpoint written\n";
            const int length = std::snprintf(row, sizeof(row), "  %6d %10.4f %8.2e %8.5f %8.5f%s\n", n, n * 1e-3,
                                             1.0 / n, 0.3 + n * 1e-7, 0.02 + n * 1e-8, n % 97 == 0 ? "*" : "");
            text.append(row, length);
        }
        out.write(text);
        return file;
    }();
    return path;
}

void BM_ReadLogFile(benchmark::State &state)
{
    CLogItem log;
    log.SetFileName(LogFile());
    for (auto _ : state) {
        if (!log.ReadLogFile())
            state.SkipWithError("the log was not read");
        benchmark::DoNotOptimize(log.GetHistoryRowCount());
    }
    state.counters["rows"] = double(log.GetHistoryRowCount());
    state.counters["columns"] = double(log.GetHistoryColumnNames().size());
    state.SetLabel("1,000,000 rows x 5 columns");
}

void BM_PlainLineRead(benchmark::State &state)
{
    PlainLineRead(state, LogFile());
}
} // namespace

BENCHMARK(BM_ReadLogFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineRead)->Unit(benchmark::kMillisecond);
