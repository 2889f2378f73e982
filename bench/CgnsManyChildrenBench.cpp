// Kelvo's AnalyzeFolder of a folder holding one CGNS file whose one zone
// has many children the reader does not use (UserDefinedData_t nodes), or
// whose base has many families, each copied from the first through HDF5, beside Kelvo's import of the same
// file as "CGNS..." makes it (ImportCgnsFile in an open scope): Analyze should take at most about one and a half
// times the import, each node checked once. 10,000 or 100,000 children;
// the caches are emptied before each run; one run of each.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_CgnsManyChildrenBench.

#include "io/gridio/CGridIO.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "KelvoFolderTiming.h"
#include "support/io/ManyChildCgnsFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <map>

namespace
{
// The folder of the one file, written once per kind and count; empty when
// it could not be written.
QString Folder(bool families, qint64 count)
{
    static CBenchDataDir data;
    static std::map<std::pair<bool, qint64>, QString> written;
    QString &folder = written[{families, count}];
    if (!folder.isEmpty())
        return folder;
    const QString path = data.filePath(QStringLiteral("%1-%2").arg(families ? "families" : "children").arg(count));
    const QString file = path + "/flow.cgns";
    // Written by a child, so that the writer's buffers never enter this heap.
    const bool made = RunInChildProcess([&path, &file, families, count] {
        return QDir().mkpath(path) && WriteManyUnusedChildren(file, families, count);
    });
    if (made)
        folder = path;
    return folder;
}

void BM_AnalyzeManyChildren(benchmark::State &state)
{
    const bool families = state.range(0) != 0;
    const qint64 count = state.range(1);
    const QString folder = Folder(families, count);
    if (folder.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    EnsureBenchApplication();
    CRecordedAnswers answers;
    const QString workingFolder = QDir::currentPath();
    double analyze = 0.0;
    double import = 0.0;
    for (auto _ : state) {
        import = TimeKelvoFolderRead(folder, false);
        analyze = TimeKelvoFolderRead(folder, true, false);
        if (analyze < 0.0 || import < 0.0) {
            state.SkipWithError("the folder did not analyse or import");
            break;
        }
        state.SetIterationTime(analyze);
    }
    QDir::setCurrent(workingFolder);
    std::printf("one zone with %lld unused %s (%.1f MB, %d boxes): AnalyzeFolder %.3f s, ImportCgnsFile "
                "%.3f s, ratio %.2f\n",
                static_cast<long long>(count), families ? "families in its base" : "children", QFileInfo(folder + "/flow.cgns").size() / 1e6,
                int(answers.TakeBoxes().size()), analyze, import, import > 0.0 ? analyze / import : 0.0);
}

BENCHMARK(BM_AnalyzeManyChildren)
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace
