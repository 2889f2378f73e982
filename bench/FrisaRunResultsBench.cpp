// The results of a generated Frisa run read back: CFrisaSimulation's
// solution-directory import (200 zones, one output over all of them, a grid
// and 20 solution steps of 200 blocks each, so only block headers are read)
// and its force-file import (50 triangles per zone, 10,000 polygons, two
// views), beside a plain sequential read of the same force files and of the
// PLOT3D headers (QFile). Each view's force packs share one copy of the lists.
#include "BenchApplication.h"
#include "CBenchDataDir.h"

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/sets/CPolygonPackSelectable.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/io/CPlot3DWriter.h"
#include "view/drawables/packs/CPolygonPackDrawable.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace
{
constexpr int kZones = 200;
constexpr int kSteps = 20;
constexpr int kTrianglesPerZone = 50;
// The zone lines of the output section in RunFolder() repeat these sizes as the text "i=1,9;
// j=1,9; k=1,5", so a change here has to be made there too.
const IVector3D kDims{9, 9, 5};
constexpr qint64 kView = 1;
constexpr qint64 kSecondView = 2;

// The first call writes the run and later calls return the stored path. Both benchmarks go through
// here, so either can run alone and both read the same files. The folder object is static because
// the path has to stay valid for the whole process.
const QString &RunFolder()
{
    static CBenchDataDir folder;
    static const QString path = [] {
        // A folder of its own: a kept data folder holds other benchmarks' logs.
        const QString root = folder.filePath(QStringLiteral("frisa-results"));
        // A log already in place means the run is reused as it stands: changed constants do not
        // reach a kept folder until it is deleted.
        if (QFile::exists(root + QStringLiteral("/global.log")) || !QDir().mkpath(root))
            return root;
        CFrisaRunWriter run;
        QStringList out{QStringLiteral("# p3d:global_n; node; do; a; b; whole; start:end:10")};
        const std::vector<IVector3D> blocks(kZones, kDims);
        QVector<CFrisaRunWriter::SForcePolygon> triangles;
        for (int n = 0; n < kTrianglesPerZone; ++n)
            triangles << CFrisaRunWriter::ForcePolygon({{double(n), 0, 0}, {n + 1.0, 0, 0}, {double(n), 1, 0}});
        // One record serves every zone: the same 50 triangles go into each of the 200 force files,
        // which gives 200 * 50 = 10,000 polygons per view.
        const QByteArray forces =
            CFrisaRunWriter::ForceRecord(4, {1, 1, 1}, quint32(kTrianglesPerZone), 0.5, 2.0, triangles);
        for (int z = 0; z < kZones; ++z) {
            const QString name = QStringLiteral("zone%1").arg(z);
            run.Zone(name, kDims);
            out << QStringLiteral("# zone: %1; i=1,9; j=1,9; k=1,5").arg(name);
            CPlot3DWriter::WriteFile(root + QStringLiteral("/%1.force").arg(name), forces);
        }
        run.Section(QStringLiteral("###### Out ######"), out);
        CFrisaRunWriter::WriteLog(root + QStringLiteral("/global.log"), {run.Run()});
        CFrisaRunWriter::WriteGrid(root + QStringLiteral("/global_n-10.xyzb"), blocks);
        // With s from 1 to 20 the names run from global_n-10.q to global_n-200.q, in the steps of
        // 10 that the output header line gives.
        for (int s = 1; s <= kSteps; ++s)
            CFrisaRunWriter::WriteSolution(root + QStringLiteral("/global_n-%1.q").arg(10 * s), blocks);
        return root;
    }();
    return path;
}

// Lets the set-up analyse the run without importing its results. While m_bImports is false both
// overrides report success and do nothing, so an import called during the analysis neither fails
// it nor adds packs before the timed loop.
class CBenchFrisaSimulation : public CFrisaSimulation
{
public:
    bool ImportSolutionDirectory(const QString &path, qint64 step) override
    {
        return !m_bImports || CFrisaSimulation::ImportSolutionDirectory(path, step);
    }
    bool ImportForceFiles(const QString &path) override
    {
        return !m_bImports || CFrisaSimulation::ImportForceFiles(path);
    }
    bool m_bImports = false;
};

// A simulation of the run's zones in two views, the imports not yet run.
CBenchFrisaSimulation &Simulation()
{
    static CBenchFrisaSimulation *simulation = [] {
        auto *held = new CBenchFrisaSimulation();
        // The order matters: the simulation needs its id before it can join the second view, the
        // directory must be set before the analysis, and the imports are switched on only after
        // it.
        CSimulationManager::Instance()->AddSimulation(held, kView);
        CSimulationManager::Instance()->AddSimulationToView(held->GetSimulationId(), kSecondView, kView);
        held->SetString(QStringLiteral("Directory"), RunFolder(), QString());
        held->AnalyzeRunDirectory(false);
        held->m_bImports = true;
        return held;
    }();
    return *simulation;
}

// Gathers the packs in a list of its own, so the caller can remove them from the manager without
// walking the manager's list meanwhile.
QVector<CPolygonPackSelectable *> ForcePacks(qint64 viewId, qint64 simulationId)
{
    QVector<CPolygonPackSelectable *> packs;
    for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(viewId, simulationId)) {
        if (auto *pack = dynamic_cast<CPolygonPackSelectable *>(selectable))
            packs << pack;
    }
    return packs;
}

void BM_ImportRunResults(benchmark::State &state)
{
    // Fetched before the loop, so that writing the run and analysing it stay out of the measured
    // time.
    CBenchFrisaSimulation &simulation = Simulation();
    const QString log = RunFolder() + QStringLiteral("/global.log");
    qint64 polygons = 0;
    bool shared = false;
    for (auto _ : state) {
        if (!simulation.ImportSolutionDirectory(log, 0) || !simulation.ImportForceFiles(log))
            state.SkipWithError("the results were not imported");
        // Counting, comparing and removing the packs is the benchmark's own work, not part of the
        // import.
        state.PauseTiming();
        const QVector<CPolygonPackSelectable *> first = ForcePacks(kView, simulation.GetSimulationId());
        const QVector<CPolygonPackSelectable *> second = ForcePacks(kSecondView, simulation.GetSimulationId());
        polygons = 0;
        for (const CPolygonPackSelectable *pack : first)
            polygons += pack->GetPolygonCount();
        // Equal addresses, not equal contents, prove the sharing: two separate copies of the same
        // polygons would compare unequal here. constData() is used because it does not detach a
        // shared list.
        shared = !first.isEmpty() && first.size() == second.size() &&
                 first[0]->GetPack()->GetPolygons().constData() == second[0]->GetPack()->GetPolygons().constData();
        // Each iteration then starts without the force packs of the one before, and the polygon
        // count stays that of a single import.
        for (CPolygonPackSelectable *pack : first + second)
            CSelectableManager::Instance()->RemoveSelectable(pack, false);
        state.ResumeTiming();
    }
    state.counters["times"] = double(simulation.GetTimeCount());
    state.counters["polygons per view"] = double(polygons);
    state.counters["views share lists"] = shared ? 1.0 : 0.0;
    state.SetLabel("200 zones, 21 PLOT3D files of 200 blocks, 200 force files of 50 triangles, two views");
}

void BM_PlainSequentialRead(benchmark::State &state)
{
    // The folder is written and listed before the loop, so only opening and reading the files is
    // timed.
    const QDir folder(RunFolder());
    const QStringList forces = folder.entryList({QStringLiteral("*.force")}, QDir::Files, QDir::Name);
    const QStringList plot3d =
        folder.entryList({QStringLiteral("*.q"), QStringLiteral("*.xyzb")}, QDir::Files, QDir::Name);
    // A PLOT3D header here is a 4-byte block count and three 4-byte sizes per block: 4 + 12 * 200
    // = 2404 bytes from each of the 21 files.
    const qint64 headerBytes = 4 + 12 * kZones;
    qint64 bytes = 0;
    for (auto _ : state) {
        // Reset so that the counter gives the bytes of one pass, however many iterations run.
        bytes = 0;
        for (const QString &name : forces) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
        for (const QString &name : plot3d) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.read(headerBytes).size();
        }
        // Keeps the compiler from dropping the sum as an unused result.
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
    state.SetLabel("baseline: QFile reads of the force files and PLOT3D headers");
}
} // namespace

BENCHMARK(BM_ImportRunResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
