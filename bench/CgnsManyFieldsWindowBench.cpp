// A CGNS file of many fields in one FlowSolution as a user meets it in the
// main window, in a process like the application's (a child made for each
// run, bench/GestureChildProcess.h), each step timed until the window is
// idle (bench/CGestureSteps.h), beside the CGNS library's own read of the
// same file in a child of its own (open, every field's name and values,
// close); the peak resident memory and the minor and major page faults of
// each process beside them:
// - BM_UnstructuredFieldsInWindow/N and BM_StructuredFieldsInWindow/N:
//   "Analyze..." -> "CGNS" of a folder holding one zone (a hexahedron, or
//   3 x 3 x 3 nodes) whose FlowSolution holds N vertex fields, until the
//   view has drawn its block ("analyze"), then the block's entry clicked in
//   the item panel and the view coloured by the file's last field typed as
//   the scalar field ("colour").
// The fields should cost at most 12 times as much per tenfold, and 10^5 of
// them at most twice the library's read.
// MORVA_BENCH_FIELDS sets the counts (default 1000, 10000, 100000); with
// MORVA_BENCH_DATA the files are kept there (fields-unstructured-N,
// fields-structured-N) and used again, so that the same benchmark built at
// another commit runs on the same files. Run under a display:
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_CgnsManyFieldsWindowBench
#include "io/gridio/CGridIO.h"
#include "support/io/ManyFieldCgnsFiles.h"

#include "AnalyzeColourBeside.h"
#include "CBenchDataDir.h"
#include "CGestureSteps.h"
#include "ColourInWindow.h"
#include "ChildProcess.h"
#include "GestureChildProcess.h"
#include "MainWindowProcess.h"
#include "WindowBenchRuns.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <cgnslib.h>

#include <cstdio>
#include <vector>

namespace
{
// The folder of the file of the fields (a kept one is used again); empty
// when it could not be written.
QString Folder(bool structured, qint64 fields)
{
    static CBenchDataDir data;
    const QString folder =
        data.filePath(QStringLiteral("fields-%1-%2").arg(structured ? "structured" : "unstructured").arg(fields));
    const QString file = Written(folder + QStringLiteral("/fields.cgns"), [=](const QString &path) {
        return WriteManyFields(path, structured, fields);
    });
    return file.isEmpty() ? QString() : folder;
}

// The library's own read of the file: open, the zone's size, then each
// field's name and values, close; its seconds and the fields read, or an
// "error" line.
QStringList LibraryRead(const QString &path, bool structured, qint64 fields)
{
    QMutexLocker lock(&CGNSAccessMutex());
    QElapsedTimer timer;
    timer.start();
    int file = -1;
    if (cg_open(QFile::encodeName(path).constData(), CG_MODE_READ, &file) != CG_OK)
        return {QStringLiteral("error the library did not open the file")};
    char name[33] = {};
    cgsize_t size[9] = {};
    int count = 0;
    bool ok = cg_zone_read(file, 1, 1, name, size) == CG_OK && cg_nfields(file, 1, 1, 1, &count) == CG_OK;
    cgsize_t first[3] = {1, 1, 1};
    cgsize_t last[3] = {size[0], structured ? size[1] : 1, structured ? size[2] : 1};
    std::vector<double> values(size_t(last[0] * last[1] * last[2]));
    for (int f = 1; ok && f <= count; ++f) {
        CGNS_ENUMT(DataType_t) type = CGNS_ENUMV(DataTypeNull);
        ok = cg_field_info(file, 1, 1, 1, f, &type, name) == CG_OK &&
             cg_field_read(file, 1, 1, 1, name, CGNS_ENUMV(RealDouble), first, last, values.data()) == CG_OK;
    }
    ok = cg_close(file) == CG_OK && ok;
    const double seconds = timer.nsecsElapsed() * 1e-9;
    if (!ok || count != fields)
        return {QStringLiteral("error the library read %1 fields of %2").arg(count).arg(fields)};
    return {QStringLiteral("library %1").arg(seconds, 0, 'f', 3)};
}

void RunFields(benchmark::State &state, bool structured)
{
    const qint64 fields = state.range(0);
    const QString folder = Folder(structured, fields);
    if (folder.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    const QString path = folder + QStringLiteral("/fields.cgns");
    const QString field = QString::fromUtf8(ManyFieldName(fields - 1));
    SGestureChildRun window;
    SGestureChildRun library;
    if (!AnalyzeAndColourBesideLibrary(state, folder, field, [&] { return LibraryRead(path, structured, fields); },
                                       window, library))
        return;
    const double analyze = window.Value(QStringLiteral("analyze"));
    const double colour = window.Value(QStringLiteral("colour"));
    const double read = library.Value(QStringLiteral("library"));
    state.counters["library peak MB"] = library.Value(QStringLiteral("peak MB"));
    state.counters["faults"] = window.Value(QStringLiteral("faults"));
    state.counters["library faults"] = library.Value(QStringLiteral("faults"));
    std::printf("%lld fields, %s zone (%.1f MB): Analyze... > CGNS until drawn %.3f s, coloured by %s %.3f s, "
                "the gesture %.3f s, peak %.1f MB (the window before it %.1f MB), page faults %.0f minor, %.0f "
                "major; the library's read of every field %.3f s, peak %.1f MB, page faults %.0f minor, %.0f "
                "major; gesture / library %.2f\n",
                static_cast<long long>(fields), structured ? "structured" : "unstructured",
                QFileInfo(path).size() / 1e6, analyze, qPrintable(field), colour, analyze + colour,
                window.Value(QStringLiteral("peak MB")), window.Value(QStringLiteral("window MB")),
                window.Value(QStringLiteral("faults")), window.Value(QStringLiteral("major faults")), read,
                library.Value(QStringLiteral("peak MB")), library.Value(QStringLiteral("faults")),
                library.Value(QStringLiteral("major faults")), (analyze + colour) / read);
    std::fflush(stdout);
}

void BM_UnstructuredFieldsInWindow(benchmark::State &state)
{
    RunFields(state, false);
}

void BM_StructuredFieldsInWindow(benchmark::State &state)
{
    RunFields(state, true);
}

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, [] {
        for (const qint64 fields : BenchCounts("MORVA_BENCH_FIELDS", {1000, 10000, 100000})) {
            RegisterOneRun("BM_UnstructuredFieldsInWindow", fields, &BM_UnstructuredFieldsInWindow);
            RegisterOneRun("BM_StructuredFieldsInWindow", fields, &BM_StructuredFieldsInWindow);
        }
    });
}
