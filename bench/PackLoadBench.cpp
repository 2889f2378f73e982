// Loads a pack whose deepest child holds a 16 MB text, nested 1, 50 and 500
// levels down. Nested records are read in place, so the load of the deep
// packs should cost about what the flat one costs (its figure is the
// baseline): bytes_per_second stays level and peak_rss_MB (the process's
// peak resident memory so far) does not climb with the depth.
#include "foundation/pack/CDataPack.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

namespace {

const int kPayloadChars = 8 * 1024 * 1024; // 16 MB of UTF-16

QByteArray NestedPackBytes(int depth)
{
    QString path;
    for (int n = 0; n < depth; ++n)
        path += QStringLiteral("a.");
    CDataPack pack;
    pack.SetString(path + QStringLiteral("payload"), QString(kPayloadChars, QLatin1Char('x')), QString());
    return pack.Save();
}

double PeakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0.0;
}

void BM_LoadNestedPack(benchmark::State &state)
{
    const QByteArray bytes = NestedPackBytes(int(state.range(0)));
    for (auto _ : state) {
        CDataPack loaded;
        if (!loaded.Load(bytes, 1.0))
            state.SkipWithError("load refused");
        benchmark::DoNotOptimize(loaded.Children.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

} // namespace

BENCHMARK(BM_LoadNestedPack)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
