/*
 * Writes small CGNS files into temporary folders, in some tests edits or links single nodes
 * afterwards, and checks what CCgnsFile reads from them or refuses. A CCgnsFile holds the lock on
 * the CGNS library from construction to destruction, and the test files are finished before the
 * object that opens them is built. Bases, zones, sections and solutions are numbered from 1. The
 * caller sizes the buffers; several are filled with -1 first, so that entries a read must leave
 * alone can be told from those it wrote.
 */
#include "io/cgns/file/CCgnsFile.h"

#include "foundation/geometry/CellTopology.h"
#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsTestFile.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/CgnsLockProbe.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsStorage.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/HostileCgnsSections.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CCgnsFileTest, HoldsTheCgnsLockForItsLifetime)
{
    EXPECT_TRUE(CgnsLockFreeInAnotherThread());
    {
        // The constructor alone takes the lock: no file is opened here, yet another thread already
        // finds it taken.
        CCgnsFile outer;
        EXPECT_FALSE(CgnsLockFreeInAnotherThread());
        {
            // The same thread takes the lock again without waiting.
            CCgnsFile inner;
            EXPECT_FALSE(CgnsLockFreeInAnotherThread());
        }
        // Destroying inner gives back only its own hold; outer's hold must still keep other
        // threads out.
        EXPECT_FALSE(CgnsLockFreeInAnotherThread());
    }
    EXPECT_TRUE(CgnsLockFreeInAnotherThread());
}

TEST(CCgnsFileTest, ReadsBasesZonesAndSizesWithSixtyFourBitSizes)
{
    CPlot3DTestDir files;
    const QString path = files.Path(QStringLiteral("two-bases.cgns"));
    // Base 1 gets one zone and base 2 gets two of different kinds, so a query that mixed up base
    // and zone numbers would return the wrong kind or size.
    ASSERT_TRUE(CCgnsTestFile::Write(path, {{CCgnsTestFile::Structured},
                                            {CCgnsTestFile::Unstructured, CCgnsTestFile::Structured}}));
    CCgnsFile cgns;
    ASSERT_TRUE(cgns.Open(path));
    int bases = 0;
    ASSERT_TRUE(cgns.BaseCount(bases));
    EXPECT_EQ(bases, 2);
    int zones = 0;
    ASSERT_TRUE(cgns.ZoneCount(2, zones));
    EXPECT_EQ(zones, 2);

    struct SCase
    {
        int base;
        int zone;
        CCgnsFile::ZoneKind_e kind;
        int indexDimension;
        std::vector<qint64> sizes;
    };
    // Sizes come as vertices, cells and boundary vertices, with one entry per index dimension. A
    // structured zone of 2 x 2 x 2 vertices has 1 x 1 x 1 cells, hence nine numbers; the
    // unstructured zone has a single index, hence 8 vertices, 1 cell and 0 boundary vertices.
    const SCase cases[] = {
        {1, 1, CCgnsFile::ZoneKindStructured, 3, {2, 2, 2, 1, 1, 1, 0, 0, 0}},
        {2, 1, CCgnsFile::ZoneKindUnstructured, 1, {8, 1, 0}},
        {2, 2, CCgnsFile::ZoneKindStructured, 3, {2, 2, 2, 1, 1, 1, 0, 0, 0}},
    };
    for (const SCase &c : cases) {
        // Labels a failure with base and zone as two digits: base 2, zone 1 shows as 21.
        SCOPED_TRACE(c.base * 10 + c.zone);
        CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
        ASSERT_TRUE(cgns.ZoneKind(c.base, c.zone, kind));
        EXPECT_EQ(kind, c.kind);
        CCgnsFile::SZoneSize size;
        ASSERT_TRUE(cgns.ZoneSize(c.base, c.zone, size));
        EXPECT_EQ(size.name, QStringLiteral("Zone%1").arg(c.zone));
        EXPECT_EQ(size.indexDimension, c.indexDimension);
        EXPECT_EQ(size.sizes, c.sizes);
    }
    CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
    // Numbers past the end are refused: base 1 has no second zone, and the file has no third base.
    EXPECT_FALSE(cgns.ZoneKind(1, 2, kind));
    EXPECT_FALSE(cgns.ZoneCount(3, zones));
    EXPECT_TRUE(cgns.Close());
    // A closed object answers no more queries, though it still exists and still holds the lock.
    EXPECT_FALSE(cgns.BaseCount(bases));
}

TEST(CCgnsFileTest, FilesThatAreNotCgnsDoNotOpen)
{
    CPlot3DTestDir files;
    const QString cgnsPath = files.Path(QStringLiteral("grid.cgns"));
    // A real CGNS file is the counterpart: without it, an IsCgnsFile that refused everything would
    // pass.
    ASSERT_TRUE(CCgnsTestFile::Write(cgnsPath, {{CCgnsTestFile::Structured}}));
    const QString text = files.WriteBytes(QStringLiteral("grid.txt"), QByteArray("1\n2 2 2\n"));
    const QString missing = files.Path(QStringLiteral("missing.cgns"));
    EXPECT_TRUE(CCgnsFile::IsCgnsFile(cgnsPath));
    // One path names a file with other content, the other names no file; both must fail the same
    // way.
    for (const QString &path : {text, missing}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(CCgnsFile::IsCgnsFile(path));
        CCgnsFile cgns;
        // A failed open leaves the object closed and a message in LastError, which is asked of the
        // class and not of the object.
        EXPECT_FALSE(cgns.Open(path));
        EXPECT_FALSE(cgns.IsOpen());
        EXPECT_FALSE(CCgnsFile::LastError().isEmpty());
    }
}

TEST(CCgnsFileTest, ElementRangesReadOnlyTheElementsAskedFor)
{
    CCgnsTestDir files;
    CCgnsWriter::SZone zone = CCgnsWriter::Lattice({2, 2, 2});
    zone.structured = false;
    // Three triangles over the lattice's eight vertices; the ninth entry goes back to vertex 1.
    // Nearly every entry differs, so a read that starts at the wrong offset shows up.
    zone.sections = {CCgnsWriter::SSection{"Faces", CgnsTri3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 1}}};
    const QString path = files.Write(QStringLiteral("faces.cgns"), {CCgnsWriter::MakeBase({zone})});
    CCgnsFile cgns;
    ASSERT_TRUE(cgns.Open(path));
    struct SCase
    {
        qint64 first;
        qint64 last;
        qint64 size;
        bool read;
        std::vector<qint64> nodes;
    };
    // Both ends of a range are inclusive and count from 1. Element 2 starts after 3 entries, so
    // 2..2 gives 4, 5, 6. Refused are a start below 1, an end past element 3, a reversed range,
    // and a size that does not match: 1..2 needs 6 entries, not 5.
    const SCase cases[] = {
        {2, 2, 3, true, {4, 5, 6}},
        {2, 3, 6, true, {4, 5, 6, 7, 8, 1}},
        {1, 3, 9, true, {1, 2, 3, 4, 5, 6, 7, 8, 1}},
        {0, 1, 6, false, {}},
        {3, 4, 6, false, {}},
        {3, 2, 0, false, {}},
        {1, 2, 5, false, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        // The extra last entry is a guard; it must still be -1 after a read that was told only
        // c.size.
        std::vector<qint64> values(static_cast<size_t>(c.size) + 1, -1);
        EXPECT_EQ(cgns.ReadElementRange(1, 1, 1, c.first, c.last, values.data(), c.size), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ(std::vector<qint64>(values.begin(), values.begin() + c.size), c.nodes);
        EXPECT_EQ(values.back(), -1);
    }
}

TEST(CCgnsFileTest, SectionsWhoseStoredArraysDisagreeAreNotRead)
{
    CCgnsTestDir files;
    for (const SHostileCgnsSection &c : HostileCgnsSections()) {
        SCOPED_TRACE(c.name);
        const QString path = files.Write(QStringLiteral("%1.cgns").arg(c.name), {CCgnsWriter::MakeBase({c.zone()})});
        // The section is written in good order first and then edited, before the open, so that its
        // stored arrays contradict each other.
        ASSERT_TRUE(c.edit(path));
        CCgnsFile cgns;
        ASSERT_TRUE(cgns.Open(path));
        qint64 size = 0;
        // The size query still succeeds on these sections; only the read that follows finds the
        // disagreement. A size from ElementDataSize is therefore no promise that ReadElements will
        // work.
        ASSERT_TRUE(cgns.ElementDataSize(1, 1, c.section, size));
        ASSERT_EQ(size, c.reportedSize);
        // Entries past the buffer stay as they were.
        std::vector<qint64> values(static_cast<size_t>(2 * size), -1);
        // The read is told of half the buffer. The other half is owned by the test, so a write
        // past the stated size changes a -1 there instead of corrupting foreign memory.
        EXPECT_FALSE(cgns.ReadElements(1, 1, c.section, values.data(), size));
        EXPECT_EQ(std::vector<qint64>(values.begin() + size, values.end()), std::vector<qint64>(size, -1));
    }
}

TEST(CCgnsFileTest, ElementRangesStoredAsSixtyFourBitIntegersThatFitAreRead)
{
    CCgnsTestDir files;
    const QString path =
        files.Write(QStringLiteral("wide.cgns"), {CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::MixedSections()})});
    // Replaces the section's range by two 64-bit integers, 5 and 6. Both fit in 32 bits, so the
    // wider type alone must not make the read fail.
    ASSERT_TRUE(CCgnsNodeEditor::WriteLongs(path, "/Base/Zone/fluid/ElementRange", {2}, {5, 6}));
    CCgnsFile cgns;
    ASSERT_TRUE(cgns.Open(path));
    std::vector<qint64> values(11, -1);
    ASSERT_TRUE(cgns.ReadElements(1, 1, 4, values.data(), 11));
    // In a mixed section the element type precedes its nodes: 12 is a pyramid with 5 nodes and 10
    // a tetrahedron with 4, which gives 1 + 5 + 1 + 4 = 11 entries.
    EXPECT_EQ(values, (std::vector<qint64>{12, 1, 2, 3, 4, 5, 10, 2, 3, 5, 6}));
}

TEST(CCgnsFileTest, BlockReadsCoverTheRindPlanesTheNodeDeclares)
{
    CCgnsTestDir files;
    CCgnsWriter::SZone zone = CCgnsWriter::Lattice({3, 2});
    CCgnsWriter::SSolution solution = CCgnsWriter::MakeSolution("Flow", 2, {});
    // Stored 5 x 3: one plane below and above i, one above j.
    solution.rind = {1, 1, 0, 1, 0, 0};
    // Each stored value equals its own position, with i running fastest: the value at column i and
    // row j of the stored block is i + 5 * j. A wrong offset or stride can then be read off the
    // numbers.
    std::vector<double> stored;
    for (int n = 0; n < 15; ++n)
        stored.push_back(n);
    solution.fields = {CCgnsWriter::SField{"P", stored}};
    zone.solutions = {solution};
    const QString path = files.Write(QStringLiteral("rind.cgns"), {CCgnsWriter::MakeBase({zone}, 2, 2)});
    CCgnsFile cgns;
    ASSERT_TRUE(cgns.Open(path));
    CCgnsFile::SBlockExtent extent;
    extent.indexDimension = 2;
    extent.core[0] = 3;
    extent.core[1] = 2;
    // The rind has to be filled in from the file before the extent is used, since StoredCount and
    // the read below depend on it: (1 + 3 + 1) * (0 + 2 + 1) = 15.
    ASSERT_TRUE(cgns.SolutionRind(1, 1, 1, extent.rind));
    EXPECT_EQ(std::vector<int>(extent.rind, extent.rind + 6), (std::vector<int>{1, 1, 0, 1, 0, 0}));
    ASSERT_EQ(extent.StoredCount(), 15);
    std::vector<double> values(15, -1.0);
    ASSERT_TRUE(cgns.ReadBlockField(1, 1, 1, "P", extent, values.data()));
    EXPECT_EQ(values, stored);
    // Without the rind only the core is read.
    const CCgnsFile::SBlockExtent core{2, {3, 2, 1}, {0, 0, 0, 0, 0, 0}};
    std::vector<double> inner(6, -1.0);
    ASSERT_TRUE(cgns.ReadBlockField(1, 1, 1, "P", core, inner.data()));
    // The core starts one column in because of the plane below i, and at row 0 because there is
    // none below j. Row 0 gives 1, 2, 3 and row 1, five entries further, gives 6, 7, 8.
    EXPECT_EQ(inner, (std::vector<double>{1, 2, 3, 6, 7, 8}));
    // Starts at 9 so that the zeros must come from the call. The coordinates declare no rind here,
    // which counts as success with zero planes and not as a failure.
    int rind[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(cgns.CoordinateRind(1, 1, rind));
    EXPECT_EQ(std::vector<int>(rind, rind + 6), std::vector<int>(6, 0));
    QString name;
    int location = 0;
    int gridLocation = 0;
    ASSERT_TRUE(cgns.SolutionInfo(1, 1, 1, name, location, &gridLocation));
    EXPECT_EQ(name, QStringLiteral("Flow"));
    EXPECT_EQ(location, 1);
    EXPECT_EQ(gridLocation, CCgnsFile::kLocationVertex);
}

} // namespace

TEST(CCgnsFileTest, NodePathsNumberZonesAsTheZoneQueriesDo)
{
    // Zones are numbered by name, whatever order the file made them in.
    CCgnsTestDir files;
    // Zb is put in first but sorts last, so numbering by creation order would swap the two Mach
    // values.
    CCgnsWriter::SZone later = CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 2}), "Zb");
    later.flow.referenceState = {CCgnsWriter::Array("Mach", {0.5})};
    CCgnsWriter::SZone first = CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 2}), "Za");
    first.flow.referenceState = {CCgnsWriter::Array("Mach", {0.8})};
    const QString path = files.Write(QStringLiteral("order.cgns"), {CCgnsWriter::MakeBase({later, first})});
    CCgnsFile cgns;
    ASSERT_TRUE(cgns.Open(path));
    for (int zone = 1; zone <= 2; ++zone) {
        CCgnsFile::SZoneSize size;
        ASSERT_TRUE(cgns.ZoneSize(1, zone, size));
        // GoTo sets the node that ReadArray then reads from, so it has to come first on every
        // pass. Its zone number must mean the same zone as the one ZoneSize just named.
        ASSERT_TRUE(cgns.GoTo(1, {{"Zone_t", zone}, {"ReferenceState_t", 1}}));
        std::vector<double> mach;
        ASSERT_TRUE(cgns.ReadArray(1, mach));
        EXPECT_EQ(size.name, zone == 1 ? "Za" : "Zb");
        EXPECT_EQ(mach, std::vector<double>{zone == 1 ? 0.8 : 0.5});
    }
}

// A solution file names its grid file by a relative name: the link resolves
// against the file's own folder, not the working one, in both formats.
TEST(CCgnsFileTest, LinksByRelativeNamesResolveAgainstTheFilesOwnFolder)
{
    using Format = CCgnsWriter::EFormat;
    for (const Format format : {Format::Hdf5, Format::Adf}) {
        SCOPED_TRACE(format == Format::Adf ? "ADF" : "HDF5");
        QTemporaryDir dir;
        // The files lie in a subfolder that is not the working folder; a link looked up from the
        // working folder would not find grid.cgns.
        ASSERT_TRUE(QDir().mkpath(dir.filePath("run")));
        const QString grid = dir.filePath("run/grid.cgns");
        const QString flow = dir.filePath("run/flow.cgns");
        ASSERT_TRUE(CForeignCgnsFiles::WriteBox(grid, CForeignCgnsFiles::EBoundaries::Ranges, format));
        ASSERT_TRUE(CForeignCgnsFiles::WriteBox(flow, CForeignCgnsFiles::EBoundaries::Ranges, format));
        ASSERT_TRUE(CCgnsNodeEditor::LinkToFile(flow, "/Base/Box/GridCoordinates", "grid.cgns",
                                                "/Base/Box/GridCoordinates"));
        std::vector<double> expected(12);
        {
            // The expected values come from the grid file itself, in a scope of their own, so that
            // this object is gone before the flow file is opened.
            CCgnsFile cgns;
            ASSERT_TRUE(cgns.Open(grid));
            ASSERT_TRUE(cgns.ReadCoordinate(1, 1, "CoordinateX", 12, expected.data()));
        }
        CCgnsFile cgns;
        ASSERT_TRUE(cgns.Open(flow)) << CCgnsFile::LastError().toStdString();
        int count = 0;
        // The count already goes through the link, because GridCoordinates in the flow file is now
        // only a link to the grid's node.
        ASSERT_TRUE(cgns.CoordinateCount(1, 1, count));
        EXPECT_EQ(count, 3);
        std::vector<double> values(12);
        ASSERT_TRUE(cgns.ReadCoordinate(1, 1, "CoordinateX", 12, values.data()));
        EXPECT_EQ(values, expected);
        EXPECT_TRUE(cgns.Damage().isEmpty()) << cgns.Damage().toStdString();
    }
}

// Arrays in the stored forms other writers use (chunks never written,
// filters in any order, many small chunks, one chunk larger than its data,
// compact data) read with the values the library reads.
TEST(CCgnsFileTest, ArraysInTheStoredFormsOfOtherWritersReadTheLibrarysValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const CHostileCgnsStorage::SReadable &c : CHostileCgnsStorage::Readable()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("stored%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        std::vector<DVector3D> nodes;
        std::vector<double> pressure;
        // The library's own reading is the reference. It also supplies the vertex count, which
        // sizes the coordinate and the pressure buffers below.
        ASSERT_TRUE(CHostileCgnsStorage::LibraryValues(path, nodes, pressure));
        const qint64 count = qint64(nodes.size());
        CCgnsFile file;
        ASSERT_TRUE(file.Open(path)) << CCgnsFile::LastError().toStdString();
        std::vector<double> axes[3];
        const char *names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
        for (int a = 0; a < 3; ++a) {
            axes[a].resize(size_t(count));
            ASSERT_TRUE(file.ReadCoordinate(1, 1, names[a], count, axes[a].data())) << file.Damage().toStdString();
        }
        // Stops at the first vertex that differs, so one wrong array does not print a failure for
        // every vertex.
        for (size_t v = 0; v < nodes.size(); ++v)
            ASSERT_EQ((DVector3D{axes[0][v], axes[1][v], axes[2][v]}), nodes[v]) << "vertex " << v;
        std::vector<double> field(static_cast<size_t>(count));
        ASSERT_TRUE(file.ReadField(1, 1, 1, "Pressure", count, field.data())) << file.Damage().toStdString();
        EXPECT_EQ(field, pressure);
    }
}
