// Preparing the six shaded faces of a 200 x 200 x 200 block, coloured by a
// point scalar, as a view's redraw prepares them (through its drawable
// preparer), beside VTK's vtkDataSetSurfaceFilter on the same grid and
// scalar (read from the same PLOT3D files by Debian's /usr/bin/python3 with
// python3-vtk9, started by this benchmark; filter update only).
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_SurfaceFacesBench.

#include "Plot3dBlockFiles.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/IVariable.h"
#include "foundation/UsableThreadCount.h"
#include "view/drawables/surface/CSurfaceDrawable.h"
#include "view/opengl/CDrawablePreparer.h"

#include <QFile>
#include <QProcess>

#include "CBenchDataDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Measures how long six drawables take to prepare the outer faces of one block and sets that
// against a time VTK needed for the same data. The first call of Scene() does the setup: it writes
// the files, registers them with the grid and solution managers, creates the drawables and runs
// VTK in a child process. The VTK benchmark only reports the time stored then. The other one
// invalidates and prepares the faces in each iteration, after one untimed pass that loads the
// data.
constexpr qint32 kSize = 200;
constexpr qint64 kPoints = qint64(kSize) * kSize * kSize;
// The grid, the solution, the variable and the drawables are tied together by these ids, so each
// registration in SScene has to use the same pair.
constexpr qint64 kSimulation = 7700;
constexpr qint64 kItem = 1;

DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    const double x = double(i - 1);
    const double y = double(j - 1);
    const double z = double(k - 1);
    return DVector3D{x + 0.2 * std::sin(0.1 * y), y + 0.2 * std::sin(0.1 * z), z + 0.2 * std::sin(0.1 * x)};
}

// Depends on all three coordinates, so the colour varies over each of the six faces. At (0, 5, 10)
// it is 0 * 5 + 0.01 * 100 = 1.
double Scalar(const DVector3D &p)
{
    return std::sin(0.05 * p.x) * p.y + 0.01 * p.z * p.z;
}

void WriteFiles(const QString &grid, const QString &function)
{
    // One value per point, so the function file holds a single variable, which is what the script
    // reads from it.
    WritePlot3dBlockFiles(grid, function, kSize, Place, [](const DVector3D &p) { return std::vector<double>{Scalar(p)}; });
}

// The script's n, byte offsets and number type must follow kSize and the layout of the written
// files; nothing checks them against each other. Coordinates are stored as all x, then all y, then
// all z, so they are transposed and made contiguous for VTK's point triples. Modified() forces the
// filter to run again, since Update() on unchanged input would do nothing. TimeVtk parses the
// output, so it must stay at two lines, with the best time in milliseconds on the second.
const char *kVtkScript = R"(
import sys, time
import numpy as np
import vtk
from vtk.util import numpy_support
n = 200
count = n * n * n
xyz = np.fromfile(sys.argv[1], dtype='<f8', offset=16, count=3 * count).reshape(3, count)
scalar = np.fromfile(sys.argv[2], dtype='<f8', offset=20, count=count)
points = vtk.vtkPoints()
points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz.T), deep=True))
grid = vtk.vtkStructuredGrid()
grid.SetDimensions(n, n, n)
grid.SetPoints(points)
values = numpy_support.numpy_to_vtk(scalar, deep=True)
values.SetName('s')
grid.GetPointData().SetScalars(values)
surface = vtk.vtkDataSetSurfaceFilter()
surface.SetInputData(grid)
best = float('inf')
for _ in range(int(sys.argv[3])):
    surface.Modified()
    start = time.perf_counter()
    surface.Update()
    best = min(best, time.perf_counter() - start)
print(surface.GetOutput().GetNumberOfPoints(), surface.GetOutput().GetNumberOfCells())
print(best * 1000.0)
)";

struct SScene
{
    // Declared before the two paths because their initialisers call it, and members are
    // initialised in order of declaration.
    CBenchDataDir dir;
    QString grid = dir.filePath(QStringLiteral("faces.x"));
    QString function = dir.filePath(QStringLiteral("faces.f"));
    qint64 variable = -1;
    std::vector<std::unique_ptr<CSurfaceDrawable>> faces;
    CDrawablePreparer preparer;
    // VTK's best time in milliseconds, or a negative number without VTK.
    double vtkMilliseconds = -1.0;

    SScene()
    {
        // The files come first: the managers are given their paths and the VTK run reads them.
        WriteFiles(grid, function);
        const IVector3D dims{kSize, kSize, kSize};
        auto *field = new IVariable(kSimulation, true);
        field->SetName(QStringLiteral("s"));
        field->SetDataLocation(1);
        field->SetUserDefined(false);
        variable = field->GetId();
        CGridManager::Instance().AddStructuredGrid(kSimulation, kItem, 0, grid, 0, -1.0, dims, IVector3D{1, 1, 1});
        CSolutionManager::Instance().AddStructuredSolution(kSimulation, kItem, variable, function, 0, 0, -1.0, dims,
                                                           IVector3D{1, 1, 1}, false);
        for (qint32 face = 0; face < 6; ++face) {
            // Two faces per axis, the even one at index 1 and the odd one at the far end. Face 3
            // gives axis 1 and indices (1, 200, 1).
            const qint32 axis = face / 2;
            IVector3D indices{1, 1, 1};
            indices.At(axis) = face % 2 == 0 ? 1 : kSize;
            auto surface = std::make_unique<CSurfaceDrawable>(kSimulation, 1, kItem, axis, indices,
                                                              IVector3D{1, 1, 1}, dims);
            surface->ApplyDisplayType(2);
            surface->SetScalarVariable(variable);
            surface->SetGeometricColor(false);
            faces.push_back(std::move(surface));
        }
        // Waits for the child process, so VTK does not compete for the processor with the timed
        // loops that follow.
        TimeVtk();
    }

    void TimeVtk()
    {
        QProcess python;
        // With -c, sys.argv[0] is "-c" itself, so the grid, the function file and the repeat count
        // arrive as arguments 1 to 3.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(kVtkScript), grid, function, QStringLiteral("5")});
        // A failed start, a timeout after ten minutes or a script error leaves vtkMilliseconds
        // negative; the faces are then still timed, without the comparison.
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            std::fprintf(stderr, "VTK not timed (needs /usr/bin/python3 with python3-vtk9): %s\n",
                         python.readAllStandardError().right(300).constData());
            return;
        }
        // Trimming removes the final newline, which would otherwise split into an extra empty
        // entry and fail the two-line test.
        const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
        vtkMilliseconds = lines.size() == 2 ? lines[1].toDouble() : -1.0;
        std::fprintf(stderr, "VTK vtkDataSetSurfaceFilter: %s points, cells; best %.2f ms\n",
                     lines.value(0).constData(), vtkMilliseconds);
    }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

// As a view's redraw does: the shown drawables that need it, through the view's preparer.
void PrepareFaces(SScene &scene)
{
    QVector<IDrawable *> dirty;
    for (auto &face : scene.faces) {
        // Without this, faces prepared by an earlier pass could report that they need nothing, and
        // the loop would time an empty list.
        face->InvalidateAll();
        if (face->NeedsPrepare())
            dirty.append(face.get());
    }
    scene.preparer.Prepare(dirty);
}

void BM_VtkSurfaceFilter(benchmark::State &state)
{
    SScene &scene = Scene();
    if (scene.vtkMilliseconds < 0.0) {
        state.SkipWithError("VTK could not be run");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(scene.vtkMilliseconds / 1000.0);
}
// Manual time makes the library take the stored figure instead of the loop's own duration. One
// iteration is enough, as a repeat would report the same number.
BENCHMARK(BM_VtkSurfaceFilter)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PrepareSixShadedFaces(benchmark::State &state)
{
    SScene &scene = Scene();
    PrepareFaces(scene); // loads the grid and the solution once, as VTK holds them in memory
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PrepareFaces(scene);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Timed separately from the library's clock because the ratio is needed inside the function.
    // 0.5 s over 10 iterations is 50 ms, and a VTK time of 100 ms then gives a ratio of 2.
    const double milliseconds = 1000.0 * seconds / double(state.iterations());
    if (scene.vtkMilliseconds > 0.0) {
        state.counters["VTK_ms"] = scene.vtkMilliseconds;
        state.counters["VTK/MORVA"] = scene.vtkMilliseconds / milliseconds;
        std::fprintf(stderr, "six faces: MORVA %.2f ms, VTK %.2f ms, MORVA %.2fx faster (goal 1.5x)\n",
                     milliseconds, scene.vtkMilliseconds, scene.vtkMilliseconds / milliseconds);
    }
    qint64 points = 0;
    // Positions held after the last pass, summed over the faces, so points on a shared edge count
    // once for each face that holds them.
    for (const auto &face : scene.faces)
        points += qint64(face->GetStaging().positions.size());
    state.counters["points"] = double(points);
    state.counters["threads"] = double(UsableThreadCount());
    state.SetItemsProcessed(state.iterations() * points);
}
// Wall time includes waiting for work on other threads, which the calling thread's CPU time would
// miss, and it matches the script's perf_counter.
BENCHMARK(BM_PrepareSixShadedFaces)->Unit(benchmark::kMillisecond)->UseRealTime();


} // namespace
