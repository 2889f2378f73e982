// Reading a 200 x 200 x 200 structured CGNS zone and an unstructured zone of
// 1 053 696 tetrahedra (56^3 cubes of six each) as the module loads them for
// the user (Analyze of the folder holding the file, then the zone's grid
// fetched as the views draw it), and through the CGNS readers alone into
// grid storages, beside plain sequential reads of the same files, which are
// the limits the readers can approach, and the true ceilings: the same
// bytes read on all cores into new memory. Rates count the bytes of the file.
//
// The tetrahedral file stores its node numbers as 32-bit integers, which
// the grid holds as 64-bit indexes: its fresh limit (BM_FreshArraysTetrahedra)
// fills new arrays as large as the grid's coordinates and node indexes with
// plain reads of the file. The reader's cell table (one record per cell) is
// work beyond that limit. Its repeated read (BM_LoadUnstructuredCgnsGrid)
// takes the zone's counts and the places of its arrays from the first; the
// uncached one forgets them before each read, as a first read in a process,
// which looks the arrays up in the file before the CGNS library opens it.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_CgnsReadBench.

#include "data/grid/CGridCGNS.h"
#include "data/grid/CGridDoublePrecision.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "io/gridio/CGridIO.h"
#include "modules/cgns/CCgnsModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "ChildProcess.h"
#include "CRecordedAnswers.h"
#include "PageFaults.h"
#include "ParallelFileRead.h"
#include "SequentialFileRead.h"
#include "SimulationDataFetch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include <cgnslib.h>

namespace {

constexpr qint64 kSize = 200;
constexpr qint64 kCubes = 56;
constexpr qint64 kNodesPerAxis = kCubes + 1;
constexpr qint64 kTetrahedra = 6 * kCubes * kCubes * kCubes;

qint64 NodeNumber(qint64 i, qint64 j, qint64 k)
{
    return (k * kNodesPerAxis + j) * kNodesPerAxis + i;
}

bool WriteCoordinates(int file, int zone, qint64 ni, qint64 nj, qint64 nk)
{
    const char *names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    std::vector<double> values(static_cast<size_t>(ni * nj * nk));
    for (int axis = 0; axis < 3; ++axis) {
        size_t n = 0;
        for (qint64 k = 0; k < nk; ++k)
            for (qint64 j = 0; j < nj; ++j)
                for (qint64 i = 0; i < ni; ++i) {
                    const qint64 at[3] = {i, j, k};
                    values[n++] = at[axis] + 0.1 * std::sin(0.3 * at[(axis + 1) % 3]);
                }
        int index = 0;
        if (cg_coord_write(file, 1, zone, CGNS_ENUMV(RealDouble), names[axis], values.data(), &index) != CG_OK)
            return false;
    }
    return true;
}

bool WriteStructured(const QString &path)
{
    int file = -1;
    int base = 0;
    int zone = 0;
    cgsize_t size[9] = {kSize, kSize, kSize, kSize - 1, kSize - 1, kSize - 1, 0, 0, 0};
    const bool ok = cg_open(path.toUtf8().constData(), CG_MODE_WRITE, &file) == CG_OK &&
                    cg_base_write(file, "Base", 3, 3, &base) == CG_OK &&
                    cg_zone_write(file, base, "Block", size, CGNS_ENUMV(Structured), &zone) == CG_OK &&
                    WriteCoordinates(file, zone, kSize, kSize, kSize);
    return cg_close(file) == CG_OK && ok;
}

// With a field the file is one the module analyzes: it takes only files
// that hold a flow solution.
bool WriteTetrahedra(const QString &path, bool withField)
{
    std::vector<cgsize_t> nodes;
    nodes.reserve(static_cast<size_t>(4 * kTetrahedra));
    // Six tetrahedra along each cube's diagonal, one per order of the axes.
    const std::array<std::array<int, 3>, 6> orders = {
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    for (qint64 k = 0; k < kCubes; ++k)
        for (qint64 j = 0; j < kCubes; ++j)
            for (qint64 i = 0; i < kCubes; ++i)
                for (const auto &order : orders) {
                    qint64 at[3] = {i, j, k};
                    nodes.push_back(static_cast<cgsize_t>(NodeNumber(at[0], at[1], at[2]) + 1));
                    for (int step = 0; step < 3; ++step) {
                        ++at[order[static_cast<size_t>(step)]];
                        nodes.push_back(static_cast<cgsize_t>(NodeNumber(at[0], at[1], at[2]) + 1));
                    }
                }
    const qint64 vertices = kNodesPerAxis * kNodesPerAxis * kNodesPerAxis;
    int file = -1;
    int base = 0;
    int zone = 0;
    int section = 0;
    cgsize_t size[3] = {static_cast<cgsize_t>(vertices), static_cast<cgsize_t>(kTetrahedra), 0};
    const bool ok = cg_open(path.toUtf8().constData(), CG_MODE_WRITE, &file) == CG_OK &&
                    cg_base_write(file, "Base", 3, 3, &base) == CG_OK &&
                    cg_zone_write(file, base, "Fluid", size, CGNS_ENUMV(Unstructured), &zone) == CG_OK &&
                    WriteCoordinates(file, zone, kNodesPerAxis, kNodesPerAxis, kNodesPerAxis) &&
                    cg_section_write(file, base, zone, "Cells", CGNS_ENUMV(TETRA_4), 1,
                                     static_cast<cgsize_t>(kTetrahedra), 0, nodes.data(), &section) == CG_OK;
    bool solved = true;
    if (ok && withField) {
        const std::vector<double> density(static_cast<size_t>(vertices), 1.0);
        int solution = 0;
        int field = 0;
        solved = cg_sol_write(file, base, zone, "FlowSolution", CGNS_ENUMV(Vertex), &solution) == CG_OK &&
                 cg_field_write(file, base, zone, solution, CGNS_ENUMV(RealDouble), "Density", density.data(),
                                &field) == CG_OK;
    }
    return cg_close(file) == CG_OK && ok && solved;
}

// The files, written once per process by a child process, so that the
// arrays made to write them never enter this process's heap.
struct SDataSet
{
    CBenchDataDir dir;
    QString structured = dir.filePath(QStringLiteral("block.cgns"));
    QString tetrahedra = dir.filePath(QStringLiteral("tetrahedra.cgns"));
    QString solvedTetrahedra = dir.filePath(QStringLiteral("solved-tetrahedra/tetrahedra.cgns"));
    bool written = false;

    SDataSet()
    {
        QDir().mkpath(QFileInfo(solvedTetrahedra).path());
        written = RunInChildProcess([this] {
            QMutexLocker lock(&CGNSAccessMutex());
            return WriteStructured(structured) && WriteTetrahedra(tetrahedra, false) &&
                   WriteTetrahedra(solvedTetrahedra, true);
        });
    }
};

SDataSet &DataSet()
{
    static SDataSet dataSet;
    return dataSet;
}

qint64 FileBytes(const QString &path)
{
    return QFileInfo(path).size();
}

void BM_SequentialReadStructured(benchmark::State &state)
{
    SequentialFileRead(state, DataSet().structured);
}

void BM_FreshReadStructured(benchmark::State &state)
{
    FreshFileRead(state, DataSet().structured);
}

bool LoadStructured(const QString &path)
{
    CGridDoublePrecision grid;
    grid.Init(path, 0, IVector3D{kSize, kSize, kSize}, IVector3D{1, 1, 1}, true);
    const bool loaded = grid.Load() == 0;
    benchmark::DoNotOptimize(grid.GetCoordinateArray(2));
    return loaded;
}

void BM_ReadStructuredCgnsGrid(benchmark::State &state)
{
    const QString path = DataSet().structured;
    if (!DataSet().written || DetectGridFileType(path, true, false) == 0)
        state.SkipWithError("no structured CGNS file");
    const CPageFaultCount faults;
    for (auto _ : state) {
        if (!LoadStructured(path))
            state.SkipWithError("grid load failed");
    }
    faults.Report(state);
    state.SetBytesProcessed(state.iterations() * FileBytes(path));
}

void BM_ParallelFreshReadStructured(benchmark::State &state)
{
    ParallelFreshFileRead(state, DataSet().structured);
}

void BM_ReadStructuredCgnsGridAgainstCeiling(benchmark::State &state)
{
    const QString path = DataSet().structured;
    if (!DataSet().written || DetectGridFileType(path, true, false) == 0)
        state.SkipWithError("no structured CGNS file");
    ReaderAgainstCeiling(state, path, [&path] { return LoadStructured(path); });
}

void BM_SequentialReadTetrahedra(benchmark::State &state)
{
    SequentialFileRead(state, DataSet().tetrahedra);
}

void BM_FreshReadTetrahedra(benchmark::State &state)
{
    FreshFileRead(state, DataSet().tetrahedra);
}

void BM_FreshArraysTetrahedra(benchmark::State &state)
{
    const qint64 vertices = kNodesPerAxis * kNodesPerAxis * kNodesPerAxis;
    const qint64 coordinates = vertices * static_cast<qint64>(sizeof(double));
    FreshArraysRead(state, DataSet().tetrahedra,
                    {coordinates, coordinates, coordinates, 4 * kTetrahedra * static_cast<qint64>(sizeof(qint64))});
}

bool LoadTetrahedra(const QString &path)
{
    CGridCGNS grid;
    grid.Init(path, 1, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
    const bool loaded = grid.Load() == 0 && grid.GetCellCount() == kTetrahedra;
    benchmark::DoNotOptimize(grid.GetElementTable());
    return loaded;
}

void LoadUnstructuredCgnsGrid(benchmark::State &state, bool cached)
{
    const QString path = DataSet().tetrahedra;
    if (!DataSet().written || DetectGridFileType(path, false, true) == 0)
        state.SkipWithError("no unstructured CGNS file");
    const CPageFaultCount faults;
    for (auto _ : state) {
        if (!cached)
            CGridFileCaches::Instance().ZoneCounts().Clear();
        if (!LoadTetrahedra(path))
            state.SkipWithError("zone load failed");
    }
    faults.Report(state);
    state.SetBytesProcessed(state.iterations() * FileBytes(path));
}

void BM_ParallelFreshReadTetrahedra(benchmark::State &state)
{
    ParallelFreshFileRead(state, DataSet().tetrahedra);
}

// The repeated read, as BM_LoadUnstructuredCgnsGrid.
void BM_LoadUnstructuredCgnsGridAgainstCeiling(benchmark::State &state)
{
    const QString path = DataSet().tetrahedra;
    if (!DataSet().written || DetectGridFileType(path, false, true) == 0)
        state.SkipWithError("no unstructured CGNS file");
    ReaderAgainstCeiling(state, path, [&path] { return LoadTetrahedra(path); });
}

void BM_LoadUnstructuredCgnsGrid(benchmark::State &state)
{
    LoadUnstructuredCgnsGrid(state, true);
}

void BM_UncachedLoadUnstructuredCgnsGrid(benchmark::State &state)
{
    LoadUnstructuredCgnsGrid(state, false);
}

// A folder of its own holding a copy of the structured file, as Analyze
// takes a folder; made once.
QString StructuredFolder()
{
    static const QString folder = [] {
        const QString made = DataSet().dir.filePath(QStringLiteral("analyze-block"));
        QDir().mkpath(made);
        const QString copy = QDir(made).filePath(QStringLiteral("block.cgns"));
        QFile::remove(copy);
        return QFile::copy(DataSet().structured, copy) ? made : QString();
    }();
    return folder;
}

// The module's load: Analyze of the folder of the file into a new
// simulation of view 1, then its zone's grid and the fields named read as
// the views ask for them. The simulation is closed untimed.
void AnalyzeAgainstCeiling(benchmark::State &state, const QString &path, const QStringList &fields)
{
    EnsureBenchApplication();
    const QString folder = QFileInfo(path).path();
    if (!DataSet().written || path.isEmpty()) {
        state.SkipWithError("no CGNS file to analyze");
        return;
    }
    CRecordedAnswers answers;
    CCgnsModule module;
    qint64 simulationId = -1;
    ReaderAgainstCeiling(
        state, QStringList{path},
        [&] {
            simulationId = module.AnalyzeResults(folder, 1);
            return simulationId != -1 && FetchSimulationData(simulationId, fields);
        },
        [&] { DiscardSimulation(simulationId); });
    if (!answers.TakeBoxes().isEmpty())
        state.SkipWithError("Analyze showed a message");
}

void BM_AnalyzeStructuredCgnsAgainstCeiling(benchmark::State &state)
{
    const QString folder = StructuredFolder();
    AnalyzeAgainstCeiling(state, folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("block.cgns")),
                          {});
}

// The tetrahedra with one vertex field, which the module needs to analyze
// the file.
void BM_AnalyzeTetrahedralCgnsAgainstCeiling(benchmark::State &state)
{
    AnalyzeAgainstCeiling(state, DataSet().solvedTetrahedra, {QStringLiteral("Density")});
}

} // namespace

BENCHMARK(BM_AnalyzeStructuredCgnsAgainstCeiling)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_AnalyzeTetrahedralCgnsAgainstCeiling)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SequentialReadStructured)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreshReadStructured)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadStructuredCgnsGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParallelFreshReadStructured)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadStructuredCgnsGridAgainstCeiling)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SequentialReadTetrahedra)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreshReadTetrahedra)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreshArraysTetrahedra)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadUnstructuredCgnsGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParallelFreshReadTetrahedra)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadUnstructuredCgnsGridAgainstCeiling)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_UncachedLoadUnstructuredCgnsGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
