// What each item of a file adds to the application's memory, resident and
// address space (which an address-space limit, ulimit -v, bounds), beside
// the estimate the program asks its memory budget for before it reads the
// items. Each run is a process like the application's (a child made for
// it, bench/GestureChildProcess.h) whose main window makes the user's
// gesture, measured from the idle window to the idle window after it
// (bench/CGestureSteps.h), settled and at its peak (VmSize, VmRSS, VmPeak,
// VmHWM):
// - BM_FrisaZones/N/B: "Analyze..." > "Frisa" of a run folder whose global
//   log declares N zones of 2 x 2 x 2 nodes with B wall BC lines each (on
//   distinct faces), then the pane split by "Copy", which shows the zones
//   in a second view. Per zone and per BC line, with and without the
//   second view, against SFrisaTopologyCost.
// - BM_CgnsVertices/N and BM_CgnsCells/N: "Analyze..." > "CGNS" of a folder
//   holding one unstructured zone of N vertices along a line and one
//   tetrahedron, or of 8 vertices and N hexahedra on them, with a vertex
//   field, until the view has drawn the block; per vertex and per
//   hexahedron against what the zone's load asks of the memory budget
//   (UnstructuredZoneLoadBytes). The load's arrays are let go once the
//   block is drawn: the resident peak is the load's figure.
// Each size's growth less the size's below, over the items added, gives
// the per-item figure that fixed costs leave out. MORVA_BENCH_SIZES sets
// the item counts (default 1000, 10000, 100000; 10^6 too for the CGNS
// zones; by default no run of more than 10^5 BC lines), MORVA_BENCH_BCS the
// BC lines a zone (default 0, 1, 6); with MORVA_BENCH_DATA the inputs are
// kept there. Run under a display:
// xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/bench_ItemMemoryGrowthWindowBench
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "io/cgns/unstructured/UnstructuredCgnsGrid.h"
#include "io/cgns/zones/SCgnsZoneCounts.h"
#include "modules/frisa/model/log/SFrisaTopologyCost.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/PaneSplitGestures.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CFrisaRunWriter.h"
#include "view/panes/COglViewer.h"

#include "CBenchDataDir.h"
#include "CGestureSteps.h"
#include "CWindowBenchPrompts.h"
#include "ChildProcess.h"
#include "FinelyChunkedCgnsZone.h"
#include "GestureChildProcess.h"
#include "MainWindowProcess.h"
#include "PeakMemory.h"
#include "WindowBenchRuns.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace
{
constexpr qint64 kMostDefaultBCLines = 100000;

// The process's memory now: settled sizes and peaks.
struct SMemoryNow
{
    qint64 size = -1;
    qint64 resident = -1;
    qint64 sizePeak = -1;
    qint64 residentPeak = -1;

    static SMemoryNow Read()
    {
        return {CPeakMemory::StatusBytes("VmSize:"), CPeakMemory::StatusBytes("VmRSS:"),
                CPeakMemory::StatusBytes("VmPeak:"), CPeakMemory::StatusBytes("VmHWM:")};
    }
    QString Line(const QString &name) const
    {
        return QStringLiteral("%1 %2 %3 %4 %5").arg(name).arg(size).arg(resident).arg(sizePeak).arg(residentPeak);
    }
    static SMemoryNow FromLine(const QStringList &lines, const QString &name)
    {
        for (const QString &line : lines) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() == 5 && words[0] == name)
                return {words[1].toLongLong(), words[2].toLongLong(), words[3].toLongLong(), words[4].toLongLong()};
        }
        return {};
    }
};

// What a step added: settled and at its peak, of both.
struct SGrowth
{
    double size = 0;
    double resident = 0;
    double sizePeak = 0;
    double residentPeak = 0;

    static SGrowth Between(const SMemoryNow &before, const SMemoryNow &after)
    {
        // The address space's peak is the process's since it started: it
        // counts from the size before only when the step raised it.
        const qint64 sizePeak = after.sizePeak > before.sizePeak ? after.sizePeak : after.size;
        return {double(after.size - before.size), double(after.resident - before.resident),
                double(sizePeak - before.size), double(after.residentPeak - before.resident)};
    }
    SGrowth operator-(const SGrowth &other) const
    {
        return {size - other.size, resident - other.resident, sizePeak - other.sizePeak,
                residentPeak - other.residentPeak};
    }
    SGrowth Over(double items) const
    {
        return {size / items, resident / items, sizePeak / items, residentPeak / items};
    }
    // The least of the settled growths, which an estimate must not exceed.
    double Least() const { return std::min(size, resident); }
};

// The figures of each run, to take the size below from.
QMap<QString, SGrowth> &Measured()
{
    static QMap<QString, SGrowth> measured;
    return measured;
}

// A step of a gesture: its name, its action and the state it leads to.
using SStep = std::pair<QString, std::pair<std::function<void()>, std::function<bool()>>>;

// The window idle, the memory read and the peak reset, the steps run, the
// memory read again after each; the lines, or an "error ..." one.
QStringList MeasureSteps(const QStringList &paths, const std::vector<SStep> &gesture)
{
    CWindowBenchPrompts prompts(paths);
    CGestureSteps settle;
    settle.Add(QStringLiteral("settle"), [] {}, [] { return CGestureSteps::NoModal(); });
    settle.Run(std::chrono::seconds(60));
    QStringList lines{SMemoryNow::Read().Line(QStringLiteral("before"))};
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    reset.close();
    for (const auto &[name, step] : gesture) {
        CGestureSteps steps;
        steps.Add(name, step.first, [&] { return CGestureSteps::NoModal() && step.second(); });
        steps.StopWhen([&] { return !prompts.Boxes().isEmpty(); });
        const bool ran = steps.Run(std::chrono::seconds(900));
        for (const QString &box : prompts.Boxes())
            lines.append(QStringLiteral("error box ") + QString(box).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (!ran)
            return lines << QStringLiteral("error %1 did not end").arg(name);
        lines.append(SMemoryNow::Read().Line(name));
    }
    return lines;
}

QString FirstError(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("error ")))
            return line;
    }
    return QString();
}

// In the window of a child: "Analyze..." > the entry of the folder (step
// "analysed", until `analysed` holds), then the further steps; the lines,
// or false (the state skipping) when the gesture did not end.
bool AnalyzeInChild(benchmark::State &state, const QString &entry, const QString &folder,
                    const std::function<bool(CMainWindow &)> &analysed,
                    const std::function<std::vector<SStep>(CMainWindow &)> &further, QStringList &lines)
{
    bool ended = false;
    for (auto _ : state) {
        const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/morva-bench-home-XXXXXX"));
        const SGestureChildRun run = RunGestureInChild([&] {
            return RunInMainWindow(home.path(), [&](CMainWindow &window) {
                QAction *analyze = FindToolButtonEntry(window, QStringLiteral("Analyze..."), entry);
                if (!analyze)
                    return QStringList{QStringLiteral("error no Analyze... %1 entry").arg(entry)};
                std::vector<SStep> steps{{QStringLiteral("analysed"),
                                          {[analyze] { analyze->trigger(); }, [&] { return analysed(window); }}}};
                for (const SStep &step : further(window))
                    steps.push_back(step);
                return MeasureSteps({folder}, steps);
            });
        });
        ended = run.ended;
        lines = run.lines;
        state.SetIterationTime(1.0);
    }
    if (const QString error = FirstError(lines); !error.isEmpty() || !ended) {
        state.SkipWithError(error.isEmpty() ? "the child did not end" : error.toStdString().c_str());
        return false;
    }
    return true;
}

// The growth from "before" to the step, and per item over the size below.
void Report(benchmark::State &state, const QString &key, const QString &below, const QStringList &lines,
            const QString &step, double items, double belowItems, const QString &what, double estimate)
{
    const SGrowth growth =
        SGrowth::Between(SMemoryNow::FromLine(lines, QStringLiteral("before")), SMemoryNow::FromLine(lines, step));
    Measured().insert(key, growth);
    const SGrowth each = growth.Over(items);
    std::printf("%s: %s adds %.1f MB resident (%.0f bytes a %s), %.1f MB address space (%.0f bytes); at its peak "
                "%.1f MB resident, %.1f MB address space",
                key.toLocal8Bit().constData(), step.toLocal8Bit().constData(), growth.resident / 1e6, each.resident,
                what.toLocal8Bit().constData(), growth.size / 1e6, each.size, growth.residentPeak / 1e6,
                growth.sizePeak / 1e6);
    if (Measured().contains(below) && items > belowItems) {
        const SGrowth slope = (growth - Measured().value(below)).Over(items - belowItems);
        std::printf("; over the size below %.0f bytes a %s resident, %.0f address space (peaks %.0f, %.0f); the "
                    "estimate %.0f",
                    slope.resident, what.toLocal8Bit().constData(), slope.size, slope.residentPeak, slope.sizePeak,
                    estimate);
        state.counters[(step + QStringLiteral(" B/item")).toStdString()] = slope.Least();
        state.counters[(step + QStringLiteral(" peak B/item")).toStdString()] = slope.residentPeak;
    }
    std::printf("\n");
    state.counters[(step + QStringLiteral(" MB")).toStdString()] = growth.resident / 1e6;
}

// A run folder of the zones, each with the wall BC lines on distinct
// faces; empty when it could not be written.
QString FrisaFolder(qint64 zones, int bcs)
{
    static CBenchDataDir data;
    // Each face's range along one of its own axes.
    static const char *const kLines[] = {"Kmin; i=1,2", "Kmax; i=1,2", "Imin; j=1,2",
                                         "Imax; j=1,2", "Jmin; k=1,2", "Jmax; k=1,2"};
    const QString folder = data.filePath(QStringLiteral("frisa-zones-%1-bc-%2").arg(zones).arg(bcs));
    const QString log = Written(folder + QStringLiteral("/global.log"), [&](const QString &path) {
        CFrisaRunWriter run;
        for (qint64 z = 0; z < zones; ++z) {
            run.Zone(QStringLiteral("zone%1").arg(z), {2, 2, 2});
            for (int b = 0; b < bcs; ++b)
                run.Line(QStringLiteral("# %1; noslip").arg(QLatin1String(kLines[b % 6])));
        }
        return CFrisaRunWriter::WriteLog(path, {run.Run()});
    });
    return log.isEmpty() ? QString() : folder;
}

qint64 ShownZones(CMainWindow &window)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(window.GetActiveViewId());
    return simulation ? simulation->GetItemList(CZone::kItemType).size() : 0;
}

void BM_FrisaZones(benchmark::State &state)
{
    const qint64 zones = state.range(0);
    const int bcs = int(state.range(1));
    const QString folder = FrisaFolder(zones, bcs);
    if (folder.isEmpty()) {
        state.SkipWithError("the run folder could not be written");
        return;
    }
    QStringList lines;
    if (!AnalyzeInChild(
            state, QStringLiteral("Frisa"), folder,
            [zones](CMainWindow &window) { return ShownZones(window) == zones; },
            [](CMainWindow &window) {
                return std::vector<SStep>{
                    {QStringLiteral("second-view"),
                     {[&window] { ChooseSplitEntry(*window.GetViewer(), "m_pSplitHB", QStringLiteral("Copy")); },
                      [&window] { return window.GetViewers().size() == 2; }}}};
            },
            lines))
        return;
    const QString key = QStringLiteral("%1 zones, %2 BC lines each").arg(zones).arg(bcs);
    const QString below = QStringLiteral("%1 zones, %2 BC lines each").arg(zones / 10).arg(bcs);
    // A zone with its BC lines in one view, then a second view of it.
    const SFrisaTopologyCost one{1, bcs, 1};
    const SFrisaTopologyCost two{1, bcs, 2};
    Report(state, key, below, lines, QStringLiteral("analysed"), double(zones), double(zones / 10),
           QStringLiteral("zone"), double(one.Bytes()));
    const SGrowth analysed = Measured().value(key);
    const SGrowth both = SGrowth::Between(SMemoryNow::FromLine(lines, QStringLiteral("before")),
                                          SMemoryNow::FromLine(lines, QStringLiteral("second-view")));
    const SGrowth second = both - analysed;
    const QString viewKey = key + QStringLiteral(", second view");
    const QString viewBelow = below + QStringLiteral(", second view");
    Measured().insert(viewKey, second);
    std::printf("%s: the second view adds %.1f MB resident, %.1f MB address space", key.toLocal8Bit().constData(),
                second.resident / 1e6, second.size / 1e6);
    if (Measured().contains(viewBelow)) {
        const SGrowth slope = (second - Measured().value(viewBelow)).Over(double(zones - zones / 10));
        std::printf("; over the size below %.0f bytes a zone resident, %.0f address space; the estimate %.0f",
                    slope.resident, slope.size, double(two.Bytes() - one.Bytes()));
        state.counters["second view B/zone"] = slope.Least();
    }
    std::printf("\n");
    // Per BC line: against the zones without any, at the same count.
    const QString bare = QStringLiteral("%1 zones, 0 BC lines each").arg(zones);
    if (bcs > 0 && Measured().contains(bare)) {
        const SGrowth each = (analysed - Measured().value(bare)).Over(double(zones) * bcs);
        const SGrowth bareView = Measured().value(bare + QStringLiteral(", second view"));
        const SGrowth view = (second - bareView).Over(double(zones) * bcs);
        std::printf("%s: a BC line adds %.0f bytes resident, %.0f address space in one view (the estimate %.0f); a "
                    "second view %.0f, %.0f (the estimate %.0f)\n",
                    key.toLocal8Bit().constData(), each.resident, each.size,
                    double(SFrisaTopologyCost::kBCBytes), view.resident,
                    view.size, double(SFrisaTopologyCost::kBCBytesPerOtherView));
        state.counters["BC B"] = each.Least();
        state.counters["BC second view B"] = view.Least();
    }
}

QString CgnsFolder(qint64 vertices, qint64 hexahedra)
{
    static CBenchDataDir data;
    const QString folder = data.filePath(QStringLiteral("zone-%1-vertices-%2-hexahedra").arg(vertices).arg(hexahedra));
    const QString file = Written(folder + QStringLiteral("/zone.cgns"),
                                 [&](const QString &path) { return WriteZone(path, vertices, hexahedra); });
    return file.isEmpty() ? QString() : folder;
}

bool BlockShown(CMainWindow &window)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(window.GetActiveViewId());
    return simulation && simulation->GetItemList(CUnsBlock::kItemType).size() == 1;
}

void RunCgnsZone(benchmark::State &state, bool cells)
{
    const qint64 items = state.range(0);
    const QString folder = cells ? CgnsFolder(8, items) : CgnsFolder(items, 0);
    if (folder.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    QStringList lines;
    if (!AnalyzeInChild(state, QStringLiteral("CGNS"), folder, &BlockShown,
                        [](CMainWindow &) { return std::vector<SStep>(); }, lines))
        return;
    const QString what = cells ? QStringLiteral("hexahedron") : QStringLiteral("vertex");
    const QString key = QStringLiteral("%1 %2").arg(items).arg(what);
    const QString below = QStringLiteral("%1 %2").arg(items / 10).arg(what);
    // What the load asks of the budget, per item over the size below.
    const auto asked = [cells](qint64 n) {
        SCgnsZoneCounts counts;
        counts.vertices = cells ? 8 : n;
        counts.cells = cells ? n : 1;
        counts.coordinates = 3;
        counts.indexes = cells ? 8 * n : 4;
        return double(UnstructuredZoneLoadBytes(counts));
    };
    const double estimate = (asked(items) - asked(items / 10)) / double(items - items / 10);
    Report(state, key, below, lines, QStringLiteral("analysed"), double(items), double(items / 10), what, estimate);
}

void BM_CgnsVertices(benchmark::State &state)
{
    RunCgnsZone(state, false);
}

void BM_CgnsCells(benchmark::State &state)
{
    RunCgnsZone(state, true);
}

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, [] {
        const QVector<qint64> sizes = BenchCounts("MORVA_BENCH_SIZES", {1000, 10000, 100000});
        for (const qint64 bcs : BenchCounts("MORVA_BENCH_BCS", {0, 1, 6})) {
            for (const qint64 zones : sizes) {
                // 6 x 10^5 BC lines in two views take 13 GB: only when asked.
                if (zones * bcs > kMostDefaultBCLines && qEnvironmentVariableIsEmpty("MORVA_BENCH_SIZES"))
                    continue;
                benchmark::RegisterBenchmark("BM_FrisaZones", &BM_FrisaZones)
                    ->Args({zones, bcs})
                    ->UseManualTime()
                    ->Unit(benchmark::kSecond)
                    ->Iterations(1);
            }
        }
        for (const qint64 items : BenchCounts("MORVA_BENCH_SIZES", {1000, 10000, 100000, 1000000})) {
            RegisterOneRun("BM_CgnsVertices", items, &BM_CgnsVertices);
            RegisterOneRun("BM_CgnsCells", items, &BM_CgnsCells);
        }
    });
}
