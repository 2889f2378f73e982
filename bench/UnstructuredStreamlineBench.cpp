// 1000 seeds traced forward by RK4 through a zone of 56^3 x 6 (about 1 M)
// tetrahedra in rotating flow (MaxSteps 2000, 5 steps per cell), beside
// VTK's vtkStreamTracer (RK4, 0.2 cell lengths, 2000 steps) on the same
// nodes, tetrahedra, velocity and seeds (raw arrays read by Debian's
// /usr/bin/python3 with python3-vtk9, started by this benchmark; filter
// update only), in seeds per second. The zone reaches MORVA as a CGNS file
// with a vertex solution, as the unstructured modules read it.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_UnstructuredStreamlineBench.

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/IVariable.h"
#include "foundation/geometry/CellTopology.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/io/CCgnsFieldWriter.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

#include "CBenchDataDir.h"
#include "CBenchSimulation.h"
#include "TetrahedralLatticeZone.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kCubes = 56;
constexpr qint64 kItem = 1;
constexpr int kSeeds = 1000;
constexpr int kMaxSteps = 2000;

DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{i + 0.1 * std::sin(0.3 * j), j + 0.1 * std::sin(0.3 * k), k + 0.1 * std::sin(0.3 * i)};
}

// Rotation about the zone's axis along z, climbing slowly.
DVector3D Velocity(const DVector3D &p)
{
    return DVector3D{-(p.y - 28.0), p.x - 28.0, 1.0};
}

QVector<DVector3D> Seeds()
{
    QVector<DVector3D> seeds;
    for (int s = 0; s < kSeeds; ++s) {
        const double radius = 3.0 + 22.0 * double(s % 37) / 36.0;
        const double angle = 0.61 * s;
        seeds << DVector3D{28.0 + radius * std::cos(angle), 28.0 + radius * std::sin(angle), 2.0 + 0.02 * s};
    }
    return seeds;
}

void WriteRaw(const QString &path, const void *data, size_t bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(static_cast<const char *>(data), qint64(bytes));
}

const char *kVtkScript = R"(
import sys, time
import numpy as np
import vtk
from vtk.util import numpy_support
xyz = np.fromfile(sys.argv[1], dtype='<f8').reshape(-1, 3)
tets = np.fromfile(sys.argv[2], dtype='<i8').reshape(-1, 4)
uvw = np.fromfile(sys.argv[3], dtype='<f8').reshape(-1, 3)
seeds = np.fromfile(sys.argv[4], dtype='<f8').reshape(-1, 3)
points = vtk.vtkPoints()
points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz), deep=True))
cells = np.hstack([np.full((tets.shape[0], 1), 4, dtype=np.int64), tets]).ravel()
array = vtk.vtkCellArray()
array.SetCells(tets.shape[0], numpy_support.numpy_to_vtkIdTypeArray(cells, deep=True))
grid = vtk.vtkUnstructuredGrid()
grid.SetPoints(points)
grid.SetCells(vtk.VTK_TETRA, array)
velocity = numpy_support.numpy_to_vtk(np.ascontiguousarray(uvw), deep=True)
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
tracer.SetMaximumNumberOfSteps(int(sys.argv[6]))
tracer.SetMaximumPropagation(1e9)
tracer.SetTerminalSpeed(1e-12)
tracer.SetIntegrationDirectionToForward()
best = float('inf')
for _ in range(int(sys.argv[5])):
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
    qint64 simulation = CSimulationManager::Instance()->AddSimulation(new CBenchSimulation(), 1);
    std::unique_ptr<CStreamlineSelectable> streamlines;
    double vtkMilliseconds = -1.0;
    QByteArray vtkCounts;

    SScene()
    {
        const std::unique_ptr<CGridCGNS> zone = MakeTetrahedralLatticeZone(kCubes, Place);
        CUnstructuredCgnsWriter::SZone cgns;
        std::vector<double> xyz, uvw, components[3];
        for (qint64 n = 0; n < zone->GetNodeCount(); ++n) {
            DVector3D p;
            zone->GetNodeInto(n, p);
            cgns.nodes.push_back(p);
            const DVector3D v = Velocity(p);
            xyz.insert(xyz.end(), {p.x, p.y, p.z});
            uvw.insert(uvw.end(), {v.x, v.y, v.z});
            components[0].push_back(v.x);
            components[1].push_back(v.y);
            components[2].push_back(v.z);
        }
        CUnstructuredCgnsWriter::SSection section;
        section.name = "Cells";
        section.elementType = CgnsTetra4;
        section.elementCount = zone->GetCellCount();
        std::vector<qint64> tets, cell;
        for (qint64 e = 0; e < zone->GetCellCount(); ++e) {
            zone->GetElementNodes(e, cell);
            tets.insert(tets.end(), cell.begin(), cell.end());
            for (qint64 node : cell)
                section.connectivity.push_back(node + 1);
        }
        cgns.sections.push_back(section);
        const QString path = dir.filePath(QStringLiteral("streamline-tetrahedra.cgns"));
        const char *names[3] = {"U", "V", "W"};
        std::vector<CCgnsFieldWriter::SField> fields;
        for (int axis = 0; axis < 3; ++axis)
            fields.push_back(CCgnsFieldWriter::SField{names[axis], components[axis]});
        if (!CUnstructuredCgnsWriter::Write(path, cgns) ||
            !CCgnsFieldWriter::AddSolution(path, 1, 1, "FlowSolution", 1, fields)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return;
        }
        const IVector3D dims{qint64(cgns.nodes.size()), 1, 1};
        CGridManager::Instance().AddUnstructuredGridZone(simulation, kItem, 0, path, 1, dims, IVector3D{1, 1, 1},
                                                         -1.0);
        for (int axis = 0; axis < 3; ++axis) {
            auto *field = new IVariable(simulation, true);
            field->SetName(QString::fromLatin1(names[axis]));
            field->SetDataLocation(1);
            field->SetUserDefined(false);
            CSolutionManager::Instance().AddUnstructuredSolution(simulation, kItem, field->GetId(), {path}, path, 1,
                                                                 0, -1.0, dims, IVector3D{1, 1, 1}, QString());
        }
        ISimulation *open = CSimulationManager::Instance()->FindSimulation(simulation);
        open->CreateItem(0, -1, false, -1, kItem, 0);
        streamlines = std::make_unique<CStreamlineSelectable>(1, simulation, 1, -1, false);
        streamlines->SetInt(QStringLiteral("MaxSteps"), kMaxSteps, 20000);
        streamlines->AddSeeds(Seeds());

        std::vector<double> seeds;
        for (const DVector3D &seed : Seeds())
            seeds.insert(seeds.end(), {seed.x, seed.y, seed.z});
        const QString files[4] = {dir.filePath(QStringLiteral("trace-nodes.raw")),
                                  dir.filePath(QStringLiteral("trace-tets.raw")),
                                  dir.filePath(QStringLiteral("trace-velocity.raw")),
                                  dir.filePath(QStringLiteral("trace-seeds.raw"))};
        WriteRaw(files[0], xyz.data(), xyz.size() * 8);
        WriteRaw(files[1], tets.data(), tets.size() * 8);
        WriteRaw(files[2], uvw.data(), uvw.size() * 8);
        WriteRaw(files[3], seeds.data(), seeds.size() * 8);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(kVtkScript), files[0], files[1], files[2], files[3],
                      QStringLiteral("2"), QString::number(kMaxSteps)});
        if (!python.waitForFinished(3600000) || python.exitCode() != 0) {
            std::fprintf(stderr, "VTK not timed (needs /usr/bin/python3 with python3-vtk9): %s\n",
                         python.readAllStandardError().right(300).constData());
            return;
        }
        const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
        vtkMilliseconds = lines.size() == 2 ? lines[1].toDouble() : -1.0;
        vtkCounts = lines.value(0);
    }
};

void BM_TraceThousandSeedsThroughTetrahedra(benchmark::State &state)
{
    static SScene scene;
    if (!scene.streamlines) {
        state.SkipWithError("no zone");
        return;
    }
    // Loads the zone and the velocity and builds the cell index.
    QVector<StreamlinePolyline> lines = scene.streamlines->TraceSeeds(1);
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
        std::fprintf(stderr, "tetrahedral streamlines: MORVA %d seeds (%lld points) in %.1f ms, VTK (%s lines, "
                             "points) in %.1f ms, MORVA %.2fx VTK in seeds per second (goal 1.5x)\n",
                     kSeeds, points, milliseconds, scene.vtkCounts.constData(), scene.vtkMilliseconds, ratio);
    }
}
BENCHMARK(BM_TraceThousandSeedsThroughTetrahedra)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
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
