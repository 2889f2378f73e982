// The iso-surface of a point scalar over a 200 x 200 x 200 block by marching
// cubes, beside VTK's vtkContourFilter on the same grid, scalar and value
// (read from the same PLOT3D files by Debian's /usr/bin/python3 with
// python3-vtk9, started by this benchmark; filter update only), in triangles
// per second.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_IsoSurfaceBench.

#include "Plot3dBlockFiles.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/CSolution.h"
#include "selection/extraction/IsoSurfaceExtraction.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "ChildProcess.h"
#include "PageFaults.h"
#include "CBenchSimulation.h"
#include "VtkPython.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The VTK script has its own n = 200, which must be changed together with this.
constexpr qint32 kSize = 200;
constexpr qint64 kPoints = qint64(kSize) * kSize * kSize;
constexpr qint64 kItem = 1;
// The ripple in Scalar is at most 3, so the surface lies between 57 and 63 from the centre. The
// block reaches about 99 from there, so the surface is closed and does not touch the boundary.
constexpr double kIsoValue = 60.0;

DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    // Indices count from 1 here, which puts node (1, 1, 1) at the origin.
    const double x = double(i - 1);
    const double y = double(j - 1);
    const double z = double(k - 1);
    return DVector3D{x + 0.2 * std::sin(0.1 * y), y + 0.2 * std::sin(0.1 * z), z + 0.2 * std::sin(0.1 * x)};
}

// Distance from the block's centre, rippled, so the surface is a wavy sphere.
double Scalar(const DVector3D &p)
{
    const DVector3D d = p - DVector3D{100, 100, 100};
    return d.Length() + 3.0 * std::sin(0.2 * p.x) * std::cos(0.15 * p.y);
}

void WriteFiles(const QString &grid, const QString &function)
{
    WritePlot3dBlockFiles(grid, function, kSize, Place,
                          [](const DVector3D &p) { return std::vector<double>{Scalar(p)}; });
}

// The arguments are the grid file, the function file, the number of runs and the iso-value, in the
// order SScene passes them. Normals and scalars are off, so the filter makes geometry only. The
// two printed lines, triangle count and then best time, are read back by position.
const char *kVtkScript = R"(
n = 200
count = n * n * n
xyz = np.fromfile(sys.argv[1], dtype='<f8', offset=16, count=3 * count).reshape(3, count)
scalar = np.fromfile(sys.argv[2], dtype='<f8', offset=20, count=count)
grid = structured_grid((n, n, n), xyz.T)
values = numpy_support.numpy_to_vtk(scalar, deep=True)
values.SetName('s')
grid.GetPointData().SetScalars(values)
contour = vtk.vtkContourFilter()
contour.SetInputData(grid)
contour.SetValue(0, float(sys.argv[4]))
contour.ComputeNormalsOff()
contour.ComputeScalarsOff()
best = best_update_ms(contour, int(sys.argv[3]))
print(contour.GetOutput().GetNumberOfCells())
print(best)
)";

struct SScene
{
    // Members are initialised in the order they are declared, so dir must stay above the two paths
    // made from it.
    CBenchDataDir dir;
    QString grid = dir.filePath(QStringLiteral("iso.x"));
    QString function = dir.filePath(QStringLiteral("iso.f"));
    // The solution manager serves open simulations only.
    qint64 simulation = CSimulationManager::Instance()->AddSimulation(new CBenchSimulation(), 1);
    qint64 variable = -1;
    // Stays negative when VTK gave no usable time, and the benchmark then leaves out the
    // comparison.
    double vtkMilliseconds = -1.0;
    double vtkTriangles = 0.0;

    SScene()
    {
        // Written by a child process, so that this one's heap holds what the
        // application's does after loading the files.
        RunInChildProcess([this] {
            WriteFiles(grid, function);
            return true;
        });
        const IVector3D dims{kSize, kSize, kSize};
        // The variable must be registered before the solution is added, as its id ties the
        // solution to it and later finds it again.
        variable = AddBenchNodeVariable(simulation, QStringLiteral("s"));
        CGridManager::Instance().AddStructuredGrid(simulation, kItem, 0, grid, 0, -1.0, dims, IVector3D{1, 1, 1});
        CSolutionManager::Instance().AddStructuredSolution(simulation, kItem, variable, function, 0, 0, -1.0, dims,
                                                           IVector3D{1, 1, 1}, false);
        const QList<QByteArray> lines =
            RunVtkScript(kVtkScript, {grid, function, QStringLiteral("3"), QString::number(kIsoValue)}, 600000);
        if (lines.isEmpty())
            return;
        vtkTriangles = lines.value(0).toDouble();
        // A time is taken only from a complete answer of two lines.
        vtkMilliseconds = lines.size() == 2 ? lines[1].toDouble() : -1.0;
        std::fprintf(stderr, "VTK vtkContourFilter: %.0f triangles; best %.2f ms\n", vtkTriangles, vtkMilliseconds);
    }
};

SScene &Scene()
{
    // Made on the first call, from within the benchmark. A global would be built before main has
    // set up the application that the simulation manager needs.
    static SScene scene;
    return scene;
}

void BM_MarchingCubes200(benchmark::State &state)
{
    SScene &scene = Scene();
    IGrid *grid = CGridManager::Instance().getGrid(scene.simulation, kItem, 0, -1.0);
    ISolution *solution = CSolutionManager::Instance().GetSolution(scene.variable, scene.simulation, kItem, -1.0,
                                                                   IVector3D{1, 1, 1}, IVector3D{32000, 32000, 32000});
    // The cast gives null both for a missing solution and for one of another type, so the one
    // check below covers both.
    auto *values = dynamic_cast<CSolution *>(solution);
    if (!grid || !values) {
        state.SkipWithError("no grid or solution");
        return;
    }
    SIsoSurfaceResult result;
    ExtractStructuredIso(*grid, *values, kIsoValue, false, 0.0, result); // loads both, as VTK holds them
    double seconds = 0.0;
    const CPageFaultCount faults;
    for (auto _ : state) {
        result.Clear();
        // This clock leaves out Clear, which the library's own time for the iteration includes.
        // The rates below come from this clock.
        const auto start = std::chrono::steady_clock::now();
        ExtractStructuredIso(*grid, *values, kIsoValue, false, 0.0, result);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    faults.Report(state);
    // A mean over all iterations, while the VTK figure is the best of its runs.
    const double milliseconds = 1000.0 * seconds / double(state.iterations());
    // Each triangle has three vertices of its own in the result, so 300 vertices are 100
    // triangles.
    const double triangles = double(result.vertices.size() / 3);
    state.counters["triangles"] = triangles;
    state.counters["MORVA_tri_per_s"] = triangles / (milliseconds / 1000.0);
    if (scene.vtkMilliseconds > 0.0) {
        const double vtkRate = scene.vtkTriangles / (scene.vtkMilliseconds / 1000.0);
        state.counters["VTK_tri_per_s"] = vtkRate;
        // A ratio of rates, not of times, so that a difference in triangle count is allowed for.
        // 60,000 triangles in 20 ms are 3,000,000 a second; against 40 ms for the same count the
        // ratio is 2.
        state.counters["MORVA/VTK"] = triangles / (milliseconds / 1000.0) / vtkRate;
        std::fprintf(stderr, "iso-surface: MORVA %.0f triangles in %.2f ms, VTK %.0f in %.2f ms, "
                             "MORVA %.2fx VTK in triangles per second (goal 1.5x)\n",
                     triangles, milliseconds, scene.vtkTriangles, scene.vtkMilliseconds,
                     triangles / milliseconds / (scene.vtkTriangles / scene.vtkMilliseconds));
    }
    values->Dispose();
    grid->Dispose();
}
BENCHMARK(BM_MarchingCubes200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The simulation manager makes widgets: the run needs an application.
int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
