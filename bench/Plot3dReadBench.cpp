// Reading a 200 x 200 x 200 double-precision PLOT3D grid and q file (with
// Fortran record markers) as the module loads them for the user (the data
// set opened into a new simulation, then its block's grid and five q
// variables fetched as the views draw and colour it), and through the
// readers alone, beside a plain sequential read of the same files, which is
// the limit the readers can approach, and the true ceiling: the same bytes
// read on all cores into new memory.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_Plot3dReadBench.

#include "data/grid/CGridDoublePrecision.h"
#include "foundation/LargeArrayAdvice.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/detection/SolutionFileDetection.h"
#include "io/gridio/CSolutionIO.h"
#include "io/plot3d/IPlot3DSolutionTarget.h"
#include "io/plot3d/Plot3DBinary.h"

#include <QDir>
#include <QFile>

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "ChildProcess.h"
#include "PageFaults.h"
#include "ParallelFileRead.h"
#include "Plot3dDataSetLoad.h"
#include "SequentialFileRead.h"
#include "SimulationDataFetch.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr qint32 kSize = 200;
constexpr qint64 kPoints = qint64(kSize) * kSize * kSize;

class CRecordFile
{
public:
    explicit CRecordFile(const QString &path) : m_file(path) { m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }

    template <typename T>
    void Record(const std::vector<T> &values)
    {
        const qint32 bytes = static_cast<qint32>(values.size() * sizeof(T));
        Raw(&bytes, sizeof(bytes));
        Raw(values.data(), static_cast<qint64>(values.size() * sizeof(T)));
        Raw(&bytes, sizeof(bytes));
    }
    // One record of several arrays of kPoints values, written array by array.
    void ArraysRecord(int arrays, double scale)
    {
        const qint32 bytes = static_cast<qint32>(arrays * kPoints * 8);
        Raw(&bytes, sizeof(bytes));
        std::vector<double> values(static_cast<size_t>(kPoints));
        for (int a = 0; a < arrays; ++a) {
            for (qint64 n = 0; n < kPoints; ++n)
                values[static_cast<size_t>(n)] = scale * a + 0.001 * static_cast<double>(n);
            Raw(values.data(), kPoints * 8);
        }
        Raw(&bytes, sizeof(bytes));
    }

private:
    void Raw(const void *data, qint64 bytes) { m_file.write(static_cast<const char *>(data), bytes); }

    QFile m_file;
};

// The two files, written once per process by a child process, so that the
// arrays made to write them never enter this process's heap.
struct SDataSet
{
    CBenchDataDir dir;
    QString grid = dir.filePath(QStringLiteral("cube.x"));
    QString q = dir.filePath(QStringLiteral("cube.q"));

    SDataSet()
    {
        const bool written = RunInChildProcess([this] {
            {
                CRecordFile file(grid);
                file.Record(std::vector<qint32>{kSize, kSize, kSize});
                file.ArraysRecord(3, 1.0);
            }
            CRecordFile file(q);
            file.Record(std::vector<qint32>{kSize, kSize, kSize});
            file.Record(std::vector<double>{0.8, 2.0, 1.0e6, 0.0});
            file.ArraysRecord(5, 1.0);
            return true;
        });
        if (!written)
            qFatal("the PLOT3D files could not be written (%s)", qPrintable(grid));
    }
};

SDataSet &DataSet()
{
    static SDataSet dataSet;
    return dataSet;
}

class CValueArray : public IPlot3DSolutionTarget
{
public:
    qint32 GetPrecision() const override { return 1; }
    IVector3D GetNodeDims() const override { return IVector3D{kSize, kSize, kSize}; }
    bool AllocateValues(qint64 count) override
    {
        m_values.reset(new (std::nothrow) double[static_cast<size_t>(count)]);
        // As the solution storages advise theirs.
        AdviseLargeArray(m_values.get(), static_cast<size_t>(count) * sizeof(double));
        return m_values != nullptr;
    }
    void *GetValues() override { return m_values.get(); }
    void SetValues(const qint32 *, qint64) override {}
    void Unload() override { m_values.reset(); }

private:
    std::unique_ptr<double[]> m_values;
};

void BM_SequentialReadGrid(benchmark::State &state)
{
    SequentialFileRead(state, DataSet().grid);
}

void BM_FreshReadGrid(benchmark::State &state)
{
    FreshFileRead(state, DataSet().grid);
}

bool LoadGrid(const QString &path)
{
    CGridDoublePrecision grid;
    grid.Init(path, 0, IVector3D{kSize, kSize, kSize}, IVector3D{1, 1, 1}, true);
    const bool loaded = grid.Load() == 0;
    benchmark::DoNotOptimize(grid.GetCoordinateArray(2));
    return loaded;
}

void BM_LoadPlot3DGrid(benchmark::State &state)
{
    const QString path = DataSet().grid;
    DetectGridFileType(path, true, false);
    const CPageFaultCount faults;
    for (auto _ : state) {
        if (!LoadGrid(path))
            state.SkipWithError("grid load failed");
    }
    faults.Report(state);
    state.SetBytesProcessed(state.iterations() * kPoints * 24);
}

void BM_ParallelFreshReadGrid(benchmark::State &state)
{
    ParallelFreshFileRead(state, DataSet().grid);
}

void BM_LoadPlot3DGridAgainstCeiling(benchmark::State &state)
{
    const QString path = DataSet().grid;
    DetectGridFileType(path, true, false);
    ReaderAgainstCeiling(state, path, [&path] { return LoadGrid(path); });
}

// The reader's own share of a grid load: seeking and reading the three
// arrays into memory that is already resident (a storage load also pays for
// the first touch of fresh arrays, which dominates on many systems).
void BM_ReadGridArraysIntoResidentMemory(benchmark::State &state)
{
    const QString path = DataSet().grid;
    const quint32 code = DetectGridFileType(path, true, false);
    const SPlot3DFormat format = *CGridFileCaches::Instance().Formats().Find(path);
    const std::vector<SPlot3DBlockHeader> blocks{SPlot3DBlockHeader{ReadGridDimensions(path).front(), 0}};
    const SPlot3DBlockPosition position = LocatePlot3DBlock(format, GridCodeLayout(code), blocks, 0);
    std::vector<double> axes[3];
    for (std::vector<double> &axis : axes)
        axis.assign(static_cast<size_t>(kPoints), 0.0);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        for (int a = 0; a < 3; ++a) {
            if (ReadPlot3DValues(file, position.dataOffset + a * kPoints * 8, kPoints, 8, false, axes[a].data()) !=
                Plot3DReadOk)
                state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(axes[2].data());
    }
    state.SetBytesProcessed(state.iterations() * kPoints * 24);
}

void BM_SequentialReadQFile(benchmark::State &state)
{
    SequentialFileRead(state, DataSet().q);
}

void BM_FreshReadQFile(benchmark::State &state)
{
    FreshFileRead(state, DataSet().q);
}

// The five variables of the q file, one after the other.
bool LoadSolution(const QString &path)
{
    for (qint64 variable = 0; variable < 5; ++variable) {
        CValueArray values;
        CSolutionIO reader;
        if (reader.LoadPlot3DSolution(path, 0, variable, values) != 0)
            return false;
        benchmark::DoNotOptimize(values.GetValues());
    }
    return true;
}

void BM_LoadPlot3DSolution(benchmark::State &state)
{
    const QString path = DataSet().q;
    DetectSolutionFileType(path);
    const CPageFaultCount faults;
    for (auto _ : state) {
        if (!LoadSolution(path))
            state.SkipWithError("q load failed");
    }
    faults.Report(state);
    state.SetBytesProcessed(state.iterations() * kPoints * 40);
}

void BM_ParallelFreshReadQFile(benchmark::State &state)
{
    ParallelFreshFileRead(state, DataSet().q);
}

void BM_LoadPlot3DSolutionAgainstCeiling(benchmark::State &state)
{
    const QString path = DataSet().q;
    DetectSolutionFileType(path);
    ReaderAgainstCeiling(state, path, [&path] { return LoadSolution(path); });
}

// The module's load: the data set opened into a new simulation of view 1
// (headers only), then its grid and five q variables read as the views ask
// for them. The simulation is closed untimed.
void BM_OpenPlot3DDataSetAgainstCeiling(benchmark::State &state)
{
    EnsureBenchApplication();
    const QString grid = DataSet().grid;
    const QString q = DataSet().q;
    qint64 simulationId = -1;
    ReaderAgainstCeiling(
        state, QStringList{grid, q},
        [&] {
            simulationId = OpenPlot3dDataSet(1, grid, q, {0})->GetSimulationId();
            return FetchSimulationData(simulationId, {"R", "RU", "RV", "RW", "RE"});
        },
        [&] { DiscardSimulation(simulationId); });
}

} // namespace

BENCHMARK(BM_OpenPlot3DDataSetAgainstCeiling)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SequentialReadGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreshReadGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPlot3DGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParallelFreshReadGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPlot3DGridAgainstCeiling)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ReadGridArraysIntoResidentMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SequentialReadQFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreshReadQFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPlot3DSolution)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParallelFreshReadQFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPlot3DSolutionAgainstCeiling)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
