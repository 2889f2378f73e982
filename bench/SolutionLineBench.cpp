// Line sampling of 10 000 points over a BC surface of 1 000 000 triangles
// (1000 x 500 slightly skewed quadrilateral faces, two fan triangles each)
// by the solution filter, beside VTK's vtkProbeFilter probing the same line
// on the same surface with one point scalar, run by Debian's /usr/bin/python3
// with python3-vtk9 in the same run. A first pass gathers the triangles,
// builds the box tree and locates every sample, as VTK's first update of a
// new probe builds its locator; a repeated pass (new line end) keeps the
// triangles and the tree, as VTK's later updates keep the locator. Each VTK
// run times five new probes on copies of the surface and their updates and
// gives the medians.
// Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_SolutionLineBench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and read the _median rows.

#include "CBenchSimulation.h"
#include "analysis/sampling/CSolutionDataFilter.h"
#include "core/simulation/CSimulationManager.h"
#include "data/grid/CGridCGNS.h"
#include "data/grid/IGridReaders.h"
#include "data/managers/CGridManager.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "view/drawables/IDrawable.h"

#include <QApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace
{
constexpr qint64 kView = 611;
constexpr qint64 kItem = 1;
// The Python script repeats these three sizes as its own literals, so a change here must be made
// there too, or the two sides time different work.
constexpr qint64 kColumns = 1000;
constexpr qint64 kRows = 500;
constexpr qint64 kSamples = 10000;
// The script's SetPoint1 and SetPoint2 repeat these two ends. Both lie well inside the sheet and
// at its z of 0, so every sample has a face to land on.
const char *const kFrom = "10.5, 20.25, 0";
const char *const kTo = "980.3, 480.7, 0";
// Only 0.1 lower in y than kTo: a different line end that costs nearly the same to sample.
const char *const kToNear = "980.3, 480.6, 0";

DVector3D Node(qint64 i, qint64 j)
{
    // The offsets never exceed 0.3 and change by less than 0.12 from one node to the next, so the
    // faces are skewed but never fold over. Node(0, 1) is about (0.108, 1, 0). The script builds
    // its points by the same formula.
    return DVector3D{double(i) + 0.3 * std::sin(0.37 * double(j)), double(j) + 0.3 * std::sin(0.23 * double(i)), 0.0};
}

// The sheet as one boundary patch "wall" of an unstructured zone.
class CSheetReaders : public IGridReaders
{
public:
    qint32 LoadPlot3DGrid(IGrid &) override { return 3; }
    qint32 LoadUnstructuredGrid(IGrid &storage) override
    {
        // A row of 1000 faces has 1001 nodes, so node (i, j) sits at j * 1001 + i and the sheet
        // has 1001 * 501 = 501,501 nodes.
        const qint64 perRow = kColumns + 1;
        const qint64 nodes = perRow * (kRows + 1);
        if (!storage.AllocateNodes(nodes))
            return 2;
        storage.SetNodeDims(IVector3D{nodes, 1, 1});
        double *axes[3] = {storage.GetCoordinateArray(0), storage.GetCoordinateArray(1),
                           storage.GetCoordinateArray(2)};
        for (qint64 j = 0; j <= kRows; ++j)
            for (qint64 i = 0; i <= kColumns; ++i) {
                const DVector3D p = Node(i, j);
                axes[0][j * perRow + i] = p.x;
                axes[1][j * perRow + i] = p.y;
                axes[2][j * perRow + i] = p.z;
            }
        // Name 0 belongs to face list 0. CSheetBC is created with the same name, "wall", so the
        // two strings have to stay equal.
        storage.GetBoundaryNames(0) = QStringList{QStringLiteral("wall")};
        std::vector<GridBoundaryFaces> &patches = storage.GetBoundaryFaces(0);
        // Replacing the list, not appending to it, leaves exactly one patch however often the grid
        // is loaded.
        patches.assign(1, {});
        for (qint64 j = 0; j < kRows; ++j)
            for (qint64 i = 0; i < kColumns; ++i) {
                // The corners go round the face: the first one is 0, 1, 1002, 1001. A fan from the
                // first corner gives (0, 1, 1002) and (0, 1002, 1001), the same two triangles the
                // script writes for VTK.
                const qint64 n = j * perRow + i;
                patches[0].push_back({n, n + 1, n + perRow + 1, n + perRow});
            }
        return 0;
    }
};

// Here storage is no more than a flag: absent until CreateStorage is called, present from then on.
class CSheetFront : public CGridCGNS
{
public:
    bool HasStorage() override { return m_bStorage; }
    void CreateStorage() override { m_bStorage = true; }

private:
    bool m_bStorage = false;
};

class CSheetBC : public CUnstructuredBCSelectable
{
public:
    using CUnstructuredBCSelectable::CUnstructuredBCSelectable;
    ISelectable *Clone(qint64, qint64) const override { return nullptr; }
};

// Takes the number of new probes as its argument; each gives one first update and three repeated
// ones, so 5 gives medians over 5 and 15 times. Modified() is needed before each repeat, as an
// unchanged VTK filter would not run again. It prints two lines, the cell and valid sample counts,
// then the first and reused medians in milliseconds; TimeVtk reads them by position.
const char *kVtkScript = R"(
import sys, time
import numpy as np
import vtk
from vtk.util import numpy_support
columns, rows, samples = 1000, 500, 10000
i, j = np.meshgrid(np.arange(columns + 1, dtype=float), np.arange(rows + 1, dtype=float))
xyz = np.stack([i + 0.3 * np.sin(0.37 * j), j + 0.3 * np.sin(0.23 * i), np.zeros_like(i)], axis=-1).reshape(-1, 3)
points = vtk.vtkPoints()
points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz), deep=True))
per_row = columns + 1
a = (np.arange(rows)[:, None] * per_row + np.arange(columns)[None, :]).ravel()
tri = np.empty((2 * a.size, 4), dtype=np.int64)
tri[:, 0] = 3
tri[0::2, 1:] = np.stack([a, a + 1, a + per_row + 1], axis=1)
tri[1::2, 1:] = np.stack([a, a + per_row + 1, a + per_row], axis=1)
cells = vtk.vtkCellArray()
cells.SetCells(tri.shape[0], numpy_support.numpy_to_vtkIdTypeArray(tri.ravel(), deep=True))
surface = vtk.vtkPolyData()
surface.SetPoints(points)
surface.SetPolys(cells)
values = numpy_support.numpy_to_vtk(np.sin(0.01 * xyz[:, 0]) * xyz[:, 1], deep=True)
values.SetName('s')
surface.GetPointData().SetScalars(values)
line = vtk.vtkLineSource()
line.SetPoint1(10.5, 20.25, 0)
line.SetPoint2(980.3, 480.7, 0)
line.SetResolution(samples - 1)
line.Update()
firsts, reused = [], []
for _ in range(int(sys.argv[1])):
    # A copy of the surface holds no locator yet.
    source = vtk.vtkPolyData()
    source.DeepCopy(surface)
    probe = vtk.vtkProbeFilter()
    probe.SetInputData(line.GetOutput())
    probe.SetSourceData(source)
    start = time.perf_counter()
    probe.Update()
    firsts.append(time.perf_counter() - start)
    for _ in range(3):
        probe.Modified()
        start = time.perf_counter()
        probe.Update()
        reused.append(time.perf_counter() - start)
mask = numpy_support.vtk_to_numpy(probe.GetOutput().GetPointData().GetArray('vtkValidPointMask'))
print(surface.GetNumberOfCells(), int(mask.sum()))
print(np.median(firsts) * 1000.0, np.median(reused) * 1000.0)
)";

// The state all benchmarks here share. The readers and the wall are registered elsewhere by plain
// pointer, so a scene must outlive every use of the grid and the filter.
struct SScene
{
    CSheetReaders readers;
    std::unique_ptr<CSheetBC> wall;
    CSolutionDataFilter *filter = nullptr;
    // Negative until a VTK run has succeeded; the benchmarks test this before using the figures.
    double vtkFirst = -1.0;
    double vtkReused = -1.0;

    SScene()
    {
        // Static because QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "bench_SolutionLineBench";
        static char *argv[] = {name, nullptr};
        // Must come before the application is created, which is when Qt picks its platform plugin.
        // A platform set by the user is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
        // The readers and the front factory are put in place before the grid is added, so that the
        // grid is made and filled by the classes above.
        IGridReaders::Install(&readers);
        CGridManager::Instance().SetGridFrontFactory([] { return new CSheetFront; });
        auto *simulation = new CBenchSimulation();
        const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(simulation, kView);
        simulation->CreateItem(0, -1, false, -1, kItem, 0);
        // The dimensions repeat the node count that LoadUnstructuredGrid allocates, as one flat
        // list of 501,501.
        CGridManager::Instance().AddUnstructuredGrid(simulationId, kItem, 0, "bench-sheet.cgns",
                                                     IVector3D{(kColumns + 1) * (kRows + 1), 1, 1},
                                                     IVector3D{1, 1, 1}, -1.0);
        wall = std::make_unique<CSheetBC>(2, simulationId, kView, kItem, 0, QStringLiteral("wall"));
        CSelectableManager::Instance()->AddSelectable(wall.get());
        // The filter knows the wall only by its serial, hence the wall is registered first.
        filter = new CSolutionDataFilter(wall->GetSerial(), true);
        filter->SetPropertyInt("Type", 0);
        filter->SetPropertyInt("NumSamples", kSamples);
        filter->SetPropertyString("Point1", QString::fromLatin1(kFrom));
        filter->SetPropertyString("Point2", QString::fromLatin1(kTo));
        // Run here so that the solution filter benchmarks have VTK's figures even when
        // BM_VtkProbeFilter is filtered out.
        TimeVtk();
    }

    // Blocks until Python ends, for at most ten minutes. On failure it prints the reason and
    // leaves both figures as they were.
    void TimeVtk()
    {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(kVtkScript), QStringLiteral("5")});
        // waitForFinished is also false when the interpreter could not be started; a failed import
        // of vtk shows as a nonzero exit code.
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            std::fprintf(stderr, "VTK not timed (needs /usr/bin/python3 with python3-vtk9): %s\n",
                         python.readAllStandardError().right(300).constData());
            return;
        }
        const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
        const QList<QByteArray> times = lines.value(1).split(' ');
        vtkFirst = times.value(0).toDouble();
        vtkReused = times.value(1).toDouble();
        std::fprintf(stderr, "VTK vtkProbeFilter: %s triangles, valid samples; medians first %.2f ms, reused %.2f ms\n",
                     lines.value(0).constData(), vtkFirst, vtkReused);
    }
};

SScene &Scene()
{
    // Built on first use and never deleted, so the registered pointers stay valid until the
    // process ends. Callers fetch it before their timed loop, which keeps the set-up and its VTK
    // run out of the measurement.
    static SScene *scene = new SScene();
    return *scene;
}

void BM_VtkProbeFilter(benchmark::State &state)
{
    SScene &scene = Scene();
    for (auto _ : state) {
        scene.TimeVtk();
        if (scene.vtkFirst < 0.0) {
            state.SkipWithError("VTK could not be run");
            return;
        }
        // Reports the script's own median, converted to seconds, in place of the wall time, which
        // would include starting Python and building the surface.
        state.SetIterationTime(scene.vtkFirst / 1000.0);
    }
    state.counters["reused_ms"] = scene.vtkReused;
}
BENCHMARK(BM_VtkProbeFilter)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Times the passes that run, each after prepare(), and prints them beside VTK's last figures.
template <typename Prepare, typename Pass>
void TimePasses(benchmark::State &state, const char *name, Prepare prepare, Pass pass)
{
    SScene &scene = Scene();
    // Summed by a separate clock around pass() alone. The benchmark's own timer keeps running
    // during prepare(), so its row can read slightly higher than the printed milliseconds.
    double seconds = 0.0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        pass();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Counted after the loop, untimed, from the last pass. A sample with no triangle nodes was not
    // located, so on_triangles below samples means that part of the line missed the surface.
    qint64 located = 0;
    for (int k = 0; k < int(scene.filter->SampleCount); ++k)
        located += scene.filter->SampleTriangleNodes(k).isEmpty() ? 0 : 1;
    const double milliseconds = 1000.0 * seconds / double(state.iterations());
    state.counters["samples"] = double(scene.filter->SampleCount);
    state.counters["on_triangles"] = double(located);
    if (scene.vtkFirst > 0.0) {
        state.counters["VTK_first_ms"] = scene.vtkFirst;
        state.counters["VTK_reused_ms"] = scene.vtkReused;
        std::fprintf(stderr,
                     "%s pass, %lld samples: MORVA %.2f ms, VTK first %.2f ms / reused %.2f ms; MORVA / VTK first "
                     "%.2fx, / VTK reused %.2fx\n",
                     name, static_cast<long long>(scene.filter->SampleCount), milliseconds, scene.vtkFirst,
                     scene.vtkReused, milliseconds / scene.vtkFirst, milliseconds / scene.vtkReused);
    }
}

// The surface's geometry invalidated before each pass: nothing is kept (goal within 2x of VTK's first update).
void BM_SolutionFilterLineFirst(benchmark::State &state)
{
    SScene &scene = Scene();
    scene.filter->SampleLine(); // the grid is loaded once, as VTK holds its surface in memory
    TimePasses(
        state, "first",
        [&scene] {
            // Runs as prepare(), so the invalidation stays out of the printed time while the
            // rebuilding it forces falls into the pass.
            for (IDrawable *drawable : scene.wall->GetDrawables(false))
                drawable->InvalidateGeometry();
        },
        [&scene] { scene.filter->SampleLine(); });
}
BENCHMARK(BM_SolutionFilterLineFirst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A new line end each pass, on the kept triangles and tree.
void BM_SolutionFilterLineRepeated(benchmark::State &state)
{
    SScene &scene = Scene();
    // Builds the triangles and the tree untimed; without it the first timed pass would pay for
    // them when this benchmark runs alone.
    scene.filter->SampleLine();
    int pass = 0;
    TimePasses(
        state, "repeated", [] {},
        [&scene, &pass] {
            // Setting the property is the whole pass: no SampleLine follows, so the time is that
            // of the resampling the change sets off. Passes 1, 3 and 5 take kToNear, 2 and 4 take
            // kTo, so successive passes differ.
            scene.filter->SetPropertyString("Point2", QString::fromLatin1(++pass % 2 ? kToNear : kTo));
        });
}
BENCHMARK(BM_SolutionFilterLineRepeated)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
} // namespace
