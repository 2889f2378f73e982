// Opening a saved Frisa simulation of 200 zones (six BCs each, 20 bodies,
// 20 phantoms, outputs over the zones and a log per body; its grids in two
// PLOT3D files of 100 blocks of 33 x 33 x 17 nodes), renaming one
// zone in an edit and undoing that edit, beside reading the file's bytes
// into memory. Both run in turn in every iteration (the opened simulation
// is closed after its clock stops); the counters give both times and
// their ratio, open and undo over the read, and apart the read of the
// file with the grid files it names, which the open reads too.
// Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_FrisaOpenUndoBench.

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/model/zones/CZone.h"

#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "CurvedBlockPoints.h"
#include "FrisaBenchCase.h"
#include "OneWriteFile.h"
#include "support/io/CPlot3DWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr int kZones = 200;

struct SScene {
    CBenchDataDir data;
    CFrisaModule module;
    bool saved = false;

    SScene()
    {
        CurvedBlock::EnsureApplication();
        for (int file = 0; file * FrisaBenchCase::kBlocksPerGridFile < kZones; ++file) {
            std::vector<SPlot3DTestBlock> blocks;
            for (int n = 0; n < FrisaBenchCase::kBlocksPerGridFile; ++n)
                blocks.push_back(CPlot3DWriter::Lattice(FrisaBenchCase::kDims, 40.0 * n));
            const QString path = FrisaBenchCase::GridFile(data.path(), file * FrisaBenchCase::kBlocksPerGridFile);
            if (!CPlot3DWriter::WriteFile(path, CPlot3DWriter::SOptions(), blocks))
                return;
        }
        auto *simulation = new CFrisaSimulation();
        const qint64 id = CSimulationManager::Instance()->AddSimulation(simulation, 1);
        FrisaBenchCase::Build(*simulation, kZones, data.path());
        saved = module.SaveSimulation(File(), id);
        CSimulationManager::Instance()->DiscardSimulation(id);
    }

    QString File() const { return data.filePath(QStringLiteral("case.morva")); }
    QStringList GridFiles() const
    {
        QStringList files;
        for (int zone = 0; zone < kZones; zone += FrisaBenchCase::kBlocksPerGridFile)
            files.append(FrisaBenchCase::GridFile(data.path(), zone));
        return files;
    }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

// Opens the file, renames its first zone in an edit and undoes it; the
// simulation's id, -1 when a step failed.
qint64 OpenEditUndo(SScene &scene)
{
    const qint64 id = scene.module.OpenSimulation(scene.File(), 1);
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(id);
    if (!simulation)
        return -1;
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    if (zones.isEmpty())
        return -1;
    simulation->BeginEdit();
    zones.first()->SetName(QStringLiteral("Renamed"), 0);
    simulation->EndEdit(false);
    if (!simulation->Undo())
        return -1;
    CItem *first = simulation->GetItemList(CZone::kItemType).value(0);
    return first && first->GetName(0) == QLatin1String("Zone0") ? id : -1;
}

void BM_OpenAndUndoBesideTheFileRead(benchmark::State &state)
{
    SScene &scene = Scene();
    if (!scene.saved) {
        state.SkipWithError("the simulation was not saved");
        return;
    }
    CRecordedAnswers answers;
    double openSeconds = 0.0;
    double readSeconds = 0.0;
    double gridSeconds = 0.0;
    qint64 bytes = 0;
    qint64 gridBytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const qint64 id = OpenEditUndo(scene);
        const auto middle = std::chrono::steady_clock::now();
        bytes = FileBytes(scene.File()).size();
        const auto end = std::chrono::steady_clock::now();
        if (id == -1 || bytes == 0) {
            state.SkipWithError("open, edit or undo failed");
            return;
        }
        openSeconds += std::chrono::duration<double>(middle - start).count();
        readSeconds += std::chrono::duration<double>(end - middle).count();
        gridBytes = 0;
        for (const QString &grid : scene.GridFiles())
            gridBytes += FileBytes(grid).size();
        gridSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - end).count();
        state.PauseTiming();
        CSimulationManager::Instance()->DiscardSimulation(id);
        state.ResumeTiming();
    }
    const QStringList boxes = answers.TakeBoxes();
    if (!boxes.isEmpty()) {
        state.SkipWithError(("a message was shown: " + boxes.first()).toStdString().c_str());
        return;
    }
    const double iterations = double(state.iterations());
    state.counters["open_undo_ms"] = 1000.0 * openSeconds / iterations;
    state.counters["read_ms"] = 1000.0 * readSeconds / iterations;
    state.counters["ratio"] = readSeconds > 0.0 ? openSeconds / readSeconds : 0.0;
    state.counters["bytes"] = double(bytes);
    state.counters["with_grids_ms"] = 1000.0 * (readSeconds + gridSeconds) / iterations;
    state.counters["ratio_with_grids"] =
        readSeconds + gridSeconds > 0.0 ? openSeconds / (readSeconds + gridSeconds) : 0.0;
    state.counters["grid_bytes"] = double(gridBytes);
}
BENCHMARK(BM_OpenAndUndoBesideTheFileRead)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
