// The first load of a finely chunked CGNS result as a user makes it in the
// main window, in a process like the application's (a child made for each
// run, bench/GestureChildProcess.h), each step timed until the window is
// idle (bench/CGestureSteps.h), beside the CGNS library's own read of the
// same arrays (open, the three coordinates and the pressure read whole,
// close), timed in the benchmark's process after the window's child; the
// page faults of each, minor and major, beside them:
// - BM_FinelyChunkedFirstLoad/N: "Analyze..." -> "CGNS" of a folder holding
//   one unstructured zone of N vertices whose coordinates and vertex field
//   "Pressure" lie in deflated chunks of 64 values, until the view has drawn
//   its block ("analyze", the grid's first fetch), then the block's entry
//   clicked in the item panel and the view coloured by "Pressure"
//   ("colour", the field's first fetch). The gesture should take at most
//   twice the library's read.
// MORVA_BENCH_SIZES sets the vertex counts (default 1000, 10000, 100000,
// 1000000); with MORVA_BENCH_DATA the files are kept there and used again,
// so that the same benchmark built at another commit runs on the same
// files. Run under a display:
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_CgnsChunkedFirstLoadWindowBench
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/panels/CItemPanel.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/WindowGestures.h"

#include "CBenchDataDir.h"
#include "CGestureSteps.h"
#include "CWindowBenchPrompts.h"
#include "ChildProcess.h"
#include "FinelyChunkedCgnsZone.h"
#include "GestureChildProcess.h"
#include "MainWindowProcess.h"
#include "PageFaults.h"
#include "WindowBenchRuns.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <iterator>

namespace
{
constexpr hsize_t kChunkValues = 64;

// The folder of the zone's file (a kept one is used again); empty when it
// could not be written.
QString Folder(qint64 vertices)
{
    static CBenchDataDir data;
    const QString folder = data.filePath(QStringLiteral("chunked-%1-%2").arg(vertices).arg(kChunkValues));
    const QString file = Written(folder + QStringLiteral("/flow.cgns"), [vertices](const QString &path) {
        if (!WriteZone(path, vertices))
            return false;
        for (const char *array : kArrays) {
            if (!Rechunk(path, array, kChunkValues, false))
                return false;
        }
        return true;
    });
    return file.isEmpty() ? QString() : folder;
}

// The simulation the window's active view shows and its one block, or null.
CUnsBlock *ShownBlock(CMainWindow &window, ISimulation **shown = nullptr)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(window.GetActiveViewId());
    if (shown)
        *shown = simulation;
    const QVector<CItem *> blocks = simulation ? simulation->GetItemList(CUnsBlock::kItemType) : QVector<CItem *>();
    return blocks.size() == 1 ? dynamic_cast<CUnsBlock *>(blocks.first()) : nullptr;
}

// The block's entry clicked in the item panel and "Pressure" typed as the
// scalar field, as a user colours the view by it; what could not be found
// or clicked, empty when none.
QString ColourByPressure(CMainWindow &window)
{
    ISimulation *simulation = nullptr;
    CUnsBlock *block = ShownBlock(window, &simulation);
    if (block == nullptr)
        return QStringLiteral("no block shown");
    const qint64 view = window.GetActiveViewId();
    CItemPanel *panel = FindItemPanel(window, view, simulation->GetSimulationId());
    if (panel == nullptr)
        return QStringLiteral("no item panel of the shown simulation");
    const ISelectable *main = block->GetMainSelectable(view);
    if (main == nullptr || !ClickItemPanelEntries(*panel, {main}))
        return QStringLiteral("the block's row in the item panel could not be clicked");
    QLineEdit *scalar = window.GetVariableCommands()->Widgets().scalarField;
    if (scalar == nullptr)
        return QStringLiteral("no scalar field");
    scalar->setText(QStringLiteral("Pressure"));
    emit scalar->editingFinished();
    return QString();
}

// Whether the view is coloured by "Pressure".
bool Coloured(CMainWindow &window)
{
    ISimulation *simulation = nullptr;
    if (ShownBlock(window, &simulation) == nullptr)
        return false;
    const qint64 pressure =
        CVariableManager::Instance()->FindByName(simulation->GetSimulationId(), QStringLiteral("Pressure"), 1);
    return pressure != -1 && simulation->GetViewScalarVariable(window.GetActiveViewId()) == pressure;
}

QStringList FirstLoad(CMainWindow &window, const QString &folder)
{
    QAction *entry = FindToolButtonEntry(window, QStringLiteral("Analyze..."), QStringLiteral("CGNS"));
    if (!entry)
        return {QStringLiteral("error no Analyze... CGNS entry")};
    CWindowBenchPrompts prompts({folder});
    CGestureSteps steps;
    QString missing;
    steps.Add(QStringLiteral("analyze"), [entry] { entry->trigger(); },
              [&window] { return CGestureSteps::NoModal() && ShownBlock(window) != nullptr; });
    steps.Add(QStringLiteral("colour"), [&] { missing = ColourByPressure(window); },
              [&window] { return CGestureSteps::NoModal() && Coloured(window); });
    steps.StopWhen([&] { return !prompts.Boxes().isEmpty() || !missing.isEmpty(); });
    const bool ran = steps.Run(std::chrono::seconds(600));
    QStringList lines;
    for (const QString &box : prompts.Boxes())
        lines.append(QStringLiteral("box ") + QString(box).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    if (!missing.isEmpty())
        return QStringList{QStringLiteral("error colour: ") + missing} + lines;
    if (!ran)
        return QStringList{QStringLiteral("error the window did not become idle coloured by Pressure")} + lines;
    for (const QString &step : {QStringLiteral("analyze"), QStringLiteral("colour")})
        lines.append(QStringLiteral("%1 %2").arg(step).arg(steps.Seconds(step), 0, 'f', 3));
    return lines;
}

void BM_FinelyChunkedFirstLoad(benchmark::State &state)
{
    const qint64 vertices = state.range(0);
    const QString folder = Folder(vertices);
    if (folder.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    const std::vector<const char *> arrays(std::begin(kArrays), std::end(kArrays));
    SGestureChildRun run;
    double library = 0.0;
    SPageFaults libraryFaults;
    for (auto _ : state) {
        // The window's child first, so that it starts from the heap the
        // application's process starts from; the library's read after it.
        const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/morva-bench-home-XXXXXX"));
        run = RunGestureInChild([&] { return RunInMainWindow(home.path(), [&](CMainWindow &window) {
                                          return FirstLoad(window, folder);
                                      }); });
        const SPageFaults before = PageFaults();
        library = LibraryRead(folder + QStringLiteral("/flow.cgns"), arrays, vertices);
        libraryFaults = PageFaults() - before;
        state.SetIterationTime(run.Value(QStringLiteral("analyze")) + run.Value(QStringLiteral("colour")));
    }
    for (const QString &line : run.lines) {
        if (line.startsWith(QStringLiteral("error ")) || line.startsWith(QStringLiteral("box "))) {
            state.SkipWithError(line.toStdString().c_str());
            return;
        }
    }
    if (!run.ended || library < 0.0) {
        state.SkipWithError("the gesture or the library's read did not end");
        return;
    }
    const double analyze = run.Value(QStringLiteral("analyze"));
    const double colour = run.Value(QStringLiteral("colour"));
    state.counters["analyze s"] = analyze;
    state.counters["colour s"] = colour;
    state.counters["library s"] = library;
    state.counters["peak MB"] = run.Value(QStringLiteral("peak MB"));
    const double faults = run.Value(QStringLiteral("faults"));
    const double majorFaults = run.Value(QStringLiteral("major faults"));
    state.counters["faults"] = faults;
    state.counters["major faults"] = majorFaults;
    state.counters["library faults"] = double(libraryFaults.minor);
    state.counters["library major faults"] = double(libraryFaults.major);
    std::printf("%lld vertices, coordinates and pressure in deflated chunks of %llu values (%.1f MB): Analyze... > "
                "CGNS until drawn %.3f s, coloured by Pressure %.3f s, the gesture %.3f s (page faults of the "
                "window's process %.0f minor, %.0f major); the library's read of the four arrays %.3f s (%lld minor, "
                "%lld major); gesture / library %.2f\n",
                static_cast<long long>(vertices), static_cast<unsigned long long>(kChunkValues),
                QFileInfo(folder + QStringLiteral("/flow.cgns")).size() / 1e6, analyze, colour, analyze + colour,
                faults, majorFaults, library, static_cast<long long>(libraryFaults.minor),
                static_cast<long long>(libraryFaults.major), (analyze + colour) / library);
}

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, [] {
        for (const qint64 vertices : BenchCounts("MORVA_BENCH_SIZES", {1000, 10000, 100000, 1000000}))
            RegisterOneRun("BM_FinelyChunkedFirstLoad", vertices, &BM_FinelyChunkedFirstLoad);
    });
}
