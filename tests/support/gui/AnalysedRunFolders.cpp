/*
 * Writes small run folders of several solvers below a test folder and pairs each writer with the
 * answers for its analysis. A caller takes an SAnalysedRun, calls write and passes the returned
 * path on to answer. File prefixes, boundary names and zone sizes are repeated within a run, so a
 * change to one has to be made in the others too. A writer returns an empty string as soon as a
 * step fails and leaves the files written until then in place.
 */
#include "support/gui/AnalysedRunFolders.h"

#include "support/io/CCgnsWriter.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QMessageBox>
#include <QStringList>

#include <vector>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// The prefix leads to run/plot/flow.cgns as seen from the run folder, and skin and far are the
// names WriteKelvoRun passes to FlowZone.
const QByteArray kKelvoEcho = "Kelvo 2.75\n"
                              "--plot\n"
                              "    -prefix ./plot/flow\n"
                              "--bc\n"
                              "    -name skin\n"
                              "    -type NoSlipWall\n"
                              "--bc\n"
                              "    -name far\n"
                              "    -type farfield\n";

// A function that does nothing spares callers a null test on answer.
void AnswerNothing(CScriptedPromptService &, const QString &) {}

// The folder, then No: the frames share one grid.
void AnswerTarno(CScriptedPromptService &prompts, const QString &run)
{
    prompts.Answer(run);
    prompts.Answer(int(QMessageBox::No));
}

// The run folder in the directory chooser.
void AnswerFolder(CScriptedPromptService &prompts, const QString &run)
{
    prompts.Answer(QStringList{run});
}
} // namespace

QString WriteKelvoRun(const CTextTestDir &dir)
{
    // The operands run left to right, so run/plot is made before the plot file is written into it.
    if (dir.Write("run/input/case.echo", kKelvoEcho).isEmpty() || dir.MakeFolder("run/plot").isEmpty() ||
        !Writer::WriteZones(dir.Path("run/plot/flow.cgns"),
                            {Writer::WithField(Writer::FlowZone("wing", {"skin", "far"}), "Density", 2)}))
        return QString();
    return dir.Path("run");
}

QString WriteKelvoCase(const CTextTestDir &dir)
{
    const QString file = dir.Path("run/case.cgns");
    if (dir.MakeFolder("run").isEmpty() ||
        !Writer::WriteZones(file, {Writer::WithField(Writer::FlowZone("wing", {"skin", "far"}), "Density", 2),
                                   Writer::PointZone("STRUCT_Wing", {{0, 0, 0}, {1, 1, 1}})}))
        return QString();
    return file;
}

QString WriteTarnoRun(const CTextTestDir &dir)
{
    auto zone = Writer::WithField(Writer::FlowZone("slab", {"Wall_top", "side"}), "T", 2);
    // back() needs a solution that holds a field, so this must follow WithField.
    std::vector<double> &values = zone.solutions.back().fields.back().values;
    // The values become 300, 400, 500 and so on, the same in both frames.
    for (size_t n = 0; n < values.size(); ++n)
        values[n] = 300.0 + 100.0 * double(n);
    if (dir.MakeFolder("run/plot").isEmpty())
        return QString();
    for (const char *frame : {"t1", "t2"}) {
        // Each layout file names its CGNS file without a folder, as the two lie side by side:
        // run.t1.fvlayout holds run.t1.cgns.
        if (!Writer::WriteZones(dir.Path(QString("run/plot/run.%1.cgns").arg(frame)), {zone}) ||
            dir.Write(QString("run/plot/run.%1.fvlayout").arg(frame), QString("run.%1.cgns\n").arg(frame).toUtf8())
                .isEmpty())
            return QString();
    }
    if (dir.Write("run/log/tarno.echo",
                  "--plot\n -prefix ./plot/run\n--bc\n -name Wall_top\n -type wall_temperature\n")
            .isEmpty())
        return QString();
    return dir.Path("run");
}

QString WriteFrisaRun(const CTextTestDir &dir)
{
    const QString folder = dir.MakeFolder("run");
    const std::vector<IVector3D> blocks{{3, 3, 3}, {4, 3, 2}};
    const QString grid = folder + "/grid.x";
    if (folder.isEmpty() || !CFrisaRunWriter::WriteGrid(grid, blocks))
        return QString();
    CFrisaRunWriter run;
    // Sizes and block numbers must match the list above: z1 is block 1 with 3 x 3 x 3, z2 is block
    // 2 with 4 x 3 x 2.
    run.Zone("z1", {3, 3, 3}, grid, 1)
        .Line("# Kmin; i=1,3; noslip")
        .Line("# Kmax; i=1,3; riemann")
        .Zone("z2", {4, 3, 2}, grid, 2)
        .Line("# Jmin; i=1,4; noslip");
    run.Section("###### Out ######", {"# p3d:global_n; node; do; a; b; whole; start:end:100",
                                      "# zone: z1; i=1,3; j=1,3; k=1,3", "# zone: z2; i=1,4; j=1,3; k=1,2",
                                      "# log: global; per.step", "# items: default@global"});
    run.Residuals(20);
    if (!CFrisaRunWriter::WriteLog(folder + "/global.log", {run.Run()}))
        return QString();
    // Steps 100 and 200 fit the interval of 100 in the Out section, and the file names start with
    // the global_n given there.
    for (const char *step : {"100", "200"}) {
        if (!CFrisaRunWriter::WriteGrid(folder + QString("/global_n-%1.xyzb").arg(step), blocks) ||
            !CFrisaRunWriter::WriteSolution(folder + QString("/global_n-%1.q").arg(step), blocks))
            return QString();
    }
    return folder;
}

QString WriteCgnsRun(const CTextTestDir &dir)
{
    std::vector<CCgnsWriter::SZone> zones;
    // The second block is the first moved by 5 along x, with the same pressures, which count up
    // from 1.
    for (const DVector3D &offset : {DVector3D(), DVector3D{5.0, 0.0, 0.0}}) {
        CCgnsWriter::SZone zone = CCgnsWriter::Lattice({3, 3, 2}, offset);
        std::vector<double> pressure(zone.nodes.size());
        for (size_t n = 0; n < pressure.size(); ++n)
            pressure[n] = 1.0 + double(n);
        zone.solutions = {CCgnsWriter::MakeSolution("FlowSolution", 2, {{"Pressure", pressure}})};
        zones.push_back(zone);
    }
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase(zones);
    base.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1, 0.2, 0.3})};
    if (dir.MakeFolder("run").isEmpty() || !CCgnsWriter::Write(dir.Path("run/wing.cgns"), {base}))
        return QString();
    return dir.Path("run");
}

const SAnalysedRun &KelvoRun()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const SAnalysedRun run{"Kelvo", WriteKelvoRun, AnswerNothing};
    return run;
}

const SAnalysedRun &KelvoCase()
{
    // The module is the same as in KelvoRun, but here write returns the CGNS file, so answer
    // receives a file path.
    static const SAnalysedRun run{"Kelvo", WriteKelvoCase, AnswerNothing};
    return run;
}

const SAnalysedRun &TarnoRun()
{
    static const SAnalysedRun run{"Tarno", WriteTarnoRun, AnswerTarno};
    return run;
}

const SAnalysedRun &FrisaRun()
{
    static const SAnalysedRun run{"Frisa", WriteFrisaRun, AnswerFolder};
    return run;
}

const SAnalysedRun &CgnsRun()
{
    static const SAnalysedRun run{"CGNS", WriteCgnsRun, AnswerFolder};
    return run;
}
