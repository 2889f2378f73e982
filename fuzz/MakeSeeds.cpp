// Writes a seed corpus for every fuzz target: MakeSeeds FOLDER puts the
// seeds of target NAME into FOLDER/NAME/, written by the same writers the
// reader tests use.
#include "CFuzzFilterRegistry.h"
#include "CFuzzSimulation.h"
#include "FuzzEnvironment.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "foundation/pack/CDataPack.h"
#include "foundation/pack/CDataPropertyPack.h"
#include "foundation/geometry/SViewCamera.h"
#include "foundation/pack/CDataSource.h"
#include "gui/mainwindow/CRestartFileWriter.h"
#include "io/detection/GridTypeCodes.h"
#include "io/detection/SolutionTypeCodes.h"
#include "support/core/ManagerReset.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CForeignCgnsLayouts.h"
#include "support/io/CHostileCgnsChunks.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CHostileCgnsKinds.h"
#include "support/io/CHostileCgnsReasons.h"
#include "support/io/CHostileCgnsLinks.h"
#include "support/io/CHostileCgnsStorage.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/io/CPlot3DWriter.h"
#include "support/io/CStlTestFiles.h"
#include "support/io/CSolverLayoutCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/Plot3DTestOptions.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

class CSeedFolder
{
public:
    CSeedFolder(const QString &root, const QString &target) : m_path(QDir(root).filePath(target))
    {
        QDir().mkpath(m_path);
    }
    void Add(const QByteArray &bytes)
    {
        QFile file(QDir(m_path).filePath(QStringLiteral("seed%1").arg(++m_count, 3, 10, QLatin1Char('0'))));
        m_ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && m_ok;
    }
    // The scratch file (or the file at `path`) a writer that takes a path
    // wrote, added as a seed.
    void AddWritten(bool written, const char *what, const QString &path = QString())
    {
        QFile file(path.isEmpty() ? Scratch() : path);
        if (!written || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "MakeSeeds: %s was not written\n", what);
            m_ok = false;
            return;
        }
        Add(file.readAll());
        file.remove();
    }
    QString Scratch() const { return QDir(m_path).filePath(QStringLiteral("scratch.tmp")); }
    bool Ok() const { return m_ok; }

private:
    QString m_path;
    int m_count = 0;
    bool m_ok = true;
};

QByteArray Joined(const QByteArrayList &files)
{
    return files.join(QByteArray(kFuzzFileMarker));
}

bool WritePackSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("PackFuzz"));
    CDataPack pack;
    pack.SetString(QStringLiteral("Run.SolverPath"), QStringLiteral("/opt/solver"), QString());
    pack.SetInt(QStringLiteral("BC.3.BCType"), 4, 0);
    pack.SetDouble(QStringLiteral("Mach"), 0.8, 0.0);
    pack.SetBool(QStringLiteral("Flag"), true, false);
    pack.SetIntList(QStringLiteral("List"), {1, 2, 3}, {});
    pack.SetStringList(QStringLiteral("Names"), {QStringLiteral("a"), QStringLiteral("b")}, {});
    pack.SetColor(QStringLiteral("Color"), QColor(10, 20, 30), QColor());
    pack.SetDVector3D(QStringLiteral("Point"), DVector3D{1, 2, 3}, DVector3D());
    seeds.Add(pack.Save());
    seeds.Add(CDataPack().Save());

    CDataPropertyPack properties;
    DescribeFuzzProperties(properties);
    properties.SetPropertyBool(QStringLiteral("Flag"), true);
    properties.SetPropertyInt(QStringLiteral("Count"), 3);
    properties.SetPropertyString(QStringLiteral("Label"), QStringLiteral("wing"));
    seeds.Add(properties.Save());

    CFuzzFilterRegistry registry;
    IDataFilterRegistry::Install(&registry);
    CDataSource source(-1, CFuzzFilterRegistry::kFilterId);
    DescribeFuzzProperties(source);
    source.SetColumnData({1, 2, 5}, 0);
    source.SetColumnData({7}, 2);
    seeds.Add(source.Save());
    IDataFilterRegistry::Install(nullptr);
    return seeds.Ok();
}

bool WriteSimulationSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("SimulationStreamFuzz"));
    auto *simulation = new CFuzzSimulation();
    CSimulationManager::Instance()->AddSimulation(simulation, 1);
    seeds.Add(simulation->Save());
    simulation->SetString(QStringLiteral("Run.Name"), QStringLiteral("case"), QString());
    for (qint64 id = 1; id <= 4; ++id) {
        simulation->CreateItem(id % 2 + 1, id, false, -1, id, id == 4 ? 1 : 0);
        CItem *item = simulation->FindItem(id, id == 4 ? 1 : 0);
        if (item) {
            item->SetName(QStringLiteral("item %1").arg(id), 0);
            item->SetInt(QStringLiteral("Value"), id * 10, 0);
        }
    }
    seeds.Add(simulation->Save());
    // Records that make item 5, read it again, give its ids to the other
    // type and end on one that no item reads.
    QByteArray stream;
    {
        QDataStream out(&stream, QIODevice::WriteOnly);
        out << CDataPack().Save() << qint64(4);
        for (const qint64 type : {1, 1, 2}) {
            CItem item;
            item.SetId(5);
            item.SetItemType(type);
            item.SetAuxValue(5);
            out << qint64(5) << qint64(0) << type << qint64(5) << item.Save();
        }
        out << qint64(6) << qint64(0) << qint64(1) << qint64(-1) << QByteArray("\0\0", 2);
    }
    seeds.Add(stream);
    ResetSimulationManager();
    return seeds.Ok();
}

bool WriteCgnsSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("CgnsFuzz"));
    using Writer = CCgnsWriter;
    for (const Writer::SZone &zone : {CUnstructuredCgnsWriter::Hexahedron(), CUnstructuredCgnsWriter::TwoTetrahedra(),
                                      CUnstructuredCgnsWriter::MixedSections()})
        seeds.AddWritten(CUnstructuredCgnsWriter::Write(seeds.Scratch(), zone), "an unstructured zone");
    // Fields at the vertices, and a boundary condition.
    Writer::SZone withFields = CUnstructuredCgnsWriter::TwoTetrahedra();
    withFields.solutions = {
        Writer::MakeSolution("Nodes", 2, {{"Pressure", {1, 2, 3, 4, 5}}, {"Density", {5, 4, 3, 2, 1}}})};
    Writer::SZone faces = CUnstructuredCgnsWriter::Hexahedron();
    faces.sections.push_back({"bottom", 7, 1, {1, 2, 3, 4}});
    faces.boundaryConditions.push_back({"wall", 4, 4, {2, 2}});
    seeds.AddWritten(CUnstructuredCgnsWriter::Write(seeds.Scratch(), withFields), "a zone with fields");
    seeds.AddWritten(CUnstructuredCgnsWriter::Write(seeds.Scratch(), faces), "a zone with a boundary condition");
    // Two bases of structured and unstructured zones.
    const std::vector<Writer::SBase> bases{Writer::MakeBase({Writer::Lattice({3, 2, 2}), withFields}),
                                           Writer::MakeBase({Writer::Lattice({2, 2})}, 2, 2)};
    seeds.AddWritten(Writer::Write(seeds.Scratch(), bases), "two bases");
    // The layouts other software writes: boundary lists, both element
    // layouts, newer versions, ADF files, and the files that are refused.
    for (const CForeignCgnsFiles::SReadable &file : CForeignCgnsFiles::Readable())
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    for (const CForeignCgnsFiles::SRefused &file : CForeignCgnsFiles::Refused())
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    // HDF5 chunks stored short, larger than their data or inflating past
    // it; a chunk larger than its data inflates to its first megabyte only,
    // so that the seed stays small.
    const auto small = CHostileCgnsChunks::EOversized::Small;
    for (const CForeignCgnsFiles::SRefused &file : CHostileCgnsChunks::Refused(small))
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    for (const CDamagedCgnsZones::SDamaged &file : CHostileCgnsChunks::Zones(small))
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    // Chunks after the first that take more to undo than the first, over
    // 2^18 vertices: chunks of 1.75 MiB, which the read asks memory for.
    for (const CHostileCgnsChunks::SOutgrown &file : CHostileCgnsChunks::Outgrown(1 << 18))
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    // Element ranges and section headers that are not two integers, and a
    // vertex count beyond the coordinates under conditions of vertices.
    for (const CDamagedCgnsZones::SDamaged &file : CDamagedCgnsZones::Counts())
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    // HDF5 storage the program refuses (virtual data sets, external
    // storage, unchecked filters) and the small files of the stored forms it
    // reads (chunks never written, filters in any order, compact data),
    // written in a folder of their own: the FIFOs and files they name lie
    // beside them there, not among the seeds.
    QTemporaryDir beside;
    const QString written = beside.filePath(QStringLiteral("file.cgns"));
    for (const CDamagedCgnsZones::SDamaged &file : CHostileCgnsStorage::Zones())
        seeds.AddWritten(file.write(written), file.name, written);
    for (const CHostileCgnsStorage::SReadable &file : CHostileCgnsStorage::Readable()) {
        if (file.small)
            seeds.AddWritten(file.write(written), file.name, written);
    }
    // Data of another kind than its type says, and children of a condition,
    // a section or a zone kept in storage the program does not read.
    for (const CDamagedCgnsZones::SDamaged &file : CHostileCgnsKinds::Zones())
        seeds.AddWritten(file.write(written), file.name, written);
    for (const CForeignCgnsFiles::SRefused &file : CHostileCgnsKinds::Refused())
        seeds.AddWritten(file.write(written), file.name, written);
    // Locations that name no grid location, point sets kept in forms the
    // program does not read, ADF node headers and dimensions that do not
    // read, and a filter named with control characters.
    for (const CDamagedCgnsZones::SDamaged &file : CHostileCgnsReasons::Zones())
        seeds.AddWritten(file.write(written), file.name, written);
    // The same in a structured block.
    for (const CDamagedCgnsZones::SDamaged &file : CHostileCgnsReasons::Blocks())
        seeds.AddWritten(file.write(written), file.name, written);
    // Coordinates of other dimensions than the block's vertices.
    for (const CDamagedCgnsZones::SDamaged &file : CHostileCgnsReasons::BlockReads())
        seeds.AddWritten(file.write(written), file.name, written);
    // Grids as mesh converters write them: named face sections, vertex
    // conditions, conditions over one section or a line only.
    for (const CForeignCgnsFiles::SConverted &file : CForeignCgnsFiles::Converted())
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    // Sections in any order, several bases, 2-D grids and 3.0 numbering.
    for (const CForeignCgnsLayouts::SLayout &file : CForeignCgnsLayouts::Layouts())
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    // As finite-volume solvers write them: MIXED face sections, rind planes.
    for (const CSolverLayoutCgnsFiles::SReadable &file : CSolverLayoutCgnsFiles::Readable())
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    for (const CForeignCgnsFiles::SRefused &file : CSolverLayoutCgnsFiles::Refused())
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    return seeds.Ok();
}

// ADF files for the trial's walk: the box and the layouts other software
// writes, a damaged data type, a child that is its own zone or base (a
// cycle) and one that is a node of another parent as well, links within
// the file and child counts past their tables.
bool WriteCgnsNodeWalkSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("CgnsNodeWalkFuzz"));
    const auto box = [](const QString &path) {
        return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges, CCgnsWriter::EFormat::Adf);
    };
    seeds.AddWritten(box(seeds.Scratch()), "an ADF box");
    seeds.AddWritten(box(seeds.Scratch()) && CHostileCgnsFiles::TailAdfDataType(seeds.Scratch(), "R4", 'X'),
                     "an ADF data type with a tail");
    for (const char *target : {"Box", "Base", "CGNSLibraryVersion"})
        seeds.AddWritten(box(seeds.Scratch()) &&
                             CHostileCgnsFiles::PointAdfChild(seeds.Scratch(), "GridCoordinates", target),
                         "an ADF child pointing at another node");
    // Links within the file (to the node itself, to a node that is not
    // there, to the zone above it, by slashes only or through "."), to a
    // file that is not there, and levels of links to the next.
    const QByteArray grid = "/Base/Box/GridCoordinates";
    for (const QByteArray &target : {grid, QByteArray("/Base/Box/Missing"), QByteArray("/Base/Box"), QByteArray("//"),
                                     QByteArray("/Base/./Box/GridCoordinates")})
        seeds.AddWritten(box(seeds.Scratch()) && CCgnsNodeEditor::LinkToFile(seeds.Scratch(), grid, QString(), target),
                         "an ADF link within the file");
    seeds.AddWritten(box(seeds.Scratch()) && CCgnsNodeEditor::LinkToFile(seeds.Scratch(), grid, "missing.cgns", grid),
                     "an ADF link to a missing file");
    seeds.AddWritten(CHostileCgnsLinks::WriteSlowLinks(seeds.Scratch(), 2, 16), "ADF levels of links");
    // Chains of links within the file, as deep as the library follows and
    // one deeper.
    for (const int links : {17, 100, 101})
        seeds.AddWritten(CHostileCgnsLinks::WriteLinkChain(seeds.Scratch(), links, false), "an ADF chain of links");
    // Child counts past the child table.
    for (const qint64 count : {qint64(0x7FFFFFFF), qint64(-8)})
        seeds.AddWritten(box(seeds.Scratch()) && CHostileCgnsLinks::PatchAdfChildCount(seeds.Scratch(), "Box", count),
                         "an ADF child count past its table");
    for (const CForeignCgnsFiles::SReadable &file : CForeignCgnsFiles::Readable())
        seeds.AddWritten(file.write(seeds.Scratch()), file.name);
    return seeds.Ok();
}

bool WritePlot3DSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("Plot3DFuzz"));
    for (quint32 code = GridCodeFirstPlot3D; code <= GridCodeLastPlot3D; ++code) {
        const CPlot3DWriter::SOptions options = Plot3DGridOptions(code);
        const qint64 nk = options.threeD ? 2 : 1;
        std::vector<IVector3D> dims{{3, 2, nk}};
        if (options.multiGrid)
            dims.push_back({2, 3, nk});
        seeds.Add(CPlot3DWriter::Write(options, CPlot3DWriter::MakeBlocks(dims, options)));
    }
    for (quint32 code = SolutionCodeFirstPlot3D; code <= SolutionCodeLastPlot3D; code += 3) {
        const CPlot3DWriter::SOptions options = Plot3DSolutionOptions(code);
        seeds.Add(CPlot3DWriter::Write(options, CPlot3DWriter::MakeBlocks(Plot3DSolutionTestDims(options), options)));
    }
    return seeds.Ok();
}

bool WriteStlSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("StlFuzz"));
    seeds.Add(CStlTestFiles::Ascii(CStlTestFiles::Cube()));
    seeds.Add(CStlTestFiles::Ascii(CStlTestFiles::SharedEdgePair(), QStringLiteral("pair")));
    seeds.Add(CStlTestFiles::Binary(CStlTestFiles::Cube(2.0, DVector3D{1, 1, 1})));
    seeds.Add(CStlTestFiles::Binary(CStlTestFiles::SharedEdgePair(), "solid but binary"));
    return seeds.Ok();
}

// Vertex record n of a STAR-CD vertex file: the number in characters 1-9,
// x, y and z in fields of 16 from character 16, then the line end.
QByteArray StarCdVertex(qint64 n, const QByteArray &lineEnd)
{
    QByteArray record = QByteArray::number(n).rightJustified(9, ' ') + QByteArray(6, ' ');
    for (const double value : {double(n), 10.0 * n, 100.0 * n})
        record += QByteArray::number(value, 'E', 9).rightJustified(16, ' ');
    return record + lineEnd;
}

bool WriteStarCdSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("StarCdFuzz"));
    for (const QByteArray &lineEnd : {QByteArray("\n"), QByteArray("\r\n")}) {
        QByteArray vertices;
        for (qint64 n = 1; n <= 6; ++n)
            vertices += StarCdVertex(n, lineEnd);
        seeds.Add(Joined({vertices, "1 1 2 3 4 1 WALL\n2 3 4 5 5 1 inlet\n3 4 5 6 6 1 WALL" + lineEnd}));
    }
    seeds.Add(StarCdVertex(1, "\n") + StarCdVertex(2, ""));
    // Records out of order: the first is not vertex 1.
    QByteArray shuffled;
    for (const qint64 n : {4, 2, 6, 1, 5, 3})
        shuffled += StarCdVertex(n, "\n");
    seeds.Add(Joined({shuffled, "1 1 2 3 4 1 WALL\n2 3 4 5 5 1 inlet\n"}));
    // Fortran's D exponents, and a second record whose x does not read.
    QByteArray fortran;
    for (qint64 n = 1; n <= 4; ++n)
        fortran += StarCdVertex(n, "\n").replace('E', 'D');
    seeds.Add(Joined({fortran, "1 1 2 3 4 1 WALL\n"}));
    QByteArray garbage = StarCdVertex(1, "\n") + StarCdVertex(2, "\n") + StarCdVertex(3, "\n");
    garbage.replace(64 + 15, 16, QByteArray("garbage").rightJustified(16, ' '));
    seeds.Add(Joined({garbage, "1 1 2 3 3 1 WALL\n"}));
    return seeds.Ok();
}

bool WriteFieldViewSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("FieldViewFuzz"));
    seeds.Add("FVBND 1 4\nWall   # 2\ninlet ## the inflow\nBoundaries\n"
              "1 1 1 1 1 $ 1 $ F -1\n2 1 1 $ 1 $ 1 1 t 1\n1 1 3 3 1 $ 1 $ F 1\n");
    seeds.Add("FVBND 1 3\nouter\nBOUNDARIES\n1 2 1 1 1 2 1 1 F\n3 1 1 1 $ $ $ $\n");
    seeds.Add("FVBND\nnames\nBoundaries\n1 1 $ $ $ $ 1 1\n");
    seeds.Add("FIELDVIEW LAYOUT 1\nzone1.cgns\nzone2.t0004.cgns\n");
    seeds.Add("FIELDVIEW LAYOUT 1\r\nflow-t0001.cgns\r\n");
    return seeds.Ok();
}

bool WriteSolverTextSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("SolverTextFuzz"));
    seeds.Add("solver 2.1\n--plot\n    -prefix ./plot/flow\n--log\n-name residual\n-prefix ./log/res\n"
              "--bc\n-name wall\n-type NoSlipWall\n--bc\n-name far\n-type farfield\n"
              "--uns\n-name grid\n-cgnsprefix ./grid/mesh\n");
    seeds.Add("--plot\r\n   -prefix .\\plot\\flow\r\n--bc\r\n-name b\r\n");
    seeds.Add("# -----  ------------\n# Iter   Residual\n#        L2\n# -----  ------------\n"
              "      1  1.0E-01\n      2  5.0E-02\n      3  text\n");
    seeds.Add("# ---  ---  ---\n# a\n# ---  ---  ---\n  1    2    3\n  4\n");
    seeds.Add("FIELDVIEW LAYOUT 1\nflow.t0001.cgns\nC:\\runs\\flow.t0002.cgns\n\\\\share\\x.cgns\n");
    return seeds.Ok();
}

bool WriteFormulaSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("FormulaFuzz"));
    for (const char *formula :
         {"1.5E-3 * <a> + 1e5", "(<a> + 1) * 2 - x(<V>)", "mag(grad(<b>)) + div(<W>) + x(grad(<b>)) + mag(curl(<W>))",
          "< spaced > ^ 2 / <b>", "-<a> + +<b>", "mag(<V> - <W>)", "div(<V>) + 1", "<T>", "((((1))))"})
        seeds.Add(formula);
    return seeds.Ok();
}

QByteArray Lines(const QStringList &lines)
{
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Two zones of a run on the blocks of "grid.x", with BCs, a body, and
// whatever further sections the caller adds.
CFrisaRunWriter TwoZoneRun()
{
    CFrisaRunWriter run;
    run.Zone("z1", {3, 3, 3}, "grid.x", 1)
        .Line("# Kmin; i=1,3; noslip")
        .Line("# Kmax; i=1,3; riemann")
        .Zone("z2", {4, 3, 2}, "grid.x", 2)
        .Line("# Jmin; i=1,4; impermeable");
    run.Section("### Chimera #####", {"# body: wing", "# zone: z1", "# zone: z2"});
    run.Section("# Transformations for :  ",
                {"# Transformations for formation: formation ", "# Transformations for body: wing ",
                 "# Transformations for zone: z1 ", "# convert J"});
    return run;
}

QByteArray BinaryForces()
{
    using Writer = CFrisaRunWriter;
    return Writer::ForceRecord(0, {1, 1, 1}, 1, 0.5, 0.25, {Writer::ForcePolygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})}) +
           Writer::ForceRecord(4, {2, 1, 3}, 2, 1.0, 1.0,
                               {Writer::ForcePolygon({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}),
                                Writer::ForcePolygon({{2, 2, 2}, {3, 2, 2}, {3, 3, 2}})});
}

const QByteArray kTextForces = "# Imin IJK: [1, 1, 1]\n[0, 0, 0]\n[1.5, 0, 0]\n[1, 1, 0]\n\n"
                               "# Kmax IJK: [2, 1, 3]\n[0, 0, 1]\n[1, 0, 1]\n[1, 1, 1]\n[0, 1, 1]\n";

QByteArray ResidualLog()
{
    return Lines(
        CFrisaRunWriter::LogTable({"ITER", "LOG(NS)", "CL"}, {{1, -1.5, 0.2}, {2, -2.25, 0.3}, {3, -3, 0.31}}));
}

bool WriteFrisaGlobalLogSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("FrisaGlobalLogFuzz"));
    CFrisaRunWriter plain = TwoZoneRun();
    plain.Residuals(3);
    seeds.Add(Joined({Lines(plain.Run()), BinaryForces(), kTextForces, ResidualLog()}));

    CFrisaRunWriter chimera = TwoZoneRun();
    chimera.Section("### Legends", {"# Envelope z1: kill [1,1,1-3,3,1]", "# z2"});
    chimera.Section("## Overlaps", {"# Overlap Algorithm: force.seek", "#   Keeping: imax; j=1,3; k=1,3; z1 : kept",
                                    "#   Removing : jmin; i=1,4; k=1,2; z2 : removed"});
    chimera.Section("##### ## Chimera #####",
                    {"# phantom: tube", "#   cut.holes.in: z1", "#   cylinder kill", "#     c1 = 0, 0, 0",
                     "#     c2 = 0, 0, 2", "#     rmax1 = 0.5", "#     rmax2 = 0.6", "#     rmin1 = 0",
                     "#     rmin2 = 0.1", "# zone: z1", "#   kill: [1,1,1]-[3,3,1]",
                     "#   do.not.cut.me.with: all.bodies", "#   entity cut by: wing"});
    chimera.Section("## Disturbances tube ##", {"# fan", "#   c1 = 1.0, 2.0, 3.0"});
    chimera.Section("######## Tolerances #######", {"# zone: z1; detect tolerance: 1e-6; chimera tolerance: 0.5"});
    chimera.Section("##### Legends ", {"# Mach:0.8 at inlet"});
    chimera.Section("## Forces ", {"# Lift direction vector (0, 1, 0)", "# Drag direction vector (1, 0, 0)"});
    seeds.Add(Lines(chimera.Run()));

    CFrisaRunWriter solver = TwoZoneRun();
    solver.Section("## Equation Set", {"# Set: turbulent", "# Turbulence Model: tnt", "# No Low-Mach preconditioning"});
    solver.Section("## Scheme",
                   {"# MF/NS Scheme: ddadii with 3", "# Convection RHS: maps delta = 0.25", "# Order: uw3.char"});
    solver.Section("### Tricks", {"# sor.mf : 1.2", "# p > 0.5", "# 0.1 < r < 10"});
    solver.Section("### Multi-Component Gas (MCG)",
                   {"# cY: N2 O2", "# 76.7% 23.3%", "# Chem. mode (db): NON-EQUILLIBRIUM (air.reac)",
                    "# Thermal mode: two-temperature", "# Mass diffusion: constant Lewis (0.7)"});
    solver.Section("## Multigrid",
                   {"# Levels: 3", "# Init Cycle: 4 cycles", "# Main Cycles: 1, 5, 2", "# zone z1~1", "# Damp: No"});
    solver.Section("## Global Reference Values", {"# Moments About: (1, 2, 3) m", "# Area: 3 m2"});
    solver.Section("## Far Field Conditions ", {"# p: 95000 Pa", "# mach: 0.7", "# T: 288 K"});
    solver.Section("## Step / Iteration",
                   {"# Iterations: 500", "# CFL(MF):", "# [1] -> 100 [5] linear", "# [5] -> 300 [10] exponential",
                    "# CFL(TRB):", "# = CFL(MF)", "# z1: cfl factor: 0.5"});
    solver.Section("###### Out ######",
                   {"# p3d:flow; node; do; a; b; whole; start:end:50", "# zone: z1; i=1,3; j=1,3; k=1,3",
                    "# contain: p,x,mach; separated", "# log: res; per.step", "# items: default@global; CL@wing"});
    solver.Section("## Files & Folders", {"# save.every: 50", "# backup: keep 3", "# chimera: save -> run.chim"});
    solver.Section("##### Maximal thread load : 8", {});
    solver.Residuals(2);
    seeds.Add(Joined({Lines(solver.Run()), BinaryForces(), kTextForces, ResidualLog()}));

    // Two runs, the last one stopped before its echo.
    seeds.AddWritten(CFrisaRunWriter::WriteLog(seeds.Scratch(), {plain.Run(), solver.Run()}, true), "two runs");
    // A zone size with a letter and one with a NUL.
    for (const QByteArray &damaged :
         {QByteArray("# zone size: 3 x 3a x 3"), QByteArray("# zone size: 3 x 3\0 x 3", 23)}) {
        QByteArray bytes = Lines(plain.Run());
        bytes.replace("# zone size: 3 x 3 x 3", damaged);
        seeds.Add(Joined({bytes, BinaryForces(), kTextForces, ResidualLog()}));
    }
    // BC lines with a reversed range, no range, and values that are no
    // finite number or stand without their blank.
    for (const QByteArray &damaged :
         {QByteArray("# Kmax; i=3,1; riemann"), QByteArray("# Kmax; riemann"),
          QByteArray("# Kmax; i=1,3; riemann, T=abc, p=1.8e308, u=inf, v=0x1A"),
          QByteArray("# Kmax; i=1,3; riemann, T=3,5,p=1e5, w=nan, q=1e999"),
          QByteArray("# Kmax; i=1,3; riemann, T=\0, cY=mass{N2(bad)}", 45)}) {
        QByteArray bytes = Lines(plain.Run());
        bytes.replace("# Kmax; i=1,3; riemann", damaged);
        seeds.Add(Joined({bytes, BinaryForces(), kTextForces, ResidualLog()}));
    }
    // A BC line before the first zone, and one of a range of 10^18 nodes
    // with its temperature given twice.
    QByteArray said = Lines(plain.Run());
    said.replace("# zone z1", "# Kmax; i=1,3; noslip\n# zone z1");
    said.replace("# Kmax; i=1,3; riemann", "# Kmax; i=1,1000000000000000000; riemann, T=300, T=400");
    seeds.Add(Joined({said, BinaryForces(), kTextForces, ResidualLog()}));
    return seeds.Ok();
}

bool WriteFrisaRunFileSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("FrisaRunFileFuzz"));
    seeds.Add(BinaryForces());
    seeds.Add(kTextForces);
    seeds.Add(ResidualLog());
    seeds.Add(Lines(CFrisaRunWriter::LogTable({"ITER"}, {{1}, {2}})) + "  text\n" + ResidualLog());
    seeds.Add("# p3d:global_n; cell; do.all; a; b; whole; start:end:50\n# zone: wing; i=2,9; j=1,9; k=1,1\n"
              "# contain: p,x,mach; separated\n# p3d:second; node; do; a; b; whole; 100:end\n"
              "# table:t; node; do; a; b; horizontal; once\n# log: d; per.iter\n");
    return seeds.Ok();
}

bool WriteKelvoTarnoRunSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("KelvoTarnoRunFuzz"));
    const QByteArray table = "# -----  ------------\n# Iter   Residual\n#        L2\n# -----  ------------\n"
                             "      1  1.0E-01\n      2  5.0E-02\n";
    const QByteArray echo = "--plot\n -prefix ./plot/flow\n--bc\n -name wall\n -type NoSlipWall\n"
                            "--bc\n -name far\n -type farfield\n--log\n -name Residuals\n -prefix ./log/res\n";
    seeds.Add(Joined({echo, QByteArray(), table}));
    seeds.Add(Joined({echo, "FIELDVIEW LAYOUT 1\nflow.cgns\n", table,
                      "PROSTAR deck\nRDEF,1,WALL\nRDEF,2,INLET\nRDEF,3,WALL\nRDEF\n"}));
    // No echo: the plot folder by its layout files.
    seeds.Add(Joined({QByteArray(), "FIELDVIEW LAYOUT 1\nflow.cgns\n", table}));
    seeds.Add(Joined({"--plot\r\n -prefix .\\plot\\flow\r\n--log\r\n -prefix ./log/res_1.dat\r\n--uns\r\n"
                      " -name wing\r\n -prefix.cgns ./plot/flow\r\n",
                      "FIELDVIEW LAYOUT 1\r\nflow.cgns\r\nflow.cgns\r\n", table}));
    return seeds.Ok();
}

bool WriteResultListSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("ResultListFuzz"));
    seeds.Add("flow-t1.cgns\nflow-t2.cgns\nflow.t10.cgns\nwing.cgns\nnotes.txt\n");
    seeds.Add("case-t0001.fvlayout\ncase-t0002.fvlayout\ncase-t0001.cgns\ncase-t0002.cgns\n");
    seeds.Add("single.fvlayout\nblade_mode_1.cgns\nblade_mode_2.cgns\nblade-mode-3.CGNS\n");
    seeds.Add("a99999999999999999999.cgns\na1.cgns\na01.cgns\nX.T3.FVLAYOUT\nx.t3.fvlayout\n");
    return seeds.Ok();
}

// The first lines of the embedded text, and those from the first line
// holding the mark on.
QByteArray ResourceExcerpt(const QString &path, int lines, const QString &mark = QString(), int markLines = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QByteArray();
    const QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QStringList kept = all.mid(0, lines);
    for (int n = 0; !mark.isEmpty() && n < all.size(); ++n) {
        if (all[n].contains(mark)) {
            kept += all.mid(n, markLines);
            break;
        }
    }
    return Lines(kept);
}

bool WriteSolverResourceSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("SolverResourceFuzz"));
    const QByteArrayList texts{ResourceExcerpt(QStringLiteral(":/modules/frisa/files/thermo.inp"), 40),
                               ResourceExcerpt(QStringLiteral(":/modules/kelvo/files/thermo.inp"), 60),
                               ResourceExcerpt(QStringLiteral(":/modules/frisa/files/frisa_2293_help.txt"), 20,
                                               QStringLiteral("# Post Processing Options"), 12) +
                                   "# Run-Time Options\n",
                               ResourceExcerpt(QStringLiteral(":/modules/kelvo/files/morva_help_2_75.txt"), 80),
                               ResourceExcerpt(QStringLiteral(":/modules/tarno/files/tarno_help_file.txt"), 80),
                               "2N NO = O2 | 1.0e18 -1.5 113200\n12O2 M = 2O M | 2 0 5\nN2  O2 | 1\r\n||N2 || 1 2\n"};
    for (const QByteArray &text : texts) {
        if (text.isEmpty()) {
            std::fprintf(stderr, "MakeSeeds: an embedded text did not open\n");
            return false;
        }
        seeds.Add(text);
    }
    return seeds.Ok();
}

} // namespace

bool WriteRestartSeeds(const QString &root)
{
    CSeedFolder seeds(root, QStringLiteral("RestartFileFuzz"));
    SViewCamera camera;
    camera.Reset();
    const QByteArray viewState = SViewCamera::WriteViewState(camera, DVector3D{0.0, 0.0, 0.0});
    SSimulationRestart simulation;
    simulation.moduleType = 1;
    simulation.restartData = "data";
    simulation.displayState = "display";
    simulation.viewState = viewState;
    seeds.Add(CRestartFileWriter::WriteSimulationRestart(simulation));

    SPaneLayoutNode first;
    first.sizes = {300};
    first.panes = {{SPaneEntry::kViewPane, 1, 1, 1}};
    SPaneLayoutNode second;
    second.sizes = {200};
    second.panes = {{SPaneEntry::kAnalysisPane, 2, 2, 5}};
    SCompleteRestart complete;
    complete.nextPaneId = 3;
    complete.layout.sizes = {300, 200};
    complete.layout.children = {first, second};
    complete.viewIds = {1};
    complete.viewSimulations = {{{1, "data", "display"}}};
    complete.paneStates = {viewState};
    complete.analysisItemKeys = {"key"};
    seeds.Add(CRestartFileWriter::WriteCompleteRestart(complete));
    return seeds.Ok();
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeSeeds FOLDER\n");
        return 2;
    }
    InitializeFuzzEnvironment(&argc, &argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (bool (*write)(const QString &) :
         {&WritePackSeeds, &WriteSimulationSeeds, &WriteCgnsSeeds, &WriteCgnsNodeWalkSeeds, &WritePlot3DSeeds,
          &WriteStlSeeds, &WriteStarCdSeeds,
          &WriteFieldViewSeeds, &WriteSolverTextSeeds, &WriteFormulaSeeds, &WriteRestartSeeds,
          &WriteFrisaGlobalLogSeeds, &WriteFrisaRunFileSeeds, &WriteKelvoTarnoRunSeeds, &WriteSolverResourceSeeds,
          &WriteResultListSeeds})
        ok = write(root) && ok;
    if (!ok)
        std::fprintf(stderr, "MakeSeeds: some seeds could not be written\n");
    return ok ? 0 : 1;
}
