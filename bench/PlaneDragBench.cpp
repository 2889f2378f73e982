// One step of dragging a coordinate surface's plane through a 200 x 200 x 200
// block and through a zone of 1 053 696 tetrahedra: the new plane, the cut
// and the flux of S * V over the cut (SetPlane, IntersectAllSubjects,
// IntegrateFlux), beside VTK's vtkCutter and vtkIntegrateAttributes on the
// same PLOT3D and CGNS files, run by Debian's /usr/bin/python3 with
// python3-vtk9, which this benchmark starts.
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
#include "TetrahedralLatticeZone.h"
#include "io/gridio/CGridIO.h"

#include <QMutexLocker>
#include <cgnslib.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The script kVtkScript has this size written into it as n = 200, so the two must change together.
constexpr qint32 kSize = 200;
// The cast comes first so that the product is taken in 64 bits: 200 * 200 * 200 = 8 000 000
// points.
constexpr qint64 kPoints = qint64(kSize) * kSize * kSize;
constexpr qint64 kView = 1;
// This order is relied on by the files, the scripts, the variable names in SSimulation and the
// arguments of IntegrateFlux.
constexpr int kFields = 4; // S, vx, vy, vz

// Takes indices from 1 and returns a unit lattice bent by at most 0.2 along each axis. Place(1,
// 11, 1) starts from (0, 10, 0) and gives x = 0.2 * sin(1) = 0.168. The x of a point thus stays
// within 0.2 of a whole number, and a plane at x = 20.5, 21.5 and so on never passes exactly
// through a grid point.
DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    const double x = double(i - 1);
    const double y = double(j - 1);
    const double z = double(k - 1);
    return DVector3D{x + 0.2 * std::sin(0.1 * y), y + 0.2 * std::sin(0.1 * z), z + 0.2 * std::sin(0.1 * x)};
}

// The fields of both scenes at a point.
void Fields(const DVector3D &p, double out[kFields])
{
    // S and vx are linear in the position, so interpolating either along a straight edge gives its
    // exact value at the cut. vy and vz are constant and add nothing to the flux through a plane
    // whose normal is x.
    out[0] = 1.0 + 0.01 * p.y;
    out[1] = 1.0 + 0.001 * p.z;
    out[2] = 0.1;
    out[3] = -0.2;
}

// Multi-grid PLOT3D without record markers: the grid, and one function file
// of S, vx, vy, vz.
void WriteFiles(const QString &grid, const QString &function)
{
    const size_t count = size_t(kPoints);
    // Holds all x, then all y, then all z, the layout the script restores with reshape(3, count).
    std::vector<double> xyz(3 * count);
    std::vector<double> fields(kFields * count);
    size_t n = 0;
    // i runs fastest, as PLOT3D wants it: n = (i - 1) + 200 * ((j - 1) + 200 * (k - 1)), so point
    // (2, 3, 1) lands at 401.
    for (qint64 k = 1; k <= kSize; ++k)
        for (qint64 j = 1; j <= kSize; ++j)
            for (qint64 i = 1; i <= kSize; ++i, ++n) {
                const DVector3D p = Place(i, j, k);
                xyz[n] = p.x;
                xyz[count + n] = p.y;
                xyz[2 * count + n] = p.z;
                double values[kFields];
                Fields(p, values);
                for (int f = 0; f < kFields; ++f)
                    fields[size_t(f) * count + n] = values[f];
            }
    // Both writers put out the machine's own bytes, and the script reads the doubles as
    // little-endian.
    const auto ints = [](QFile &file, std::vector<qint32> values) {
        file.write(reinterpret_cast<const char *>(values.data()), qint64(values.size() * 4));
    };
    const auto doubles = [](QFile &file, const std::vector<double> &values) {
        file.write(reinterpret_cast<const char *>(values.data()), qint64(values.size() * 8));
    };
    // Both files are flushed and closed by their destructors when the function returns, so they
    // are complete before the managers or the script open them.
    QFile g(grid);
    g.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // One block and its three dimensions: four 4-byte integers, hence offset=16 in the script.
    ints(g, {1, kSize, kSize, kSize});
    doubles(g, xyz);
    QFile f(function);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The number of functions makes a fifth integer here, hence offset=20 in the script.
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

// The same cut and integral over the tetrahedral zone of a CGNS file.
const char *kVtkZoneScript = R"(
import sys, time
import vtk
reader = vtk.vtkCGNSReader()
reader.SetFileName(sys.argv[1])
reader.UpdateInformation()
reader.EnableAllPointArrays()
reader.Update()
def first(block):
    while isinstance(block, vtk.vtkMultiBlockDataSet):
        block = block.GetBlock(0)
    return block
zone = first(reader.GetOutput())
plane = vtk.vtkPlane()
plane.SetNormal(1, 0, 0)
cutter = vtk.vtkCutter()
cutter.SetCutFunction(plane)
cutter.SetInputData(zone)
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
for step in range(int(sys.argv[2])):
    start = time.perf_counter()
    plane.SetOrigin(20.5 + step, 0, 0)
    integrate.Update()
    flux = integrate.GetOutput().GetPointData().GetArray('q').GetValue(0)
    best = min(best, time.perf_counter() - start)
print(flux)
print(best * 1000.0)
)";

// 56 * 56 * 56 = 175 616 cubes; at six tetrahedra a cube that makes the 1 053 696 cells. DragSteps
// moves its plane as far as x = 50.5, so a smaller lattice would let the plane leave the zone.
constexpr qint64 kCubes = 56;

// Bends the lattice by at most 0.1, so here too the planes at half values pass between the nodes
// and never through one.
DVector3D ZonePlace(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{i + 0.1 * std::sin(0.3 * j), j + 0.1 * std::sin(0.3 * k), k + 0.1 * std::sin(0.3 * i)};
}

// One TETRA_4 section and a vertex solution of S, vx, vy, vz.
bool WriteZone(CGridCGNS &zone, const QString &path)
{
    const qint64 nodes = zone.GetNodeCount();
    const qint64 cells = zone.GetCellCount();
    std::vector<cgsize_t> corners;
    corners.reserve(size_t(4 * cells));
    // Refilled for each element, which saves an allocation per cell.
    std::vector<qint64> cell;
    for (qint64 e = 0; e < cells; ++e) {
        zone.GetElementNodes(e, cell);
        // CGNS numbers nodes from 1, the zone from 0: node 0 is written as 1.
        for (const qint64 node : cell)
            corners.push_back(cgsize_t(node + 1));
    }
    // One array per field, because cg_field_write takes a single field at a time.
    std::vector<std::vector<double>> fields(kFields, std::vector<double>(size_t(nodes)));
    DVector3D p;
    for (qint64 n = 0; n < nodes; ++n) {
        zone.GetNodeInto2(n, p);
        double values[kFields];
        Fields(p, values);
        for (int f = 0; f < kFields; ++f)
            fields[size_t(f)][size_t(n)] = values[f];
    }
    // The CGNS library keeps global state, so its calls are made under the shared lock. The arrays
    // are filled before it is taken, which keeps the locked stretch to the file calls.
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    int base = 0;
    int index = 0;
    // An unstructured zone's size is its vertices, its cells and its sorted boundary vertices, of
    // which there are none.
    cgsize_t size[3] = {cgsize_t(nodes), cgsize_t(cells), 0};
    // Each call needs the index the one before it filled in, so the chain and the steps below stop
    // at the first failure.
    bool ok = cg_open(path.toUtf8().constData(), CG_MODE_WRITE, &file) == CG_OK &&
              cg_base_write(file, "Base", 3, 3, &base) == CG_OK &&
              cg_zone_write(file, base, "Fluid", size, CGNS_ENUMV(Unstructured), &index) == CG_OK;
    const char *axes[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    for (int axis = 0; axis < 3 && ok; ++axis) {
        int coordinate = 0;
        ok = cg_coord_write(file, base, index, CGNS_ENUMV(RealDouble), axes[axis], zone.GetCoordinateArray(axis),
                            &coordinate) == CG_OK;
    }
    int section = 0;
    // The elements are numbered 1 to cells, both ends included; the 0 after them says that no
    // boundary elements are sorted first.
    ok = ok && cg_section_write(file, base, index, "Cells", CGNS_ENUMV(TETRA_4), 1, cgsize_t(cells), 0,
                                corners.data(), &section) == CG_OK;
    int solution = 0;
    ok = ok && cg_sol_write(file, base, index, "FlowSolution", CGNS_ENUMV(Vertex), &solution) == CG_OK;
    const char *names[kFields] = {"S", "vx", "vy", "vz"};
    for (int f = 0; f < kFields && ok; ++f) {
        int field = 0;
        ok = cg_field_write(file, base, index, solution, CGNS_ENUMV(RealDouble), names[f], fields[size_t(f)].data(),
                            &field) == CG_OK;
    }
    // cg_close stands before ok so that the file is closed even when a write failed.
    return cg_close(file) == CG_OK && ok;
}

// Runs one of the scripts; (flux, best ms), ms negative without VTK.
std::pair<double, double> RunVtk(const char *script, const QStringList &arguments, const char *what)
{
    QProcess python;
    // After -c and the script text, the arguments begin at sys.argv[1], where the scripts look for
    // the file names and the step count.
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(script)}
                                                         + arguments);
    // Waits up to ten minutes. A python that cannot start fails the wait, and a missing vtk module
    // gives a nonzero exit code; both end in the -1 that the callers test for.
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "VTK not timed (needs /usr/bin/python3 with python3-vtk9): %s\n",
                     python.readAllStandardError().right(300).constData());
        return {0.0, -1.0};
    }
    // The scripts print the flux, then the best time. Without trimmed the last line break would
    // add a third, empty entry.
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    // Any other number of lines leaves the time at -1, which counts as not run.
    const std::pair<double, double> result(lines.value(0).toDouble(), lines.size() == 2 ? lines[1].toDouble() : -1.0);
    // The flux printed is that of the script's last step. Both scenes ask for 5 steps, so it
    // belongs to 20.5 + 4 = 24.5; another step count would make this text and the comparison in
    // DragSteps wrong.
    std::fprintf(stderr, "VTK vtkCutter + vtkIntegrateAttributes, %s: flux %.6g at x = 24.5; best %.2f ms\n", what,
                 result.first, result.second);
    return result;
}

// A registered test simulation with one item of the grid type and the four
// node variables, cut by the item's main selectable.
struct SSimulation
{
    qint64 simulationId = -1;
    CItem *item = nullptr;
    qint64 fields[kFields] = {-1, -1, -1, -1};
    // Declared before cuts, so that it is destroyed after the intersector that was given its
    // serial.
    std::unique_ptr<CTestSelectable> block;
    std::unique_ptr<CPlaneIntersector> cuts;

    SSimulation(const IVector3D &dims, qint64 gridType)
    {
        auto *simulation = new CTestSimulation();
        simulationId = CSimulationManager::Instance()->AddSimulation(simulation, kView);
        item = simulation->Add(TestModule::kBlockType);
        item->SetDimensions(dims);
        item->SetGridType(gridType);
        const char *names[kFields] = {"S", "vx", "vy", "vz"};
        for (int n = 0; n < kFields; ++n) {
            auto *field = new IVariable(simulationId, true);
            field->SetName(QString::fromLatin1(names[n]));
            field->SetDataLocation(1);
            field->SetUserDefined(false);
            // The ids are kept because the solutions are registered and the flux is asked for by
            // id.
            fields[n] = field->GetId();
        }
    }
    // Creates what Step works on, so it has to run before the first Step; both scenes call it once
    // their grid and solutions are registered.
    void Cut()
    {
        block = std::make_unique<CTestSelectable>(1, simulationId, kView, item->GetId());
        block->SetMainSelectable(true);
        block->SetCanCalculatePlaneIntersection(true);
        cuts = std::make_unique<CPlaneIntersector>(simulationId, kView, -1);
        cuts->AddSubject(block->GetSerial());
    }
    // The order matters: the flux is integrated over the cut, and the cut is made with the plane
    // just set.
    SFluxResult Step(double value)
    {
        cuts->SetPlane(DVector3D{1, 0, 0}, value);
        cuts->IntersectAllSubjects();
        return cuts->IntegrateFlux(fields[0], fields[1], fields[2], fields[3], -1.0);
    }
};

// Writes the zone once and lets both programs read the same file. All of it, the VTK run included,
// happens in the constructor and so outside any timed loop.
struct SZoneScene
{
    CBenchDataDir dir;
    // Uses dir, which must therefore stay declared above it.
    QString path = dir.filePath(QStringLiteral("drag-zone.cgns"));
    std::unique_ptr<SSimulation> simulation;
    std::pair<double, double> vtk{0.0, -1.0};

    SZoneScene()
    {
        const std::unique_ptr<CGridCGNS> zone = MakeTetrahedralLatticeZone(kCubes, ZonePlace);
        if (!WriteZone(*zone, path))
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        // A zone without i, j, k structure passes its node count as the first dimension and 1 for
        // the others.
        const IVector3D dims{zone->GetNodeCount(), 1, 1};
        simulation = std::make_unique<SSimulation>(dims, 2);
        const qint64 itemId = simulation->item->GetId();
        CGridManager::Instance().AddUnstructuredGridZone(simulation->simulationId, itemId, 0, path, 1, dims,
                                                         IVector3D{1, 1, 1}, -1.0);
        for (qint64 field : simulation->fields)
            CSolutionManager::Instance().AddUnstructuredSolution(simulation->simulationId, itemId, field, {path},
                                                                 path, 1, 0, -1.0, dims, IVector3D{1, 1, 1},
                                                                 QString());
        simulation->Cut();
        vtk = RunVtk(kVtkZoneScript, {path, QStringLiteral("5")}, "tetrahedral zone");
    }
};

struct SScene
{
    CBenchDataDir dir;
    QString grid = dir.filePath(QStringLiteral("drag.x"));
    QString function = dir.filePath(QStringLiteral("drag.f"));
    std::unique_ptr<SSimulation> simulation;
    std::pair<double, double> vtk{0.0, -1.0};

    SScene()
    {
        WriteFiles(grid, function);
        const IVector3D dims{kSize, kSize, kSize};
        simulation = std::make_unique<SSimulation>(dims, 1);
        const qint64 itemId = simulation->item->GetId();
        CGridManager::Instance().AddStructuredGrid(simulation->simulationId, itemId, 0, grid, 0, -1.0, dims,
                                                   IVector3D{1, 1, 1});
        // n picks the variable and also its place in the function file, so the names in
        // SSimulation must keep the order in which WriteFiles stores the fields.
        for (int n = 0; n < kFields; ++n)
            CSolutionManager::Instance().AddStructuredSolution(simulation->simulationId, itemId,
                                                               simulation->fields[n], function, 0, n, -1.0, dims,
                                                               IVector3D{1, 1, 1}, false);
        simulation->Cut();
        vtk = RunVtk(kVtkScript, {grid, function, QStringLiteral("5")}, "200^3 block");
    }
};

void StartApplication()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "bench_PlaneDragBench";
    static char *argv[] = {name, nullptr};
    // Has to be set before the application is constructed, which is when Qt picks its platform;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
}

// Built on the first call and shared by the VTK row and the MORVA row. The application is
// constructed first and so outlives the scene. The zone has its own function, so a run filtered to
// one scene does not build the other.
SScene &Scene()
{
    StartApplication();
    static SScene scene;
    return scene;
}

SZoneScene &ZoneScene()
{
    StartApplication();
    static SZoneScene scene;
    return scene;
}

// Replays the time the script measured instead of timing anything, so its benchmarks must be
// registered with UseManualTime.
void ReportVtk(benchmark::State &state, const std::pair<double, double> &vtk)
{
    if (vtk.second < 0.0) {
        state.SkipWithError("VTK could not be run");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(vtk.second / 1000.0);
}

// Best of the steps, the plane moving by 1 each step; the first step loads
// the grid and the solutions, as VTK holds them in memory.
void DragSteps(benchmark::State &state, SSimulation &simulation, const std::pair<double, double> &vtk,
               const char *what)
{
    // Untimed, and at a plane the loop never visits, so the first timed step still has to make a
    // new cut.
    simulation.Step(19.5);
    double best = 1e300;
    double value = 20.5;
    SFluxResult flux;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        flux = simulation.Step(value);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Goes from 20.5 up to 50.5 and starts again, 31 planes in all. Consecutive steps never
        // share a plane, so no step can reuse the cut before it.
        value = value < 50.0 ? value + 1.0 : 20.5;
    }
    const double milliseconds = 1000.0 * best;
    // The best step is reported beside the library's own mean because the script also keeps its
    // best.
    state.counters["best_ms"] = milliseconds;
    state.counters["area"] = flux.area;
    if (vtk.second > 0.0) {
        // Above 1 means that MORVA is faster: 30 ms against 10 ms gives 3.
        state.counters["VTK/MORVA"] = vtk.second / milliseconds;
        std::fprintf(stderr, "plane drag step, %s: MORVA best %.2f ms, VTK best %.2f ms, ratio VTK/MORVA %.2f\n",
                     what, milliseconds, vtk.second, vtk.second / milliseconds);
    }
    // One more untimed step at the plane of the script's last one, so that the two fluxes can be
    // compared. The VTK figure is 0 when it was not run.
    std::fprintf(stderr, "MORVA flux at x = 24.5: %.6g (VTK %.6g)\n", simulation.Step(24.5).flux, vtk.first);
}

void BM_VtkCutAndIntegrateBlock(benchmark::State &state)
{
    ReportVtk(state, Scene().vtk);
}
// A single iteration is enough, as every further one would report the same stored time.
BENCHMARK(BM_VtkCutAndIntegrateBlock)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlaneDragStepBlock(benchmark::State &state)
{
    SScene &scene = Scene();
    DragSteps(state, *scene.simulation, scene.vtk, "200^3 block");
}
// Wall-clock time, as the script's perf_counter measures it. The 20 iterations take the plane from
// 20.5 to 39.5.
BENCHMARK(BM_PlaneDragStepBlock)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_VtkCutAndIntegrateZone(benchmark::State &state)
{
    ReportVtk(state, ZoneScene().vtk);
}
BENCHMARK(BM_VtkCutAndIntegrateZone)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlaneDragStepZone(benchmark::State &state)
{
    SZoneScene &scene = ZoneScene();
    DragSteps(state, *scene.simulation, scene.vtk, "1 M tetrahedra");
}
BENCHMARK(BM_PlaneDragStepZone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
