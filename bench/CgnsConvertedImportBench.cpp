// A Kelvo "CGNS..." import of a grid as a mesh converter writes it: 57,600
// tetrahedra in a MIXED section over a 24 x 20 x 20 box of 10,605 nodes,
// each side a MIXED face section with a boundary condition listing the
// side's vertices, as ImportCgnsFile makes the block and its boundary
// conditions and the grid then loads for the first view. Beside it the same
// grid without a ZoneBC, whose boundaries are its face sections: what
// matching the vertex conditions to the faces adds. The file is opened once
// for the checks and the import, as "CGNS..." does. Both files are written
// in a child process, and the CGNS and grid caches are emptied before each
// pass, as for a first import in a process; one thread drives both.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_CgnsConvertedImportBench.

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/detection/CGridFileCaches.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/io/CCgnsWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CgnsFileTiming.h"
#include "ChildProcess.h"
#include "PageFaults.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace
{
using Writer = CCgnsWriter;
constexpr int kNx = 24;
constexpr int kNy = 20;
constexpr int kNz = 20;

qint64 Node(int i, int j, int k)
{
    return 1 + i + (kNx + 1) * (j + (kNy + 1) * k);
}

// The box split into six tetrahedra per cell, with its sides as triangles.
Writer::SZone ConvertedBox(bool conditions)
{
    Writer::SZone zone;
    zone.name = "Box";
    for (int k = 0; k <= kNz; ++k)
        for (int j = 0; j <= kNy; ++j)
            for (int i = 0; i <= kNx; ++i)
                zone.nodes.push_back(DVector3D{double(i), double(j), double(k)});
    std::vector<qint64> cells;
    qint64 count = 0;
    for (int k = 0; k < kNz; ++k)
        for (int j = 0; j < kNy; ++j)
            for (int i = 0; i < kNx; ++i) {
                const qint64 c[8] = {Node(i, j, k),         Node(i + 1, j, k),     Node(i + 1, j + 1, k),
                                     Node(i, j + 1, k),     Node(i, j, k + 1),     Node(i + 1, j, k + 1),
                                     Node(i + 1, j + 1, k + 1), Node(i, j + 1, k + 1)};
                const int tets[6][4] = {{0, 1, 2, 6}, {0, 2, 3, 6}, {0, 3, 7, 6},
                                        {0, 7, 4, 6}, {0, 4, 5, 6}, {0, 5, 1, 6}};
                for (const auto &tet : tets) {
                    cells.push_back(CgnsTetra4);
                    for (const int corner : tet)
                        cells.push_back(c[corner]);
                    ++count;
                }
            }
    zone.sections.push_back(Writer::SSection{"Cells", CgnsMixed, count, cells});
    zone.cellCount = count;
    // Sides: x = 0, x = max, y = 0, y = max, z = 0, z = max.
    const char *const names[] = {"WEST", "EAST", "SOUTH", "NORTH", "BOTTOM", "TOP"};
    for (int side = 0; side < 6; ++side) {
        const int axis = side / 2;
        const int at = side % 2 == 0 ? 0 : (axis == 0 ? kNx : axis == 1 ? kNy : kNz);
        const int nu = axis == 0 ? kNy : kNx;
        const int nv = axis == 2 ? kNy : kNz;
        const auto node = [&](int u, int v) {
            return axis == 0 ? Node(at, u, v) : axis == 1 ? Node(u, at, v) : Node(u, v, at);
        };
        std::vector<qint64> faces;
        std::vector<qint64> points;
        qint64 triangles = 0;
        for (int v = 0; v <= nv; ++v)
            for (int u = 0; u <= nu; ++u)
                points.push_back(node(u, v));
        for (int v = 0; v < nv; ++v)
            for (int u = 0; u < nu; ++u) {
                for (const qint64 n : {qint64(CgnsTri3), node(u, v), node(u + 1, v), node(u + 1, v + 1),
                                       qint64(CgnsTri3), node(u, v), node(u + 1, v + 1), node(u, v + 1)})
                    faces.push_back(n);
                triangles += 2;
            }
        zone.sections.push_back(Writer::SSection{QByteArray("B_") + names[side], CgnsMixed, triangles, faces});
        if (conditions)
            zone.boundaryConditions.push_back(Writer::SBoundaryCondition{
                QByteArray("BC") + QByteArray::number(side + 1) + "_on_B_" + names[side], 2, 2, points,
                side == 0 ? 20 : 1, names[side]});
    }
    return zone;
}

struct SFiles
{
    QString withConditions;
    QString withoutConditions;
    bool written = false;
};

const SFiles &Files()
{
    static CBenchDataDir folder;
    static const SFiles files = [] {
        SFiles made{folder.filePath("converted.cgns"), folder.filePath("sections.cgns")};
        made.written = RunInChildProcess([&] {
            return Writer::Write(made.withConditions, {Writer::MakeBase({ConvertedBox(true)})}) &&
                   Writer::Write(made.withoutConditions, {Writer::MakeBase({ConvertedBox(false)})});
        });
        return made;
    }();
    return files;
}

// Seconds of one import and the first load of its grid; -1 when either
// fails.
double ImportOnce(const QString &path, qint64 &boundaries)
{
    auto *simulation = new CKelvoSimulation();
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 id = simulations->AddSimulation(simulation, -1);
    QElapsedTimer timer;
    timer.start();
    double seconds = -1.0;
    // As "CGNS..." opens the file once for the checks and the import.
    const CCgnsOpenScope openOnce;
    if (!simulation->ImportCgnsFile(path)) {
        std::printf("ImportCgnsFile refused %s\n", qPrintable(path));
    } else {
        const QVector<CItem *> blocks = simulation->GetItemList(CKelvoSimulation::BlockItemType);
        TDisposeHandle<IGrid> grid(blocks.size() == 1 ? CGridManager::Instance().getGrid(
                                                            id, blocks.first()->GetId(), -1, -1.0)
                                                      : nullptr);
        if (grid && grid->GetNodeCount() > 0 && grid->GetCellCount() > 0) {
            seconds = timer.nsecsElapsed() * 1e-9;
            boundaries = grid->GetBoundaryNames().size();
        } else {
            std::printf("%d blocks, the grid %s: %lld nodes\n", int(blocks.size()),
                        grid ? "without cells" : "not loaded",
                        static_cast<long long>(grid ? grid->GetNodeCount() : -1));
        }
    }
    simulations->DiscardSimulation(id);
    QCoreApplication::processEvents();
    return seconds;
}

void Import(benchmark::State &state, bool conditions)
{
    const SFiles &files = Files();
    if (!files.written) {
        state.SkipWithError("the grids could not be written");
        return;
    }
    const QString &path = conditions ? files.withConditions : files.withoutConditions;
    const CPageFaultCount faults;
    double total = 0.0;
    qint64 boundaries = 0;
    for (auto _ : state) {
        ForgetCgnsCaches();
        CGridFileCaches::Instance().Clear();
        const double seconds = ImportOnce(path, boundaries);
        if (seconds < 0.0) {
            state.SkipWithError("the import failed");
            return;
        }
        total += seconds;
        state.SetIterationTime(seconds);
    }
    faults.Report(state);
    state.counters["boundaries"] = double(boundaries);
    std::printf("%s: %.1f ms per import of %d tetrahedra, %lld boundaries\n",
                conditions ? "vertex conditions over the face sections" : "face sections without ZoneBC",
                1e3 * total / double(state.iterations()), 6 * kNx * kNy * kNz, static_cast<long long>(boundaries));
}

void BM_ImportWithVertexConditions(benchmark::State &state)
{
    Import(state, true);
}
BENCHMARK(BM_ImportWithVertexConditions)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportWithoutZoneBC(benchmark::State &state)
{
    Import(state, false);
}
BENCHMARK(BM_ImportWithoutZoneBC)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
