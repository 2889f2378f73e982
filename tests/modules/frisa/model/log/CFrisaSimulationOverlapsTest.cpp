// Force overlaps from the global log: one forcing per block with a kept and
// a removed side.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
// The two sides fit the fixture's zones. For z1 (33 x 17 x 9) imax pins i to 33 and the ranges
// give 33,1,1 to 33,17,9; for z2 kmin pins k to 1, giving 2,1,1 to 3,4,1. The extra blanks and the
// trailing " : patch" belong to neither the ranges nor the zone name, so changing a number here
// changes the expected corners below.
const QString kKeep = QStringLiteral("#   Keeping: imax; j=1,17; k=1,9; z1 : patch");
const QString kRemove = QStringLiteral("#   Removing : kmin; i=2,3; j=1,4; z2 : patch");

// Supplies the two zones that the side lines refer to. The parameterised fixtures below derive
// from it, so their cases go through the same Read and the same zone sizes.
class CFrisaSimulationOverlapsTest : public CGlobalLogFixture
{
protected:
    // Zones z1 (33 x 17 x 9) and z2 (4 x 4 x 4).
    bool Read(const QStringList &overlaps)
    {
        CFrisaRunWriter run;
        run.Zone("z1", {33, 17, 9}).Zone("z2", {4, 4, 4});
        run.Section("## Overlaps", overlaps);
        // The zones have to be in place before ReadOverlaps, since a side line names its zone and
        // its ranges are checked against that zone's size. A rejected side line or block does not
        // make this false: the read succeeds and leaves fewer forcings, which is why the tests
        // count them separately.
        return ReadRun(run) && m_pSimulation->ReadBoundaryConditions(false) && m_pSimulation->ReadOverlaps();
    }
    // n counts from 0, so 0 is z1 and 1 is z2. QVector's value() gives null past the end, so this
    // needs a successful Read first and an n below 2.
    qint64 ZoneId(int n) const { return Items<CZone>().value(n)->GetId(); }
};

TEST_F(CFrisaSimulationOverlapsTest, TwoBlocksGiveTwoForcingsWithTheirMethods)
{
    // The second block lists its sides in the opposite order, yet must give the same sides:
    // "Keeping" fills side 0 and "Removing" side 1, wherever they stand. The third block has just
    // a kept side and adds no forcing. The "(closest)" after force.seek does not disturb the
    // method word.
    ASSERT_TRUE(Read({"# Overlap Algorithm: force.seek (closest)", kKeep, kRemove, "# Overlap Algorithm: force.project",
                      kRemove, kKeep, "# Overlap Algorithm: force.none", kKeep}));
    const QVector<CForcing *> forcings = Items<CForcing>();
    ASSERT_EQ(forcings.size(), 2);
    for (const CForcing *forcing : forcings) {
        EXPECT_EQ(forcing->GetSideZoneId(0), ZoneId(0));
        // Faces are stored as numbers: imax of the kept side is 1, kmin of the removed side is 4.
        EXPECT_EQ(forcing->GetSideFace(0), 1);
        EXPECT_EQ(forcing->GetSideMin(0), (IVector3D{33, 1, 1}));
        EXPECT_EQ(forcing->GetSideMax(0), (IVector3D{33, 17, 9}));
        EXPECT_EQ(forcing->GetSideZoneId(1), ZoneId(1));
        EXPECT_EQ(forcing->GetSideFace(1), 4);
        EXPECT_EQ(forcing->GetSideMin(1), (IVector3D{2, 1, 1}));
        EXPECT_EQ(forcing->GetSideMax(1), (IVector3D{3, 4, 1}));
        // A getter returns its second argument when the key has no entry. Getting back the odd
        // value -7 shows that a block without limit lines stores no limit, and not some default
        // number.
        EXPECT_EQ(forcing->GetDouble("Lmax", -7.0), -7.0);
        EXPECT_EQ(forcing->GetInt("Logi", -7), -7);
    }
    EXPECT_EQ(forcings[0]->GetInt("OverlapMethod", -1), 3);
    // Two reads with different fallbacks both return the fallback, so force.project leaves no
    // entry at all. A single read with 2 would also pass if 2 were stored.
    EXPECT_EQ(forcings[1]->GetInt("OverlapMethod", -7), -7);
    EXPECT_EQ(forcings[1]->GetInt("OverlapMethod", 2), 2);
}

// With made false, the block must leave no forcing and the two corners are not looked at, so such
// cases leave them empty.
struct SOverlapCase {
    const char *name;
    QStringList block; // after the header
    bool made;
    IVector3D keptMin;
    IVector3D keptMax;
};

class CFrisaSimulationOverlapSideTest : public CFrisaSimulationOverlapsTest,
                                        public ::testing::WithParamInterface<SOverlapCase>
{
};

TEST_P(CFrisaSimulationOverlapSideTest, ReadsTheKeptSide)
{
    const SOverlapCase &c = GetParam();
    // The header is the same for all cases and names a known method, so a missing forcing comes
    // from the side lines alone.
    ASSERT_TRUE(Read(QStringList{"# Overlap Algorithm: force.overlap"} + c.block));
    const QVector<CForcing *> forcings = Items<CForcing>();
    ASSERT_EQ(forcings.size(), c.made ? 1 : 0);
    // Without a forcing there is no element 0 to look at, so the test has to end here.
    if (!c.made)
        return;
    EXPECT_EQ(forcings[0]->GetInt("OverlapMethod", -1), 1);
    EXPECT_EQ(forcings[0]->GetSideMin(0), c.keptMin);
    EXPECT_EQ(forcings[0]->GetSideMax(0), c.keptMax);
}

// The two ranges belong to the axes other than the face's, in i, j, k order: jmax with i=2,30 and
// k=1,9 gives 2,17,1 to 30,17,9. A side line replaces an earlier one for the same side only if it
// is valid: j=2,18 exceeds the 17 points of z1, so imax from the line before stays. In the cases
// from HighAboveTheZone on, there is no earlier kept side to fall back on, so one bad line means
// no forcing.
INSTANTIATE_TEST_SUITE_P(
    Sides, CFrisaSimulationOverlapSideTest,
    ::testing::Values(
        SOverlapCase{"MaxFace", {kKeep, kRemove}, true, {33, 1, 1}, {33, 17, 9}},
        SOverlapCase{"MinFace", {"# Keeping: imin; j=2,3; k=4,5; z1", kRemove}, true, {1, 2, 4}, {1, 3, 5}},
        SOverlapCase{
            "JFaceTakesIThenK", {"# Keeping: jmax; i=2,30; k=1,9; z1", kRemove}, true, {2, 17, 1}, {30, 17, 9}},
        SOverlapCase{"TabsAreBlanks", {"#\tKeeping:\tkmin;\ti=1,2;\tj=1,2;\tz1", kRemove}, true, {1, 1, 1}, {2, 2, 1}},
        SOverlapCase{
            "LaterSideLineWins", {kKeep, "# Keeping: imin; j=2,3; k=4,5; z1", kRemove}, true, {1, 2, 4}, {1, 3, 5}},
        SOverlapCase{"RejectedLineKeepsTheEarlierSide",
                     {kKeep, "# Keeping: imin; j=2,18; k=4,5; z1", kRemove},
                     true,
                     {33, 1, 1},
                     {33, 17, 9}},
        SOverlapCase{"OnlyAKeptSide", {kKeep}, false, {}, {}},
        SOverlapCase{"HighAboveTheZone", {"# Keeping: imax; j=1,18; k=1,9; z1", kRemove}, false, {}, {}},
        // Grid indices count from 1: a low bound of 0, or pieces that are no
        // integers, are no range of the zone.
        SOverlapCase{"LowZero", {"# Keeping: imax; j=0,17; k=1,9; z1", kRemove}, false, {}, {}},
        SOverlapCase{"NoIntegers", {"# Keeping: imax; j=a,b; k=1,9; z1", kRemove}, false, {}, {}},
        SOverlapCase{"LowAboveHigh", {"# Keeping: imax; j=5,4; k=1,9; z1", kRemove}, false, {}, {}},
        SOverlapCase{"ThreeBounds", {"# Keeping: imax; j=1,2,3; k=1,9; z1", kRemove}, false, {}, {}},
        SOverlapCase{"UnknownFace", {"# Keeping: lmax; j=1,17; k=1,9; z1", kRemove}, false, {}, {}},
        SOverlapCase{"UnknownZone", {"# Keeping: imax; j=1,17; k=1,9; z9", kRemove}, false, {}, {}},
        SOverlapCase{"ThreeFields", {"# Keeping: imax; j=1,17; z1", kRemove}, false, {}, {}}),
    [](const ::testing::TestParamInfo<SOverlapCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationOverlapsTest, AnUnknownMethodOrAnEmptyWordIgnoresTheBlock)
{
    // Both blocks have two good sides, so the header alone decides. The second names force.seek,
    // accepted elsewhere, but the double blank before it puts an empty word where the method is
    // expected.
    ASSERT_TRUE(
        Read({"# Overlap Algorithm: force.push", kKeep, kRemove, "# Overlap Algorithm:  force.seek", kKeep, kRemove}));
    EXPECT_TRUE(Items<CForcing>().isEmpty());
}

struct SLimitCase {
    const char *name;
    QStringList lines;
    double lmax;  // 999999: absent
    qint64 count; // 0: absent
};

class CFrisaSimulationOverlapLimitTest : public CFrisaSimulationOverlapsTest,
                                         public ::testing::WithParamInterface<SLimitCase>
{
};

TEST_P(CFrisaSimulationOverlapLimitTest, TakesTheLengthLimitAndTheCount)
{
    const SLimitCase &c = GetParam();
    ASSERT_TRUE(Read(QStringList{"# Overlap Algorithm: force.overlap", kKeep, kRemove} + c.lines));
    // value(0) is null if the block made no forcing, and the assertion below then stops the test
    // before the pointer is used.
    const CForcing *forcing = Items<CForcing>().value(0);
    ASSERT_NE(forcing, nullptr);
    // The fallbacks equal the table's marks for an absent value, so one comparison covers both a
    // stored limit and a missing one.
    EXPECT_DOUBLE_EQ(forcing->GetDouble("Lmax", 999999.0), c.lmax);
    EXPECT_EQ(forcing->GetInt("Logi", 0), c.count);
}

// The count has to stay below 100000: 99999 is stored, 100000 is not. The key is looked for as the
// third word, counting the "#", and its case matters, so neither "# lmax = 3" nor "# Limit N = 4"
// has an effect. A count of 2.5 is dropped and not rounded.
INSTANTIATE_TEST_SUITE_P(Limits, CFrisaSimulationOverlapLimitTest,
                         ::testing::Values(SLimitCase{"Both", {"#   Limit lmax = 0.25", "#   Limit n = 12"}, 0.25, 12},
                                           SLimitCase{"CountBelowTheLimit", {"# Limit n = 99999"}, 999999.0, 99999},
                                           SLimitCase{"CountAtTheLimitIsRefused", {"# Limit n = 100000"}, 999999.0, 0},
                                           SLimitCase{"NoValue", {"# Limit lmax", "# Limit n"}, 999999.0, 0},
                                           SLimitCase{
                                               "NotANumber", {"# Limit lmax = far", "# Limit n = 2.5"}, 999999.0, 0},
                                           SLimitCase{"ThirdWordOnly", {"# lmax = 3", "# Limit N = 4"}, 999999.0, 0}),
                         [](const ::testing::TestParamInfo<SLimitCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationOverlapsTest, LimitsBelongToTheirBlock)
{
    // The limit stands before the side lines here and after them in the cases above; both places
    // work. The second block has no limit line, so a value carried over from the first would show
    // up as 2.
    ASSERT_TRUE(Read({"# Overlap Algorithm: force.overlap", "# Limit lmax = 2", kKeep, kRemove,
                      "# Overlap Algorithm: force.overlap", kKeep, kRemove}));
    const QVector<CForcing *> forcings = Items<CForcing>();
    ASSERT_EQ(forcings.size(), 2);
    EXPECT_DOUBLE_EQ(forcings[0]->GetDouble("Lmax", 999999.0), 2.0);
    EXPECT_EQ(forcings[1]->GetDouble("Lmax", -7.0), -7.0);
}

TEST_F(CFrisaSimulationOverlapsTest, AZoneFromBeforeAnImportIsNoSide)
{
    CFrisaRunWriter run;
    run.Zone("z2", {4, 4, 4});
    run.Section("## Overlaps", {"# Overlap Algorithm: force.overlap", kKeep, kRemove});
    ASSERT_TRUE(ReadRun(run));
    // z1 is missing from the run and added by hand instead, with the size that kKeep needs. Its
    // ranges would therefore be valid, and the zone's age is the one thing that can rule it out.
    auto *old = new CZone();
    m_pSimulation->Add(old, "z1");
    old->SetAnalyzeName("z1");
    old->SetDimensions(IVector3D{33, 17, 9});
    // Setting the offset to this zone's own id marks it as older than the import. It has to be set
    // before the reads that follow, as they look zones up by name and "z1" would match otherwise.
    m_pSimulation->SetIdOffset(old->GetId());
    ASSERT_TRUE(m_pSimulation->ReadBoundaryConditions(false));
    ASSERT_TRUE(m_pSimulation->ReadOverlaps());
    EXPECT_TRUE(Items<CForcing>().isEmpty());
}
} // namespace
