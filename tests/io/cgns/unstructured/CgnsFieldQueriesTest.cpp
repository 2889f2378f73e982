/*
 * Writes small CGNS files and checks the queries that list a zone's fields, read a field or vertex
 * scalar over a series of files, and read a zone's nodes. Expected values follow from the shift
 * and first value given to Fluid, which keep the parts of a series distinguishable. A refused read
 * is judged by its result, by the emptied output and, where a case names one, by the message told.
 * Zone counts and field listings live in process-wide caches, so the tests that plant entries
 * there under a file's current stamp clear them afterwards.
 */
#include "io/cgns/unstructured/CgnsFieldQueries.h"

#include "data/grid/CGridDoublePrecision.h"
#include "foundation/SFileStamp.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/unstructured/CCgnsFieldListings.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/detection/CGridFileCaches.h"
#include "support/CapturedMessages.h"
#include "support/RunUnderAddressLimit.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Base = CCgnsWriter::SBase;
using Field = CCgnsWriter::SField;
using Solution = CCgnsWriter::SSolution;
using Zone = CCgnsWriter::SZone;

// These are the CGNS library's own grid location numbers, which the writer takes. The queries
// under test use another numbering, 1 for vertices and 2 for cells.
constexpr int kVertex = 2;
constexpr int kCellCenter = 3;

// Two tetrahedra named "Fluid" whose x are shifted by `shift`, with
// "Pressure" = first + vertex at the vertices and "Pressure" = 100 + first +
// cell at the cells.
Zone Fluid(double shift, double first)
{
    Zone zone = CUnstructuredCgnsWriter::TwoTetrahedra();
    zone.name = "Fluid";
    // The cell solution below stores two values, one for each of these cells.
    zone.cellCount = 2;
    for (DVector3D &node : zone.nodes)
        node.x += shift;
    std::vector<double> vertices;
    // With five nodes and first = 5 this gives 5 to 9, so a second part made with 5 continues the
    // 0 to 4 of a first part made with 0.
    for (size_t v = 0; v < zone.nodes.size(); ++v)
        vertices.push_back(first + double(v));
    // Pressure stands in both solutions and can be told apart by location alone, while Density
    // exists at the vertices only. The tests for ambiguity and for a field at the other location
    // rest on this.
    zone.solutions = {
        CCgnsWriter::MakeSolution("NodeData", kVertex, {Field{"Pressure", vertices}, Field{"Density", vertices}}),
        CCgnsWriter::MakeSolution("CellData", kCellCenter, {Field{"Pressure", {100 + first, 101 + first}}})};
    return zone;
}

class CgnsFieldQueriesTest : public ::testing::Test
{
protected:
    CCgnsTestDir m_files;
};

TEST_F(CgnsFieldQueriesTest, FieldInfosTellLocationsApartAndRefuseAmbiguity)
{
    const QString both = m_files.Write(QStringLiteral("both.cgns"), {CCgnsWriter::MakeBase({Fluid(0, 0)})});
    std::vector<SCgnsFieldInfo> infos;
    ASSERT_TRUE(ReadCgnsFieldInfos(both, 1, 1, infos));
    ASSERT_EQ(infos.size(), 3u);
    struct SExpected
    {
        const char *name;
        qint32 location;
        qint32 solution;
    };
    // The order is that of the file: both fields of the first solution, then the one of the
    // second. The solution number counts from 1.
    const SExpected expected[] = {{"Pressure", 1, 1}, {"Density", 1, 1}, {"Pressure", 2, 2}};
    for (size_t f = 0; f < infos.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(infos[f].name, QString::fromLatin1(expected[f].name));
        EXPECT_EQ(infos[f].location, expected[f].location);
        EXPECT_EQ(infos[f].solution, expected[f].solution);
    }

    Zone twice = Fluid(0, 0);
    // Puts a second vertex solution in place of the cell solution. Pressure at the vertices is now
    // in two nodes, so name and location no longer pick one field.
    twice.solutions[1] = CCgnsWriter::MakeSolution("More", kVertex, {Field{"Pressure", std::vector<double>(5, 1.0)}});
    const QString ambiguous = m_files.Write(QStringLiteral("ambiguous.cgns"), {CCgnsWriter::MakeBase({twice})});
    const QString missing = m_files.Path(QStringLiteral("missing.cgns"));
    struct SCase
    {
        const char *name;
        QString path;
        int zone;
        QStringList messages;
    };
    const SCase cases[] = {
        {"one name at the vertices twice",
         ambiguous,
         1,
         {QStringLiteral("Ambiguous CGNS field in multiple FlowSolution nodes: %1 Pressure").arg(ambiguous),
          QStringLiteral("Cannot inspect CGNS fields: %1 1 1").arg(ambiguous)}},
        {"zone the file lacks", both, 2, {QStringLiteral("Cannot inspect CGNS fields: %1 1 2").arg(both)}},
        {"missing file", missing, 1, {QStringLiteral("Cannot inspect CGNS fields: %1").arg(missing)}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the read whose messages it is asked for below.
        CCapturedMessages messages;
        // The list starts with one stale entry, so the emptiness checked below shows that the
        // refusal cleared it and not merely that nothing was added.
        infos.assign(1, SCgnsFieldInfo{});
        EXPECT_FALSE(ReadCgnsFieldInfos(c.path, 1, c.zone, infos));
        EXPECT_TRUE(infos.empty());
        // Each listed message must be told. The ambiguous file expects two: the cause, and the
        // query's own refusal with base and zone number.
        for (const QString &message : c.messages)
            EXPECT_TRUE(messages.AnyContains(message)) << messages.Warnings().join('\n').toStdString();
    }
}

TEST_F(CgnsFieldQueriesTest, FieldValuesOfTheNamedZoneAreConcatenatedOverTheSeries)
{
    // The second part is shifted by 10 in x and its values start 5 higher, so both the order of
    // the files and the end of each part show in the concatenated result.
    const QStringList series{m_files.Write(QStringLiteral("part1.cgns"), {CCgnsWriter::MakeBase({Fluid(0, 0)})}),
                             m_files.Write(QStringLiteral("part2.cgns"), {CCgnsWriter::MakeBase({Fluid(10, 5)})})};
    struct SCase
    {
        const char *name;
        QString field;
        qint32 location;
        std::vector<double> values;
    };
    // Cell pressure is 100 + first + cell: 100 and 101 from the first part, then 105 and 106 from
    // the second. The x coordinates of the second part are 10 larger, while z is the same in both.
    const SCase cases[] = {
        {"vertex pressure", QStringLiteral("Pressure"), 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"cell pressure", QStringLiteral("Pressure"), 2, {100, 101, 105, 106}},
        {"x coordinate", QStringLiteral("X"), 1, {0, 1, 0, 0, 1, 10, 11, 10, 10, 11}},
        {"z coordinate", QStringLiteral("Z"), 1, {0, 0, 0, 1, 1, 0, 0, 0, 1, 1}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        ASSERT_TRUE(ReadCgnsField(series, QStringLiteral("Fluid"), c.field, c.location, values));
        EXPECT_EQ(values, c.values);
    }
}

TEST_F(CgnsFieldQueriesTest, FieldReadsThatCannotBeMadeLeaveNothing)
{
    Zone other = Fluid(0, 0);
    other.name = "Fluid2";
    const QString good = m_files.Write(QStringLiteral("good.cgns"), {CCgnsWriter::MakeBase({Fluid(0, 0)})});
    // Both bases name their zone "Fluid".
    const QString shared = m_files.Write(QStringLiteral("shared.cgns"),
                                         {CCgnsWriter::MakeBase({Fluid(0, 0)}), CCgnsWriter::MakeBase({Fluid(0, 0)})});
    struct SCase
    {
        const char *name;
        QStringList files;
        QString zone;
        QString field;
        qint32 location;
        QString message;
    };
    // In the series {good, shared} the file that is refused comes second, and nothing of the one
    // before it may remain in the output. X names a coordinate at location 1, but at location 2 it
    // is looked up like any other field and not found.
    const SCase cases[] = {
        {"no files", {}, QStringLiteral("Fluid"), QStringLiteral("Pressure"), 1, QString()},
        {"zone name in two zones",
         {good, shared},
         QStringLiteral("Fluid"),
         QStringLiteral("Pressure"),
         1,
         QStringLiteral("Missing or ambiguous CGNS solution zone: %1 Fluid").arg(shared)},
        {"no zone of the name",
         {good},
         QStringLiteral("Solid"),
         QStringLiteral("Pressure"),
         1,
         QStringLiteral("Missing or ambiguous CGNS solution zone: %1 Solid").arg(good)},
        {"field at the other location",
         {good},
         QStringLiteral("Fluid"),
         QStringLiteral("Density"),
         2,
         QStringLiteral("Missing CGNS field: %1 Fluid Density 2").arg(good)},
        {"X at the cells is a field",
         {good},
         QStringLiteral("Fluid"),
         QStringLiteral("X"),
         2,
         QStringLiteral("Missing CGNS field: %1 Fluid X 2").arg(good)},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCapturedMessages messages;
        // Starts filled, so that an output left untouched by a refusal would fail the check for
        // emptiness.
        std::vector<double> values{1.0};
        EXPECT_FALSE(ReadCgnsField(c.files, c.zone, c.field, c.location, values));
        EXPECT_TRUE(values.empty());
        // The case without files names no message; for it the false result and the cleared output
        // are all that is checked.
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(messages.AnyContains(c.message)) << messages.Warnings().join('\n').toStdString();
        }
    }
}

// A small file whose zone declares far more vertices or cells than it
// stores is refused before its values are allocated.
TEST_F(CgnsFieldQueriesTest, FieldsOfSizesTheFileCannotHoldAreRefusedBeforeAllocating)
{
    const QString path = m_files.Write(QStringLiteral("declared.cgns"), {CCgnsWriter::MakeBase({Fluid(0, 0)})});
    // The node of an unstructured zone holds its vertex, cell and boundary vertex counts. Only
    // these are overwritten: the arrays still store 5 vertex values and 2 cell values.
    ASSERT_TRUE(CCgnsNodeEditor::WriteLongs(path, "/Base/Fluid", {1, 3}, {1000000000, 1000000000, 0}));
    struct SCase
    {
        QString field;
        qint32 location;
        qint64 count;
    };
    // A read that trusted the declared count would ask for 1000000000 doubles, 8 GB, in each case.
    // The cases cover a vertex field, a cell field and a coordinate.
    const SCase cases[] = {{QStringLiteral("Pressure"), 1, 1000000000}, {QStringLiteral("Pressure"), 2, 1000000000},
                           {QStringLiteral("X"), 1, 1000000000}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.field.toStdString() << " at " << c.location);
        // The values of the declared count would not fit the child's
        // address space.
        EXPECT_TRUE(RunUnderAddressLimit([&] {
            // Messages are captured inside the limited run because the read that tells them
            // happens there.
            CCapturedMessages messages;
            std::vector<double> values;
            EXPECT_FALSE(ReadCgnsField({path}, QStringLiteral("Fluid"), c.field, c.location, values));
            EXPECT_TRUE(values.empty());
            EXPECT_TRUE(messages.AnyContains(
                QStringLiteral("Invalid CGNS field extent: %1 Fluid %2").arg(path).arg(c.count)))
                << messages.Warnings().join('\n').toStdString();
        }));
    }
}

TEST_F(CgnsFieldQueriesTest, VertexScalarsOfAZoneNumberOverTheSeries)
{
    Zone withoutZ = CUnstructuredCgnsWriter::TwoTetrahedra();
    withoutZ.twoCoordinates = true;
    const QStringList series{m_files.Write(QStringLiteral("part1.cgns"), {CCgnsWriter::MakeBase({Fluid(0, 0)})}),
                             m_files.Write(QStringLiteral("part2.cgns"), {CCgnsWriter::MakeBase({Fluid(10, 5)})})};
    const QStringList flat{m_files.Write(QStringLiteral("flat.cgns"), {CCgnsWriter::MakeBase({withoutZ})})};
    struct SCase
    {
        const char *name;
        QStringList files;
        QString field;
        int zone;
        bool read;
        std::vector<double> values;
    };
    // Vertex scalars pick the zone by number, and 0 counts as 1. The y coordinates repeat
    // unchanged in the second part, since Fluid shifts x alone. A zone with two coordinates is
    // refused even for X, which it does store.
    const SCase cases[] = {
        {"field", series, QStringLiteral("Density"), 1, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"zone 0 is zone 1", series, QStringLiteral("Density"), 0, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"y coordinate", series, QStringLiteral("Y"), 1, true, {0, 0, 1, 0, 1, 0, 0, 1, 0, 1}},
        {"missing field", series, QStringLiteral("Mach"), 1, false, {}},
        {"zone the files lack", series, QStringLiteral("Density"), 2, false, {}},
        {"two coordinates", flat, QStringLiteral("X"), 1, false, {}},
        {"no files", {}, QStringLiteral("Density"), 1, false, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        // Starts at -1, so a refusal that sets the count to 0 can be told from one that leaves it
        // alone.
        qint64 count = -1;
        EXPECT_EQ(ReadVertexScalar(c.files, c.field, values, count, c.zone), c.read);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(count, c.read ? static_cast<qint64>(c.values.size()) : 0);
    }

    // Counts cached for a file that has since changed without a new stamp
    // must not let the read run past the values allocated.
    CGridFileCaches::Instance().ZoneCounts().Store(CGridFileCaches::ZoneCountKey(series[1], 1, 1),
                                                   SFileStamp::Of(series[1]), SCgnsZoneCounts{3, 2, 3});
    // The planted entry gives the second part 3 vertices where it holds 5, so the series would be
    // sized for 5 + 3 = 8 values and meet 10. Both the field and the coordinate read must notice.
    for (const QString &field : {QStringLiteral("Density"), QStringLiteral("X")}) {
        SCOPED_TRACE(field.toStdString());
        std::vector<double> values;
        qint64 count = -1;
        EXPECT_FALSE(ReadVertexScalar(series, field, values, count, 1));
        EXPECT_TRUE(values.empty());
    }
    // The wrong counts would otherwise also reach the read with a grid below, which needs the true
    // 10 vertices.
    CGridFileCaches::Instance().ZoneCounts().Clear();

    CGridDoublePrecision grid;
    std::vector<double> values;
    qint64 count = 0;
    ASSERT_TRUE(ReadVertexScalarWithGrid(series, QStringLiteral("Pressure"), values, count, grid, 1));
    EXPECT_EQ(count, 10);
    // The nodes of an unstructured grid are kept as one line of the first dimension.
    EXPECT_EQ(grid.GetNodeDims(), (IVector3D{10, 1, 1}));
    ASSERT_EQ(grid.GetNodeCount(), 10);
    // Node 6 is vertex 1 of the second part, after the five of the first: x = 1 + 10. The last
    // value, at index 9, is likewise 5 + 4.
    EXPECT_EQ(grid.GetNode(6), (DVector3D{11, 0, 0}));
    EXPECT_EQ(values[9], 9.0);
}

TEST_F(CgnsFieldQueriesTest, ZoneNodesAreReadInVertexOrder)
{
    const QString path = m_files.Write(QStringLiteral("nodes.cgns"), {CCgnsWriter::MakeBase({Fluid(3, 0)})});
    std::vector<DVector3D> points;
    ASSERT_TRUE(ReadZoneNodes(path, 1, 1, points));
    ASSERT_EQ(points.size(), 5u);
    // The shift of 3 turns vertex 1 at (1, 0, 0) into (4, 0, 0) and vertex 4 at (1, 1, 1) into (4,
    // 1, 1).
    EXPECT_EQ(points[1], (DVector3D{4, 0, 0}));
    EXPECT_EQ(points[4], (DVector3D{4, 1, 1}));

    CCapturedMessages messages;
    // The list still holds the five points of the read before, which the refusal must drop.
    EXPECT_FALSE(ReadZoneNodes(path, 1, 2, points));
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("Failed to read zone 2 of base 1 in %1").arg(path)));
}

struct SUnstoredNodesCase
{
    const char *name;
    Zone zone;
    // Declare the coordinate arrays with as many entries, storing none.
    bool declareArrays;
};

Zone WithoutCoordinates()
{
    Zone zone = CUnstructuredCgnsWriter::TwoTetrahedra();
    zone.noCoordinates = true;
    return zone;
}

TEST_F(CgnsFieldQueriesTest, ZoneNodesBeyondTheStoredCoordinatesAreRefusedBeforeAllocating)
{
    const SUnstoredNodesCase cases[] = {
        {"coordinates never written", WithoutCoordinates(), false},
        {"coordinates declared, not stored", CUnstructuredCgnsWriter::TwoTetrahedra(), true},
    };
    // The largest count a 32-bit size can declare. Three arrays of that many doubles take about
    // 51.5 GB.
    const qint32 vertices = std::numeric_limits<qint32>::max();
    for (const SUnstoredNodesCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            m_files.Write(QStringLiteral("%1.cgns").arg(c.name), {CCgnsWriter::MakeBase({c.zone})});
        // The flag gathers the result of all edits, so the first one that fails stops the rest and
        // a half-edited file is not read.
        bool ok = CCgnsNodeEditor::WriteIntegers(path, "/Base/Zone", {1, 3}, {vertices, 2, 0});
        for (const char *axis : {"X", "Y", "Z"})
            ok = ok && (!c.declareArrays ||
                        CCgnsNodeEditor::DeclareReals(
                            path, QByteArray("/Base/Zone/GridCoordinates/Coordinate") + axis, {vertices}));
        ASSERT_TRUE(ok);
        // Three arrays of that many reals would not fit the child's address
        // space.
        EXPECT_TRUE(RunUnderAddressLimit([&] {
            // One point is there before the read, so an empty list afterwards is the work of the
            // refusal.
            std::vector<DVector3D> points{DVector3D{1, 2, 3}};
            CCapturedMessages messages;
            EXPECT_FALSE(ReadZoneNodes(path, 1, 1, points));
            EXPECT_TRUE(points.empty());
            EXPECT_TRUE(
                messages.AnyContains(QStringLiteral("Failed to read CoordinateX for zone 1 of base 1 in %1").arg(path)))
                << messages.Warnings().join('\n').toStdString();
        }));
    }
}

} // namespace

// A file whose field node was renamed in place after its zone was listed,
// under the stamp of that listing (the rename raced it), is refused by the
// field's read naming the node, its file and that it may have changed; a
// rewrite the stamp tells is listed anew and refused as the file now is.
TEST_F(CgnsFieldQueriesTest, AFieldTheFileNoLongerHoldsSinceItsListingIsRefusedNamingItsNode)
{
    const struct
    {
        const char *name;
        bool racedListing;
        QString told;
    } cases[] = {
        {"listed under the stamp of the rewrite", true,
         "the field 'Pressure' of zone 'Fluid' in base 'Base' cannot be read: its node /Base/Fluid/NodeData/Pressure "
         "in 'raced1.cgns' does not read, and the CGNS library gives no reason: the file may have changed since it "
         "was read"},
        {"listed before the rewrite", false, "zone 'Fluid' in base 'Base' holds no field 'Pressure' at Vertex"},
    };
    // The number goes into the file name, and the first case's expected text names raced1.cgns, so
    // that case must stay first.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            m_files.Write(QStringLiteral("raced%1.cgns").arg(++n), {CCgnsWriter::MakeBase({Fluid(0, 0)})});
        std::vector<SCgnsFieldInfo> infos;
        ASSERT_TRUE(ReadCgnsFieldInfos(path, 1, 1, infos));
        ASSERT_TRUE(CCgnsNodeEditor::RenameNode(path, "/Base/Fluid/NodeData/Pressure", "Gone"));
        // Keeps the listing taken before the rename under the stamp taken after it. The stamp then
        // no longer shows the listing as outdated, and the missing node comes to light only when
        // the field is read. Without this step the changed stamp has the zone listed anew.
        if (c.racedListing) {
            CCgnsFile::SSolutionNodes nodes;
            nodes.listed = true;
            CCgnsFieldListings::Instance().Keep(path, SFileStamp::Of(path), 1, 1, infos, {nodes, nodes});
        }
        // Must be alive before the read, since the reason is asked of it afterwards.
        const CCgnsReadRefusal refusal;
        std::vector<double> values;
        qint64 count = -1;
        EXPECT_FALSE(ReadVertexScalar({path}, QStringLiteral("Pressure"), values, count, 1));
        EXPECT_TRUE(values.empty());
        EXPECT_EQ(refusal.Reason(), c.told);
    }
    // The listings are shared by the whole process, and the one planted above contradicts its
    // file.
    CCgnsFieldListings::Instance().Clear();
}
