// 1000 seeds traced forward by RK4 through a 200 x 200 x 200 block in
// rotating flow (MaxSteps 2000, steps of 0.2 cells), beside VTK's
// vtkStreamTracer (RK4, 0.2 cell lengths, 2000 steps) on the same grid,
// velocity and seeds (read from the same PLOT3D files by Debian's
// /usr/bin/python3 with python3-vtk9, started by this benchmark; filter
// update only), in seeds per second.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_StreamlineBench.

#include "Plot3dBlockFiles.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/IVariable.h"
#include "selection/selectables/CStreamlineSelectable.h"

#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QProcess>

#include "CBenchDataDir.h"
#include "CBenchSimulation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr qint32 kSize = 200;
constexpr qint64 kPoints = qint64(kSize) * kSize * kSize;
constexpr qint64 kItem = 1;
constexpr int kSeeds = 1000;
constexpr int kMaxSteps = 2000;

DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    const double x = double(i - 1);
    const double y = double(j - 1);
    const double z = double(k - 1);
    return DVector3D{x + 0.2 * std::sin(0.1 * y), y + 0.2 * std::sin(0.1 * z), z + 0.2 * std::sin(0.1 * x)};
}

// Rotation about the block's axis along z, climbing slowly.
DVector3D Velocity(const DVector3D &p)
{
    return DVector3D{-(p.y - 100.0), p.x - 100.0, 5.0};
}

QVector<DVector3D> Seeds()
{
    QVector<DVector3D> seeds;
    for (int s = 0; s < kSeeds; ++s) {
        const double radius = 25.0 + 55.0 * double(s % 37) / 36.0;
        const double angle = 0.61 * s;
        seeds << DVector3D{100.0 + radius * std::cos(angle), 100.0 + radius * std::sin(angle), 20.0 + 0.1 * s};
    }
    return seeds;
}

void WriteFiles(const QString &grid, const QString &function, const QString &seeds)
{
    WritePlot3dBlockFiles(grid, function, kSize, Place, [](const DVector3D &p) {
        const DVector3D velocity = Velocity(p);
        return std::vector<double>{velocity.x, velocity.y, velocity.z};
    });
    std::vector<double> points;
    for (const DVector3D &seed : Seeds())
        points.insert(points.end(), {seed.x, seed.y, seed.z});
    QFile s(seeds);
    s.open(QIODevice::WriteOnly | QIODevice::Truncate);
    s.write(reinterpret_cast<const char *>(points.data()), qint64(points.size() * 8));
}

const char *kVtkScript = R"(
import sys, time
import numpy as np
import vtk
from vtk.util import numpy_support
n = 200
count = n * n * n
xyz = np.fromfile(sys.argv[1], dtype='<f8', offset=16, count=3 * count).reshape(3, count)
uvw = np.fromfile(sys.argv[2], dtype='<f8', offset=20, count=3 * count).reshape(3, count)
seeds = np.fromfile(sys.argv[3], dtype='<f8').reshape(-1, 3)
points = vtk.vtkPoints()
points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz.T), deep=True))
grid = vtk.vtkStructuredGrid()
grid.SetDimensions(n, n, n)
grid.SetPoints(points)
velocity = numpy_support.numpy_to_vtk(np.ascontiguousarray(uvw.T), deep=True)
velocity.SetName('velocity')
grid.GetPointData().SetVectors(velocity)
seedPoints = vtk.vtkPoints()
seedPoints.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(seeds), deep=True))
source = vtk.vtkPolyData()
source.SetPoints(seedPoints)
tracer = vtk.vtkStreamTracer()
tracer.SetInputData(grid)
tracer.SetSourceData(source)
tracer.SetInputArrayToProcess(0, 0, 0, 0, 'velocity')
tracer.SetIntegratorTypeToRungeKutta4()
tracer.SetIntegrationStepUnit(2)
tracer.SetInitialIntegrationStep(0.2)
tracer.SetMinimumIntegrationStep(0.2)
tracer.SetMaximumIntegrationStep(0.2)
tracer.SetMaximumNumberOfSteps(int(sys.argv[5]))
tracer.SetMaximumPropagation(1e9)
tracer.SetTerminalSpeed(1e-12)
tracer.SetIntegrationDirectionToForward()
best = float('inf')
for _ in range(int(sys.argv[4])):
    tracer.Modified()
    start = time.perf_counter()
    tracer.Update()
    best = min(best, time.perf_counter() - start)
print(tracer.GetOutput().GetNumberOfLines(), tracer.GetOutput().GetNumberOfPoints())
print(best * 1000.0)
)";

struct SScene
{
    CBenchDataDir dir;
    QString grid = dir.filePath(QStringLiteral("rotating.x"));
    QString function = dir.filePath(QStringLiteral("rotating.f"));
    QString seeds = dir.filePath(QStringLiteral("rotating-seeds.raw"));
    qint64 simulation = CSimulationManager::Instance()->AddSimulation(new CBenchSimulation(), 1);
    std::unique_ptr<CStreamlineSelectable> streamlines;
    double vtkMilliseconds = -1.0;

    SScene()
    {
        WriteFiles(grid, function, seeds);
        const IVector3D dims{kSize, kSize, kSize};
        CGridManager::Instance().AddStructuredGrid(simulation, kItem, 0, grid, 0, -1.0, dims, IVector3D{1, 1, 1});
        const char *names[3] = {"U", "V", "W"};
        for (int component = 0; component < 3; ++component) {
            auto *field = new IVariable(simulation, true);
            field->SetName(QString::fromLatin1(names[component]));
            field->SetDataLocation(1);
            field->SetUserDefined(false);
            CSolutionManager::Instance().AddStructuredSolution(simulation, kItem, field->GetId(), function, 0,
                                                               component, -1.0, dims, IVector3D{1, 1, 1}, false);
        }
        ISimulation *open = CSimulationManager::Instance()->FindSimulation(simulation);
        open->CreateItem(0, -1, false, -1, kItem, 0);
        open->FindItem(kItem, -1)->SetDimensions(dims);
        streamlines = std::make_unique<CStreamlineSelectable>(1, simulation, 1, -1, false);
        streamlines->SetInt(QStringLiteral("MaxSteps"), kMaxSteps, 20000);
        streamlines->AddSeeds(Seeds());

        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(kVtkScript), grid, function, seeds,
                      QStringLiteral("2"), QString::number(kMaxSteps)});
        if (!python.waitForFinished(1800000) || python.exitCode() != 0) {
            std::fprintf(stderr, "VTK not timed (needs /usr/bin/python3 with python3-vtk9): %s\n",
                         python.readAllStandardError().right(300).constData());
            return;
        }
        const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
        vtkMilliseconds = lines.size() == 2 ? lines[1].toDouble() : -1.0;
        std::fprintf(stderr, "VTK vtkStreamTracer: %s lines, points; best %.1f ms\n", lines.value(0).constData(),
                     vtkMilliseconds);
    }
};

void BM_TraceThousandSeeds(benchmark::State &state)
{
    static SScene scene;
    QVector<StreamlinePolyline> lines = scene.streamlines->TraceSeeds(1); // loads the grid and the velocity
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lines = scene.streamlines->TraceSeeds(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double milliseconds = 1000.0 * seconds / double(state.iterations());
    qint64 points = 0;
    for (const StreamlinePolyline &line : lines)
        points += line.size();
    state.counters["points"] = double(points);
    state.counters["MORVA_seeds_per_s"] = kSeeds / (milliseconds / 1000.0);
    if (scene.vtkMilliseconds > 0.0) {
        const double ratio = scene.vtkMilliseconds / milliseconds;
        state.counters["MORVA/VTK"] = ratio;
        std::fprintf(stderr, "streamlines: MORVA %d seeds (%lld points) in %.1f ms, VTK in %.1f ms, "
                             "MORVA %.2fx VTK in seeds per second (goal 1.5x)\n",
                     kSeeds, points, milliseconds, scene.vtkMilliseconds, ratio);
    }
}
BENCHMARK(BM_TraceThousandSeeds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

// The simulation manager makes widgets: the run needs an application.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
