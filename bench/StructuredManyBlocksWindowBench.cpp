// The structured module's Analyze of many blocks as a user meets it in the
// main window, in a process like the application's (a child made for each
// run, bench/GestureChildProcess.h), each step timed until the window is
// idle (bench/CGestureSteps.h), with the process's peak resident memory and
// minor page faults:
// - BM_CgnsAnalyzeInWindow: "Analyze..." -> "CGNS" of a folder holding one
//   structured CGNS file of N zones of 3 × 3 × 3 nodes,
//   each with two fields at its nodes and a wall condition.
// - BM_Plot3dAnalyzeInWindow: "Analyze..." -> "PLOT3D" of a grid and a q
//   file of as many blocks: the "Simulation Files" dialog's add button, the
//   grid file chosen, the "Import Grids" list shown with every block
//   selected ("list"), its OK until the dialog shows the grid's row
//   ("rows"), the q file chosen ("q"), and the dialog's OK until the
//   window has drawn the blocks ("load").
// MORVA_BENCH_BLOCKS sets the counts (default 1000,3000,10000,30000: 10^5
// zones take more than the 4 GB a run may; PLOT3D runs only to the 10^4
// blocks a PLOT3D file may hold, a larger one is refused); with
// MORVA_BENCH_DATA the files are kept there and used again, so that the
// same benchmark built at another commit runs on the same files. Run under
// a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_StructuredManyBlocksWindowBench
#include "core/simulation/CSimulationManager.h"
#include "gui/dialogs/CListDialog.h"
#include "io/plot3d/Plot3DLayout.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/io/ManyZoneCgnsFiles.h"

#include "CBenchDataDir.h"
#include "CGestureSteps.h"
#include "CWindowBenchPrompts.h"
#include "ChildProcess.h"
#include "GestureChildProcess.h"
#include "MainWindowProcess.h"
#include "WindowBenchRuns.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
CBenchDataDir &Data()
{
    static CBenchDataDir data;
    return data;
}

// The folder of one structured CGNS file of the zones.
QString CgnsFolder(qint64 zones)
{
    const QString folder = Data().filePath(QStringLiteral("cgns-zones-%1").arg(zones));
    const QString file = Written(folder + QStringLiteral("/blocks.cgns"),
                                 [zones](const QString &path) { return WriteManyStructuredZones(path, zones); });
    return file.isEmpty() ? QString() : folder;
}

// The grid and q file of the blocks, 3 × 3 × 3 nodes each, side by side.
QStringList Plot3dFiles(qint64 blocks)
{
    const QString folder = Data().filePath(QStringLiteral("plot3d-blocks-%1").arg(blocks));
    const IVector3D dims{3, 3, 3};
    const QString grid = Written(folder + QStringLiteral("/blocks.x"), [&](const QString &path) {
        std::vector<SPlot3DTestBlock> nodes;
        nodes.reserve(size_t(blocks));
        for (qint64 b = 0; b < blocks; ++b)
            nodes.push_back(CPlot3DWriter::Lattice(dims, 3.0 * double(b)));
        return CPlot3DWriter::WriteFile(path, CPlot3DWriter::SOptions(), nodes);
    });
    const QString q = Written(folder + QStringLiteral("/blocks.q"), [&](const QString &path) {
        CPlot3DWriter::SOptions options;
        options.kind = CPlot3DWriter::KindQ;
        return CPlot3DWriter::WriteFile(
            path, options, CPlot3DWriter::MakeBlocks(std::vector<IVector3D>(size_t(blocks), dims), options));
    });
    if (grid.isEmpty() || q.isEmpty())
        return {};
    return {grid, q};
}

// The blocks of the simulation the window's active view shows.
qint64 ShownBlocks(CMainWindow &window)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(window.GetActiveViewId());
    auto *structured = dynamic_cast<CPlot3DSimulation *>(simulation);
    return structured ? structured->GetItemList(CBlock::kItemType).size() : -1;
}

// The message boxes asked, a line each.
QStringList BoxLines(const CWindowBenchPrompts &prompts)
{
    QStringList lines;
    for (const QString &box : prompts.Boxes())
        lines.append(QStringLiteral("box ") + QString(box).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return lines;
}

QStringList Figures(const CGestureSteps &steps, const QStringList &names, CMainWindow &window,
                    const CWindowBenchPrompts &prompts, double before)
{
    QStringList lines;
    for (const QString &name : names)
        lines.append(QStringLiteral("%1 %2").arg(name).arg(steps.Seconds(name), 0, 'f', 3));
    lines.append(QStringLiteral("blocks %1").arg(ShownBlocks(window)));
    lines.append(QStringLiteral("window MB %1").arg(before / 1e6, 0, 'f', 1));
    lines.append(BoxLines(prompts));
    return lines;
}

// Runs the gesture's steps; a message box ends them.
bool Ran(CGestureSteps &steps, const CWindowBenchPrompts &prompts)
{
    steps.StopWhen([&prompts] { return !prompts.Boxes().isEmpty(); });
    return steps.Run(std::chrono::seconds(1800));
}

QStringList Failure(const CWindowBenchPrompts &prompts)
{
    return QStringList{QStringLiteral("error the window did not become idle")} + BoxLines(prompts);
}

QStringList AnalyzeCgns(CMainWindow &window, const QString &folder)
{
    QAction *entry = FindToolButtonEntry(window, QStringLiteral("Analyze..."), QStringLiteral("CGNS"));
    if (!entry)
        return {QStringLiteral("error no Analyze... CGNS entry")};
    const double before = double(CPeakMemory::StatusBytes("VmHWM:"));
    CWindowBenchPrompts prompts({folder});
    CGestureSteps steps;
    steps.Add(QStringLiteral("analyze"), [entry] { entry->trigger(); }, [&window] {
        return CGestureSteps::NoModal() && ShownBlocks(window) >= 0;
    });
    if (!Ran(steps, prompts))
        return Failure(prompts);
    return Figures(steps, {QStringLiteral("analyze")}, window, prompts, before);
}

CPlot3DDialog *ActiveDataSetDialog()
{
    return qobject_cast<CPlot3DDialog *>(QApplication::activeModalWidget());
}

// The button of the active data-set dialog's row.
void ClickRowButton(const QPoint &rowId, int button)
{
    if (CPlot3DDialog *dialog = ActiveDataSetDialog()) {
        for (CPlot3DRowWidget *row : dialog->GetRowWidgets()) {
            if (row->GetRowId() == rowId && row->GetButton(button))
                row->GetButton(button)->click();
        }
    }
}

QStringList AnalyzePlot3d(CMainWindow &window, const QStringList &files)
{
    QAction *entry = FindToolButtonEntry(window, QStringLiteral("Analyze..."), QStringLiteral("PLOT3D"));
    if (!entry)
        return {QStringLiteral("error no Analyze... PLOT3D entry")};
    const double before = double(CPeakMemory::StatusBytes("VmHWM:"));
    CWindowBenchPrompts prompts(files);
    CGestureSteps steps;
    steps.Add(QStringLiteral("dialog"), [entry] { entry->trigger(); }, &CGestureSteps::ModalIs<CPlot3DDialog>);
    steps.Add(QStringLiteral("list"), [] { ClickRowButton({0, -1}, 0); }, &CGestureSteps::ModalIs<CListDialog>);
    steps.Add(
        QStringLiteral("rows"),
        [] {
            if (auto *list = qobject_cast<CListDialog *>(QApplication::activeModalWidget()))
                list->findChild<QPushButton *>(QStringLiteral("m_pOKB"))->click();
        },
        &CGestureSteps::ModalIs<CPlot3DDialog>);
    steps.Add(QStringLiteral("q"), [] { ClickRowButton({1, 1}, 1); }, &CGestureSteps::ModalIs<CPlot3DDialog>);
    steps.Add(
        QStringLiteral("load"),
        [] {
            if (CPlot3DDialog *dialog = ActiveDataSetDialog())
                dialog->GetOKButton()->click();
        },
        &CGestureSteps::NoModal);
    if (!Ran(steps, prompts))
        return Failure(prompts);
    return Figures(steps, {"list", "rows", "q", "load"}, window, prompts, before);
}

void Report(benchmark::State &state, const SGestureChildRun &run, const QStringList &steps, qint64 blocks)
{
    for (const QString &line : run.lines) {
        if (line.startsWith(QStringLiteral("error ")) || line.startsWith(QStringLiteral("box "))) {
            state.SkipWithError(line.toStdString().c_str());
            return;
        }
    }
    if (!run.ended || run.Value(QStringLiteral("blocks")) != double(blocks)) {
        state.SkipWithError("the gesture did not end with the blocks shown");
        return;
    }
    double total = 0.0;
    for (const QString &step : steps) {
        state.counters[(step + QStringLiteral(" s")).toStdString()] = run.Value(step);
        total += run.Value(step);
    }
    state.SetIterationTime(total);
    state.counters["peak MB"] = run.Value(QStringLiteral("peak MB"));
    state.counters["window MB"] = run.Value(QStringLiteral("window MB"));
    state.counters["faults"] = run.Value(QStringLiteral("faults"));
    std::printf("%lld blocks: %s\n", static_cast<long long>(blocks), qPrintable(run.lines.join(QStringLiteral("; "))));
}

// The state's one run of the gesture in a window of a child process; the
// input written first, the state skipping when it could not be.
void RunInWindow(benchmark::State &state, bool written, const std::function<QStringList(CMainWindow &)> &gesture,
                 const QStringList &steps)
{
    if (!written) {
        state.SkipWithError("the input could not be written");
        return;
    }
    SGestureChildRun run;
    for (auto _ : state) {
        const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/morva-bench-home-XXXXXX"));
        run = RunGestureInChild([&] { return RunInMainWindow(home.path(), gesture); });
    }
    Report(state, run, steps, state.range(0));
}

void BM_CgnsAnalyzeInWindow(benchmark::State &state)
{
    const QString folder = CgnsFolder(state.range(0));
    RunInWindow(
        state, !folder.isEmpty(), [&folder](CMainWindow &window) { return AnalyzeCgns(window, folder); },
        {QStringLiteral("analyze")});
}

void BM_Plot3dAnalyzeInWindow(benchmark::State &state)
{
    const QStringList files = Plot3dFiles(state.range(0));
    RunInWindow(
        state, !files.isEmpty(), [&files](CMainWindow &window) { return AnalyzePlot3d(window, files); },
        {"list", "rows", "q", "load"});
}

void Register()
{
    for (const auto &[name, function] : {std::pair{"BM_CgnsAnalyzeInWindow", &BM_CgnsAnalyzeInWindow},
                                         std::pair{"BM_Plot3dAnalyzeInWindow", &BM_Plot3dAnalyzeInWindow}}) {
        for (const qint64 count : BenchCounts("MORVA_BENCH_BLOCKS", {1000, 3000, 10000, 30000})) {
            if (function != &BM_Plot3dAnalyzeInWindow || count <= kMaxPlot3DBlocks)
                RegisterOneRun(name, count, function);
        }
    }
}
} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, &Register);
}
