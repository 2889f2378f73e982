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
    CCgnsWriter::SZone zone = CCgnsWriter::Lattice({40, 6, 5});
    zone.boundaryConditions = {condition};
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase({zone});
    base.families = {{"walls", CGNS_ENUMV(BCWall)}, {"far", CGNS_ENUMV(BCFarfield)}, {"bare", -1}};
    return base;
}

TEST(StructuredCgnsBoundaryConditionsTest, ConditionsOnOneFaceBecomeBoundaries)
{
    struct SCase
    {
        const char *name;
        Condition condition;
        qint32 face;
        bool wall;
        const char *type;
    };
    Condition withNormals = MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 1, 6, 5});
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
        ASSERT_EQ(found.keys(), QList<qint64>({0}));
        ASSERT_EQ(found[0].size(), 1);
        const BlockFaceBoundary &record = found[0][0];
        EXPECT_EQ(record.grid, 1);
        EXPECT_EQ(record.face, c.face);
        EXPECT_TRUE(record.resolved);
        EXPECT_EQ(record.wall, c.wall);
        EXPECT_EQ(record.conditionName, "surface");
        EXPECT_EQ(record.conditionType, c.type);
        EXPECT_TRUE(record.name.isEmpty());
        EXPECT_EQ(record.direction, 1);
        const std::vector<qint64> &p = c.condition.points;
        EXPECT_EQ(std::vector<qint64>({record.iMin, record.jMin, record.kMin, record.iMax, record.jMax, record.kMax}),
                  p);
    }
}

TEST(StructuredCgnsBoundaryConditionsTest, OtherConditionsAreSkippedWithALogLine)
{
    struct SCase
    {
        const char *name;
        Condition condition;
        const char *log;
        // Listed as lying on none of the zone's faces.
        bool offFace;
    };
    const SCase cases[] = {
        {"a point list with gaps",
         MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 1, 3, 1, 1, 5, 1}, QByteArray(), CCgnsFile::kPointList),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' lists points that do not fill an "
         "index range and was "
         "skipped.",
         false},
        {"a point list naming a point twice",
         MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 1}, QByteArray(),
                       CCgnsFile::kPointList),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' lists points that do not fill an "
         "index range and was "
         "skipped.",
         false},
        {"constant in no direction", MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 40, 6, 5}),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' does not lie on a single block face "
         "and was skipped.",
         true},
        {"an interior index", MakeCondition(CGNS_ENUMV(BCWall), {5, 1, 1, 5, 6, 5}),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' does not lie on a single block face "
         "and was skipped.",
         true},
        {"beyond the last I", MakeCondition(CGNS_ENUMV(BCWall), {41, 1, 1, 41, 6, 5}),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' lies outside the zone's 40 x 6 x 5 "
         "nodes and was skipped.",
         true},
        {"below the first K", MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 0, 1, 6, 5}),
         "CGNS boundary condition 'surface' of zone 'Zone' in base 'Base' lies outside the zone's 40 x 6 x 5 "
         "nodes and was skipped.",
         true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCgnsTestDir files;
        const QString path = files.Write("block.cgns", {BlockWith(c.condition)});
        CScopedDebugLevel level(2);
        CCapturedMessages messages;
        const SStructuredCgnsConditions found = ReadStructuredCgnsBoundaryConditions(path);
        EXPECT_TRUE(found.byBlock.isEmpty());
        EXPECT_TRUE(found.refusal.isEmpty()) << found.refusal.toStdString();
        const QMap<qint64, SOffFaceConditions> &offFace = found.offFace;
        EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.log))) << qPrintable(messages.Warnings().join('\n'));
        EXPECT_EQ(offFace.keys(), c.offFace ? QList<qint64>{0} : QList<qint64>());
        EXPECT_EQ(offFace.value(0).zone, c.offFace ? "zone 'Zone' in base 'Base'" : "");
        EXPECT_EQ(offFace.value(0).names, c.offFace ? QStringList{"surface"} : QStringList());
    }
}

TEST(StructuredCgnsBoundaryConditionsTest, PointListsOfAFaceRangeAreTakenAndListedWithNameAndType)
{
    // Every point of the face J = 6, in any order, as other writers list them.
    std::vector<qint64> points;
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
    EXPECT_EQ(record.DisplayName(), "Exit (Outflow)");
    BlockFaceBoundary named = record;
    named.name = "outlet";
    EXPECT_EQ(named.DisplayName(), "outlet");
}

TEST(StructuredCgnsBoundaryConditionsTest, TwoDimensionalBlocksAndSeveralZones)
{
    CCgnsWriter::SZone flat = CCgnsWriter::Lattice({10, 4});
    flat.twoCoordinates = true;
    flat.boundaryConditions = {MakeCondition(CGNS_ENUMV(BCWall), {1, 1, 1, 4}),
                               MakeCondition(CGNS_ENUMV(BCFarfield), {1, 4, 10, 4})};
    flat.boundaryConditions[1].name = "top";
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
    EXPECT_EQ(found[0][0].kMin, 1);
    EXPECT_EQ(found[0][0].kMax, 1);
    EXPECT_EQ(found[0][1].face, 3);
    EXPECT_EQ(found[0][1].conditionName, "top");
    EXPECT_EQ(found[2][0].face, 1);
    EXPECT_EQ(found[2][0].grid, 3);

    EXPECT_TRUE(ReadStructuredCgnsBoundaryConditions(files.Path("missing.cgns")).byBlock.isEmpty());
}

TEST(StructuredCgnsBoundaryConditionsTest, TypeNamesAreSpelledOut)
{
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
