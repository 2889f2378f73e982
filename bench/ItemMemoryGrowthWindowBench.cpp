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
// - BM_FrisaLogLines/N/L: "Analyze..." > "Frisa" of a run of one zone
//   whose global log holds N comment lines of L characters (10 and 100) in
//   a section no reader parses, per line against CGlobalLog's kept line;
//   BM_FrisaLogLongLine/L one line of L characters, per character at the
//   read's peak against kReadBytesPerCharacter.
// - BM_FrisaBinaryForce<shape>/N and BM_FrisaTextForce<shape>/N: the same
//   of a run whose zone has a force file of N polygons (binary records of
//   one triangle, quadrilateral or polygon of 32 points each; text blocks
//   of a label and a 17-digit point a line), per byte of the file against
//   kBinaryForceBytesPerFileByte and kTextForceBytesPerFileByte.
// Each size's growth less the size's below, over the items added, gives
// the per-item figure that fixed costs leave out. MORVA_BENCH_SIZES sets
// the item counts (default 1000, 10000, 100000; 10^6 too for the CGNS
// zones and the log lines; by default no run of more than 10^5 BC lines),
// MORVA_BENCH_BCS the BC lines a zone (default 0, 1, 6),
// MORVA_BENCH_LENGTHS the long line's characters (default 10^5, 10^6,
// 10^7); with MORVA_BENCH_DATA the inputs are kept there. The window's
// heap keeps free memory from its start that absorbs the first megabytes a
// gesture asks for: the figures from 10^3 to 10^4 items understate. Run
// under a display:
// xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/bench_ItemMemoryGrowthWindowBench
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "io/cgns/unstructured/UnstructuredCgnsGrid.h"
#include "io/cgns/zones/SCgnsZoneCounts.h"
#include "modules/frisa/model/log/CGlobalLog.h"
#include "modules/frisa/model/log/ForceFileReader.h"
#include "modules/frisa/model/log/SFrisaTopologyCost.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/PaneSplitGestures.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CFrisaRunWriter.h"
#include "view/panes/COglViewer.h"

#include "CBenchDataDir.h"
#include "ChildProcess.h"
#include "FinelyChunkedCgnsZone.h"
#include "MemoryGrowthSteps.h"
#include "WindowBenchRuns.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace
{
constexpr qint64 kMostDefaultBCLines = 100000;

// In the window of a child: "Analyze..." > the entry of the folder (step
// "analysed", until `analysed` holds), then the further steps; the lines,
// or false (the state skipping) when the gesture did not end.
bool AnalyzeInChild(benchmark::State &state, const QString &entry, const QString &folder,
                    const std::function<bool(CMainWindow &)> &analysed,
                    const std::function<std::vector<SStep>(CMainWindow &)> &further, QStringList &lines)
{
    return StepsInChild(state, {folder}, [&](CMainWindow &window) {
        QAction *analyze = FindToolButtonEntry(window, QStringLiteral("Analyze..."), entry);
        if (!analyze)
            return std::vector<SStep>();
        std::vector<SStep> steps{
            {QStringLiteral("analysed"), {[analyze] { analyze->trigger(); }, [&] { return analysed(window); }}}};
        for (const SStep &step : further(window))
            steps.push_back(step);
        return steps;
    }, lines);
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

// A run folder of one zone of 2 x 2 x 2 nodes whose global log holds
// `lines` comment lines of `length` characters in a section no reader
// parses, and, with `forces` polygons, the zone's force file of them:
// binary records of one polygon of `corners` points each, or text blocks of
// a label and a point a line. Empty when it could not be written.
QString FrisaRunFolder(qint64 lines, int length, qint64 forces = 0, int corners = 0, bool text = false)
{
    static CBenchDataDir data;
    const QString folder = data.filePath(QStringLiteral("frisa-lines-%1-of-%2-forces-%3-%4-%5")
                                             .arg(lines)
                                             .arg(length)
                                             .arg(forces)
                                             .arg(corners)
                                             .arg(text ? QStringLiteral("text") : QStringLiteral("binary")));
    const QString log = Written(folder + QStringLiteral("/global.log"), [&](const QString &path) {
        CFrisaRunWriter run;
        run.Zone(QStringLiteral("zone0"), {2, 2, 2});
        const QString line = QStringLiteral("# ") + QString(std::max(0, length - 2), QLatin1Char('x'));
        run.Section(QStringLiteral("# Remarks of the run"), QStringList(QVector<QString>(int(lines), line).toList()));
        QFile file(folder + (text ? QStringLiteral("/zone0.force.fmt") : QStringLiteral("/zone0.force")));
        if (forces > 0 && !file.open(QIODevice::WriteOnly))
            return false;
        for (qint64 p = 0; p < forces; ++p) {
            QVector<std::array<double, 3>> points;
            for (int c = 0; c < corners; ++c)
                points.append({0.001 * double(p) + c / 3.0, 0.5 * c + 1.0 / 7.0, -0.25 * double(p % 7) - 1.0 / 3.0});
            if (!text) {
                file.write(CFrisaRunWriter::ForceRecord(4, {int(p % 97) + 1, int(p % 89) + 1, 1}, 1, 0.5, 2.0,
                                                        {CFrisaRunWriter::ForcePolygon(points)}));
                continue;
            }
            QByteArray block = QStringLiteral("# Kmin IJK: [%1, %2, 1], N: 1, S: 0.5, Sq: 2\n")
                                   .arg(p % 97 + 1)
                                   .arg(p % 89 + 1)
                                   .toUtf8();
            for (const auto &point : points)
                block += QStringLiteral("[%1, %2, %3]\n")
                             .arg(point[0], 0, 'g', 17)
                             .arg(point[1], 0, 'g', 17)
                             .arg(point[2], 0, 'g', 17)
                             .toUtf8();
            file.write(block + "\n");
        }
        return CFrisaRunWriter::WriteLog(path, {run.Run()});
    });
    return log.isEmpty() ? QString() : folder;
}

// "Analyze..." > "Frisa" of the folder, the lines of the one step.
bool AnalyzeRunFolder(benchmark::State &state, const QString &folder, QStringList &lines)
{
    if (folder.isEmpty()) {
        state.SkipWithError("the run folder could not be written");
        return false;
    }
    return AnalyzeInChild(
        state, QStringLiteral("Frisa"), folder, [](CMainWindow &window) { return ShownZones(window) == 1; },
        [](CMainWindow &) { return std::vector<SStep>(); }, lines);
}

// The global log's comment lines, per line, of 10 and of 100 characters.
void BM_FrisaLogLines(benchmark::State &state)
{
    const qint64 count = state.range(0);
    const int length = int(state.range(1));
    QStringList lines;
    if (!AnalyzeRunFolder(state, FrisaRunFolder(count, length), lines))
        return;
    Report(state, QStringLiteral("%1 log lines of %2").arg(count).arg(length),
           QStringLiteral("%1 log lines of %2").arg(count / 10).arg(length), lines, QStringLiteral("analysed"),
           double(count), double(count / 10), QStringLiteral("line"),
           double(CGlobalLog::kBytesPerKeptLine + CGlobalLog::kBytesPerKeptCharacter * length));
}

// One comment line of the global log, per character: its read's peak
// against the bytes a character a line may take while it is read.
void BM_FrisaLogLongLine(benchmark::State &state)
{
    const int length = int(state.range(0));
    QStringList lines;
    if (!AnalyzeRunFolder(state, FrisaRunFolder(1, length), lines))
        return;
    Report(state, QStringLiteral("a log line of %1").arg(length), QStringLiteral("a log line of %1").arg(length / 10),
           lines, QStringLiteral("analysed"), double(length), double(length / 10), QStringLiteral("character"),
           double(CGlobalLog::kReadBytesPerCharacter));
}

// The zone's force file of the polygons, per byte of the file.
void RunForceFile(benchmark::State &state, int corners, bool text)
{
    const qint64 polygons = state.range(0);
    const QString folder = FrisaRunFolder(0, 0, polygons, corners, text);
    QStringList lines;
    if (!AnalyzeRunFolder(state, folder, lines))
        return;
    const auto bytes = [&](qint64 count) {
        return double(QFileInfo(FrisaRunFolder(0, 0, count, corners, text) +
                                (text ? QStringLiteral("/zone0.force.fmt") : QStringLiteral("/zone0.force")))
                          .size());
    };
    const QString kind = QStringLiteral("%1 force polygons of %2 corners, %3")
                             .arg(polygons)
                             .arg(corners)
                             .arg(text ? QStringLiteral("text") : QStringLiteral("binary"));
    const QString below = QStringLiteral("%1 force polygons of %2 corners, %3")
                              .arg(polygons / 10)
                              .arg(corners)
                              .arg(text ? QStringLiteral("text") : QStringLiteral("binary"));
    Report(state, kind, below, lines, QStringLiteral("analysed"), bytes(polygons), bytes(polygons / 10),
           QStringLiteral("file byte"), double(text ? kTextForceBytesPerFileByte : kBinaryForceBytesPerFileByte));
}

void BM_FrisaBinaryForceTriangles(benchmark::State &state)
{
    RunForceFile(state, 3, false);
}

void BM_FrisaBinaryForceQuadrilaterals(benchmark::State &state)
{
    RunForceFile(state, 4, false);
}

void BM_FrisaBinaryForce32gons(benchmark::State &state)
{
    RunForceFile(state, 32, false);
}

void BM_FrisaTextForceQuadrilaterals(benchmark::State &state)
{
    RunForceFile(state, 4, true);
}

void BM_FrisaTextForce32gons(benchmark::State &state)
{
    RunForceFile(state, 32, true);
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
        for (const qint64 length : {10, 100}) {
            for (const qint64 count : BenchCounts("MORVA_BENCH_SIZES", {1000, 10000, 100000, 1000000})) {
                benchmark::RegisterBenchmark("BM_FrisaLogLines", &BM_FrisaLogLines)
                    ->Args({count, length})
                    ->UseManualTime()
                    ->Unit(benchmark::kSecond)
                    ->Iterations(1);
            }
        }
        for (const qint64 length : BenchCounts("MORVA_BENCH_LENGTHS", {100000, 1000000, 10000000}))
            RegisterOneRun("BM_FrisaLogLongLine", length, &BM_FrisaLogLongLine);
        for (const qint64 polygons : sizes) {
            RegisterOneRun("BM_FrisaBinaryForceTriangles", polygons, &BM_FrisaBinaryForceTriangles);
            RegisterOneRun("BM_FrisaBinaryForceQuadrilaterals", polygons, &BM_FrisaBinaryForceQuadrilaterals);
            RegisterOneRun("BM_FrisaBinaryForce32gons", polygons, &BM_FrisaBinaryForce32gons);
            RegisterOneRun("BM_FrisaTextForceQuadrilaterals", polygons, &BM_FrisaTextForceQuadrilaterals);
            RegisterOneRun("BM_FrisaTextForce32gons", polygons, &BM_FrisaTextForce32gons);
        }
    });
}
