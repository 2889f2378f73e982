// The program's read of an HDF5 CGNS file's chunks, each checked as it is
// undone, beside the library's own read of the same file.
// BM_ChunkedFieldRead: a pressure field of 10^3, 10^4 or 10^5 values in as
// many deflated one-value chunks, indexed by HDF5's version 1 B-tree or its
// newer fixed array, read as the program reads it (CCgnsFile::Open and
// ReadField: the node checks, the values read from the chunks the check
// undoes, then Close), beside the library's read alone (cgio: open, read
// the node's data, close) and the chunk check alone
// (CHdf5StorageCheck::ReadRefusal of the opened data set). The check
// should take at most twice the library's read.
// BM_AnalyzeFinelyChunked: Kelvo's AnalyzeFolder, as Analyze... runs it
// (with its progress), of one zone of 10^6 vertices whose coordinates and
// pressure lie in deflated chunks of 64 values, beside the library's read of
// the four arrays and Kelvo's "CGNS..." import of the file. Inputs are
// written by a child process; the caches are emptied before each run.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_CgnsChunkCheckBench.

#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CHdf5StorageCheck.h"
#include "io/gridio/CGridIO.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "FinelyChunkedCgnsZone.h"
#include "KelvoFolderTiming.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutexLocker>

#include <cgns_io.h>
#include <cgnslib.h>
#include <hdf5.h>

#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace
{
// The folder of the file, written once per case by a child process, so
// that the writer's buffers never enter this heap; empty when it could not
// be written.
QString Folder(qint64 vertices, hsize_t chunkValues, bool latest, bool allArrays)
{
    static CBenchDataDir data;
    static std::map<std::tuple<qint64, hsize_t, bool, bool>, QString> written;
    QString &folder = written[{vertices, chunkValues, latest, allArrays}];
    if (!folder.isEmpty())
        return folder;
    const QString path = data.filePath(QStringLiteral("stored-%1-%2-%3%4")
                                           .arg(vertices)
                                           .arg(chunkValues)
                                           .arg(latest ? "fixed-array" : "b-tree")
                                           .arg(allArrays ? "-all" : ""));
    const bool made = RunInChildProcess([&] {
        if (!QDir().mkpath(path) || !WriteZone(path + "/flow.cgns", vertices))
            return false;
        for (const char *array : kArrays) {
            if (chunkValues > 0 && (allArrays || array == kPressure) &&
                !Rechunk(path + "/flow.cgns", array, chunkValues, latest))
                return false;
        }
        return true;
    });
    if (made)
        folder = path;
    return folder;
}

// The program's read of the field: the file opened with its node checks,
// the field read (its chunks checked first), the file closed; -1 when it
// fails.
double ProgramRead(const QString &path, qint64 values)
{
    ForgetCgnsCaches();
    std::vector<double> read(static_cast<size_t>(values));
    QElapsedTimer timer;
    timer.start();
    CCgnsFile file;
    const bool ok = file.Open(path) && file.ReadField(1, 1, 1, "Pressure", values, read.data()) && file.Close();
    return ok ? timer.nsecsElapsed() * 1e-9 : -1.0;
}

// The chunk check alone on the field's data set, opened through HDF5; -1
// when it refuses or the set does not open.
double CheckAlone(const QString &path)
{
    QMutexLocker lock(&CGNSAccessMutex());
    double seconds = -1.0;
    H5E_BEGIN_TRY
    {
        const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDONLY, H5P_DEFAULT);
        const hid_t set = file >= 0 ? H5Dopen2(file, (QByteArray(kPressure) + "/ data").constData(), H5P_DEFAULT) : -1;
        if (set >= 0) {
            QElapsedTimer timer;
            timer.start();
            const bool passed = CHdf5StorageCheck::ReadRefusal(set).isEmpty();
            seconds = passed ? timer.nsecsElapsed() * 1e-9 : -1.0;
            H5Dclose(set);
        }
        if (file >= 0)
            H5Fclose(file);
    }
    H5E_END_TRY;
    return seconds;
}

void BM_ChunkedFieldRead(benchmark::State &state)
{
    const qint64 values = state.range(0);
    const bool latest = state.range(1) != 0;
    const QString folder = Folder(values, 1, latest, false);
    if (folder.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    const QString path = folder + "/flow.cgns";
    double program = 0.0;
    double library = 0.0;
    double check = 0.0;
    qint64 faults = 0;
    for (auto _ : state) {
        library = LibraryRead(path, {kPressure}, values);
        const qint64 before = MinorPageFaults();
        program = ProgramRead(path, values);
        faults = MinorPageFaults() - before;
        check = CheckAlone(path);
        if (program < 0.0 || library < 0.0 || check < 0.0) {
            state.SkipWithError("the field did not read");
            break;
        }
        state.SetIterationTime(program);
    }
    std::printf("%lld values in %lld deflated one-value chunks (%s index, %.1f MB): program's read %.4f s (%lld page "
                "faults), library's read %.4f s, chunk check alone %.4f s; check / library %.2f, program / library "
                "%.2f\n",
                static_cast<long long>(values), static_cast<long long>(values), latest ? "fixed-array" : "v1 B-tree",
                QFileInfo(path).size() / 1e6, program, static_cast<long long>(faults), library, check,
                check / library, program / library);
}

void BM_AnalyzeFinelyChunked(benchmark::State &state)
{
    const qint64 vertices = state.range(0);
    const hsize_t chunkValues = hsize_t(state.range(1));
    const QString folder = Folder(vertices, chunkValues, false, true);
    const QString plain = Folder(vertices, 0, false, false);
    if (folder.isEmpty() || plain.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    EnsureBenchApplication();
    CRecordedAnswers answers;
    const QString workingFolder = QDir::currentPath();
    double analyze = 0.0;
    double import = 0.0;
    double library = 0.0;
    double plainAnalyze = 0.0;
    qint64 faults = 0;
    for (auto _ : state) {
        library = LibraryRead(folder + "/flow.cgns", std::vector<const char *>(std::begin(kArrays), std::end(kArrays)),
                              vertices);
        plainAnalyze = TimeKelvoFolderRead(plain, true);
        import = TimeKelvoFolderRead(folder, false);
        analyze = TimeKelvoFolderRead(folder, true, true, &faults);
        if (analyze < 0.0 || import < 0.0 || library < 0.0 || plainAnalyze < 0.0) {
            state.SkipWithError("the folder did not analyse or import");
            break;
        }
        state.SetIterationTime(analyze);
    }
    QDir::setCurrent(workingFolder);
    std::printf("%lld vertices, coordinates and pressure in deflated chunks of %llu values (%.1f MB, %d boxes): "
                "AnalyzeFolder %.3f s (%lld page faults), \"CGNS...\" import %.3f s; the library's read of the four "
                "arrays %.3f s; AnalyzeFolder of the same zone stored contiguous %.3f s; Analyze / library %.2f\n",
                static_cast<long long>(vertices), static_cast<unsigned long long>(chunkValues),
                QFileInfo(folder + "/flow.cgns").size() / 1e6, int(answers.TakeBoxes().size()), analyze,
                static_cast<long long>(faults), import, library, plainAnalyze, analyze / library);
}

BENCHMARK(BM_ChunkedFieldRead)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_AnalyzeFinelyChunked)->Args({1000000, 64})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
