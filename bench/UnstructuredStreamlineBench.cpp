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
#include "foundation/geometry/CellTopology.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/io/CCgnsFieldWriter.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CBenchSimulation.h"
#include "ChildProcess.h"
#include "SpiralSeeds.h"
#include "TetrahedralLatticeZone.h"
#include "TraceSeedsTiming.h"
#include "VtkPython.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kCubes = 56;
constexpr qint64 kNodes = (kCubes + 1) * (kCubes + 1) * (kCubes + 1);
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
    return SpiralSeeds(kSeeds, 28.0, 28.0, 3.0, 22.0, 2.0, 0.02);
}

const char *kVtkScript = R"(
grid = tetrahedra(sys.argv[1], sys.argv[2])
set_velocity(grid, np.fromfile(sys.argv[3], dtype='<f8').reshape(-1, 3))
print_forward_trace(grid, sys.argv[4], int(sys.argv[6]), int(sys.argv[5]))
)";

struct SScene
{
    CBenchDataDir dir;
    qint64 simulation = CSimulationManager::Instance()->AddSimulation(new CBenchSimulation(), 1);
    std::unique_ptr<CStreamlineSelectable> streamlines;
    double vtkMilliseconds = -1.0;
    QByteArray vtkCounts;

    // The zone, its velocity and the VTK side's raw arrays are written by a
    // child process, so that this one's heap holds what the application's
    // does after loading the file.
    SScene()
    {
        const QString path = dir.filePath(QStringLiteral("streamline-tetrahedra.cgns"));
        const char *names[3] = {"U", "V", "W"};
        const QString files[4] = {dir.filePath(QStringLiteral("trace-nodes.raw")),
                                  dir.filePath(QStringLiteral("trace-tets.raw")),
                                  dir.filePath(QStringLiteral("trace-velocity.raw")),
                                  dir.filePath(QStringLiteral("trace-seeds.raw"))};
        const bool written = RunInChildProcess([&] {
            const std::unique_ptr<CGridCGNS> zone = MakeTetrahedralLatticeZone(kCubes, Place);
            CUnstructuredCgnsWriter::SZone cgns;
            std::vector<double> xyz, uvw, components[3];
            std::vector<qint64> tets;
            TetrahedralLatticeArrays(*zone, xyz, tets);
            for (size_t n = 0; n < xyz.size(); n += 3) {
                const DVector3D p{xyz[n], xyz[n + 1], xyz[n + 2]};
                cgns.nodes.push_back(p);
                const DVector3D v = Velocity(p);
                uvw.insert(uvw.end(), {v.x, v.y, v.z});
                components[0].push_back(v.x);
                components[1].push_back(v.y);
                components[2].push_back(v.z);
            }
            CUnstructuredCgnsWriter::SSection section;
            section.name = "Cells";
            section.elementType = CgnsTetra4;
            section.elementCount = zone->GetCellCount();
            for (qint64 node : tets)
                section.connectivity.push_back(node + 1);
            cgns.sections.push_back(section);
            std::vector<CCgnsFieldWriter::SField> fields;
            for (int axis = 0; axis < 3; ++axis)
                fields.push_back(CCgnsFieldWriter::SField{names[axis], components[axis]});
            WriteRawFile(files[0], xyz.data(), xyz.size() * 8);
            WriteRawFile(files[1], tets.data(), tets.size() * 8);
            WriteRawFile(files[2], uvw.data(), uvw.size() * 8);
            WriteRawPoints(files[3], Seeds());
            return CUnstructuredCgnsWriter::Write(path, cgns) &&
                   CCgnsFieldWriter::AddSolution(path, 1, 1, "FlowSolution", 1, fields);
        });
        if (!written) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return;
        }
        const IVector3D dims{kNodes, 1, 1};
        CGridManager::Instance().AddUnstructuredGridZone(simulation, kItem, 0, path, 1, dims, IVector3D{1, 1, 1},
                                                         -1.0);
        for (int axis = 0; axis < 3; ++axis) {
            const qint64 variable = AddBenchNodeVariable(simulation, QString::fromLatin1(names[axis]));
            CSolutionManager::Instance().AddUnstructuredSolution(simulation, kItem, variable, {path}, path, 1, 0, -1.0,
                                                                 dims, IVector3D{1, 1, 1}, QString());
        }
        ISimulation *open = CSimulationManager::Instance()->FindSimulation(simulation);
        open->CreateItem(0, -1, false, -1, kItem, 0);
        streamlines = std::make_unique<CStreamlineSelectable>(1, simulation, 1, -1, false);
        streamlines->SetInt(QStringLiteral("MaxSteps"), kMaxSteps, 20000);
        streamlines->AddSeeds(Seeds());

        const QList<QByteArray> lines = RunVtkScript(
            kVtkScript, {files[0], files[1], files[2], files[3], QStringLiteral("2"), QString::number(kMaxSteps)},
            3600000);
        if (lines.isEmpty())
            return;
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
    // The untimed trace loads the zone and the velocity and builds the cell index.
    const STraceSeedsTiming timing = TimeTraceSeeds(state, *scene.streamlines);
    const double milliseconds = timing.milliseconds;
    const qint64 points = timing.points;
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
    return RunBenchmarksInApplication(argc, argv);
}
