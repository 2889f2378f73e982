// Refreshing a time-history chart of four points on the K = 1 surface of a 40 x 40 x 40 block over the
// 100 stored times of a generated structured CGNS series (one file per time), beside VTK's vtkProbeFilter
// probing the same points in each file read by vtkCGNSReader, run by Debian's /usr/bin/python3 with
// python3-vtk9, which this benchmark starts (reads and probes timed). MORVA is timed twice: with its
// solutions already held (what a refresh after a point change costs) and with every solution read again
// from the files (the solutions registered anew before each refresh), which is the work VTK does.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_TimeHistoryBench.

#include "analysis/sampling/CTimeHistoryChart.h"
#include "analysis/sampling/CTimeHistoryDataFilter.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/IVariable.h"
#include "io/gridio/CGridIO.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/core/CTestSimulation.h"

#include <QApplication>
#include <QMutexLocker>
#include <QProcess>

#include "CBenchDataDir.h"

#include <benchmark/benchmark.h>
#include <cgnslib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Nodes per axis, so a file holds 40 * 40 * 40 = 64000 nodes; with four arrays of doubles that is
// about 2 MB a file and 205 MB for the whole series.
constexpr qint32 kSize = 40;
// One file per time slot; the slots count from 0, the times registered for them from 1. The
// messages printed below spell out "100", so they have to change along with this.
constexpr int kTimes = 100;
constexpr qint64 kView = 1;
// In node spacings, well inside the block, which spans about 0 to 39 on each axis; z = 0 is where
// Place puts the K = 1 layer. The Python script repeats these coordinates by hand, and both lists
// must agree or the two sides probe different points.
const DVector3D kPoints[4] = {{5.3, 7.6, 0.0}, {12.2, 20.7, 0.0}, {30.5, 3.1, 0.0}, {20.0, 33.3, 0.0}};

DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{double(i - 1) + 0.1 * std::sin(0.3 * double(j)), double(j - 1) + 0.1 * std::sin(0.3 * double(i)),
                     double(k - 1)};
}

// Linear in position, so interpolating within a cell gives back the formula itself. The first
// point has 100 + 5.3 + 76 = 181.3 in slot 0; summed over the 100 slots that is 505000 + 8130 =
// 513130, the figure to expect from both sides.
double Pressure(const DVector3D &p, int t)
{
    return 100.0 * (t + 1) + p.x + 10.0 * p.y + 0.5 * p.z;
}

// One structured zone with its coordinates and the vertex field "p" of time slot t.
bool WriteStep(const QString &path, int t)
{
    const size_t count = size_t(kSize) * kSize * kSize;
    std::vector<double> x(count), y(count), z(count), p(count);
    size_t n = 0;
    for (qint64 k = 1; k <= kSize; ++k)
        for (qint64 j = 1; j <= kSize; ++j)
            for (qint64 i = 1; i <= kSize; ++i, ++n) {
                const DVector3D at = Place(i, j, k);
                x[n] = at.x;
                y[n] = at.y;
                z[n] = at.z;
                p[n] = Pressure(at, t);
            }
    // Taken only now, since filling the arrays does not touch the CGNS library; held until the
    // file is closed.
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    int base = 0;
    int zone = 0;
    // Nodes per axis, then cells per axis (39 for 40 nodes), then the boundary node counts, which
    // are zero for a structured zone.
    cgsize_t size[9] = {kSize, kSize, kSize, kSize - 1, kSize - 1, kSize - 1, 0, 0, 0};
    bool ok = cg_open(path.toUtf8().constData(), CG_MODE_WRITE, &file) == CG_OK &&
              cg_base_write(file, "Base", 3, 3, &base) == CG_OK &&
              cg_zone_write(file, base, "Block", size, CGNS_ENUMV(Structured), &zone) == CG_OK;
    const char *axes[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    const double *coordinates[3] = {x.data(), y.data(), z.data()};
    for (int axis = 0; axis < 3 && ok; ++axis) {
        int index = 0;
        ok = cg_coord_write(file, base, zone, CGNS_ENUMV(RealDouble), axes[axis], coordinates[axis], &index) == CG_OK;
    }
    int solution = 0;
    int field = 0;
    ok = ok && cg_sol_write(file, base, zone, "FlowSolution", CGNS_ENUMV(Vertex), &solution) == CG_OK &&
         cg_field_write(file, base, zone, solution, CGNS_ENUMV(RealDouble), "p", p.data(), &field) == CG_OK;
    // Close stands first so that it also runs after a failed write; a failure of either makes the
    // result false.
    return cg_close(file) == CG_OK && ok;
}

// Per run: each file read by a new vtkCGNSReader and the four points probed.
// Prints the sum of the values of the first point and the best run in ms.
const char *kVtkScript = R"(
import sys, time
import vtk
files = sys.argv[2:]
points = vtk.vtkPoints()
for p in ((5.3, 7.6, 0.0), (12.2, 20.7, 0.0), (30.5, 3.1, 0.0), (20.0, 33.3, 0.0)):
    points.InsertNextPoint(*p)
probes = vtk.vtkPolyData()
probes.SetPoints(points)
def first(block):
    while isinstance(block, vtk.vtkMultiBlockDataSet):
        block = block.GetBlock(0)
    return block
best = float('inf')
total = 0.0
for _ in range(int(sys.argv[1])):
    total = 0.0
    start = time.perf_counter()
    for name in files:
        reader = vtk.vtkCGNSReader()
        reader.SetFileName(name)
        reader.UpdateInformation()
        reader.EnableAllPointArrays()
        reader.Update()
        probe = vtk.vtkProbeFilter()
        probe.SetInputData(probes)
        probe.SetSourceData(first(reader.GetOutput()))
        probe.Update()
        total += probe.GetOutput().GetPointData().GetArray('p').GetValue(0)
    best = min(best, time.perf_counter() - start)
print(total)
print(best * 1000.0)
)";

// The set-up shared by the benchmarks: files, simulation, chart and the VTK result. Members are
// destroyed in reverse order, so the chart goes before the filter it points to, the filter before
// the surface, and the directory last.
struct SScene
{
    CBenchDataDir dir;
    QStringList files;
    qint64 simulationId = -1;
    qint64 itemId = -1;
    qint64 pressure = -1;
    std::unique_ptr<CSurfaceSelectable> surface;
    std::unique_ptr<CTimeHistoryDataFilter> filter;
    std::unique_ptr<CTimeHistoryChart> chart;
    double vtkFirstPointSum = 0.0;
    // Stays negative while there is no VTK timing; the benchmarks test for that before they use
    // it.
    double vtkMilliseconds = -1.0;

    SScene()
    {
        // Names run from history_001.cgns to history_100.cgns. A failed write is only reported,
        // and the set-up goes on.
        for (int t = 0; t < kTimes; ++t) {
            files << dir.filePath(QString("history_%1.cgns").arg(t + 1, 3, 10, QChar('0')));
            if (!WriteStep(files.back(), t))
                std::fprintf(stderr, "could not write %s\n", qPrintable(files.back()));
        }
        const IVector3D dims{kSize, kSize, kSize};
        auto *simulation = new CTestSimulation();
        simulationId = CSimulationManager::Instance()->AddSimulation(simulation, kView);
        CItem *item = simulation->Add(TestModule::kBlockType);
        item->SetDimensions(dims);
        item->SetGridType(1);
        itemId = item->GetId();
        for (int t = 0; t < kTimes; ++t)
            simulation->AddTime(double(t + 1), t + 1);
        CSimulationManager::Instance()->SetTimeEnabled(kView, simulationId, true);
        CSimulationManager::Instance()->SetSimulationTime(kView, simulationId, 1.0);
        auto *variable = new IVariable(simulationId, true);
        variable->SetName(QStringLiteral("p"));
        variable->SetDataLocation(1);
        variable->SetUserDefined(false);
        pressure = variable->GetId();
        CGridManager::Instance().AddStructuredGrid(simulationId, itemId, 0, files.first(), 0, -1.0, dims,
                                                   IVector3D{1, 1, 1});
        // Needs the file list, the item id and the variable id, so it comes after all three are
        // set.
        RegisterSolutions();
        surface = std::make_unique<CSurfaceSelectable>(1, simulationId, kView, itemId, 2, 1, IVector3D{1, 1, 1},
                                                       dims, true);
        // The filter finds the surface by its serial number, so the surface has to exist first.
        filter = std::make_unique<CTimeHistoryDataFilter>(surface->GetSerial(), false);
        filter->SetSelectedScalar(pressure);
        for (const DVector3D &point : kPoints)
            filter->AddPoint(point);
        chart = std::make_unique<CTimeHistoryChart>();
        chart->resize(800, 600);
        chart->SetFilter(filter.get());
        TimeVtk();
    }

    // Registers the field "p" of every file anew, so that the next refresh reads them.
    void RegisterSolutions()
    {
        // The old entries go before the new ones are added. Slot t gets time t + 1, matching the
        // times given to the simulation.
        CSolutionManager &solutions = CSolutionManager::Instance();
        solutions.RemoveSolutions(simulationId, itemId, pressure);
        for (int t = 0; t < kTimes; ++t)
            solutions.AddStructuredSolution(simulationId, itemId, pressure, files.at(t), 0, 3, double(t + 1),
                                            IVector3D{kSize, kSize, kSize}, IVector3D{1, 1, 1}, false);
    }

    // Adds up the values of series 0, the first point, over the times; the script's total is the
    // same sum, which shows whether both sides computed the same thing.
    double FirstPointSum() const
    {
        QVector<double> x;
        QVector<double> y;
        filter->GetSeries(0, x, y);
        double sum = 0.0;
        for (double value : qAsConst(y))
            sum += value;
        return sum;
    }

    // Blocks until the script ends. With -c, Python sees the "3" as sys.argv[1], the number of
    // runs, and the files from sys.argv[2] on.
    void TimeVtk()
    {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     QStringList{QStringLiteral("-c"), QString::fromLatin1(kVtkScript), QStringLiteral("3")} + files);
        // Waits ten minutes at most. On failure both results keep their initial values, and the
        // tail of the error output is printed, where a Python traceback names its error.
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            std::fprintf(stderr, "VTK not timed (needs /usr/bin/python3 with python3-vtk9): %s\n",
                         python.readAllStandardError().right(300).constData());
            return;
        }
        const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
        vtkFirstPointSum = lines.value(0).toDouble();
        // The script prints two lines, sum and milliseconds; with any other number of lines the
        // timing counts as missing.
        vtkMilliseconds = lines.size() == 2 ? lines[1].toDouble() : -1.0;
        std::fprintf(stderr, "VTK vtkCGNSReader + vtkProbeFilter, 100 files x 4 points: first point sum %.6g; "
                     "best %.2f ms\n", vtkFirstPointSum, vtkMilliseconds);
    }
};

void StartApplication()
{
    // Static because QApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "bench_TimeHistoryBench";
    static char *argv[] = {name, nullptr};
    // Must be set before the application is constructed, which is when Qt picks its platform
    // plugin; no display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
}

// Built at the first call and shared afterwards, so writing the files and running VTK fall outside
// the timed loops. The application is constructed first and therefore outlives the scene's chart,
// a widget.
SScene &Scene()
{
    StartApplication();
    static SScene scene;
    return scene;
}

// Runs nothing itself: it reports the time measured during set-up, converted to seconds, so a
// single iteration is enough.
void BM_VtkReadAndProbe(benchmark::State &state)
{
    const SScene &scene = Scene();
    if (scene.vtkMilliseconds < 0.0) {
        state.SkipWithError("VTK could not be run");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(scene.vtkMilliseconds / 1000.0);
}
BENCHMARK(BM_VtkReadAndProbe)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Takes the best iteration, as the script does with its runs. A ratio above 1 means the chart was
// faster: 3000 ms for VTK against 1500 ms gives 2.
void Refresh(benchmark::State &state, bool fromFiles)
{
    SScene &scene = Scene();
    double best = 1e300;
    for (auto _ : state) {
        // Registering is left out of best_ms, but the benchmark's own reported time covers the
        // whole loop body and includes it.
        if (fromFiles)
            scene.RegisterSolutions();
        const auto start = std::chrono::steady_clock::now();
        scene.chart->RebuildSeries();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double milliseconds = 1000.0 * best;
    state.counters["best_ms"] = milliseconds;
    const char *what = fromFiles ? "read from the files" : "solutions held";
    std::fprintf(stderr, "MORVA first point sum %.6g (VTK %.6g)\n", scene.FirstPointSum(), scene.vtkFirstPointSum);
    if (scene.vtkMilliseconds > 0.0) {
        state.counters["VTK/MORVA"] = scene.vtkMilliseconds / milliseconds;
        std::fprintf(stderr, "4-point chart over 100 times, %s: MORVA best %.2f ms, VTK best %.2f ms, "
                     "ratio VTK/MORVA %.2f (goal at least 1)\n", what, milliseconds, scene.vtkMilliseconds,
                     scene.vtkMilliseconds / milliseconds);
    }
}

void BM_RefreshChartFromFiles(benchmark::State &state)
{
    Refresh(state, true);
}
BENCHMARK(BM_RefreshChartFromFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_RefreshChartHeld(benchmark::State &state)
{
    // Done before the timed loop, so this case does not depend on which benchmark ran earlier.
    Scene().chart->RebuildSeries(); // holds every solution
    Refresh(state, false);
}
BENCHMARK(BM_RefreshChartHeld)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
