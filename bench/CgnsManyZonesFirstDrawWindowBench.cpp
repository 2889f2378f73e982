// The first draw of a CGNS result of many zones as a user makes it in the
// main window, in a process like the application's (a child made for each
// run, bench/GestureChildProcess.h), each step timed until the window is
// idle (bench/CGestureSteps.h), beside the CGNS library's own read of every
// zone of the same file (open, each zone's three coordinates and its field
// read whole through the mid-level interface, close), run in a child of
// its own after the window's; the peak resident memory and the minor and
// major page faults of each beside them. The gesture: "Analyze..." ->
// "CGNS" of a folder holding the file until the view shows its blocks
// ("analyze"), the blocks' heading clicked in the item panel, which selects
// them all ("select"), and "Pressure" typed as the scalar field until every
// block is drawn coloured by it ("colour"), then Edit > Undo of the
// colouring ("undo").
// The window's process prints the file's opens (CCgnsFile::OpenCount) and
// the resident memory the analysis and the colouring each add at their peak;
// of the colouring, the longest stretch without a look at its progress
// ("unlooked s": neither painted nor cancellable) and the view's first paint
// coloured ("first paint s"), beside the same scene painted again twice, each
// paint forced ("second paint s", "third paint s"; bench/ViewPaintTimes.h).
// - BM_StructuredZonesFirstDraw/N: N structured zones of 20³ vertices, one
//   vertex field each.
// - BM_SmallStructuredZonesFirstDraw/N: N structured zones of 5³ vertices,
//   one vertex field each (MORVA_BENCH_SMALL_ZONES, default 100,1000,10000).
// - BM_UnstructuredZonesFirstDraw/N: N unstructured zones of 43,690
//   vertices and two HEXA_8, one vertex field each.
// - BM_UnwrittenZonesFirstDraw/N: the same whose coordinates lie in chunks
//   never written.
// With MORVA_BENCH_CANCEL_LOOK=K the colouring's Cancel is clicked at look
// K of its progress ("looks" gives a run's count): the colour step then
// ends with the blocks put back, "after cancel s" from the click to idle,
// and no undo follows.
// The one-zone runs give the window's fixed work. MORVA_BENCH_ZONES sets
// the counts (default 1,100,1000,3000); with MORVA_BENCH_DATA the files are
// kept there and used again, so that the same benchmark built at another
// commit runs on the same files. Run under a display:
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_CgnsManyZonesFirstDrawWindowBench
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/task/CReadProgress.h"
#include "data/variables/CVariableManager.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/panels/CItemPanel.h"
#include "selection/CSelectableManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/structured/model/CBlock.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"
#include "support/gui/WindowGestures.h"

#include "CBenchDataDir.h"
#include "CGestureSteps.h"
#include "CWindowBenchPrompts.h"
#include "ChildProcess.h"
#include "GestureChildProcess.h"
#include "MainWindowProcess.h"
#include "ManyZoneFlowCgns.h"
#include "ViewPaintTimes.h"
#include "WindowBenchRuns.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <malloc.h>

namespace
{
enum class EKind
{
    Structured,
    SmallStructured,
    Unstructured,
    Unwritten,
};

const char *KindName(EKind kind)
{
    switch (kind) {
    case EKind::Structured:
        return "structured";
    case EKind::SmallStructured:
        return "small-structured";
    case EKind::Unstructured:
        return "unstructured";
    case EKind::Unwritten:
        break;
    }
    return "unwritten";
}

// The folder of the file (a kept one is used again); empty when it could
// not be written.
QString Folder(EKind kind, qint64 zones)
{
    static CBenchDataDir data;
    const QString folder = data.filePath(QStringLiteral("flow-zones-%1-%2").arg(KindName(kind)).arg(zones));
    const QString file = Written(folder + QStringLiteral("/zones.cgns"), [kind, zones](const QString &path) {
        if (kind == EKind::Structured || kind == EKind::SmallStructured)
            return WriteStructuredFlowZones(path, zones,
                                            kind == EKind::Structured ? kStructuredSide : kSmallStructuredSide);
        return WriteUnstructuredFlowZones(path, zones, kind == EKind::Unwritten);
    });
    return file.isEmpty() ? QString() : folder;
}

// The simulation the window's active view shows, or null.
ISimulation *Shown(CMainWindow &window)
{
    return CSimulationManager::Instance()->FindViewSimulation(window.GetActiveViewId());
}

qint64 ShownBlocks(CMainWindow &window)
{
    ISimulation *simulation = Shown(window);
    if (simulation == nullptr)
        return -1;
    static_assert(CBlock::kItemType == CUnsBlock::kItemType, "blocks of both kinds are items of one type");
    return simulation->GetItemList(CBlock::kItemType).size();
}

// The colouring's look at which its Cancel is clicked; -1 for none.
qint64 CancelLook()
{
    return qEnvironmentVariableIsSet("MORVA_BENCH_CANCEL_LOOK") ? qEnvironmentVariableIntValue("MORVA_BENCH_CANCEL_LOOK")
                                                                : -1;
}

// The open progress dialog's Cancel clicked; false when none shows.
bool ClickProgressCancel()
{
    auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    QPushButton *button = dialog ? dialog->findChild<QPushButton *>() : nullptr;
    if (button == nullptr || !button->isVisible())
        return false;
    button->click();
    return true;
}

bool Coloured(CMainWindow &window)
{
    ISimulation *simulation = Shown(window);
    if (simulation == nullptr)
        return false;
    const qint64 pressure =
        CVariableManager::Instance()->FindByName(simulation->GetSimulationId(), QStringLiteral("Pressure"), 1);
    return pressure != -1 && simulation->GetViewScalarVariable(window.GetActiveViewId()) == pressure;
}

QStringList BoxLines(const CWindowBenchPrompts &prompts)
{
    QStringList lines;
    for (const QString &box : prompts.Boxes())
        lines.append(QStringLiteral("box ") + QString(box).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return lines;
}

// The heading of the blocks' category clicked in the item panel, which
// selects every block; false when it is not shown.
bool ClickBlocksHeading(CMainWindow &window)
{
    ISimulation *simulation = Shown(window);
    const QVector<CItem *> blocks = simulation ? simulation->GetItemList(CBlock::kItemType) : QVector<CItem *>();
    const qint64 view = window.GetActiveViewId();
    CItemPanel *panel = blocks.isEmpty() ? nullptr : FindItemPanel(window, view, simulation->GetSimulationId());
    const ISelectable *main = panel ? blocks.first()->GetMainSelectable(view) : nullptr;
    return main && ClickItemPanelHeading(*panel, main->GetMask());
}

qint64 SelectedCount(CMainWindow &window)
{
    ISimulation *simulation = Shown(window);
    return simulation ? CSelectableManager::Instance()
                            ->GetSelectedSelectables(window.GetActiveViewId(), simulation->GetSimulationId(), -1)
                            .size()
                      : 0;
}

// The resident memory added at its peak since the last call (the first
// call only starts the count), in MB. The process's own peak is kept: the
// last call does not start a count.
class CStepPeak
{
public:
    double Next(bool last = false)
    {
        const qint64 peak = CPeakMemory::StatusBytes("VmHWM:");
        const double added = m_nStart < 0 || peak < 0 ? -1.0 : double(peak - m_nStart) / 1e6;
        m_nProcessPeak = std::max(m_nProcessPeak, peak);
        if (last)
            return added;
        malloc_trim(0);
        m_nStart = CPeakMemory::StatusBytes("VmRSS:");
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
            m_nStart = -1;
        return added;
    }

    // The process's peak resident memory over the steps, in MB.
    double ProcessPeak() const { return double(m_nProcessPeak) / 1e6; }

private:
    qint64 m_nStart = -1;
    qint64 m_nProcessPeak = -1;
};

QStringList FirstDraw(CMainWindow &window, const QString &folder)
{
    QAction *entry = FindToolButtonEntry(window, QStringLiteral("Analyze..."), QStringLiteral("CGNS"));
    if (!entry)
        return {QStringLiteral("error no Analyze... CGNS entry")};
    const qint64 opens = CCgnsFile::OpenCount();
    const double before = double(CPeakMemory::StatusBytes("VmHWM:"));
    CWindowBenchPrompts prompts({folder});
    CGestureSteps steps;
    CStepPeak peak;
    double analyzePeak = -1.0;
    double selectPeak = -1.0;
    double colourPeak = -1.0;
    std::unique_ptr<CViewPaintTimes> paints;
    // The longest stretch of the colouring without a look at its progress
    // (which paints it and takes its Cancel), from the step's start to its
    // last look.
    CGestureSteps::Clock::time_point colourStart;
    CGestureSteps::Clock::time_point lastLook;
    double unlooked = 0.0;
    qint64 looks = 0;
    const qint64 cancelAt = CancelLook();
    double cancelledAt = -1.0;
    bool colouring = false;
    const CReadProgress::LookHook previous = CReadProgress::SetLookHook([&](qint64 look) {
        const CGestureSteps::Clock::time_point now = CGestureSteps::Clock::now();
        unlooked = std::max(unlooked, std::chrono::duration<double>(now - lastLook).count());
        lastLook = now;
        looks = look;
        if (cancelAt < 0 || !colouring || look < cancelAt || cancelledAt >= 0.0)
            return false;
        if (look == cancelAt)
            return true;
        if (ClickProgressCancel())
            cancelledAt = std::chrono::duration<double>(now - colourStart).count();
        return false;
    });
    steps.Add(QStringLiteral("analyze"), [entry, &peak] { peak.Next(); entry->trigger(); },
              [&window] { return CGestureSteps::NoModal() && ShownBlocks(window) > 0; });
    bool clicked = true;
    steps.Add(QStringLiteral("select"), [&] { analyzePeak = peak.Next(); clicked = ClickBlocksHeading(window); },
              [&window] { return CGestureSteps::NoModal() && SelectedCount(window) >= ShownBlocks(window); });
    steps.Add(
        QStringLiteral("colour"),
        [&window, &peak, &selectPeak, &paints, &lastLook, &unlooked, &colourStart, &colouring] {
            selectPeak = peak.Next();
            colouring = true;
            colourStart = CGestureSteps::Clock::now();
            lastLook = colourStart;
            unlooked = 0.0;
            if (COglViewer *viewer = window.GetActiveViewer(); viewer && viewer->m_pDrawer)
                paints = std::make_unique<CViewPaintTimes>(*viewer->m_pDrawer, [&window] { return Coloured(window); });
            if (QLineEdit *scalar = window.GetVariableCommands()->Widgets().scalarField) {
                scalar->setText(QStringLiteral("Pressure"));
                emit scalar->editingFinished();
            }
        },
        [&window, &cancelledAt] { return CGestureSteps::NoModal() && (Coloured(window) || cancelledAt >= 0.0); });
    // Edit > Undo of the colouring, until its step is undone.
    QAction *undo = ShownMenuEntry(window, QStringLiteral("Undo"));
    int stepsBefore = -1;
    if (undo && cancelAt < 0)
        steps.Add(
            QStringLiteral("undo"),
            [&window, &stepsBefore, undo, &peak, &colourPeak] {
                colourPeak = peak.Next();
                stepsBefore = Shown(window) ? Shown(window)->GetUndoCount() : -1;
                undo->trigger();
            },
            [&window, &stepsBefore] {
                return CGestureSteps::NoModal() && Shown(window) && Shown(window)->GetUndoCount() < stepsBefore;
            });
    steps.StopWhen([&] { return !prompts.Boxes().isEmpty() || !clicked; });
    const int limit = qEnvironmentVariableIsSet("MORVA_BENCH_LIMIT") ? qEnvironmentVariableIntValue("MORVA_BENCH_LIMIT")
                                                                     : 3600;
    if (!steps.Run(std::chrono::seconds(limit)))
        return QStringList{QStringLiteral("error the window did not become idle coloured by Pressure (analyze %1 s, "
                                          "select %2 s, %3 blocks shown%4)")
                               .arg(steps.Seconds(QStringLiteral("analyze")))
                               .arg(steps.Seconds(QStringLiteral("select")))
                               .arg(ShownBlocks(window))
                               .arg(clicked ? QString() : QStringLiteral("; the blocks' heading was not shown"))} +
               BoxLines(prompts);
    if (steps.Seconds(QStringLiteral("undo")) < 0.0)
        colourPeak = peak.Next(true);
    else
        peak.Next(true);
    CReadProgress::SetLookHook(previous);
    // The same scene painted again twice, each paint forced.
    const int colourPaints = paints ? paints->Paints().size() : 0;
    for (int again = 0; paints && again < 2; ++again) {
        window.UpdateViews(window.GetActiveViewId(), true, false);
        QApplication::processEvents();
    }
    QStringList lines;
    if (paints) {
        lines.append(QStringLiteral("first paint %1").arg(paints->FirstMarked(), 0, 'f', 3));
        lines.append(QStringLiteral("second paint %1").arg(paints->FirstMarked(colourPaints), 0, 'f', 3));
        lines.append(QStringLiteral("third paint %1").arg(paints->FirstMarked(colourPaints + 1), 0, 'f', 3));
        lines.append(QStringLiteral("paints while colouring %1").arg(colourPaints));
        lines.append(QStringLiteral("unlooked %1").arg(unlooked, 0, 'f', 3));
        lines.append(QStringLiteral("looks %1").arg(looks));
        if (cancelledAt >= 0.0)
            lines.append(QStringLiteral("after cancel %1").arg(steps.Seconds(QStringLiteral("colour")) - cancelledAt,
                                                              0, 'f', 3));
    }
    for (const QString &step :
         {QStringLiteral("analyze"), QStringLiteral("select"), QStringLiteral("colour"), QStringLiteral("undo")})
        lines.append(QStringLiteral("%1 %2").arg(step).arg(steps.Seconds(step), 0, 'f', 3));
    lines.append(QStringLiteral("blocks %1").arg(ShownBlocks(window)));
    lines.append(QStringLiteral("opens %1").arg(CCgnsFile::OpenCount() - opens));
    lines.append(QStringLiteral("window MB %1").arg(before / 1e6, 0, 'f', 1));
    lines.append(QStringLiteral("analyze MB %1").arg(analyzePeak, 0, 'f', 1));
    lines.append(QStringLiteral("select MB %1").arg(selectPeak, 0, 'f', 1));
    lines.append(QStringLiteral("colour MB %1").arg(colourPeak, 0, 'f', 1));
    lines.append(QStringLiteral("steps' peak MB %1").arg(peak.ProcessPeak(), 0, 'f', 1));
    return lines;
}

void FirstDrawAgainstLibrary(benchmark::State &state, EKind kind)
{
    const qint64 zones = state.range(0);
    const QString folder = Folder(kind, zones);
    if (folder.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    const QString file = folder + QStringLiteral("/zones.cgns");
    SGestureChildRun run;
    SGestureChildRun library;
    for (auto _ : state) {
        // The window's child first, so that it starts from the heap the
        // application's process starts from; the library's read after it.
        const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/morva-bench-home-XXXXXX"));
        run = RunGestureInChild([&] { return RunInMainWindow(home.path(), [&](CMainWindow &window) {
                                          return FirstDraw(window, folder);
                                      }); });
        library = RunGestureInChild([&] {
            return QStringList{QStringLiteral("library %1").arg(LibraryReadEveryZone(file), 0, 'f', 4)};
        });
        state.SetIterationTime(run.Value(QStringLiteral("analyze")) + run.Value(QStringLiteral("select")) +
                               run.Value(QStringLiteral("colour")));
    }
    for (const QString &line : run.lines) {
        if (line.startsWith(QStringLiteral("error ")) || line.startsWith(QStringLiteral("box "))) {
            state.SkipWithError(line.toStdString().c_str());
            return;
        }
    }
    const double read = library.Value(QStringLiteral("library"));
    if (!run.ended || !library.ended || read < 0.0 || run.Value(QStringLiteral("blocks")) != double(zones)) {
        const QString lines = (run.lines + library.lines).join(QStringLiteral("; "));
        state.SkipWithError(("the gesture or the library's read did not end, or not every zone became a block: " +
                             lines.toStdString())
                                .c_str());
        return;
    }
    const double analyze = run.Value(QStringLiteral("analyze"));
    const double select = run.Value(QStringLiteral("select"));
    const double colour = run.Value(QStringLiteral("colour"));
    const double gesture = analyze + select + colour;
    // The steps reset the high-water mark: the window's peak is the highest of theirs.
    const double peak = std::max(run.Value(QStringLiteral("peak MB")), run.Value(QStringLiteral("steps' peak MB")));
    state.counters["analyze s"] = analyze;
    state.counters["select s"] = select;
    state.counters["colour s"] = colour;
    state.counters["undo s"] = run.Value(QStringLiteral("undo"));
    state.counters["library s"] = read;
    state.counters["analyze MB"] = run.Value(QStringLiteral("analyze MB"));
    state.counters["colour MB"] = run.Value(QStringLiteral("colour MB"));
    state.counters["first paint s"] = run.Value(QStringLiteral("first paint"));
    state.counters["second paint s"] = run.Value(QStringLiteral("second paint"));
    state.counters["third paint s"] = run.Value(QStringLiteral("third paint"));
    state.counters["unlooked s"] = run.Value(QStringLiteral("unlooked"));
    state.counters["looks"] = run.Value(QStringLiteral("looks"));
    if (CancelLook() >= 0)
        state.counters["after cancel s"] = run.Value(QStringLiteral("after cancel"));
    state.counters["opens"] = run.Value(QStringLiteral("opens"));
    state.counters["peak MB"] = peak;
    state.counters["library peak MB"] = library.Value(QStringLiteral("peak MB"));
    state.counters["faults"] = run.Value(QStringLiteral("faults"));
    state.counters["library faults"] = library.Value(QStringLiteral("faults"));
    std::printf("%lld %s zones (%.1f MB): Analyze... > CGNS until drawn %.3f s (adds %.1f MB at its peak), the "
                "blocks selected %.3f s, coloured by Pressure %.3f s (adds %.1f MB at its peak), the gesture %.3f s; "
                "%.0f opens of the file; peak %.1f MB (the window %.1f MB before), page faults %.0f minor, %.0f "
                "major. The library's read of every zone %.4f s, peak %.1f MB, page faults %.0f minor, %.0f major; "
                "gesture / library %.2f, colouring / library %.2f\n",
                static_cast<long long>(zones), KindName(kind), QFileInfo(file).size() / 1e6, analyze,
                run.Value(QStringLiteral("analyze MB")), select, colour, run.Value(QStringLiteral("colour MB")),
                gesture, run.Value(QStringLiteral("opens")), peak,
                run.Value(QStringLiteral("window MB")), run.Value(QStringLiteral("faults")),
                run.Value(QStringLiteral("major faults")), read, library.Value(QStringLiteral("peak MB")),
                library.Value(QStringLiteral("faults")), library.Value(QStringLiteral("major faults")),
                gesture / read, colour / read);
    std::fflush(stdout);
}

void BM_StructuredZonesFirstDraw(benchmark::State &state)
{
    FirstDrawAgainstLibrary(state, EKind::Structured);
}

void BM_SmallStructuredZonesFirstDraw(benchmark::State &state)
{
    FirstDrawAgainstLibrary(state, EKind::SmallStructured);
}

void BM_UnstructuredZonesFirstDraw(benchmark::State &state)
{
    FirstDrawAgainstLibrary(state, EKind::Unstructured);
}

void BM_UnwrittenZonesFirstDraw(benchmark::State &state)
{
    FirstDrawAgainstLibrary(state, EKind::Unwritten);
}

void Register()
{
    for (const auto &[name, function] :
         {std::pair{"BM_StructuredZonesFirstDraw", &BM_StructuredZonesFirstDraw},
          std::pair{"BM_UnstructuredZonesFirstDraw", &BM_UnstructuredZonesFirstDraw},
          std::pair{"BM_UnwrittenZonesFirstDraw", &BM_UnwrittenZonesFirstDraw}}) {
        for (const qint64 zones : BenchCounts("MORVA_BENCH_ZONES", {1, 100, 1000, 3000}))
            RegisterOneRun(name, zones, function);
    }
    for (const qint64 zones : BenchCounts("MORVA_BENCH_SMALL_ZONES", {100, 1000, 10000}))
        RegisterOneRun("BM_SmallStructuredZonesFirstDraw", zones, &BM_SmallStructuredZonesFirstDraw);
}
} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, &Register);
}
