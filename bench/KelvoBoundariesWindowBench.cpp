// Kelvo's and Tarno's gestures on many boundary conditions and many zones
// in the shown main window, as the user makes them, each timed until the
// window is idle (no CPU used for a second; the time is that of its last
// busy moment), with its minor page faults and the peak resident memory
// reached during it:
// - BM_ManyBoundaries/<module>/<N>: New Simulation, then "CGNS..." of one
//   grid whose one zone has N boundary conditions over a QUAD_4 section
//   (ManyBoundaryCgnsFiles), "Save As...", "Undo" (of the import), "Redo",
//   the tab closed (its display file written) and "Open..." of the saved
//   case.
// - BM_ManyZones/<module>/<N>: "Analyze..." of a run folder (the solver's
//   echo file, its plot folder holding one file of N zones, each a block;
//   ManyFlowZoneCgnsFiles), the tab closed; then New Simulation, "CGNS..."
//   of the same file, "Undo" and "Redo" of those N blocks, the tab closed.
// - BM_OpenInApplication/<module>/<N>: the case BM_ManyBoundaries saved,
//   opened by the application itself started on it (`morva CASE`, a fresh
//   process whose caches are cold, as the user opens a case), timed until
//   idle (ApplicationUntilIdle.h); MORVA_BENCH_APP names the program
//   (default: morva of the benchmark's build folder), MORVA_BENCH_OTHER_APP
//   another one, such as an earlier release's, run in turn with it.
// The files are written by a child process. Run under a display, e.g.
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_KelvoBoundariesWindowBench
// MORVA_BENCH_SIZES=1000,10000 picks the sizes (default 1000, 10000,
// 100000).
#include "ApplicationUntilIdle.h"
#include "CBenchDataDir.h"
#include "ChildProcess.h"
#include "PageFaults.h"
#include "PeakMemory.h"
#include "WindowBenchRuns.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CStartup.h"
#include "core/startup/CTerminalPromptService.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/widgets/CTabBar.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/ModuleTable.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "support/gui/WindowGestures.h"
#include "support/io/ManyBoundaryCgnsFiles.h"
#include "support/io/ManyFlowZoneCgnsFiles.h"
#include "view/opengl/COpenGLDrawer.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSurfaceFormat>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include <sys/resource.h>

namespace
{
// The user's answers: each file or folder dialog the path of the gesture,
// Yes to a question (No to the moving-grid one), "Close" among buttons;
// the boxes shown are kept.
class CGestureAnswers : public CTerminalPromptService
{
public:
    QString path;
    QStringList boxes;

    QMessageBox::StandardButton ShowMessage(MessageKind kind, QWidget *, const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) override
    {
        if (kind != MessageKind::Question) {
            boxes.append(title + QStringLiteral(": ") + text.left(200));
            return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
        }
        if (title == QLatin1String("Transient Simulation"))
            return QMessageBox::No;
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : defaultButton;
    }
    int AskWithButtons(MessageKind, QWidget *, const QString &, const QString &, const QVector<SButton> &buttons,
                       QMessageBox::StandardButtons) override
    {
        for (int n = 0; n < buttons.size(); ++n) {
            if (buttons.at(n).text == QLatin1String("Close"))
                return n;
        }
        return 0;
    }

protected:
    QStringList ShowFileDialog(FileDialogKind, QWidget *, const QString &, const QString &, const QString &) override
    {
        return {path};
    }
    QStringList ShowSaveFileDialog(QWidget *, const QString &, const QString &, const QString &, QString &,
                                   const QString &) override
    {
        return {path};
    }
};

CMainWindow *g_pWindow = nullptr;
CGestureAnswers *g_pAnswers = nullptr;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

struct SGesture
{
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    qint64 faults = 0;
    double peakMB = 0.0;
    double residentMB = 0.0;
};

// Runs the gesture, then the event loop until the process has used no CPU
// for a second.
SGesture TimeUntilIdle(const std::function<void()> &gesture)
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    reset.close();
    SGesture result;
    const qint64 faults = MinorPageFaults();
    const double cpuBefore = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    gesture();
    qint64 lastBusy = clock.elapsed();
    double cpu = CpuSeconds();
    qint64 sampled = lastBusy;
    while (clock.elapsed() - lastBusy < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
        const qint64 now = clock.elapsed();
        if (now - sampled < 100)
            continue;
        const double used = CpuSeconds();
        // A few milliseconds a tenth of a second are the idle window's own.
        if (used - cpu > 0.004)
            lastBusy = now;
        cpu = used;
        sampled = now;
    }
    result.seconds = lastBusy * 1e-3;
    result.cpuSeconds = CpuSeconds() - cpuBefore;
    result.faults = MinorPageFaults() - faults;
    result.peakMB = CPeakMemory::StatusBytes("VmHWM:") / 1e6;
    result.residentMB = CPeakMemory::StatusBytes("VmRSS:") / 1e6;
    return result;
}

qint64 ViewId()
{
    return g_pWindow->findChild<COpenGLDrawer *>()->m_nViewId;
}

ISimulation *Active()
{
    return CSimulationManager::Instance()->FindViewSimulation(ViewId());
}

bool Trigger(const QString &caption)
{
    QAction *action = ShownMenuEntry(*g_pWindow, caption);
    if (!action)
        action = FindToolButtonEntry(*g_pWindow, caption.section('|', 0, 0), caption.section('|', 1));
    if (!action)
        return false;
    action->trigger();
    return true;
}

bool CloseTab(qint64 simulationId)
{
    auto *tabs = g_pWindow->findChild<CTabWidget *>("m_pSimulationTabList");
    const int index = tabs ? tabs->GetTabBar()->m_SimulationIds.indexOf(simulationId) : -1;
    if (index < 0)
        return false;
    emit tabs->tabCloseRequested(index);
    return true;
}

QString DataFolder()
{
    static CBenchDataDir data;
    return data.path();
}

// The file or folder at the path once `write` made it in a child process
// (once per path); empty when it could not.
QString WrittenOnce(const QString &path, const std::function<bool()> &write)
{
    static std::map<QString, bool> written;
    const auto known = written.find(path);
    const bool made = known != written.end() ? known->second : (written[path] = RunInChildProcess(write));
    return made ? path : QString();
}

// The grid of many conditions.
QString BoundariesFile(qint64 count)
{
    const QString path = QStringLiteral("%1/conditions-%2/grid.cgns").arg(DataFolder()).arg(count);
    return WrittenOnce(path, [&] { return QDir().mkpath(QFileInfo(path).path()) && WriteManyBoundaries(path, false, count); });
}

// The run folder of a file of many zones: the echo file names the plot
// prefix and the wall.
QString ZonesRun(qint64 count)
{
    const QString folder = QStringLiteral("%1/zones-%2").arg(DataFolder()).arg(count);
    return WrittenOnce(folder, [&] {
        QFile echo(folder + "/input/case.echo");
        return QDir().mkpath(folder + "/plot") && QDir().mkpath(folder + "/input") && echo.open(QIODevice::WriteOnly) &&
               echo.write("Kelvo 2.75\n--plot\n    -prefix ./plot/flow\n--bc\n    -name wall\n    -type "
                          "NoSlipWall\n") > 0 &&
               echo.flush() && WriteManyFlowZones(folder + "/plot/flow.cgns", count);
    });
}

void Report(benchmark::State &state, const char *name, const SGesture &gesture)
{
    state.counters[std::string(name) + " s"] = gesture.seconds;
    state.counters[std::string(name) + " MB"] = gesture.peakMB;
    std::printf("  %-14s %8.3f s (CPU %8.3f s), %9lld page faults, peak %7.0f MB, resident after %7.0f MB\n", name,
                gesture.seconds, gesture.cpuSeconds, static_cast<long long>(gesture.faults), gesture.peakMB,
                gesture.residentMB);
}

void Finish(benchmark::State &state, double seconds)
{
    state.SetIterationTime(seconds);
    if (!g_pAnswers->boxes.isEmpty()) {
        std::printf("  boxes: %s\n", qPrintable(g_pAnswers->boxes.join(QStringLiteral(" | "))));
        g_pAnswers->boxes.clear();
    }
    std::fflush(stdout);
}

qint64 BlockCount(const ISimulation *simulation)
{
    return simulation ? simulation->GetItemList(0).size() : -1;
}

// Where BM_ManyBoundaries saves the case.
QString SavedCase(const QString &module, qint64 count)
{
    return QStringLiteral("%1/%2-%3.morva").arg(DataFolder(), module).arg(count);
}

void BM_ManyBoundaries(benchmark::State &state, const QString &module)
{
    const qint64 count = state.range(0);
    const QString grid = BoundariesFile(count);
    if (grid.isEmpty()) {
        state.SkipWithError("the grid was not written");
        return;
    }
    const QString saved = SavedCase(module, count);
    QFile::remove(saved);
    for (auto _ : state) {
        std::printf("%s, one grid of %lld boundary conditions:\n", qPrintable(module), static_cast<long long>(count));
        if (!Trigger("New Simulation...|" + module) || !Active()) {
            state.SkipWithError("no new simulation");
            return;
        }
        QCoreApplication::processEvents();
        ISimulation *simulation = Active();
        double total = 0.0;
        g_pAnswers->path = grid;
        const SGesture import = TimeUntilIdle([] { Trigger(QStringLiteral("CGNS...")); });
        Report(state, "import", import);
        std::printf("  %lld block(s)\n", static_cast<long long>(BlockCount(simulation)));
        g_pAnswers->path = saved;
        const SGesture saveAs = TimeUntilIdle([] { Trigger(QStringLiteral("Save As...")); });
        Report(state, "save as", saveAs);
        const SGesture undo = TimeUntilIdle([] { Trigger(QStringLiteral("Undo")); });
        Report(state, "undo", undo);
        std::printf("  %lld block(s)\n", static_cast<long long>(BlockCount(simulation)));
        const SGesture redo = TimeUntilIdle([] { Trigger(QStringLiteral("Redo")); });
        Report(state, "redo", redo);
        std::printf("  %lld block(s)\n", static_cast<long long>(BlockCount(simulation)));
        const qint64 id = simulation->GetSimulationId();
        const SGesture close = TimeUntilIdle([id] { CloseTab(id); });
        Report(state, "close", close);
        const SGesture open = TimeUntilIdle([] { Trigger(QStringLiteral("Open...")); });
        Report(state, "open", open);
        ISimulation *opened = Active();
        std::printf("  opened: %lld block(s)\n", static_cast<long long>(BlockCount(opened)));
        if (opened)
            CloseTab(opened->GetSimulationId());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        total = import.seconds + saveAs.seconds + undo.seconds + redo.seconds + close.seconds + open.seconds;
        Finish(state, total);
    }
}

void BM_ManyZones(benchmark::State &state, const QString &module)
{
    const qint64 count = state.range(0);
    const QString run = ZonesRun(count);
    if (run.isEmpty()) {
        state.SkipWithError("the run was not written");
        return;
    }
    const KelvoImportBrowser previous = SetKelvoImportBrowser([run](const QString &, bool, SKelvoSourceSelection &selection) {
        selection.folder = run;
        selection.caseText = QDir::toNativeSeparators(run);
        return true;
    });
    for (auto _ : state) {
        std::printf("%s, a run folder of one file of %lld zones:\n", qPrintable(module), static_cast<long long>(count));
        g_pAnswers->path = run;
        const SGesture analyze = TimeUntilIdle([&module] { Trigger("Analyze...|" + module); });
        Report(state, "analyze", analyze);
        ISimulation *analysed = Active();
        std::printf("  %lld block(s)\n", static_cast<long long>(BlockCount(analysed)));
        if (analysed) {
            const qint64 id = analysed->GetSimulationId();
            Report(state, "close", TimeUntilIdle([id] { CloseTab(id); }));
        }
        if (!Trigger("New Simulation...|" + module) || !Active()) {
            state.SkipWithError("no new simulation");
            break;
        }
        QCoreApplication::processEvents();
        ISimulation *simulation = Active();
        g_pAnswers->path = run + "/plot/flow.cgns";
        const SGesture import = TimeUntilIdle([] { Trigger(QStringLiteral("CGNS...")); });
        Report(state, "import", import);
        std::printf("  %lld block(s)\n", static_cast<long long>(BlockCount(simulation)));
        const SGesture undo = TimeUntilIdle([] { Trigger(QStringLiteral("Undo")); });
        Report(state, "undo", undo);
        const SGesture redo = TimeUntilIdle([] { Trigger(QStringLiteral("Redo")); });
        Report(state, "redo", redo);
        std::printf("  %lld block(s)\n", static_cast<long long>(BlockCount(simulation)));
        const qint64 id = simulation->GetSimulationId();
        Report(state, "close", TimeUntilIdle([id] { CloseTab(id); }));
        Finish(state, analyze.seconds + import.seconds + undo.seconds + redo.seconds);
    }
    SetKelvoImportBrowser(previous);
}

void BM_OpenInApplication(benchmark::State &state, const QString &module, const char *variable)
{
    const QString program = BenchApplication(variable);
    const QString saved = SavedCase(module, state.range(0));
    if (program.isEmpty() || !QFileInfo(program).isExecutable() || !QFileInfo::exists(saved)) {
        state.SkipWithError("no program or no saved case (BM_ManyBoundaries saves it)");
        return;
    }
    SApplicationRun run;
    if (!TimeApplicationRuns(state, program, {saved}, run))
        return;
    std::printf("%s opened %s: %.1f s until idle, peak resident memory %.0f MB, minor page faults %lld\n",
                qPrintable(program), qPrintable(QFileInfo(saved).fileName()), run.seconds, run.peakMB, run.faults);
    std::fflush(stdout);
}

void Register()
{
    for (const qint64 size : BenchCounts("MORVA_BENCH_SIZES", {1000, 10000, 100000})) {
        for (const char *module : {"Kelvo", "Tarno"}) {
            const QString name = QString::fromLatin1(module);
            RegisterOneRun(std::string("BM_ManyBoundaries/") + module, size, BM_ManyBoundaries, name);
            for (const char *variable : {"MORVA_BENCH_APP", "MORVA_BENCH_OTHER_APP"}) {
                if (!BenchApplication(variable).isEmpty())
                    RegisterOneRun(std::string("BM_OpenInApplication/") + module + "/" + variable, size,
                                   BM_OpenInApplication, name, variable);
            }
            RegisterOneRun(std::string("BM_ManyZones/") + module, size, BM_ManyZones, name);
        }
    }
}
} // namespace

int main(int argc, char **argv)
{
    // As the program starts: the managers, the modules' table, the views'
    // surface format; settings of its own.
    CStartup::CreateManagerSingletons();
    InstallModuleTable(ModuleTable());
    const QString home = QDir::tempPath() + QStringLiteral("/morva-window-bench-%1").arg(getpid());
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (home + "/run").toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QSurfaceFormat::setDefaultFormat(CStartup::DefaultSurfaceFormat());
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("no display: run under xvfb-run\n", stderr);
        return 1;
    }
    Register();
    benchmark::Initialize(&argc, argv);
    {
        CGestureAnswers answers;
        g_pAnswers = &answers;
        auto *window = new CMainWindow();
        g_pWindow = window;
        window->resize(1000, 800);
        window->show();
        auto *view = window->findChild<COpenGLDrawer *>();
        while (!view->isValid() || view->GetViewportWidth() <= 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        benchmark::RunSpecifiedBenchmarks();
        delete window;
        g_pAnswers = nullptr;
    }
    benchmark::Shutdown();
    QDir(home).removeRecursively();
    return 0;
}
