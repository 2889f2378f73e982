// A Kelvo or Tarno run folder analysed by its echo file: the echoed plot
// prefix, BCs and logs, the layout file listing the results and a log of
// dashed tables. The parts of the input, in that order, are
// "input/case.echo" (none when empty: the plot folder is then analysed by
// its files), "plot/flow.fvlayout" (none when empty) and
// "log/res_1.dat", then a STAR-CD deck "deck.inp" that a Kelvo simulation
// imports; beside them lies "plot/flow.cgns", a hexahedron with a
// pressure field and the BCs "wall" and "far". Each simulation then writes
// its input file.
#include "CFuzzHdf5Objects.h"
#include "CFuzzInputDir.h"
#include "CFuzzSolverScene.h"
#include "FuzzEnvironment.h"

#include "io/solver_output/SSolverEcho.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/TarnoVocabulary.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{
// Whether the path is the folder or lies below it.
bool IsInside(const QString &path, const QString &folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean == folder || clean.startsWith(folder + QLatin1Char('/'));
}

// Whether every folder the Kelvo analysis would list lies in the input's
// folder: it reads whatever folder the echo names, as the user asked, which
// for a generated echo could be any folder of the machine.
bool StaysInside(const QString &echoFile, const QString &folder)
{
    SSolverEcho echo;
    if (!ParseSolverEcho(echo, echoFile))
        return true;
    if (!echo.GetPlotDirectory().isEmpty() && !IsInside(echo.GetPlotDirectory(), folder))
        return false;
    for (const SSolverEchoLog &log : echo.logs) {
        if (!log.path.isEmpty() && !IsInside(QFileInfo(log.path).absolutePath(), folder))
            return false;
    }
    return true;
}

// The result file every input's run holds, written once.
QString ResultFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        using Writer = CUnstructuredCgnsWriter;
        const QString written = folder.filePath(QStringLiteral("flow.cgns"));
        FuzzCheck(
            Writer::WriteZones(written, {Writer::WithField(Writer::FlowZone("wing", {"wall", "far"}), "Pressure", 2)}),
            "cannot write the result file");
        return written;
    }();
    return path;
}

// A new simulation of the type analysed by the call; on success it writes
// its input file, a refusal says why.
template <typename Simulation, typename Analysis> void Analyse(Analysis analysis, const QString &inputFile)
{
    CFuzzSolverScene scene;
    auto *simulation = new Simulation();
    scene.Show(simulation);
    if (analysis(*simulation))
        simulation->ExportInputFile(inputFile, false);
    else
        FuzzCheck(!scene.Prompts().Prompts().isEmpty(), "a refused analysis says why");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    LoadKelvoComponents();
    ReadTarnoHelpFile();
    CFuzzHdf5Objects::NoteBaseline();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QByteArray input = FuzzBytes(data, size);
    for (const char *folder : {"input", "plot", "log"})
        FuzzCheck(QDir().mkpath(dir.Path(QString::fromLatin1(folder))), "cannot create a run folder");
    FuzzCheck(QFile::copy(ResultFile(), dir.Path(QStringLiteral("plot/flow.cgns"))), "cannot copy the result file");
    const QString echo = dir.Write(QStringLiteral("input/case.echo"), FuzzInputPart(input, 0));
    const QByteArray layout = FuzzInputPart(input, 1);
    if (!layout.isEmpty())
        dir.Write(QStringLiteral("plot/flow.fvlayout"), layout);
    dir.Write(QStringLiteral("log/res_1.dat"), FuzzInputPart(input, 2));

    const QString kelvoInput = dir.Path(QStringLiteral("kelvo.inp"));
    const QString tarnoInput = dir.Path(QStringLiteral("tarno.inp"));
    if (FuzzInputPart(input, 0).isEmpty()) {
        // No echo: the plot folder is analysed by its own files.
        const QString plot = dir.Path(QStringLiteral("plot"));
        Analyse<CKelvoSimulation>([&plot](CKelvoSimulation &kelvo) { return kelvo.AnalyzeFolder(plot, true); },
                                  kelvoInput);
        Analyse<CTarnoSimulation>([&plot](CTarnoSimulation &tarno) { return tarno.AnalyzeResultFolder(plot); },
                                  tarnoInput);
    } else {
        const QString folder = QDir::cleanPath(QFileInfo(dir.Path(QStringLiteral("input"))).absolutePath());
        if (StaysInside(echo, folder))
            Analyse<CKelvoSimulation>([&echo](CKelvoSimulation &kelvo) { return kelvo.AnalyzeEchoFile(echo); },
                                      kelvoInput);
        Analyse<CTarnoSimulation>([&echo](CTarnoSimulation &tarno) { return tarno.AnalyzeEchoFile(echo); }, tarnoInput);
    }

    CFuzzSolverScene scene;
    auto *deckImport = new CKelvoSimulation();
    scene.Show(deckImport);
    scene.Prompts().Answer(QStringList{dir.Write(QStringLiteral("deck.inp"), FuzzInputPart(input, 3))});
    deckImport->ImportStarCD();
    CFuzzHdf5Objects::CheckAllClosed();
    return 0;
}
