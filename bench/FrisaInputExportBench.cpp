// Exporting the geometry part of a Frisa input file for 2,000 zones of
// 33 x 33 x 17 nodes with six BCs each (one per face: walls, farfields
// with parameters and symmetries), cut by size into four pieces each
// ("Run.CropMethod" 1), beside a plain write of the same text: the exported
// file's lines read back once, then written line by line through a text
// stream into a saved file. Both run in turn in every iteration; the
// counters give both times and their ratio, export over plain write.
// Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_FrisaInputExportBench.

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/files/FrisaSolverSections.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"

#include "CBenchDataDir.h"
#include "CurvedBlockPoints.h"
#include "FrisaBenchCase.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

constexpr int kZones = 2000;

struct SScene {
    CBenchDataDir data;
    CFrisaSimulation *simulation = nullptr;
    QStringList lines;

    SScene()
    {
        CurvedBlock::EnsureApplication();
        simulation = new CFrisaSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, 1);
        for (int n = 0; n < kZones; ++n)
            FrisaBenchCase::AddZone(*simulation, n, QStringLiteral("/data/case/grids"));
        simulation->SetCropMethod(1);
        const IVector3D &dims = FrisaBenchCase::kDims;
        simulation->SetCropMaximumPoints(dims.i * dims.j * dims.k / 3);
    }

    QString Exported() const { return data.filePath(QStringLiteral("case")); }
    QString Plain() const { return data.filePath(QStringLiteral("plain")); }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

bool Export(SScene &scene)
{
    return ExportFrisaInputFile(*scene.simulation, scene.Exported(), kFrisaGeometryInput, {}, true, false);
}

bool WritePlain(const SScene &scene)
{
    QSaveFile file(scene.Plain());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    for (const QString &line : scene.lines)
        out << line << '\n';
    out.flush();
    return file.commit();
}

void BM_GeometryExportBesidePlainWrite(benchmark::State &state)
{
    SScene &scene = Scene();
    if (!Export(scene)) {
        state.SkipWithError("export failed");
        return;
    }
    QFile written(scene.Exported() + QStringLiteral("_geometry"));
    if (!written.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no exported file");
        return;
    }
    scene.lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
    double exportSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Export(scene));
        const auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(WritePlain(scene));
        const auto end = std::chrono::steady_clock::now();
        exportSeconds += std::chrono::duration<double>(middle - start).count();
        plainSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double iterations = double(state.iterations());
    state.counters["export_ms"] = 1000.0 * exportSeconds / iterations;
    state.counters["plain_ms"] = 1000.0 * plainSeconds / iterations;
    state.counters["ratio"] = plainSeconds > 0.0 ? exportSeconds / plainSeconds : 0.0;
    state.counters["lines"] = double(scene.lines.size());
}
BENCHMARK(BM_GeometryExportBesidePlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
