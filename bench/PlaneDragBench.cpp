// One step of dragging a coordinate surface's plane through a 200 x 200 x 200
// block: the new plane, the cut of the block and the flux of S * V over the
// cut (SetPlane, IntersectAllSubjects, IntegrateFlux), beside VTK's
// vtkCutter and vtkIntegrateAttributes on the same PLOT3D files, run by
// Debian's /usr/bin/python3 with python3-vtk9, which this benchmark starts.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_PlaneDragBench.

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/IVariable.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "support/core/CTestSimulation.h"
#include "support/selection/CTestSelectable.h"

#include <QApplication>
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

constexpr qint32 kSize = 200;
constexpr qint64 kPoints = qint64(kSize) * kSize * kSize;
constexpr qint64 kView = 1;
constexpr int kFields = 4; // S, vx, vy, vz

DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    const double x = double(i - 1);
    const double y = double(j - 1);
    const double z = double(k - 1);
    return DVector3D{x + 0.2 * std::sin(0.1 * y), y + 0.2 * std::sin(0.1 * z), z + 0.2 * std::sin(0.1 * x)};
}

// Multi-grid PLOT3D without record markers: the grid, and one function file
// of S, vx, vy, vz.
void WriteFiles(const QString &grid, const QString &function)
{
    const size_t count = size_t(kPoints);
    std::vector<double> xyz(3 * count);
    std::vector<double> fields(kFields * count);
    size_t n = 0;
    for (qint64 k = 1; k <= kSize; ++k)
        for (qint64 j = 1; j <= kSize; ++j)
            for (qint64 i = 1; i <= kSize; ++i, ++n) {
                const DVector3D p = Place(i, j, k);
                xyz[n] = p.x;
                xyz[count + n] = p.y;
                xyz[2 * count + n] = p.z;
                fields[n] = 1.0 + 0.01 * p.y;
                fields[count + n] = 1.0 + 0.001 * p.z;
                fields[2 * count + n] = 0.1;
                fields[3 * count + n] = -0.2;
            }
    const auto ints = [](QFile &file, std::vector<qint32> values) {
        file.write(reinterpret_cast<const char *>(values.data()), qint64(values.size() * 4));
    };
    const auto doubles = [](QFile &file, const std::vector<double> &values) {
        file.write(reinterpret_cast<const char *>(values.data()), qint64(values.size() * 8));
    };
    QFile g(grid);
    g.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ints(g, {1, kSize, kSize, kSize});
    doubles(g, xyz);
    QFile f(function);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ints(f, {1, kSize, kSize, kSize, kFields});
    doubles(f, fields);
}

// Cut at x = 20.5, 21.5, ... (the plane moves every step) and integrate
// S * (V . n) over the cut, n = (1, 0, 0); best step time in ms.
const char *kVtkScript = R"(
import sys, time
import numpy as np
import vtk
from vtk.util import numpy_support
n = 200
count = n * n * n
xyz = np.fromfile(sys.argv[1], dtype='<f8', offset=16, count=3 * count).reshape(3, count)
f = np.fromfile(sys.argv[2], dtype='<f8', offset=20, count=4 * count).reshape(4, count)
points = vtk.vtkPoints()
points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz.T), deep=True))
grid = vtk.vtkStructuredGrid()
grid.SetDimensions(n, n, n)
grid.SetPoints(points)
for name, values in (('S', f[0]), ('vx', f[1]), ('vy', f[2]), ('vz', f[3])):
    a = numpy_support.numpy_to_vtk(np.ascontiguousarray(values), deep=True)
    a.SetName(name)
    grid.GetPointData().AddArray(a)
plane = vtk.vtkPlane()
plane.SetNormal(1, 0, 0)
cutter = vtk.vtkCutter()
cutter.SetCutFunction(plane)
cutter.SetInputData(grid)
calc = vtk.vtkArrayCalculator()
calc.SetInputConnection(cutter.GetOutputPort())
calc.AddScalarArrayName('S')
calc.AddScalarArrayName('vx')
calc.SetFunction('S*vx')
calc.SetResultArrayName('q')
integrate = vtk.vtkIntegrateAttributes()
integrate.SetInputConnection(calc.GetOutputPort())
best = float('inf')
flux = 0.0
for step in range(int(sys.argv[3])):
    start = time.perf_counter()
    plane.SetOrigin(20.5 + step, 0, 0)
    integrate.Update()
    out = integrate.GetOutput()
    flux = out.GetPointData().GetArray('q').GetValue(0)
    best = min(best, time.perf_counter() - start)
print(flux)
print(best * 1000.0)
)";

struct SScene
{
    CBenchDataDir dir;
    QString grid = dir.filePath(QStringLiteral("drag.x"));
    QString function = dir.filePath(QStringLiteral("drag.f"));
    qint64 fields[kFields] = {-1, -1, -1, -1};
    std::unique_ptr<CTestSelectable> block;
    std::unique_ptr<CPlaneIntersector> cuts;
    double vtkMilliseconds = -1.0;
    double vtkFlux = 0.0;

    SScene()
    {
        WriteFiles(grid, function);
        const IVector3D dims{kSize, kSize, kSize};
        auto *simulation = new CTestSimulation();
        const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(simulation, kView);
        CItem *item = simulation->Add(TestModule::kBlockType);
        item->SetDimensions(dims);
        item->SetGridType(1);
        CGridManager::Instance().AddStructuredGrid(simulationId, item->GetId(), 0, grid, 0, -1.0, dims,
                                                   IVector3D{1, 1, 1});
        const char *names[kFields] = {"S", "vx", "vy", "vz"};
        for (int n = 0; n < kFields; ++n) {
            auto *field = new IVariable(simulationId, true);
            field->SetName(QString::fromLatin1(names[n]));
            field->SetDataLocation(1);
            field->SetUserDefined(false);
            fields[n] = field->GetId();
            CSolutionManager::Instance().AddStructuredSolution(simulationId, item->GetId(), fields[n], function, 0,
                                                               n, -1.0, dims, IVector3D{1, 1, 1}, false);
        }
        block = std::make_unique<CTestSelectable>(1, simulationId, kView, item->GetId());
        block->SetMainSelectable(true);
        block->SetCanCalculatePlaneIntersection(true);
        cuts = std::make_unique<CPlaneIntersector>(simulationId, kView, -1);
        cuts->AddSubject(block->GetSerial());
        TimeVtk();
    }

    void TimeVtk()
    {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(kVtkScript), grid, function, QStringLiteral("5")});
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            std::fprintf(stderr, "VTK not timed (needs /usr/bin/python3 with python3-vtk9): %s\n",
                         python.readAllStandardError().right(300).constData());
            return;
        }
        const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
        vtkFlux = lines.value(0).toDouble();
        vtkMilliseconds = lines.size() == 2 ? lines[1].toDouble() : -1.0;
        std::fprintf(stderr, "VTK vtkCutter + vtkIntegrateAttributes: flux %.6g at x = 24.5; best %.2f ms\n",
                     vtkFlux, vtkMilliseconds);
    }

    SFluxResult Step(double value)
    {
        cuts->SetPlane(DVector3D{1, 0, 0}, value);
        cuts->IntersectAllSubjects();
        return cuts->IntegrateFlux(fields[0], fields[1], fields[2], fields[3], -1.0);
    }
};

SScene &Scene()
{
    static int argc = 1;
    static char name[] = "bench_PlaneDragBench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    static SScene scene;
    return scene;
}

void BM_VtkCutAndIntegrate(benchmark::State &state)
{
    SScene &scene = Scene();
    if (scene.vtkMilliseconds < 0.0) {
        state.SkipWithError("VTK could not be run");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(scene.vtkMilliseconds / 1000.0);
}
BENCHMARK(BM_VtkCutAndIntegrate)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlaneDragStep(benchmark::State &state)
{
    SScene &scene = Scene();
    scene.Step(19.5); // loads the grid and the solutions once, as VTK holds them in memory
    double best = 1e300;
    double value = 20.5;
    SFluxResult flux;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        flux = scene.Step(value);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        value = value < 150.0 ? value + 1.0 : 20.5;
    }
    const double milliseconds = 1000.0 * best;
    state.counters["best_ms"] = milliseconds;
    state.counters["area"] = flux.area;
    if (scene.vtkMilliseconds > 0.0) {
        state.counters["VTK/MORVA"] = scene.vtkMilliseconds / milliseconds;
        std::fprintf(stderr, "plane drag step: MORVA best %.2f ms, VTK best %.2f ms, ratio VTK/MORVA %.2f\n",
                     milliseconds, scene.vtkMilliseconds, scene.vtkMilliseconds / milliseconds);
    }
    const SFluxResult check = scene.Step(24.5);
    std::fprintf(stderr, "MORVA flux at x = 24.5: %.6g (VTK %.6g)\n", check.flux, scene.vtkFlux);
}
BENCHMARK(BM_PlaneDragStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
