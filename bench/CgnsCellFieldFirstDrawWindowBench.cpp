// The first draw of a cell-centred field of a large unstructured CGNS zone
// as a user meets it in the main window, beside a vertex field of the same
// zone, in a process like the application's (a child made for each run,
// bench/GestureChildProcess.h), each step timed until the window is idle
// (bench/CGestureSteps.h), beside the CGNS library's own read of the field
// (cg_field_read over the zone's cells or vertices) in a child of its own:
// - BM_CellFieldInWindow/N and BM_VertexFieldInWindow/N: "Analyze..." ->
//   "CGNS" of a folder holding one zone of N^3 cubes cut into six TETRA_4
//   each (6 N^3 cells, (N + 1)^3 vertices; N = 55 gives about 10^6 cells)
//   until the view has drawn its block ("analyze"), then the block's entry
//   clicked and the view coloured by "Pressure" (CellCenter) or
//   "Temperature" (Vertex) typed as the scalar field ("colour").
// MORVA_BENCH_CUBES sets N (default 55); with MORVA_BENCH_DATA the file is
// kept there (cell-fields-N) and used again. Run under a display:
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_CgnsCellFieldFirstDrawWindowBench
#include "io/gridio/CGridIO.h"
#include "support/io/CellFieldCgnsFiles.h"

#include "AnalyzeColourBeside.h"
#include "CBenchDataDir.h"
#include "CGestureSteps.h"
#include "ColourInWindow.h"
#include "ChildProcess.h"
#include "GestureChildProcess.h"
#include "MainWindowProcess.h"
#include "WindowBenchRuns.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace
{
// The folder of the zone's file (a kept one is used again); empty when it
// could not be written.
QString Folder(qint64 cubes)
{
    static CBenchDataDir data;
    const QString folder = data.filePath(QStringLiteral("cell-fields-%1").arg(cubes));
    const QString file = Written(folder + QStringLiteral("/flow.cgns"), [=](const QString &path) {
        const CCgnsWriter::SZone zone =
            CellFieldCgnsFiles::WithFields(CellFieldCgnsFiles::Tetrahedra(int(cubes), "Zone"), false);
        return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({zone})});
    });
    return file.isEmpty() ? QString() : folder;
}

// The library's own read of the field: open, the zone's size, the field's
// values, close; its seconds, or an "error" line.
QStringList LibraryRead(const QString &path, const QByteArray &field, int location)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<double> values;
    QString error;
    if (!CellFieldCgnsFiles::LibraryValues(path, 1, field, location, values, error))
        return {QStringLiteral("error the library did not read the field: ") + error};
    return {QStringLiteral("library %1").arg(timer.nsecsElapsed() * 1e-9, 0, 'f', 3),
            QStringLiteral("values %1").arg(values.size())};
}

void RunField(benchmark::State &state, const QByteArray &field, int location)
{
    const qint64 cubes = state.range(0);
    const QString folder = Folder(cubes);
    if (folder.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    const QString path = folder + QStringLiteral("/flow.cgns");
    SGestureChildRun window;
    SGestureChildRun library;
    if (!AnalyzeAndColourBesideLibrary(state, folder, QString::fromLatin1(field),
                                       [&] { return LibraryRead(path, field, location); }, window, library))
        return;
    const double analyze = window.Value(QStringLiteral("analyze"));
    const double colour = window.Value(QStringLiteral("colour"));
    const double read = library.Value(QStringLiteral("library"));
    std::printf("%lld cells, %lld vertices (%.1f MB): Analyze... > CGNS until drawn %.3f s, coloured by %s (%s, "
                "%.0f values) %.3f s, peak %.1f MB; the library's read of the field %.3f s, peak %.1f MB\n",
                static_cast<long long>(6 * cubes * cubes * cubes),
                static_cast<long long>((cubes + 1) * (cubes + 1) * (cubes + 1)), QFileInfo(path).size() / 1e6,
                analyze, field.constData(), location == 2 ? "CellCenter" : "Vertex",
                library.Value(QStringLiteral("values")), colour, window.Value(QStringLiteral("peak MB")), read,
                library.Value(QStringLiteral("peak MB")));
    std::fflush(stdout);
}

void BM_CellFieldInWindow(benchmark::State &state)
{
    RunField(state, "Pressure", 2);
}

void BM_VertexFieldInWindow(benchmark::State &state)
{
    RunField(state, "Temperature", 1);
}

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, [] {
        for (const qint64 cubes : BenchCounts("MORVA_BENCH_CUBES", {55})) {
            RegisterOneRun("BM_CellFieldInWindow", cubes, &BM_CellFieldInWindow);
            RegisterOneRun("BM_VertexFieldInWindow", cubes, &BM_VertexFieldInWindow);
        }
    });
}
