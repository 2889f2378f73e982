// Re-sampling a force-integration filter over 20 constant-K surfaces (K = 10, 20, ..., 200) of a
// 200 x 200 x 200 block, 792 020 faces, at 10 stored times (a new pivot point integrates every subject at
// every time again), beside VTK's vtkIntegrateAttributes integrating the same pressure over the same faces
// at the same times, read from the same PLOT3D files by Debian's /usr/bin/python3 with python3-vtk9, which
// this benchmark starts (filter updates only, the surfaces in memory). Then a "StaticPressure" change with
// every force and moment of the 200 samples read again, beside the re-sampling.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_ForceIntegrationBench.

#include "analysis/forces/CForceIntegrationDataFilter.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/IVariable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/core/CTestSimulation.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

#include "CBenchDataDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The Python script repeats these figures as literals (n, times = 200, 10 and K planes from 10 in
// steps of 10), so a change to kSize, kTimes or the plane step has to be made in both places, or
// the two sides integrate different data.
constexpr qint32 kSize = 200;
constexpr qint64 kPoints = qint64(kSize) * kSize * kSize;
constexpr qint64 kView = 1;
constexpr int kTimes = 10;
// Planes K = 10, 20, ..., 200 give 200 / 10 = 20 surfaces, each of 199 x 199 = 39 601 faces.
// Sums() also uses this count to tell the samples of the first time from the rest.
constexpr int kSurfaces = 20;
constexpr qint64 kDragTotal = 3;
constexpr qint64 kAreaColumn = CForceIntegrationDataFilter::AreaColumn;

// Takes 1-based node indices and shifts each coordinate by a sine of another one, at most 0.2 on a
// unit spacing. The K planes are therefore curved rather than flat, while neighbouring nodes stay
// well apart. Node (1, 1, 1) lands on the origin and (1, 1, 11) on about (0, 0.168, 10).
DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    const double x = double(i - 1);
    const double y = double(j - 1);
    const double z = double(k - 1);
    return DVector3D{x + 0.2 * std::sin(0.1 * y), y + 0.2 * std::sin(0.1 * z), z + 0.2 * std::sin(0.1 * x)};
}

// The pressure at the time slot t (0..9).
double Pressure(const DVector3D &p, int t)
{
    // The factor of the sine term grows from 0.01 at t = 0 to 0.1 at t = 9, so each time holds
    // different values and a mix-up of times would show in the sums.
    return 1.0 + 0.01 * (t + 1) * std::sin(0.05 * p.x) * p.y + 0.001 * p.z;
}

// Multi-grid PLOT3D without record markers: the grid, and one function file
// holding the pressure of each time as one function.
void WriteFiles(const QString &grid, const QString &function)
{
    const size_t count = size_t(kPoints);
    // Each array holds one whole component after another, not interleaved: x fills the first 8 000
    // 000 entries, y the next, z the last. At 8 bytes a value this takes 192 MB and the pressures
    // below 640 MB, both freed on return.
    std::vector<double> xyz(3 * count);
    std::vector<double> values(kTimes * count);
    size_t n = 0;
    for (qint64 k = 1; k <= kSize; ++k)
        for (qint64 j = 1; j <= kSize; ++j)
            for (qint64 i = 1; i <= kSize; ++i, ++n) {
                const DVector3D p = Place(i, j, k);
                xyz[n] = p.x;
                xyz[count + n] = p.y;
                xyz[2 * count + n] = p.z;
                // Slot t starts at t * count; node n of time 3 is therefore at 24 000 000 + n.
                for (int t = 0; t < kTimes; ++t)
                    values[size_t(t) * count + n] = Pressure(p, t);
            }
    // The bytes go out as they lie in memory. The script reads the doubles as little-endian, so
    // both sides agree on a little-endian machine.
    const auto ints = [](QFile &file, std::vector<qint32> numbers) {
        file.write(reinterpret_cast<const char *>(numbers.data()), qint64(numbers.size() * 4));
    };
    const auto doubles = [](QFile &file, const std::vector<double> &numbers) {
        file.write(reinterpret_cast<const char *>(numbers.data()), qint64(numbers.size() * 8));
    };
    QFile g(grid);
    g.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Four 4-byte integers, the block count and the three dimensions, put the first coordinate at
    // byte 16, the offset the script maps the grid from.
    ints(g, {1, kSize, kSize, kSize});
    doubles(g, xyz);
    QFile f(function);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The function count adds a fifth integer, so the pressures start at byte 20, the script's
    // offset for this file. Both QFile objects close when the function returns, which flushes the
    // data before the filter or Python reads it.
    ints(f, {1, kSize, kSize, kSize, kTimes});
    doubles(f, values);
}

// The 20 K planes as 200 x 200 x 1 grids with the pressure of each time;
// per run vtkIntegrateAttributes on every surface at every time. Prints the
// summed area of one time, the summed pressure integral and the best run in ms.
const char *kVtkScript = R"(
import sys, time
import numpy as np
import vtk
from vtk.util import numpy_support
n, times = 200, 10
count = n * n * n
plane = n * n
xyz = np.memmap(sys.argv[1], dtype='<f8', mode='r', offset=16, shape=(3, count))
f = np.memmap(sys.argv[2], dtype='<f8', mode='r', offset=20, shape=(times, count))
surfaces = []
for k in range(10, n + 1, 10):
    s = slice((k - 1) * plane, k * plane)
    points = vtk.vtkPoints()
    points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz[:, s].T), deep=True))
    grid = vtk.vtkStructuredGrid()
    grid.SetDimensions(n, n, 1)
    grid.SetPoints(points)
    arrays = []
    for t in range(times):
        a = numpy_support.numpy_to_vtk(np.ascontiguousarray(f[t, s]), deep=True)
        a.SetName('p')
        arrays.append(a)
    integrate = vtk.vtkIntegrateAttributes()
    integrate.SetInputData(grid)
    surfaces.append((grid, arrays, integrate))
best = float('inf')
area = pressure = 0.0
for _ in range(int(sys.argv[3])):
    area = pressure = 0.0
    start = time.perf_counter()
    for t in range(times):
        for grid, arrays, integrate in surfaces:
            grid.GetPointData().SetScalars(arrays[t])
            integrate.Modified()
            integrate.Update()
            out = integrate.GetOutput()
            pressure += out.GetPointData().GetArray('p').GetValue(0)
            if t == 0:
                area += out.GetCellData().GetArray('Area').GetValue(0)
    best = min(best, time.perf_counter() - start)
print(area, pressure)
print(best * 1000.0)
)";

struct SVtkResult
{
    double area = 0.0;
    double pressure = 0.0;
    // A negative time means that VTK gave no usable timing. The benchmarks test for this before
    // they use the result or divide by it.
    double milliseconds = -1.0;
};

// Blocks until the Python process has ended, so its work does not overlap the timed loops of this
// process. On failure it reports to stderr and returns the default result with its negative time.
SVtkResult RunVtk(const QString &grid, const QString &function)
{
    QProcess python;
    // With -c the script's own arguments start at sys.argv[1]: the grid, the function file and the
    // number of runs, of which it prints the best.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kVtkScript), grid, function, QStringLiteral("5")});
    SVtkResult result;
    // The wait is limited to 600 000 ms, ten minutes. It also returns false when Python cannot be
    // started, so a missing interpreter takes the same path as a script error.
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "VTK not timed (needs /usr/bin/python3 with python3-vtk9): %s\n",
                     python.readAllStandardError().right(300).constData());
        return result;
    }
    // The script prints two lines, the two sums and then the time. Trimming removes the last line
    // end, which would otherwise split off an empty third entry and fail the size test below.
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    // value() yields an empty array for a missing entry, which converts to 0, so short output does
    // not index out of range.
    const QList<QByteArray> sums = lines.value(0).split(' ');
    result.area = sums.value(0).toDouble();
    result.pressure = sums.value(1).toDouble();
    result.milliseconds = lines.size() == 2 ? lines[1].toDouble() : -1.0;
    std::fprintf(stderr, "VTK vtkIntegrateAttributes, 20 surfaces x 10 times: area %.6g, pressure integral %.6g; "
                 "best %.2f ms\n", result.area, result.pressure, result.milliseconds);
    return result;
}

// The data the three benchmarks share, built once in the constructor. Member order matters: the
// two paths are initialised from dir, so dir must come first, and the filter is declared after the
// surfaces so that it is destroyed before them.
struct SScene
{
    CBenchDataDir dir;
    QString grid = dir.filePath(QStringLiteral("forces.x"));
    QString function = dir.filePath(QStringLiteral("forces.f"));
    qint64 simulationId = -1;
    std::vector<std::unique_ptr<CSurfaceSelectable>> surfaces;
    std::unique_ptr<CForceIntegrationDataFilter> filter;
    SVtkResult vtk;

    SScene()
    {
        WriteFiles(grid, function);
        const IVector3D dims{kSize, kSize, kSize};
        auto *simulation = new CTestSimulation();
        simulationId = CSimulationManager::Instance()->AddSimulation(simulation, kView);
        CItem *item = simulation->Add(TestModule::kBlockType);
        item->SetDimensions(dims);
        item->SetGridType(1);
        // Registers the times 1 to 10 for the slots 0 to 9. The solutions added below carry the
        // same time values.
        for (int t = 0; t < kTimes; ++t)
            simulation->AddTime(double(t + 1), 100 * (t + 1));
        auto *pressure = new IVariable(simulationId, true);
        pressure->SetName(QStringLiteral("p"));
        pressure->SetDataLocation(1);
        pressure->SetUserDefined(false);
        // The grid is added once, outside the loop over the times, as the script too keeps one set
        // of points per surface and swaps only the pressure array.
        CGridManager::Instance().AddStructuredGrid(simulationId, item->GetId(), 0, grid, 0, -1.0, dims,
                                                   IVector3D{1, 1, 1});
        // Every time reads from the same file; t = 0 goes with time 1 and t = 9 with time 10.
        for (int t = 0; t < kTimes; ++t)
            CSolutionManager::Instance().AddStructuredSolution(simulationId, item->GetId(), pressure->GetId(),
                                                               function, 0, t, double(t + 1), dims,
                                                               IVector3D{1, 1, 1}, false);
        QVector<qint64> serials;
        // The same planes as range(10, n + 1, 10) in the script. The scene owns the surfaces, and
        // the filter is given only their serials.
        for (qint64 k = 10; k <= kSize; k += 10) {
            surfaces.push_back(std::make_unique<CSurfaceSelectable>(1, simulationId, kView, item->GetId(), 2, k,
                                                                    IVector3D{1, 1, 1}, dims, true));
            serials.append(surfaces.back()->GetSerial());
        }
        filter = std::make_unique<CForceIntegrationDataFilter>(simulationId, kView, false);
        // The index range is 1-based, unlike the slots t above: 1 to 10 covers all ten times,
        // which with 20 surfaces makes 200 samples.
        filter->SetPropertyString("TimeIndexMin", "1");
        filter->SetPropertyString("TimeIndexMax", QString::number(kTimes));
        filter->SetPropertyBool("BindToCurrentTime", false);
        // The pressure is the only variable passed; the other five entries are -1. The variables
        // and the time range are set before the subjects.
        filter->SetForceVariables({pressure->GetId(), -1, -1, -1, -1, -1});
        filter->SetSubjects(serials); // loads the grid and the pressures, as VTK holds them in memory
        vtk = RunVtk(grid, function);
    }

    // The summed area of the first time and the drag over every sample.
    std::pair<double, double> Sums() const
    {
        // Counts on the samples being ordered by time first: samples 0 to 19 are the 20 surfaces
        // at the first time, 20 to 39 those at the second. The area is taken from one time only,
        // as in the script, so the two printed areas can be compared.
        double area = 0.0;
        double drag = 0.0;
        for (int s = 0; s < int(filter->SampleCount); ++s) {
            if (s < kSurfaces)
                area += filter->Value(s, kAreaColumn);
            drag += filter->Value(s, kDragTotal);
        }
        return {area, drag};
    }
};

// QApplication keeps references to argc and argv, so these are static and live as long as it does.
// The platform is set before the application is constructed, because that is when Qt picks its
// platform plugin.
void StartApplication()
{
    static int argc = 1;
    static char name[] = "bench_ForceIntegrationBench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
}

// The first benchmark to call this pays for the files, the loading and the VTK run, outside its
// timed loop. The application is constructed before the scene and so is destroyed after it.
SScene &Scene()
{
    StartApplication();
    static SScene scene;
    return scene;
}

// Passes the best re-sampling time on to BM_StaticPressureChange. It stays negative when
// BM_ResampleForceIntegration has not run, for example under a benchmark filter, and the share is
// then left out.
double g_ResampleMilliseconds = -1.0;

// Does no work of its own: it reports the time RunVtk measured, converted to the seconds
// SetIterationTime expects.
void BM_VtkIntegrateAttributes(benchmark::State &state)
{
    const SVtkResult &vtk = Scene().vtk;
    if (vtk.milliseconds < 0.0) {
        state.SkipWithError("VTK could not be run");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(vtk.milliseconds / 1000.0);
}
// Manual time makes the library use the reported value instead of its own clock. One iteration is
// enough, since more would repeat the same number.
BENCHMARK(BM_VtkIntegrateAttributes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A new pivot point per step: every subject at every time again.
void BM_ResampleForceIntegration(benchmark::State &state)
{
    SScene &scene = Scene();
    double best = 1e300;
    int step = 0;
    for (auto _ : state) {
        // Alternates between 1 and 0, so each step sets a value that differs from the one before.
        // The string is built before the clock starts and is not part of the time.
        const QString pivot = QString("%1, 0, 0").arg(++step % 2);
        const auto start = std::chrono::steady_clock::now();
        scene.filter->SetPropertyString("PivotPoint", pivot);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    g_ResampleMilliseconds = 1000.0 * best;
    // Read after the loop, so that the summing stays out of the timing; the sums are printed as a
    // check against VTK's.
    const std::pair<double, double> sums = scene.Sums();
    state.counters["best_ms"] = g_ResampleMilliseconds;
    state.counters["samples"] = double(scene.filter->SampleCount);
    std::fprintf(stderr, "MORVA: %lld samples, area %.6g, total drag %.6g\n",
                 static_cast<long long>(scene.filter->SampleCount), sums.first, sums.second);
    if (scene.vtk.milliseconds > 0.0) {
        // Above 1 means that MORVA is faster: 300 ms for VTK against 150 ms here gives 2.
        state.counters["VTK/MORVA"] = scene.vtk.milliseconds / g_ResampleMilliseconds;
        std::fprintf(stderr, "re-sampling 20 surfaces x 10 times: MORVA best %.2f ms, VTK best %.2f ms, "
                     "ratio VTK/MORVA %.2f (goal at least 1)\n",
                     g_ResampleMilliseconds, scene.vtk.milliseconds, scene.vtk.milliseconds / g_ResampleMilliseconds);
    }
}
// Five iterations match the five runs given to the script, so both sides report the best of the
// same number of tries.
BENCHMARK(BM_ResampleForceIntegration)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A new static pressure, then every force and moment of every sample read.
void BM_StaticPressureChange(benchmark::State &state)
{
    SScene &scene = Scene();
    const QVector<qint64> columns = scene.filter->ColumnIds();
    const int last = int(scene.filter->SampleCount) - 1;
    double best = 1e300;
    double sum = 0.0;
    int step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Evaluated as (++step % 2) * 10, which gives 10, 0, 10, 0 and so on, a change at every
        // step.
        scene.filter->SetPropertyString("StaticPressure", QString::number(++step % 2 * 10));
        // Reading is part of the timed span, so values worked out only on reading are counted as
        // well.
        for (qint64 column : columns)
            for (double value : scene.filter->ColumnValues(column, 0, last, false))
                sum += value;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Uses the sum, so the compiler cannot drop the reads as having no effect.
    benchmark::DoNotOptimize(sum);
    const double milliseconds = 1000.0 * best;
    state.counters["best_ms"] = milliseconds;
    if (g_ResampleMilliseconds > 0.0) {
        // The counter is a fraction while the printed line is a percentage: 0.5 ms against 100 ms
        // gives 0.005 and 0.5 %.
        state.counters["share_of_resample"] = milliseconds / g_ResampleMilliseconds;
        std::fprintf(stderr, "\"StaticPressure\" change and %d columns read: %.4f ms, %.4f %% of a re-sampling "
                     "(goal under 1 %%)\n", int(columns.size()), milliseconds,
                     100.0 * milliseconds / g_ResampleMilliseconds);
    }
}
// Must stay registered after the re-sampling benchmark, whose result it divides by; benchmarks run
// in the order they are registered.
BENCHMARK(BM_StaticPressureChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

} // namespace
