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
#include "CBenchDataDir.h"
#include "CGestureSteps.h"
#include "ColourInWindow.h"
#include "ChildProcess.h"
#include "FinelyChunkedCgnsZone.h"
#include "GestureChildProcess.h"
#include "MainWindowProcess.h"
#include "PageFaults.h"
#include "WindowBenchRuns.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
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
                                          return AnalyzeAndColour(window, folder, QStringLiteral("Pressure"), std::chrono::seconds(600));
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
