/*
 * Writes small CGNS files into a test directory and checks what the zone queries read back: the
 * file's type code, boundary names, zone lists, solution fields and refusals. Helpers build zones
 * in memory, the writer turns bases of zones into a file, and a query is then given the path and
 * mostly a zone number. Type codes and zone counts go through a process-wide cache, so what is
 * stored there before a query can decide its answer. Several tests put zones in two bases, because
 * some queries number zones across bases and others within one.
 */
#include "io/cgns/zones/CgnsZoneQueries.h"

#include "foundation/SFileStamp.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridTypeCodes.h"
#include "support/CapturedMessages.h"
#include "support/RunUnderAddressLimit.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Base = CCgnsWriter::SBase;
using Zone = CCgnsWriter::SZone;

// Two tetrahedra with their outer triangles and boundary conditions "inlet"
// and "wall" over them.
Zone TypedZone()
{
    // The added triangles follow the two tetrahedra in the element numbering, so they are elements
    // 3 and 4. The ranges {3, 3} and {4, 4} below therefore give one triangle to "inlet" and the
    // other to "wall". Another volume element put before them would shift both ranges.
    Zone zone = CUnstructuredCgnsWriter::TwoTetrahedra();
    zone.sections.push_back(CCgnsWriter::SSection{"Faces", CgnsTri3, 2, {1, 2, 3, 2, 3, 5}});
    zone.boundaryConditions = {
        CCgnsWriter::SBoundaryCondition{"inlet", CCgnsFile::kPointRange, CCgnsFile::kLocationFaceCenter, {3, 3}},
        CCgnsWriter::SBoundaryCondition{"wall", CCgnsFile::kPointRange, CCgnsFile::kLocationFaceCenter, {4, 4}}};
    return zone;
}

// Takes the zone by value and returns the changed copy, so calls can be nested inside a base's
// zone list. The names share one solution, and a field holds one value of 1.0 per node: eight for
// the hexahedron. Nodes must be filled in before the call, since the field length comes from them.
Zone WithVertexFields(Zone zone, const std::vector<const char *> &names)
{
    CCgnsWriter::SSolution solution;
    for (const char *name : names)
        solution.fields.push_back(CCgnsWriter::SField{name, std::vector<double>(zone.nodes.size(), 1.0)});
    zone.solutions.push_back(solution);
    return zone;
}

QSet<QString> Names(std::initializer_list<const char *> names)
{
    QSet<QString> set;
    for (const char *name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

class CgnsZoneQueriesTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so two tests can both write "bases.cgns"
    // through their own directory object.
    CCgnsTestDir m_files;
};

TEST_F(CgnsZoneQueriesTest, ZoneReadClassifiesTheFileAndGathersItsBoundaries)
{
    struct SCase
    {
        const char *name;
        std::vector<Base> bases;
        // Cached before the call; 0 for none.
        quint32 cachedBefore;
        // The type code the cache must hold once the query has returned, whether the query found
        // it or it was stored beforehand.
        quint32 cachedAfter;
        QSet<QString> names;
        // Whether the query leaves a zone count in the cache for the key (path, 1, 1). It is true
        // in the cases that end as unstructured and false in those that end as structured.
        bool countsCached;
    };
    // The last two cases use the same zone and differ in the cached code alone. With the
    // structured code stored first, the query gathers no names although the zone is unstructured,
    // which shows that a cached code is believed over the file's content. In the first case a
    // structured zone comes first, and the boundaries of the typed zone behind it are not
    // gathered.
    const SCase cases[] = {
        {"structured first",
         {CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2}), CCgnsWriter::Named(TypedZone(), "Zone2")})},
         0,
         GridCodeStructuredCgns,
         {},
         false},
        {"mixed sections",
         {CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::MixedSections()})},
         0,
         GridCodeUnstructuredCgns,
         Names({"wall", "inlet", "Outlet"}),
         true},
        {"typed sections in two bases",
         {CCgnsWriter::MakeBase({TypedZone()}), CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::MixedSections()})},
         0,
         GridCodeUnstructuredCgns,
         Names({"inlet", "wall", "Outlet"}),
         true},
        {"cached as unstructured",
         {CCgnsWriter::MakeBase({TypedZone()})},
         GridCodeUnstructuredCgns,
         GridCodeUnstructuredCgns,
         Names({"inlet", "wall"}),
         true},
        {"cached as structured",
         {CCgnsWriter::MakeBase({TypedZone()})},
         GridCodeStructuredCgns,
         GridCodeStructuredCgns,
         {},
         false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_files.Write(QStringLiteral("%1.cgns").arg(c.name), c.bases);
        CGridFileCaches &caches = CGridFileCaches::Instance();
        // The entry is stored with the stamp of the file just written, so it has to come after the
        // write.
        if (c.cachedBefore != 0)
            caches.TypeCodes().Store(path, SFileStamp::Of(path), c.cachedBefore);
        // The set starts with one name to show that the query adds to what the caller passes and
        // does not clear it.
        QSet<QString> names{QStringLiteral("kept")};
        ReadCgnsZones(path, names);
        QSet<QString> expected = c.names;
        expected.insert(QStringLiteral("kept"));
        EXPECT_EQ(names, expected);
        EXPECT_EQ(caches.TypeCodes().Find(path), c.cachedAfter);
        EXPECT_EQ(caches.ZoneCounts().Find(CGridFileCaches::ZoneCountKey(path, 1, 1), SFileStamp::Of(path)).has_value(),
                  c.countsCached);
    }
    // A file that is not CGNS yields no names and leaves no type code behind, so a failed read is
    // not remembered as a type.
    const QString text = m_files.WriteBytes(QStringLiteral("text.cgns"), QByteArray("not CGNS\n"));
    QSet<QString> names;
    ReadCgnsZones(text, names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(CGridFileCaches::Instance().TypeCodes().Find(text).has_value());
}

// The conditions of vertices index the zone's nodes, and MIXED sections
// are read whole: a vertex count its coordinates do not store, or element
// data the file cannot hold, is refused, naming it, before anything is
// sized by it, by each query that lists boundaries (Kelvo and Tarno ask
// them of every file of a run before its first is checked).
TEST_F(CgnsZoneQueriesTest, BoundaryQueriesRefuseCountsTheFileDoesNotStore)
{
    // Both files are written as valid ones first, then a single stored count is raised to 10^9
    // while the data beside it stays small. The mismatch is thus the one thing that a query can
    // object to, and the reason names the zone or section that carries it.
    const struct
    {
        const char *name;
        std::function<bool(const QString &)> write;
        std::string reason;
    } files[] = {
        {"10^9 vertices under conditions of vertices",
         [](const QString &path) {
             return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::VertexLists) &&
                    CCgnsNodeEditor::WriteLongs(path, "/Base/Box", {1, 3}, {1000000000, 2, 0});
         },
         "the vertex conditions of zone 'Box' in base 'Base' cannot be read: zone 'Box' in base 'Base' declares "
         "1000000000 vertices, more than its CoordinateX holds"},
        {"a MIXED face section of 10^9 entries",
         [](const QString &path) {
             return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({CForeignCgnsFiles::MixedBox()})}) &&
                    CCgnsNodeEditor::DeclareLongs(path, "/Base/Box/Wall/ElementConnectivity", {1000000000});
         },
         "the faces of zone 'Box' in base 'Base' cannot be read: section 'Wall' declares 1000000000 entries of "
         "element data, more than the file holds"},
    };
    int n = 0;
    for (const auto &file : files) {
        const QString path = m_files.Path(QStringLiteral("counts%1.cgns").arg(++n));
        ASSERT_TRUE(file.write(path));
        const struct
        {
            const char *name;
            std::function<void(QSet<QString> &)> query;
        } queries[] = {
            {"ReadCgnsZones", [&](QSet<QString> &names) { ReadCgnsZones(path, names); }},
            {"ReadCgnsSections", [&](QSet<QString> &names) { ReadCgnsSections(path, 1, names); }},
            {"ReadFileBoundaryNames", [&](QSet<QString> &names) { ReadFileBoundaryNames(path, names); }},
            {"ReadCgnsFileBoundaries",
             [&](QSet<QString> &names) {
                 // The keys of the kinds are the boundary names, which lets this query be checked
                 // through the same set as the other three.
                 for (const QString &name : ReadCgnsFileBoundaries(path).kinds.keys())
                     names.insert(name);
             }},
        };
        // Two files and four queries make eight runs. A run starts with an empty set and its own
        // refusal object, so a reason cannot be carried over from the query before.
        for (const auto &q : queries) {
            SCOPED_TRACE(testing::Message() << file.name << ", " << q.name);
            EXPECT_TRUE(RunUnderAddressLimit([&] {
                // Declared ahead of the query so that it is in place when the refusal is raised;
                // its text is read once the query has returned.
                const CCgnsReadRefusal refusal;
                QSet<QString> names;
                q.query(names);
                EXPECT_TRUE(names.isEmpty());
                EXPECT_EQ(refusal.Reason().toStdString(), file.reason);
            }));
        }
    }
}

// Zones are numbered over every base; a zone's names are its own only.
TEST_F(CgnsZoneQueriesTest, SectionNamesComeFromTheZoneOfThatNumberOverEveryBase)
{
    // Zone 1 is the single zone of the first base, and zones 2 and 3 are those of the second. A
    // count that restarted in each base would give no meaning to zone 3.
    const QString path = m_files.Write(
        QStringLiteral("bases.cgns"), {CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::MixedSections()}),
                                       CCgnsWriter::MakeBase({TypedZone(), CCgnsWriter::Named(TypedZone(), "Zone2")})});
    struct SCase
    {
        int zone;
        QSet<QString> names;
    };
    // Zone 1 has "Outlet" and the others do not, which exposes names leaking from one zone to the
    // next. Numbers 4 and 0 lie just outside the range 1 to 3 and leave the set empty.
    const SCase cases[] = {
        {1, Names({"wall", "inlet", "Outlet"})},
        {2, Names({"inlet", "wall"})},
        {3, Names({"inlet", "wall"})},
        {4, {}},
        {0, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.zone);
        QSet<QString> names;
        ReadCgnsSections(path, c.zone, names);
        EXPECT_EQ(names, c.names);
    }
    QSet<QString> all;
    // Returns 0 on success and gathers the names of the whole file. "inlet" and "wall" occur in
    // all three zones but appear once, as the result is a set.
    EXPECT_EQ(ReadFileBoundaryNames(path, all), 0);
    EXPECT_EQ(all, Names({"wall", "inlet", "Outlet"}));
    CCapturedMessages messages;
    const QString missing = m_files.Path(QStringLiteral("missing.cgns"));
    // A file that cannot be opened gives 3 and a message. The capture is created before the call
    // because the message is raised during it.
    EXPECT_EQ(ReadFileBoundaryNames(missing, all), 3);
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("Failed to open for reading file: %1").arg(missing)));
}

TEST_F(CgnsZoneQueriesTest, EachZonesBoundariesInOnePassAreThoseOfItsOwnQuery)
{
    const QString path = m_files.Write(
        QStringLiteral("bases.cgns"), {CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::MixedSections()}),
                                       CCgnsWriter::MakeBase({TypedZone(), CCgnsWriter::Named(TypedZone(), "Zone2")})});
    SCgnsFileBoundaries whole;
    // One pass gives both results: the map holds boundaries per zone, numbered from 1 across the
    // bases, and the second argument receives those of the file as a whole.
    const QMap<int, SCgnsFileBoundaries> zones = ReadCgnsZoneBoundaryMap(path, &whole);
    // An assertion that ends the test, since the loop below would pass without checking anything
    // if the map were empty.
    ASSERT_EQ(zones.keys(), (QList<int>{1, 2, 3}));
    for (auto zone = zones.begin(); zone != zones.end(); ++zone) {
        SCOPED_TRACE(zone.key());
        const SCgnsFileBoundaries alone = ReadCgnsFileBoundaries(path, zone.key());
        EXPECT_EQ(zone.value().kinds, alone.kinds);
        EXPECT_EQ(zone.value().overlap, alone.overlap);
        EXPECT_EQ(zone.value().faceless, alone.faceless);
        EXPECT_EQ(zone.value().faceSections, alone.faceSections);
        // Two empty results would compare equal above, so the zone's own query must also have
        // found something.
        EXPECT_FALSE(alone.kinds.isEmpty());
    }
    const SCgnsFileBoundaries file = ReadCgnsFileBoundaries(path);
    EXPECT_EQ(whole.kinds, file.kinds);
    EXPECT_EQ(whole.faceSections, file.faceSections);
    EXPECT_EQ(whole.cornersOnly, file.cornersOnly);
    // The file has three zones, so number 4 matches none and the answer is empty, not that of the
    // whole file.
    EXPECT_TRUE(ReadCgnsFileBoundaries(path, 4).kinds.isEmpty());
    const CCapturedMessages messages;
    EXPECT_TRUE(ReadCgnsZoneBoundaryMap(m_files.Path(QStringLiteral("missing.cgns"))).isEmpty());
}

TEST_F(CgnsZoneQueriesTest, ZoneInfosListTheUnstructuredZonesOfEveryBase)
{
    Zone points = CCgnsWriter::Named(CUnstructuredCgnsWriter::TwoTetrahedra(), "Points");
    // Assigning the list drops the tetrahedra, leaving a zone of five vertices whose one section
    // holds the two nodes 1 and 5. Such a zone counts as points only, as does the one below with
    // no sections at all.
    points.sections = {CCgnsWriter::SSection{"Probes", CgnsNode, 2, {1, 5}}};
    Zone empty = CCgnsWriter::Named(CUnstructuredCgnsWriter::Hexahedron(), "Empty");
    empty.sections.clear();
    const QString path =
        m_files.Write(QStringLiteral("zones.cgns"),
                      {CCgnsWriter::MakeBase({CCgnsWriter::Named(CUnstructuredCgnsWriter::Hexahedron(), "Fluid"),
                                              CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 2}), "Grid")}),
                       CCgnsWriter::MakeBase({empty, points})});
    const std::vector<SCgnsZoneInfo> infos = ReadCgnsZoneInfos(path);
    // Here the zone number counts within its base, unlike the numbers over all bases used by the
    // boundary queries: "Points" is zone 2 of base 2. "Grid" is structured and so has no entry.
    struct SExpected
    {
        qint32 zone;
        qint32 base;
        const char *name;
        qint64 vertexCount;
        bool pointsOnly;
    };
    // The library numbers the zones of a base by name.
    const SExpected expected[] = {
        {1, 1, "Fluid", 8, false},
        {1, 2, "Empty", 8, true},
        {2, 2, "Points", 5, true},
    };
    // Stops the test on a wrong count, because the loop indexes the three expected entries by the
    // size of the result.
    ASSERT_EQ(infos.size(), 3u);
    for (size_t z = 0; z < infos.size(); ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(infos[z].zone, expected[z].zone);
        EXPECT_EQ(infos[z].base, expected[z].base);
        EXPECT_EQ(infos[z].name, QString::fromLatin1(expected[z].name));
        EXPECT_EQ(infos[z].vertexCount, expected[z].vertexCount);
        EXPECT_EQ(infos[z].pointsOnly, expected[z].pointsOnly);
    }
    EXPECT_TRUE(ReadCgnsZoneInfos(m_files.Path(QStringLiteral("missing.cgns"))).empty());
}

TEST_F(CgnsZoneQueriesTest, ZoneNamesAreNumberedOverEveryBase)
{
    // "Alpha" is a structured zone and still takes number 1, so names are listed for both kinds of
    // zone. "Gamma" gets 3 although it is the first zone of its base.
    const QString path =
        m_files.Write(QStringLiteral("names.cgns"),
                      {CCgnsWriter::MakeBase({CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 2}), "Alpha"),
                                              CCgnsWriter::Named(CUnstructuredCgnsWriter::Hexahedron(), "Beta")}),
                       CCgnsWriter::MakeBase({CCgnsWriter::Named(CUnstructuredCgnsWriter::Hexahedron(), "Gamma")})});
    const QMap<int, QString> names = ReadCgnsZoneNames(path);
    EXPECT_EQ(names, (QMap<int, QString>{
                         {1, QStringLiteral("Alpha")}, {2, QStringLiteral("Beta")}, {3, QStringLiteral("Gamma")}}));
    EXPECT_TRUE(ReadCgnsZoneNames(m_files.Path(QStringLiteral("missing.cgns"))).isEmpty());
}

TEST_F(CgnsZoneQueriesTest, FlowSolutionsAndScalarNamesAreFoundWhereTheyAre)
{
    const QString without =
        m_files.Write(QStringLiteral("without.cgns"), {CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::Hexahedron()})});
    // The only solution sits in the second zone of the second base. HasFlowSolution has to look
    // past the first zone and the first base to find it.
    const QString late = m_files.Write(
        QStringLiteral("late.cgns"),
        {CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::Hexahedron()}),
         CCgnsWriter::MakeBase(
             {CUnstructuredCgnsWriter::Hexahedron(),
              WithVertexFields(CCgnsWriter::Named(CUnstructuredCgnsWriter::Hexahedron(), "Zone2"), {"Mach"})})});
    const QString fields = m_files.Write(
        QStringLiteral("fields.cgns"),
        {CCgnsWriter::MakeBase({WithVertexFields(CUnstructuredCgnsWriter::Hexahedron(), {"Pressure", "Density"})})});
    const QString structured =
        m_files.Write(QStringLiteral("structured.cgns"),
                      {CCgnsWriter::MakeBase({WithVertexFields(CCgnsWriter::Lattice({2, 2, 2}), {"P"})})});
    const QString missing = m_files.Path(QStringLiteral("missing.cgns"));

    EXPECT_FALSE(HasFlowSolution(without));
    EXPECT_TRUE(HasFlowSolution(late));
    {
        CCapturedMessages messages;
        EXPECT_FALSE(HasFlowSolution(missing));
        EXPECT_TRUE(messages.AnyContains(QStringLiteral("HasFlowSolution: Failed to open file: %1").arg(missing)));
    }

    struct SCase
    {
        const char *name;
        QString path;
        int zone;
        QStringList names;
    };
    // Names come in the order the fields were written, Pressure before Density, not sorted. Zone 0
    // is read as zone 1. The fields file has a single zone, so zone 2 matches nothing there. In
    // the late file, zone 2 of base 2 does hold "Mach", but the answer stays empty as base 1 has
    // no zone 2. The structured file has a field too and still gives an empty list.
    const SCase cases[] = {
        {"zone 1", fields, 1, {"Pressure", "Density"}}, {"zone 0 is zone 1", fields, 0, {"Pressure", "Density"}},
        {"zone without solution", fields, 2, {}},       {"base 2 is not read", late, 2, {}},
        {"structured file", structured, 1, {}},         {"missing file", missing, 1, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadScalarNames(c.path, c.zone), c.names);
    }
}

} // namespace
