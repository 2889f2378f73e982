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
#include "selection/selectables/CStreamlineSelectable.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CBenchSimulation.h"
#include "ChildProcess.h"
#include "SpiralSeeds.h"
#include "TraceSeedsTiming.h"
#include "VtkPython.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The VTK script below spells out the same 200 in its own text, so the two must change together,
// and Velocity's centre of 100 is tied to this size as well.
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
    // The horizontal part is perpendicular to the radius and as long as it: at (150, 100, z) the
    // result is (0, 50, 5). A full turn therefore takes 2π time units at every radius and climbs
    // about 31.4.
    return DVector3D{-(p.y - 100.0), p.x - 100.0, 5.0};
}

// Called once for the raw file VTK reads and once for AddSeeds, so it has to give the same points
// each time for the two sides to trace the same seeds.
QVector<DVector3D> Seeds()
{
    return SpiralSeeds(kSeeds, 100.0, 100.0, 25.0, 55.0, 20.0, 0.1);
}

void WriteFiles(const QString &grid, const QString &function, const QString &seeds)
{
    // Three values per node, in the order that the components 0, 1 and 2 are later registered as
    // U, V and W.
    WritePlot3dBlockFiles(grid, function, kSize, Place, [](const DVector3D &p) {
        const DVector3D velocity = Velocity(p);
        return std::vector<double>{velocity.x, velocity.y, velocity.z};
    });
    std::vector<double> points;
    for (const DVector3D &seed : Seeds())
        points.insert(points.end(), {seed.x, seed.y, seed.z});
    // The size is in bytes, 8 per double: 1000 seeds make 3000 doubles, or 24,000 bytes.
    WriteRawFile(seeds, points.data(), points.size() * 8);
}

// The offsets skip the headers: four 4-byte integers (block count and three dimensions) in the
// grid file, and a fifth, the number of variables, in the function file. Each file holds all first
// components, then all second, then all third, hence the reshape to (3, count) and the transpose
// to one row per point.
const char *kVtkScript = R"(
n = 200
count = n * n * n
xyz = np.fromfile(sys.argv[1], dtype='<f8', offset=16, count=3 * count).reshape(3, count)
uvw = np.fromfile(sys.argv[2], dtype='<f8', offset=20, count=3 * count).reshape(3, count)
grid = structured_grid((n, n, n), xyz.T)
set_velocity(grid, uvw.T)
print_forward_trace(grid, sys.argv[3], int(sys.argv[5]), int(sys.argv[4]))
)";

struct SScene
{
    // Must stay ahead of the three paths, whose initializers call it; members are initialized in
    // the order of declaration.
    CBenchDataDir dir;
    QString grid = dir.filePath(QStringLiteral("rotating.x"));
    QString function = dir.filePath(QStringLiteral("rotating.f"));
    QString seeds = dir.filePath(QStringLiteral("rotating-seeds.raw"));
    qint64 simulation = CSimulationManager::Instance()->AddSimulation(new CBenchSimulation(), 1);
    std::unique_ptr<CStreamlineSelectable> streamlines;
    // Stays negative when VTK gives no usable result, which makes the benchmark leave out the
    // comparison.
    double vtkMilliseconds = -1.0;

    SScene()
    {
        // Written by a child process, so that this one's heap holds what the
        // application's does after loading the files.
        if (!RunInChildProcess([this] {
                WriteFiles(grid, function, seeds);
                return true;
            }))
            qFatal("the rotating block could not be written (%s)", qPrintable(grid));
        const IVector3D dims{kSize, kSize, kSize};
        CGridManager::Instance().AddStructuredGrid(simulation, kItem, 0, grid, 0, -1.0, dims, IVector3D{1, 1, 1});
        const char *names[3] = {"U", "V", "W"};
        for (int component = 0; component < 3; ++component) {
            const qint64 variable = AddBenchNodeVariable(simulation, QString::fromLatin1(names[component]));
            CSolutionManager::Instance().AddStructuredSolution(simulation, kItem, variable, function, 0, component,
                                                               -1.0, dims, IVector3D{1, 1, 1}, false);
        }
        ISimulation *open = CSimulationManager::Instance()->FindSimulation(simulation);
        // The item has to exist before the next line looks it up and dereferences the result.
        open->CreateItem(0, -1, false, -1, kItem, 0);
        open->FindItem(kItem, -1)->SetDimensions(dims);
        streamlines = std::make_unique<CStreamlineSelectable>(1, simulation, 1, -1, false);
        // The same limit goes to the VTK script as its last argument, so both tracers stop at
        // equal step counts.
        streamlines->SetInt(QStringLiteral("MaxSteps"), kMaxSteps, 20000);
        streamlines->AddSeeds(Seeds());

        const QList<QByteArray> lines =
            RunVtkScript(kVtkScript, {grid, function, seeds, QStringLiteral("2"), QString::number(kMaxSteps)}, 1800000);
        if (lines.isEmpty())
            return;
        // Exactly two lines are expected, the counts and then the milliseconds. Text that is not a
        // number converts to 0, which the later test for a positive time also rejects.
        vtkMilliseconds = lines.size() == 2 ? lines[1].toDouble() : -1.0;
        std::fprintf(stderr, "VTK vtkStreamTracer: %s lines, points; best %.1f ms\n", lines.value(0).constData(),
                     vtkMilliseconds);
    }
};

void BM_TraceThousandSeeds(benchmark::State &state)
{
    // Built on first entry rather than at namespace scope, because its constructor needs the
    // application that main sets up first.
    static SScene scene;
    const STraceSeedsTiming timing = TimeTraceSeeds(state, *scene.streamlines);
    const double milliseconds = timing.milliseconds;
    const qint64 points = timing.points;
    state.counters["points"] = double(points);
    state.counters["MORVA_seeds_per_s"] = kSeeds / (milliseconds / 1000.0);
    if (scene.vtkMilliseconds > 0.0) {
        // Both sides trace the same number of seeds, so the inverse ratio of times is the ratio of
        // rates: 300 ms against 200 ms gives 1.5.
        const double ratio = scene.vtkMilliseconds / milliseconds;
        state.counters["MORVA/VTK"] = ratio;
        std::fprintf(stderr, "streamlines: MORVA %d seeds (%lld points) in %.1f ms, VTK in %.1f ms, "
                             "MORVA %.2fx VTK in seeds per second (goal 1.5x)\n",
                     kSeeds, points, milliseconds, scene.vtkMilliseconds, ratio);
    }
}
// Wall-clock time is reported, since the library's default CPU time covers only the main thread
// and would miss work done on others.
BENCHMARK(BM_TraceThousandSeeds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

// The simulation manager makes widgets: the run needs an application.
int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
