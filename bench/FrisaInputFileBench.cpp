// Writing the whole Frisa input file of a generated set-up of 200 zones
// (six BCs each, 20 bodies holding them, 20 phantoms of the five shapes,
// an output over ranges of every ten zones and a log per body) as the run
// preparation writes it, beside its floor: the same bytes written with one
// write call into a fresh file. Both run in turn in every iteration; the
// counters give both times and their ratio, writer over floor, and apart
// the floor with the data sync that the saved file makes before it
// replaces the old one. The file written last must equal the first one
// written (but for the minute of its header) and the floor's copy of it;
// otherwise the benchmark fails.
// Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_FrisaInputFileBench.

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/files/FrisaSolverSections.h"

#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "CurvedBlockPoints.h"
#include "FrisaBenchCase.h"
#include "OneWriteFile.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kZones = 200;

struct SScene {
    CBenchDataDir data;
    CFrisaSimulation *simulation = nullptr;

    SScene()
    {
        CurvedBlock::EnsureApplication();
        simulation = new CFrisaSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, 1);
        FrisaBenchCase::Build(*simulation, kZones, QStringLiteral("/data/case/grids"));
    }

    QString Written() const { return data.filePath(QStringLiteral("input_file")); }
    QString Floor() const { return data.filePath(QStringLiteral("floor")); }
};

SScene &Scene()
{
    static SScene scene;
    return scene;
}

bool Export(SScene &scene)
{
    return ExportFrisaInputFile(*scene.simulation, scene.Written(), kFrisaWholeInput, {}, true, false);
}

// The text without its "Created on" line, which names the minute.
QByteArray WithoutClock(QByteArray bytes)
{
    const int start = bytes.indexOf("#\t Created on ");
    if (start >= 0)
        bytes.remove(start, bytes.indexOf('\n', start) - start);
    return bytes;
}

void BM_InputFileBesideOneWrite(benchmark::State &state)
{
    SScene &scene = Scene();
    CRecordedAnswers answers;
    if (!Export(scene)) {
        state.SkipWithError("export failed");
        return;
    }
    const QByteArray first = FileBytes(scene.Written());
    if (!TimeBesideOneWrite(
            state, [&scene] { return Export(scene); }, scene.Floor(), first))
        return;
    const QByteArray last = FileBytes(scene.Written());
    if (WithoutClock(last) != WithoutClock(first) || FileBytes(scene.Floor()) != first)
        state.SkipWithError("the files differ");
    else if (!answers.TakeBoxes().isEmpty())
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_InputFileBesideOneWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
