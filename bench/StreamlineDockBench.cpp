// The streamline dock's Add and Integrate on a PLOT3D data set of two
// 100 x 100 x 100 blocks side by side in rotating flow, beside VTK 9.1 on
// the same files in the same run (Debian's /usr/bin/python3 with
// python3-vtk9, started by this benchmark; filter updates only):
// - Rectangle Add of 250 x 250 = 62,500 seeds through the dock's button,
//   each located in a cell of a block for the seed table, against
//   bench/rectangle_probe_vtk.py probing the same points in the same grid
//   (the faster of a vtkProbeFilter per block and a
//   vtkCompositeDataProbeFilter, vtkStaticCellLocator, Update() alone),
//   one untimed Add and probe first, then the two in turn, best and median;
// - Integrate of 1,000 seeds (both directions, MaxSteps 2000, 5 steps per
//   cell) with the line drawable prepared, against vtkStreamTracer (RK4,
//   0.2 cell lengths, 2000 steps, both directions) on the two blocks.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_StreamlineDockBench
// (under taskset -c N both sides run on one thread, VTK on its Sequential backend).

#include "core/simulation/CSimulationManager.h"
#include "gui/docks/streamline/CStreamlineDataDock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/io/CPlot3DFlowSet.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "ChildProcess.h"
#include "PageFaults.h"
#include "Plot3dDataSetLoad.h"
#include "SpiralSeeds.h"
#include "VtkPython.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kViewId = 1;
constexpr int kSize = 100;
constexpr int kSeeds = 1000;
constexpr int kMaxSteps = 2000;
// 250 x 250 seeds.
constexpr int kRows = 250;
constexpr int kAddRuns = 5;

// Rotation about the line x = 99, y = 49.5 (the blocks' common face),
// climbing slowly along z.
double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

DVector3D Rotating(const DVector3D &p)
{
    return DVector3D::Set(-(p.y - 49.5), p.x - 99.0, 2.0);
}

QVector<DVector3D> Seeds()
{
    return SpiralSeeds(kSeeds, 99.0, 49.5, 5.0, 40.0, 10.0, 0.07);
}

const char *kVtkScript = R"(
def blocks(path, arrays, header):
    raw = open(path, 'rb').read()
    count = np.frombuffer(raw, '<i4', 1, 0)[0]
    dims = np.frombuffer(raw, '<i4', 3 * count, 4).reshape(count, 3)
    at = 4 + 12 * count
    out = []
    for d in dims:
        at += 8 * header
        n = int(d[0] * d[1] * d[2])
        out.append((d, np.frombuffer(raw, '<f8', arrays * n, at).reshape(arrays, n)))
        at += 8 * arrays * n
    return out

grids = []
for (d, xyz), (_, q) in zip(blocks(sys.argv[1], 3, 0), blocks(sys.argv[2], 5, 4)):
    grid = structured_grid(d, xyz.T)
    set_velocity(grid, (q[1:4] / q[0]).T)
    grids.append(grid)
multi = vtk.vtkMultiBlockDataSet()
for b, grid in enumerate(grids):
    multi.SetBlock(b, grid)
repeat = int(sys.argv[4])

def best(run):
    fastest = float('inf')
    for _ in range(repeat):
        start = time.perf_counter()
        result = run()
        fastest = min(fastest, time.perf_counter() - start)
    return fastest, result

def middle(run):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        result = run()
        times.append(time.perf_counter() - start)
    return sorted(times)[len(times) // 2], result

seeds = point_set(np.fromfile(sys.argv[3] + '.seeds', dtype='<f8').reshape(-1, 3))
tracer = rk4_tracer(multi, seeds, int(sys.argv[5]))
tracer.SetIntegrationDirectionToBoth()
def trace():
    tracer.Modified()
    tracer.Update()
    return tracer.GetOutput().GetNumberOfPoints()
seconds, points = middle(trace)
print('trace', seconds * 1000.0, points)
)";

struct SScene
{
    CPlot3DFlowSet files;
    CPlot3DSimulation *simulation = nullptr;
    std::unique_ptr<CStreamlineDataDock> dock;
    double vtkTrace = -1.0;
    QByteArray vtkPoints;

    // The data set is written (and loaded, which writing it takes) by a
    // child process; this one opens it as the data-set dialog does, so that
    // its heap holds what the application's does after the load.
    SScene()
    {
        if (!RunInChildProcess([this] {
                return files.Load(kViewId,
                                  {{{kSize, kSize, kSize}, DVector3D::Set(0, 0, 0), 1.0},
                                   {{kSize, kSize, kSize}, DVector3D::Set(kSize - 1, 0, 0), 1.0}},
                                  &Rotating) != nullptr;
            }))
            qFatal("the dock's data set could not be written (%s)", qPrintable(files.GridPath()));
        simulation = OpenPlot3dDataSet(kViewId, files.GridPath(), files.FlowPath(), {0, 1});
        CSimulationManager::Instance()->SetActiveSimulation(kViewId, simulation->GetSimulationId());
        dock = std::make_unique<CStreamlineDataDock>(nullptr);
        // The thousand seeds.
        const QString prefix = files.GridPath() + QStringLiteral(".bench");
        WriteRawPoints(prefix + ".seeds", Seeds());
        const QStringList arguments{files.GridPath(), files.FlowPath(), prefix, QStringLiteral("3"),
                                    QString::number(kMaxSteps)};
        for (const QByteArray &line : RunVtkScript(kVtkScript, arguments, 3600000)) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 3 && words[0] == "trace") {
                vtkTrace = words[1].toDouble();
                vtkPoints = words[2];
            }
        }
    }

    // A new streamline without seeds, bound to the dock.
    CStreamlineSelectable *Bind()
    {
        const qint64 serial = simulation->CreateStreamline(kViewId, false);
        auto *streamline = dynamic_cast<CStreamlineSelectable *>(
            CSelectableManager::Instance()->FindSelectable(kViewId, simulation->GetSimulationId(), serial));
        dock->SlotSelectableDoubleClicked(streamline);
        dock->m_pMaxStepsSB->setValue(kMaxSteps);
        return streamline;
    }

    void SetRectangle()
    {
        dock->m_pChoosePlaneCB->setCurrentIndex(0);
        dock->m_pMDirectionStartE_2->setText(QStringLiteral("0.3"));
        dock->m_pMDirectionEndE_2->setText(QString::number(2 * kSize - 1.7));
        dock->m_pNDirectionStartE_2->setText(QStringLiteral("0.3"));
        dock->m_pNDirectionEndE_2->setText(QString::number(kSize - 0.7));
        dock->m_pConstantDirE->setText(QStringLiteral("49.5"));
        dock->m_pRectangleNRowsE->setText(QString::number(kRows));
        dock->m_pRectangleNColsE->setText(QString::number(kRows));
    }

    // A new streamline with the seeds of the Rectangle page's Add, which
    // alone is timed; the milliseconds it took and its minor page faults.
    CStreamlineSelectable *AddRectangle(double &milliseconds, qint64 &faults)
    {
        CStreamlineSelectable *streamline = Bind();
        dock->m_pSeedMethodCB->setCurrentIndex(3);
        SetRectangle();
        const qint64 faultsBefore = MinorPageFaults();
        const auto start = std::chrono::steady_clock::now();
        dock->m_pRectangeAddSeedsB->click();
        milliseconds = 1000.0 * Seconds(start);
        faults = MinorPageFaults() - faultsBefore;
        return streamline;
    }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1.0 : values[values.size() / 2];
}

// FNV-1a over the bytes, going on from hash.
quint64 Fnv(quint64 hash, const void *bytes, size_t size)
{
    for (size_t b = 0; b < size; ++b) {
        hash ^= static_cast<const unsigned char *>(bytes)[b];
        hash *= 1099511628211ULL;
    }
    return hash;
}

constexpr quint64 kFnvStart = 14695981039346656037ULL;

// Every seed's id, point, zone and cell: equal digests mean equal seed tables.
quint64 SeedsDigest(const CStreamlineSelectable::SSeedTable &seeds)
{
    quint64 hash = kFnvStart;
    for (int s = 0; s < seeds.ids.size(); ++s) {
        const DVector3D &p = seeds.points.at(s);
        const IVector3D &c = seeds.ijks.at(s);
        const double xyz[3] = {p.x, p.y, p.z};
        const qint64 rest[5] = {seeds.ids.at(s), seeds.zoneIds.at(s), c.i, c.j, c.k};
        hash = Fnv(Fnv(hash, xyz, sizeof xyz), rest, sizeof rest);
    }
    return hash;
}

// One round of the peer on the points: the faster probe's milliseconds, -1 when it did not run.
double VtkProbeMilliseconds(const QString &points, QByteArray &found, QByteArray &backend)
{
    const QString script = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/rectangle_probe_vtk.py";
    double fastest = -1.0;
    for (const QByteArray &line : RunPython({script, Scene().files.GridPath(), points, "--repeat", "1"}, 600000)) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 2 && words[0] == "backend") {
            backend = line.mid(8);
        } else if (words.size() == 3) {
            const double milliseconds = words[1].toDouble();
            if (fastest < 0.0 || milliseconds < fastest) {
                fastest = milliseconds;
                found = words[2];
            }
        }
    }
    return fastest;
}

void BM_RectangleAddLocatesSeeds(benchmark::State &state)
{
    SScene &scene = Scene();
    // The untimed first Add gives the points both sides locate.
    double milliseconds = 0.0;
    qint64 faults = 0;
    CStreamlineSelectable *first = scene.AddRectangle(milliseconds, faults);
    const QString points = scene.files.GridPath() + QStringLiteral(".rectangle");
    WriteRawPoints(points, first->GetSeedPoints());
    // The grid and the rectangle's points, kept for bench/compare_vtk.py.
    const CBenchDataDir kept;
    QFile::remove(kept.filePath(QStringLiteral("dock-grid.x")));
    QFile::copy(scene.files.GridPath(), kept.filePath(QStringLiteral("dock-grid.x")));
    WriteRawPoints(kept.filePath(QStringLiteral("dock-rectangle.raw")), first->GetSeedPoints());
    delete first;
    std::vector<double> morva, vtk;
    qint64 located = 0;
    quint64 digest = 0;
    QByteArray found, backend;
    qint64 addFaults = 0;
    for (auto _ : state) {
        CStreamlineSelectable *streamline = scene.AddRectangle(milliseconds, faults);
        addFaults += faults;
        state.SetIterationTime(milliseconds / 1000.0);
        morva.push_back(milliseconds);
        const CStreamlineSelectable::SSeedTable seeds = streamline->GetSeedTable();
        located = std::count_if(seeds.zoneIds.begin(), seeds.zoneIds.end(), [](qint64 zone) { return zone >= 0; });
        digest = SeedsDigest(seeds);
        delete streamline;
        const double peer = VtkProbeMilliseconds(points, found, backend);
        if (peer > 0.0)
            vtk.push_back(peer);
    }
    state.counters["located"] = double(located);
    state.counters["add_ms"] = Median(morva);
    state.counters["faults"] = double(addFaults) / double(std::max<size_t>(1, morva.size()));
    if (vtk.size() == morva.size()) {
        const double best = *std::min_element(morva.begin(), morva.end());
        const double vtkBest = *std::min_element(vtk.begin(), vtk.end());
        state.counters["VTK/MORVA"] = Median(vtk) / Median(morva);
        std::fprintf(stderr, "rectangle: MORVA adds and locates %d seeds (%lld in a cell, digest %016llx) in %.1f ms "
                             "median, %.1f ms best; VTK probes (%s, backend %s) in %.1f ms median, %.1f ms best "
                             "(%zu rounds in turn): MORVA %.2fx VTK on medians, %.2fx on bests (goal 1.5x)\n",
                     kRows * kRows, located, static_cast<unsigned long long>(digest), Median(morva), best,
                     found.constData(), backend.constData(), Median(vtk), vtkBest, morva.size(),
                     Median(vtk) / Median(morva), vtkBest / best);
    }
}
BENCHMARK(BM_RectangleAddLocatesSeeds)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kAddRuns);

// Every point's coordinates, item and cell, line by line: equal digests
// mean equal lines to the last bit.
quint64 LinesDigest(const QVector<StreamlinePolyline> &lines)
{
    quint64 hash = kFnvStart;
    const auto add = [&hash](const void *bytes, size_t size) { hash = Fnv(hash, bytes, size); };
    for (const StreamlinePolyline &line : lines) {
        const qint64 size = line.size();
        add(&size, sizeof size);
        for (const SStreamlinePoint &point : line) {
            const double xyz[3] = {point.position.x, point.position.y, point.position.z};
            add(xyz, sizeof xyz);
            add(&point.itemId, sizeof point.itemId);
            add(&point.cellIndex, sizeof point.cellIndex);
        }
    }
    return hash;
}

void BM_IntegrateThousandSeeds(benchmark::State &state)
{
    SScene &scene = Scene();
    CStreamlineSelectable *streamline = scene.Bind();
    streamline->AddSeeds(Seeds());
    scene.dock->RefreshSeedTable();
    std::vector<double> times;
    qint64 points = 0;
    quint64 digest = 0;
    qint64 faults = 0;
    for (auto _ : state) {
        const qint64 faultsBefore = MinorPageFaults();
        const auto start = std::chrono::steady_clock::now();
        scene.dock->m_pIntegrateB->click();
        streamline->GetStreamlineDrawable()->Prepare();
        times.push_back(1000.0 * Seconds(start));
        faults += MinorPageFaults() - faultsBefore;
        state.SetIterationTime(times.back() / 1000.0);
        const QVector<StreamlinePolyline> &lines = streamline->GetStreamlineDrawable()->GetLines();
        points = 0;
        for (const StreamlinePolyline &line : lines)
            points += line.size();
        digest = LinesDigest(lines);
    }
    std::sort(times.begin(), times.end());
    const double milliseconds = times[times.size() / 2];
    state.counters["points"] = double(points);
    state.counters["faults"] = double(faults) / double(times.size());
    if (scene.vtkTrace > 0.0) {
        state.counters["VTK/MORVA"] = scene.vtkTrace / milliseconds;
        std::fprintf(stderr, "integrate: MORVA %d seeds (%lld points, digest %016llx) in %.1f ms (median of %zu), "
                             "VTK vtkStreamTracer (%s points) in %.1f ms (median): MORVA %.2fx VTK (goal 1.5x)\n",
                     kSeeds, points, static_cast<unsigned long long>(digest), milliseconds, times.size(),
                     scene.vtkPoints.constData(), scene.vtkTrace, scene.vtkTrace / milliseconds);
    }
    delete streamline;
}
BENCHMARK(BM_IntegrateThousandSeeds)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace

// The dock is a widget: the run needs an application.
int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv, [] { Scene().dock.reset(); });
}
