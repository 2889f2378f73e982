#include "io/cgns/structured/StructuredCgnsBoundaryConditions.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/CapturedMessages.h"
#include "support/core/CScopedDebugLevel.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"

#include <cgnslib.h>

#include <gtest/gtest.h>

namespace {

using Condition = CCgnsWriter::SBoundaryCondition;

// The points are flat index tuples, one-based: a range holds its first corner and then its last, a
// list holds one point after another. They count vertices unless the caller changes the location
// afterwards. The fixed name "surface" comes back in the expected records and log lines, so
// changing it here means changing those too.
Condition MakeCondition(int type, std::vector<qint64> points, QByteArray family = QByteArray(),
                        int pointSet = CCgnsFile::kPointRange)
{
    Condition condition{"surface", pointSet, CCgnsFile::kLocationVertex, std::move(points)};
    condition.type = type;
    condition.familyName = std::move(family);
    return condition;
}

// A 40 x 6 x 5 block with the condition, in a base with a wall family and
// a far-field family.
CCgnsWriter::SBase BlockWith(const Condition &condition)
{
    // The three sides have different lengths, so a reader that mixes up two directions yields
    // another range. The block has 39 x 5 x 4 cells, which is where the bounds of the face-centre
    // cases come from.
    CCgnsWriter::SZone zone = CCgnsWriter::Lattice({40, 6, 5});
    zone.boundaryConditions = {condition};
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase({zone});
    // The -1 stands for a family without a boundary condition of its own, which the case named "a
    // family without a condition" relies on.
    base.families = {{"walls", CGNS_ENUMV(BCWall)}, {"far", CGNS_ENUMV(BCFarfield)}, {"bare", -1}};
    return base;
}

TEST(StructuredCgnsBoundaryConditionsTest, ConditionsOnOneFaceBecomeBoundaries)
{
    // Each case holds a condition that covers one whole face, the code of that face, and whether
    // it must count as a wall, which can differ from what its own type says when a family is
    // named.
    struct SCase
    {
        const char *name;
        Condition condition;
        qint32 face;
        bool wall;
        const char *type;
    };
    Condition withNormals = MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 1, 6, 5});
    // The face I = 1 has 6 x 5 = 30 vertices, and a normal has three components, so 90 values are
    // written.
    withNormals.normals.assign(6 * 5 * 3, 1.0);
    const SCase cases[] = {
        {"viscous wall at I = 1", MakeCondition(CGNS_ENUMV(BCWallViscous), {1, 1, 1, 1, 6, 5}), 0, true,
         "Wall Viscous"},
        // The normals are not read.
        {"a wall with normals", withNormals, 0, true, "Wall"},
        {"far field at the last I", MakeCondition(CGNS_ENUMV(BCFarfield), {40, 1, 1, 40, 6, 5}), 1, false,
         "Farfield"},
        {"J minimum", MakeCondition(CGNS_ENUMV(BCInflow), {1, 1, 1, 40, 1, 5}), 2, false, "Inflow"},
        {"J maximum", MakeCondition(CGNS_ENUMV(BCOutflow), {1, 6, 1, 40, 6, 5}), 3, false, "Outflow"},
        {"K minimum", MakeCondition(CGNS_ENUMV(BCSymmetryPlane), {1, 1, 1, 40, 6, 1}), 4, false,
         "Symmetry Plane"},
        {"K maximum, reversed range", MakeCondition(CGNS_ENUMV(BCWallInviscid), {40, 6, 5, 1, 1, 5}), 5, true,
         "Wall Inviscid"},
        {"a family's wall", MakeCondition(CGNS_ENUMV(FamilySpecified), {1, 1, 1, 1, 6, 5}, "walls"), 0, true,
         "Family Specified"},
        {"a family's far field", MakeCondition(CGNS_ENUMV(FamilySpecified), {1, 1, 1, 1, 6, 5}, "far"), 0, false,
         "Family Specified"},
        {"the family decides over the type", MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 1, 6, 5}, "far"), 0,
         false, "Wall"},
        {"a family the base does not have", MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 1, 6, 5}, "other"), 0, true,
         "Wall"},
        {"a family without a condition", MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 1, 6, 5}, "bare"), 0, true,
         "Wall"},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCgnsTestDir files;
        const QMap<qint64, QVector<BlockFaceBoundary>> found =
            ReadStructuredCgnsBoundaryConditions(files.Write("block.cgns", {BlockWith(c.condition)})).byBlock;
        // These two checks stop the test on failure, because the lines after them index the first
        // record of block 0.
        ASSERT_EQ(found.keys(), QList<qint64>({0}));
        ASSERT_EQ(found[0].size(), 1);
        const BlockFaceBoundary &record = found[0][0];
        // The grid number is one-based while the map key is zero-based, so block 0 carries grid 1.
        EXPECT_EQ(record.grid, 1);
        EXPECT_EQ(record.face, c.face);
        EXPECT_TRUE(record.resolved);
        // The family's condition wins where the base has that family and it holds one: BCWall with
        // "far" is no wall. With "other" or "bare" there is nothing to take over, so the
        // condition's own type decides and the result stays a wall.
        EXPECT_EQ(record.wall, c.wall);
        EXPECT_EQ(record.conditionName, "surface");
        // The type text stays that of the condition itself, even where a family decided over the
        // wall flag: BCWall with "far" still reads "Wall".
        EXPECT_EQ(record.conditionType, c.type);
        EXPECT_TRUE(record.name.isEmpty());
        EXPECT_EQ(record.direction, 1);
        const std::vector<qint64> &p = c.condition.points;
        // A range keeps the order in which it was written. The reversed K maximum case therefore
        // gives iMin = 40 and iMax = 1, so code that uses these fields cannot take the minimum to
        // be the smaller one.
        EXPECT_EQ(std::vector<qint64>({record.iMin, record.jMin, record.kMin, record.iMax, record.jMax, record.kMax}),
                  p);
    }
}

// Conditions off the zone's faces are listed, with a log line, and so are
// point lists that fill no index range, apart.
TEST(StructuredCgnsBoundaryConditionsTest, ConditionsNoBlockFaceHoldsAreListed)
{
    struct SCase
    {
        const char *name;
        Condition condition;
        // The log line of one off the zone's faces; null for a list that
        // fills no range.
        const char *offFace;
    };
    // The range names all 5 x 4 faces of the plane I = 5. It is constant in one direction and
    // inside the index limits, yet I = 5 is neither the first plane, 1, nor the last, 40.
    Condition interiorFaces = MakeCondition(CGNS_ENUMV(BCWall), {5, 1, 1, 5, 5, 4});
    interiorFaces.location = CGNS_ENUMV(FaceCenter);
    // The list with gaps names J = 1, 3 and 5, three points where the range J = 1 to 5 has five.
    // The list with repeats has four entries for the two points J = 1 and 2. The last two ranges
    // step just over a limit, I = 41 of 40 and K = 0 below 1, and get a different log line from
    // the interior ones.
    const SCase cases[] = {
        {"a point list with gaps",
         MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 1, 3, 1, 1, 5, 1}, QByteArray(), CCgnsFile::kPointList),
         nullptr},
        {"a point list naming a point twice",
         MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 1}, QByteArray(),
                       CCgnsFile::kPointList),
         nullptr},
        {"constant in no direction", MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 40, 6, 5}),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' does not lie on a single block face "
         "and was skipped."},
        {"an interior index", MakeCondition(CGNS_ENUMV(BCWall), {5, 1, 1, 5, 6, 5}),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' does not lie on a single block face "
         "and was skipped."},
        {"interior faces at FaceCenter", interiorFaces,
         "CGNS boundary condition surface of zone 'Zone' in base 'Base' at FaceCenter names faces (5, 1, 1) to (5, 5, "
         "4) of no one direction on the zone's boundary and was skipped."},
        {"beyond the last I", MakeCondition(CGNS_ENUMV(BCWall), {41, 1, 1, 41, 6, 5}),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' lies outside the zone's 40 x 6 x 5 "
         "nodes and was skipped."},
        {"below the first K", MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 0, 1, 6, 5}),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' lies outside the zone's 40 x 6 x 5 "
         "nodes and was skipped."},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCgnsTestDir files;
        const QString path = files.Write("block.cgns", {BlockWith(c.condition)});
        // The debug level and the capture have to be in place before the read, since the line is
        // logged while the file is being read.
        CScopedDebugLevel level(2);
        CCapturedMessages messages;
        const SStructuredCgnsConditions found = ReadStructuredCgnsBoundaryConditions(path);
        EXPECT_TRUE(found.byBlock.isEmpty());
        // A condition that fits no face does not refuse the file; it is only set apart.
        EXPECT_TRUE(found.refusal.isEmpty()) << found.refusal.toStdString();
        if (c.offFace) {
            EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.offFace)))
                << qPrintable(messages.Warnings().join('\n'));
        }
        // The same table drives both kinds: a case with a log line must be listed in offFace, one
        // without in scattered, and the other map must stay empty.
        const QMap<qint64, SOffFaceConditions> &listed = c.offFace ? found.offFace : found.scattered;
        EXPECT_TRUE((c.offFace ? found.scattered : found.offFace).isEmpty());
        EXPECT_EQ(listed.keys(), QList<qint64>{0});
        EXPECT_EQ(listed.value(0).zone, "zone 'Zone' in base 'Base'");
        EXPECT_EQ(listed.value(0).names, QStringList{"surface"});
    }
}

// A range at a face-centre location gives face indices: along the face
// the cells whose faces it names, across it the plane of vertices.
TEST(StructuredCgnsBoundaryConditionsTest, FaceCentreRangesNameTheFacesTheirIndicesName)
{
    // The faces are the indices as written to the file, and the vertices are the range the record
    // must hold after conversion.
    struct SCase
    {
        const char *name;
        int location;
        std::vector<qint64> faces;
        qint32 face;
        std::vector<qint64> vertices;
    };
    // Along the face, index f spans the vertices f to f + 1, so the upper bound grows by one:
    // faces J = 1 to 2 and K = 1 to 2 become vertices 1 to 3 in both. Across the face the index is
    // already a vertex plane and stays, as K = 5 does in the last K face, where I = 39 becomes 40
    // and J = 5 becomes 6.
    const SCase cases[] = {
        {"the whole K = 1 face at KFaceCenter", CGNS_ENUMV(KFaceCenter), {1, 1, 1, 39, 5, 1}, 4, {1, 1, 1, 40, 6, 1}},
        {"the last I face at IFaceCenter", CGNS_ENUMV(IFaceCenter), {40, 1, 1, 40, 5, 4}, 1, {40, 1, 1, 40, 6, 5}},
        {"the last J face at JFaceCenter", CGNS_ENUMV(JFaceCenter), {1, 6, 1, 39, 6, 4}, 3, {1, 6, 1, 40, 6, 5}},
        {"the last K face at FaceCenter", CGNS_ENUMV(FaceCenter), {1, 1, 5, 39, 5, 5}, 5, {1, 1, 5, 40, 6, 5}},
        {"four faces of I = 1 at FaceCenter", CGNS_ENUMV(FaceCenter), {1, 1, 1, 1, 2, 2}, 0, {1, 1, 1, 1, 3, 3}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        Condition condition = MakeCondition(CGNS_ENUMV(BCWall), c.faces);
        // MakeCondition sets the vertex location, so it has to be replaced before the block is
        // written.
        condition.location = c.location;
        CCgnsTestDir files;
        const SStructuredCgnsConditions found =
            ReadStructuredCgnsBoundaryConditions(files.Write("block.cgns", {BlockWith(condition)}));
        ASSERT_TRUE(found.refusal.isEmpty()) << found.refusal.toStdString();
        ASSERT_EQ(found.byBlock.value(0).size(), 1);
        const BlockFaceBoundary &record = found.byBlock[0][0];
        EXPECT_EQ(record.face, c.face);
        EXPECT_EQ(std::vector<qint64>({record.iMin, record.jMin, record.kMin, record.iMax, record.jMax, record.kMax}),
                  c.vertices);
    }
}

// A complete point list must give the same record as a range over the same face. The second half
// checks how a record is named for display.
TEST(StructuredCgnsBoundaryConditionsTest, PointListsOfAFaceRangeAreTakenAndListedWithNameAndType)
{
    // Every point of the face J = 6, in any order, as other writers list them.
    std::vector<qint64> points;
    // K runs downwards, so the first of the 200 points is (1, 6, 5) and not the lowest corner. The
    // reader cannot take the first and last entries as the corners; the expected range runs from
    // (1, 6, 1) to (40, 6, 5).
    for (qint64 k = 5; k >= 1; --k)
        for (qint64 i = 1; i <= 40; ++i)
            points.insert(points.end(), {i, 6, k});
    Condition condition = MakeCondition(CGNS_ENUMV(BCOutflow), points, QByteArray(), CCgnsFile::kPointList);
    condition.name = "Exit";
    CCgnsTestDir files;
    const QMap<qint64, QVector<BlockFaceBoundary>> found =
        ReadStructuredCgnsBoundaryConditions(files.Write("block.cgns", {BlockWith(condition)})).byBlock;
    ASSERT_EQ(found.keys(), QList<qint64>({0}));
    ASSERT_EQ(found[0].size(), 1);
    const BlockFaceBoundary &record = found[0][0];
    EXPECT_EQ(record.face, 3);
    EXPECT_EQ(std::vector<qint64>({record.iMin, record.jMin, record.kMin, record.iMax, record.jMax, record.kMax}),
              (std::vector<qint64>{1, 6, 1, 40, 6, 5}));
    // With an empty name, the display name is built from the condition's name and its type text in
    // brackets. Once a name is set, it is shown alone.
    EXPECT_EQ(record.DisplayName(), "Exit (Outflow)");
    BlockFaceBoundary named = record;
    named.name = "outlet";
    EXPECT_EQ(named.DisplayName(), "outlet");
}

// Zones with two index directions must still give full three-direction records, and a zone without
// conditions must still take up a block index.
TEST(StructuredCgnsBoundaryConditionsTest, TwoDimensionalBlocksAndSeveralZones)
{
    CCgnsWriter::SZone flat = CCgnsWriter::Lattice({10, 4});
    flat.twoCoordinates = true;
    flat.boundaryConditions = {MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 4}),
                               MakeCondition(CGNS_ENUMV(BCFarfield), {1, 4, 10, 4})};
    flat.boundaryConditions[1].name = "top";
    // This zone has no conditions and gets no key in the map, but it is counted, so the zone after
    // it has key 2 and grid 3.
    CCgnsWriter::SZone bare = CCgnsWriter::Lattice({3, 3});
    bare.twoCoordinates = true;
    CCgnsWriter::SZone last = CCgnsWriter::Lattice({3, 3});
    last.twoCoordinates = true;
    last.boundaryConditions = {MakeCondition(CGNS_ENUMV(BCWall), {3, 1, 3, 3})};
    CCgnsTestDir files;
    const QString path = files.Write("flat.cgns", {CCgnsWriter::MakeBase({flat, bare, last}, 2, 2)});
    const QMap<qint64, QVector<BlockFaceBoundary>> found = ReadStructuredCgnsBoundaryConditions(path).byBlock;
    ASSERT_EQ(found.keys(), QList<qint64>({0, 2}));
    ASSERT_EQ(found[0].size(), 2);
    EXPECT_EQ(found[0][0].face, 0);
    // The missing K direction is filled in as the single layer 1, which matches the one node layer
    // of such a block.
    EXPECT_EQ(found[0][0].kMin, 1);
    EXPECT_EQ(found[0][0].kMax, 1);
    EXPECT_EQ(found[0][1].face, 3);
    EXPECT_EQ(found[0][1].conditionName, "top");
    EXPECT_EQ(found[2][0].face, 1);
    EXPECT_EQ(found[2][0].grid, 3);

    // A file that does not exist gives an empty result.
    EXPECT_TRUE(ReadStructuredCgnsBoundaryConditions(files.Path("missing.cgns")).byBlock.isEmpty());
}

TEST(StructuredCgnsBoundaryConditionsTest, TypeNamesAreSpelledOut)
{
    // A leading upper-case "BC" is dropped, and a space goes before each later capital that starts
    // a word. "bcWall" keeps its lower-case prefix, and "BC" alone leaves nothing.
    const std::pair<const char *, const char *> cases[] = {
        {"BCWallViscousHeatFlux", "Wall Viscous Heat Flux"},
        {"FamilySpecified", "Family Specified"},
        {"BCTypeUserDefined", "Type User Defined"},
        {"UserDefined", "User Defined"},
        {"bcWall", "bc Wall"},
        {"BC", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BoundaryTypeText(QString::fromLatin1(c.first)), c.second) << c.first;
}

} // namespace
