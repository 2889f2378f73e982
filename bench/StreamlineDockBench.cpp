// The streamline dock's Add and Integrate on a PLOT3D data set of two
// 100 x 100 x 100 blocks side by side in rotating flow, beside VTK 9.1 on
// the same files in the same run (Debian's /usr/bin/python3 with
// python3-vtk9, started by this benchmark; filter updates only):
// - Rectangle Add of 250 x 250 = 62,500 seeds, each located in a cell of a
//   block for the seed table, against vtkProbeFilter with a
//   vtkStaticCellLocator over both blocks, the two run in turn, medians;
// - Integrate of 1,000 seeds (both directions, MaxSteps 2000, 5 steps per
//   cell) with the line drawable prepared, against vtkStreamTracer (RK4,
//   0.2 cell lengths, 2000 steps, both directions) on the two blocks.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_StreamlineDockBench.

#include "core/simulation/CSimulationManager.h"
#include "gui/docks/streamline/CStreamlineDataDock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/io/CPlot3DFlowSet.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "BenchApplication.h"
#include "CBenchDataDir.h"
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

rectangle = point_set(np.fromfile(sys.argv[3] + '.rectangle', dtype='<f8').reshape(-1, 3))
probes = []
for grid in grids:
    probe = vtk.vtkProbeFilter()
    probe.SetInputData(rectangle)
    probe.SetSourceData(grid)
    probe.SetCellLocatorPrototype(vtk.vtkStaticCellLocator())
    probes.append(probe)
def locate():
    found = 0
    for probe in probes:
        probe.Modified()
        probe.Update()
        mask = numpy_support.vtk_to_numpy(probe.GetOutput().GetPointData().GetArray(probe.GetValidPointMaskArrayName()))
        found += int(mask.sum())
    return found
seconds, found = best(locate)
print('locate', seconds * 1000.0, found)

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
    double vtkLocate = -1.0;
    double vtkTrace = -1.0;
    QByteArray vtkFound;
    QByteArray vtkPoints;

    SScene()
    {
        simulation = files.Load(kViewId,
                                {{{kSize, kSize, kSize}, DVector3D::Set(0, 0, 0), 1.0},
                                 {{kSize, kSize, kSize}, DVector3D::Set(kSize - 1, 0, 0), 1.0}},
                                &Rotating);
        CSimulationManager::Instance()->SetActiveSimulation(kViewId, simulation->GetSimulationId());
        dock = std::make_unique<CStreamlineDataDock>(nullptr);
        // The rectangle the Add makes, and the thousand seeds.
        Bind();
        dock->m_pSeedMethodCB->setCurrentIndex(3);
        SetRectangle();
        const QString prefix = files.GridPath() + QStringLiteral(".bench");
        WriteRawPoints(prefix + ".rectangle", RectanglePoints());
        // The grid and the rectangle's points, kept for bench/compare_vtk.py.
        const CBenchDataDir kept;
        QFile::remove(kept.filePath(QStringLiteral("dock-grid.x")));
        QFile::copy(files.GridPath(), kept.filePath(QStringLiteral("dock-grid.x")));
        WriteRawPoints(kept.filePath(QStringLiteral("dock-rectangle.raw")), RectanglePoints());
        WriteRawPoints(prefix + ".seeds", Seeds());
        const QStringList arguments{files.GridPath(), files.FlowPath(), prefix, QStringLiteral("3"),
                                    QString::number(kMaxSteps)};
        for (const QByteArray &line : RunVtkScript(kVtkScript, arguments, 3600000)) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 3 && words[0] == "locate") {
                vtkLocate = words[1].toDouble();
                vtkFound = words[2];
            } else if (words.size() == 3 && words[0] == "trace") {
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

    static QVector<DVector3D> RectanglePoints()
    {
        QVector<DVector3D> points;
        for (int i = 0; i < kRows; ++i)
            for (int j = 0; j < kRows; ++j)
                points << DVector3D::Set(float(0.3) + float(j * (2 * kSize - 2.0) / kRows),
                                         float(0.3) + float(i * (kSize - 1.0) / kRows), float(49.5));
        return points;
    }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1.0 : values[values.size() / 2];
}

// One run of the VTK probes (the script's trace cut to one step).
double VtkLocateMilliseconds(SScene &scene)
{
    const QString prefix = scene.files.GridPath() + QStringLiteral(".bench");
    const QStringList arguments{scene.files.GridPath(), scene.files.FlowPath(), prefix, QStringLiteral("1"),
                                QStringLiteral("1")};
    for (const QByteArray &line : RunVtkScript(kVtkScript, arguments, 600000)) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "locate")
            return words[1].toDouble();
    }
    return -1.0;
}

void BM_RectangleAddLocatesSeeds(benchmark::State &state)
{
    SScene &scene = Scene();
    std::vector<double> morva, vtk;
    qint64 located = 0;
    for (auto _ : state) {
        CStreamlineSelectable *streamline = scene.Bind();
        scene.dock->m_pSeedMethodCB->setCurrentIndex(3);
        scene.SetRectangle();
        const auto start = std::chrono::steady_clock::now();
        scene.dock->m_pRectangeAddSeedsB->click();
        morva.push_back(1000.0 * Seconds(start));
        located = 0;
        for (qint64 id : streamline->GetSeedIds())
            located += streamline->GetSeedZoneId(id) >= 0;
        delete streamline;
        state.PauseTiming();
        vtk.push_back(VtkLocateMilliseconds(scene));
        state.ResumeTiming();
    }
    const double milliseconds = Median(morva);
    const double vtkMilliseconds = Median(vtk);
    state.counters["located"] = double(located);
    state.counters["add_ms"] = milliseconds;
    if (vtkMilliseconds > 0.0) {
        state.counters["VTK/MORVA"] = vtkMilliseconds / milliseconds;
        std::fprintf(stderr, "rectangle: MORVA adds and locates %d seeds (%lld in a cell) in %.1f ms, VTK "
                             "vtkProbeFilter finds %s in %.1f ms (medians of %zu runs in turn): MORVA %.2fx VTK "
                             "(goal 1.5x)\n",
                     kRows * kRows, located, milliseconds, scene.vtkFound.constData(), vtkMilliseconds,
                     morva.size(), vtkMilliseconds / milliseconds);
    }
}
BENCHMARK(BM_RectangleAddLocatesSeeds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kAddRuns);

// FNV-1a over every point's coordinates, item and cell, line by line: equal
// digests mean equal lines to the last bit.
quint64 LinesDigest(const QVector<StreamlinePolyline> &lines)
{
    quint64 hash = 14695981039346656037ULL;
    const auto add = [&hash](const void *bytes, size_t size) {
        for (size_t b = 0; b < size; ++b) {
            hash ^= static_cast<const unsigned char *>(bytes)[b];
            hash *= 1099511628211ULL;
        }
    };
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
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.dock->m_pIntegrateB->click();
        streamline->GetStreamlineDrawable()->Prepare();
        times.push_back(1000.0 * Seconds(start));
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
