// Locating points in a curved 100^3 PLOT3D block through the PLOT3D
// simulation: 100,000 points along 100 paths, each hinted by the block and
// cell found for the point before it, and 10,000 random points without a
// hint, each through the simulation and all through one lease of the block's
// grid (its box tree built before the clock). bench/locate_vtk.py times VTK's
// probe and vtkStaticCellLocator's FindCell of the same points beside it.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_LocatePointBench
// or /usr/bin/python3 bench/locate_vtk.py --build build.

#include "core/simulation/CSimulationManager.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CBlockCellLocator.h"
#include "modules/structured/model/CBlockGridLease.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DFileSets.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QStandardPaths>

#include "CBenchDataDir.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr qint32 kSize = 100;
constexpr int kPaths = 100;
constexpr int kPathPoints = 1000;
constexpr int kRandomPoints = 10000;

struct SPoint
{
    double x, y, z;
};

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_LocatePointBench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    new QApplication(argc, argv);
}

// One double-precision block with 4-byte Fortran record markers.
bool WriteCurvedBlock(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    const qint64 n = qint64(kSize) * kSize * kSize;
    out << qint32(4) << qint32(1) << qint32(4);
    out << qint32(12) << kSize << kSize << kSize << qint32(12);
    out << qint32(24 * n);
    for (int axis = 0; axis < 3; ++axis)
        for (qint32 k = 0; k < kSize; ++k)
            for (qint32 j = 0; j < kSize; ++j)
                for (qint32 i = 0; i < kSize; ++i) {
                    const double v[3] = {i + 0.3 * std::sin(0.1 * j), j + 0.3 * std::sin(0.1 * k),
                                         k + 0.3 * std::sin(0.1 * i)};
                    out << v[axis];
                }
    out << qint32(24 * n);
    return out.status() == QDataStream::Ok;
}

std::vector<SPoint> MakePoints()
{
    std::mt19937 random(44);
    std::uniform_real_distribution<double> start(5.0, 60.0), inside(1.0, 97.0);
    std::vector<SPoint> points;
    for (int p = 0; p < kPaths; ++p) {
        SPoint at{start(random), start(random), start(random)};
        for (int s = 0; s < kPathPoints; ++s) {
            points.push_back(at);
            at = {at.x + 0.031, at.y + 0.023, at.z + 0.017};
        }
    }
    for (int r = 0; r < kRandomPoints; ++r)
        points.push_back({inside(random), inside(random), inside(random)});
    return points;
}

struct SScene
{
    CBenchDataDir data;
    CPlot3DSimulation *simulation = nullptr;
    CBlock *block = nullptr;
    std::vector<SPoint> points;

    SScene()
    {
        EnsureApplication();
        const QString grid = data.filePath(QStringLiteral("curved100.x"));
        points = MakePoints();
        QFile file(data.filePath(QStringLiteral("locate-points.bin")));
        if (!WriteCurvedBlock(grid) || !file.open(QIODevice::WriteOnly))
            return;
        file.write(reinterpret_cast<const char *>(points.data()), qint64(points.size() * sizeof(SPoint)));
        simulation = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, 1);
        CDataPack set = ProbeFileSet(grid, FileSetRole_e::Grid);
        set.SetIntList(QStringLiteral("FileIndexList"), {0}, {});
        simulation->LoadDataSet(set, CDataPack(), {}, false, false);
        block = dynamic_cast<CBlock *>(simulation->GetItemList(0).value(0));
    }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

void BM_LocateHintedPaths(benchmark::State &state)
{
    SScene &scene = Scene();
    if (!scene.block) {
        state.SkipWithError("no block");
        return;
    }
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        for (int p = 0; p < kPaths; ++p) {
            CBlock *hint = nullptr;
            qint64 cell = CBlockCellLocator::kNotFound;
            for (int s = 0; s < kPathPoints; ++s) {
                const SPoint &point = scene.points[size_t(p * kPathPoints + s)];
                hint = scene.simulation->LocatePoint(5, point.x, point.y, point.z, hint, cell, -1.0);
                found += hint != nullptr;
            }
        }
    }
    state.counters["found"] = double(found);
}

void BM_LocateRandom(benchmark::State &state)
{
    SScene &scene = Scene();
    if (!scene.block) {
        state.SkipWithError("no block");
        return;
    }
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        for (int r = 0; r < kRandomPoints; ++r) {
            const SPoint &point = scene.points[size_t(kPaths * kPathPoints + r)];
            qint64 cell = CBlockCellLocator::kNotFound;
            found += scene.simulation->LocatePoint(5, point.x, point.y, point.z, nullptr, cell, -1.0) != nullptr;
        }
    }
    state.counters["found"] = double(found);
}

// The unhinted whole-block search alone: the grid leased once, as a tracer holds it.
void BM_LocateInBlock(benchmark::State &state)
{
    SScene &scene = Scene();
    if (!scene.block) {
        state.SkipWithError("no block");
        return;
    }
    const CBlockGridLease lease(*scene.block, -1.0);
    const SPoint &first = scene.points[size_t(kPaths * kPathPoints)];
    scene.block->LocatePointInBlock(lease, first.x, first.y, first.z); // builds the box tree
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        for (int r = 0; r < kRandomPoints; ++r) {
            const SPoint &point = scene.points[size_t(kPaths * kPathPoints + r)];
            found += scene.block->LocatePointInBlock(lease, point.x, point.y, point.z) != CBlockCellLocator::kNotFound;
        }
    }
    state.counters["found"] = double(found);
   
}

BENCHMARK(BM_LocateHintedPaths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocateRandom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocateInBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
