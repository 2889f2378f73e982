// Select All of many boundary conditions as the user makes it in the main
// window, in a process like the application's (a child made for each run,
// bench/GestureChildProcess.h), each step timed until the window is idle
// (bench/CGestureSteps.h), with the resident peak each step reaches and the
// process's minor page faults:
// BM_SelectAllInWindow/<module>/<N>: New Simulation of Kelvo or Tarno and
// "CGNS..." of one grid whose one zone has N boundary conditions over a
// QUAD_4 section (ManyBoundaryCgnsFiles; not timed), the first condition's
// row clicked in the item panel ("click"), then Selection > "Select All"
// ("select all"), "Toggle Selection" ("toggle"), "Select All" again and
// "Deselect All" ("deselect"), and last the conditions' heading clicked in
// the panel ("heading"). Each step's line gives what it left selected in the
// selectable manager and in the panel's two trees.
// MORVA_BENCH_SIZES sets the counts (default 1000,10000,100000);
// MORVA_BENCH_STEPS names the steps after "select all" to run (default all);
// MORVA_BENCH_LIMIT stops a run's window after as many seconds (the
// previous release's window does not return from a Select All of 10^5
// conditions for hours), each step's start told on stderr; with
// MORVA_BENCH_DATA the grids are kept there and used again, so that the same
// benchmark built at another commit runs on the same files. Run under a
// display: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_SelectAllWindowBench
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/CUnstructuredModule.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTreeWidget.h"
#include "selection/CSelectableManager.h"
#include "support/gui/WindowGestures.h"
#include "support/io/ManyBoundaryCgnsFiles.h"

#include "CBenchDataDir.h"
#include "CGestureSteps.h"
#include "CWindowBenchPrompts.h"
#include "ChildProcess.h"
#include "GestureChildProcess.h"
#include "MainWindowProcess.h"
#include "PageFaults.h"
#include "WindowBenchRuns.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <unistd.h>

namespace
{
CBenchDataDir &Data()
{
    static CBenchDataDir data;
    return data;
}

// The grid of the conditions (a kept one is used again); empty when it could
// not be written.
QString BoundariesGrid(qint64 count)
{
    return Written(Data().filePath(QStringLiteral("select-all-%1/grid.cgns").arg(count)),
                   [count](const QString &path) { return WriteManyBoundaries(path, false, count); });
}

ISimulation *Shown(CMainWindow &window)
{
    return CSimulationManager::Instance()->FindViewSimulation(window.GetActiveViewId());
}

const CUnstructuredModule *ModuleOf(const ISimulation *simulation)
{
    return simulation ? dynamic_cast<const CUnstructuredModule *>(
                            FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()))
                      : nullptr;
}

// The shown simulation's boundary-condition selectables in the view.
QVector<ISelectable *> Conditions(CMainWindow &window)
{
    QVector<ISelectable *> conditions;
    const ISimulation *simulation = Shown(window);
    const CUnstructuredModule *module = ModuleOf(simulation);
    if (!module)
        return conditions;
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectableList(window.GetActiveViewId(), simulation->GetSimulationId())) {
        if (selectable->GetMask() == module->GetBoundaryConditionCategory())
            conditions.append(selectable);
    }
    return conditions;
}

CItemPanel *Panel(CMainWindow &window)
{
    const ISimulation *simulation = Shown(window);
    return simulation ? FindItemPanel(window, window.GetActiveViewId(), simulation->GetSimulationId()) : nullptr;
}

// What is selected: "<selectables> selected of <all>, rows <category> / <hierarchy>".
QString Selected(CMainWindow &window)
{
    const ISimulation *simulation = Shown(window);
    CItemPanel *panel = Panel(window);
    if (!simulation || !panel)
        return QStringLiteral("nothing shown");
    const QVector<ISelectable *> all =
        CSelectableManager::Instance()->GetSelectableList(window.GetActiveViewId(), simulation->GetSimulationId());
    qint64 selected = 0;
    for (const ISelectable *selectable : all)
        selected += selectable->IsSelected() ? 1 : 0;
    return QStringLiteral("%1 selected of %2, rows %3 / %4")
        .arg(selected)
        .arg(all.size())
        .arg(panel->GetCategoryTree()->selectedItems().size())
        .arg(panel->GetHierarchyTree()->selectedItems().size());
}

// The heading of the conditions' category, opened and clicked as a user
// clicks it.
bool ClickConditionsHeading(CMainWindow &window, const ISelectable *condition)
{
    CItemPanel *panel = Panel(window);
    return panel && condition && ClickItemPanelHeading(*panel, condition->GetMask());
}

QStringList SelectAllSteps(CMainWindow &window, const QString &module, const QString &grid, qint64 count)
{
    QAction *create = FindToolButtonEntry(window, QStringLiteral("New Simulation..."), module);
    const QStringList entries{QStringLiteral("Select All"), QStringLiteral("Toggle Selection"),
                              QStringLiteral("Deselect All")};
    QVector<QAction *> commands;
    for (const QString &entry : entries)
        commands.append(ShownMenuPath(window, {QStringLiteral("Selection"), entry}));
    if (!create || commands.contains(nullptr))
        return {QStringLiteral("error no New Simulation... entry or no Selection menu")};
    CWindowBenchPrompts prompts({grid});
    CGestureSteps steps;
    QStringList lines;
    QVector<ISelectable *> conditions;
    bool done = false;
    qint64 faults = 0;
    // Each timed step starts with the high-water mark reset; what it reached
    // is read once the window is idle, outside the step's time. The clicked
    // row and "select all" always run, the other steps as named.
    const QStringList named = qEnvironmentVariable("MORVA_BENCH_STEPS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QElapsedTimer clock;
    clock.start();
    const auto step = [&](const QString &name, const std::function<void()> &action) {
        if (!named.isEmpty() && name != QLatin1String("click") && name != QLatin1String("select all") &&
            !named.contains(name))
            return;
        steps.Add(
            name,
            [&, name, action] {
                std::fprintf(stderr, "%s begins at %.1f s\n", qPrintable(name), double(clock.elapsed()) / 1e3);
                QFile reset(QStringLiteral("/proc/self/clear_refs"));
                if (reset.open(QIODevice::WriteOnly))
                    reset.write("5");
                reset.close();
                faults = MinorPageFaults();
                done = false;
                action();
                done = true;
            },
            [&, name] {
                if (!done || !CGestureSteps::NoModal())
                    return false;
                lines.append(QStringLiteral("after %1: peak MB %2, faults %3, %4")
                                 .arg(name)
                                 .arg(double(CPeakMemory::StatusBytes("VmHWM:")) / 1e6, 0, 'f', 1)
                                 .arg(MinorPageFaults() - faults)
                                 .arg(Selected(window)));
                done = false;
                return true;
            });
    };
    steps.Add(QStringLiteral("new"), [create] { create->trigger(); }, [&window] { return Shown(window) != nullptr; });
    steps.Add(
        QStringLiteral("import"), [&window] { ShownMenuEntry(window, QStringLiteral("CGNS..."))->trigger(); },
        [&] {
            if (!CGestureSteps::NoModal())
                return false;
            conditions = Conditions(window);
            return conditions.size() >= count;
        });
    step(QStringLiteral("click"), [&] {
        lines.append(QStringLiteral("window MB %1").arg(double(CPeakMemory::StatusBytes("VmRSS:")) / 1e6, 0, 'f', 1));
        CItemPanel *panel = Panel(window);
        if (!panel || conditions.isEmpty() || !ClickItemPanelEntries(*panel, {conditions.first()}))
            lines.append(QStringLiteral("error the condition's row could not be clicked"));
    });
    step(QStringLiteral("select all"), [&] { commands.at(0)->trigger(); });
    step(QStringLiteral("toggle"), [&] { commands.at(1)->trigger(); });
    step(QStringLiteral("select all again"), [&] { commands.at(0)->trigger(); });
    step(QStringLiteral("deselect"), [&] { commands.at(2)->trigger(); });
    step(QStringLiteral("heading"), [&] {
        if (!ClickConditionsHeading(window, conditions.value(0)))
            lines.append(QStringLiteral("error the conditions' heading could not be clicked"));
    });
    steps.StopWhen([&prompts] { return !prompts.Boxes().isEmpty(); });
    // A window that does not return to its event loop is stopped from outside.
    if (const int limit = qEnvironmentVariableIntValue("MORVA_BENCH_LIMIT"); limit > 0)
        alarm(unsigned(limit));
    if (!steps.Run(std::chrono::seconds(36000)))
        return QStringList{QStringLiteral("error the window did not become idle")} + prompts.Boxes();
    for (const char *name : {"import", "click", "select all", "toggle", "select all again", "deselect", "heading"})
        lines.append(QStringLiteral("%1 %2").arg(name).arg(steps.Seconds(QString::fromLatin1(name)), 0, 'f', 3));
    lines.append(QStringLiteral("conditions %1").arg(conditions.size()));
    return lines;
}

// The largest "peak MB" of the steps' "after <step>: peak MB <n>, ..." lines, -1 when none.
double LargestStepPeak(const QStringList &lines)
{
    const QString figure = QStringLiteral(": peak MB ");
    double largest = -1.0;
    for (const QString &line : lines) {
        const int at = line.indexOf(figure);
        if (line.startsWith(QStringLiteral("after ")) && at > 0)
            largest = qMax(largest, line.mid(at + figure.size()).section(QLatin1Char(','), 0, 0).toDouble());
    }
    return largest;
}

void BM_SelectAllInWindow(benchmark::State &state, const QString &module)
{
    const qint64 count = state.range(0);
    const QString grid = BoundariesGrid(count);
    if (grid.isEmpty()) {
        state.SkipWithError("the grid could not be written");
        return;
    }
    SGestureChildRun run;
    for (auto _ : state) {
        const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/morva-bench-home-XXXXXX"));
        run = RunGestureInChild(
            [&] { return RunInMainWindow(home.path(), [&](CMainWindow &window) {
                      return SelectAllSteps(window, module, grid, count);
                  }); });
    }
    std::printf("%s, %lld conditions:\n  %s\n", qPrintable(module), static_cast<long long>(count),
                qPrintable(run.lines.join(QStringLiteral("\n  "))));
    std::fflush(stdout);
    if (!run.ended && run.lines.isEmpty()) {
        const QString why = qEnvironmentVariableIntValue("MORVA_BENCH_LIMIT") > 0
                                ? QStringLiteral("the window was stopped at MORVA_BENCH_LIMIT (%1; its steps' starts "
                                                 "are on stderr)")
                                : QStringLiteral("the window's process ended without its figures (%1; its steps' "
                                                 "starts are on stderr)");
        state.SkipWithError(why.arg(run.Ending()).toStdString().c_str());
        return;
    }
    for (const QString &line : run.lines) {
        if (line.startsWith(QStringLiteral("error "))) {
            state.SkipWithError(line.toStdString().c_str());
            return;
        }
    }
    if (!run.ended || run.Value(QStringLiteral("conditions")) != double(count)) {
        state.SkipWithError("the gesture did not end with the conditions listed");
        return;
    }
    for (const char *name : {"click", "select all", "toggle", "deselect", "heading"})
        state.counters[std::string(name) + " s"] = run.Value(QString::fromLatin1(name));
    // Each step starts with the mark reset: the run's peak is the largest of its steps'.
    state.counters["peak MB"] = LargestStepPeak(run.lines);
    state.counters["faults"] = run.Value(QStringLiteral("faults"));
    state.SetIterationTime(run.Value(QStringLiteral("select all")));
}

void Register()
{
    for (const qint64 count : BenchCounts("MORVA_BENCH_SIZES", {1000, 10000, 100000})) {
        for (const char *module : {"Kelvo", "Tarno"})
            RegisterOneRun(std::string("BM_SelectAllInWindow/") + module, count, BM_SelectAllInWindow,
                           QString::fromLatin1(module));
    }
}
} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, &Register);
}
