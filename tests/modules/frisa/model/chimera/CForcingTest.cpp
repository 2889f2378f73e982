// Force overlaps: how they follow their zones (depended lists, swaps, index
// flips, id offsets, dimensions) and their "-chimera" lines over whole
// zones and crop pieces.
#include "modules/frisa/model/chimera/CForcing.h"

#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/ItemBlockText.h"

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;

// Provides an empty simulation per test and helpers to fill it. Zones get ids chosen by the test,
// so that sides can refer to them by plain numbers.
class CForcingTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    // The zone is created through the simulation and then looked up again by its id, which
    // therefore must not be in use already. The cast result is used unchecked, so a failed
    // creation would crash here instead of failing an expectation.
    CZone *AddZone(qint64 id, const QString &name, const IVector3D &dims)
    {
        m_pSimulation->CreateItem(CZone::kItemType, -1, false, -1, id, 0);
        auto *zone = dynamic_cast<CZone *>(m_pSimulation->FindItem(id, -1));
        zone->SetName(name, 0);
        zone->SetDimensions(dims);
        return zone;
    }

    CForcing *AddForcing()
    {
        auto *forcing = new CForcing();
        m_pSimulation->Add(forcing, QStringLiteral("F"));
        return forcing;
    }

    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CForcingTest, ASideLeavesItsOldZonesDependedListOnlyWhenTheOtherSideIsNotThere)
{
    CZone *seven = AddZone(7, QStringLiteral("A"), IVector3D{5, 5, 5});
    CZone *nine = AddZone(9, QStringLiteral("B"), IVector3D{3, 3, 3});
    CForcing *forcing = AddForcing();
    const qint64 id = forcing->GetId();
    forcing->SetSide(0, 7, 4, IVector3D{1, 1, 1}, IVector3D{5, 5, 1});
    forcing->SetSide(1, 7, 5, IVector3D{1, 1, 5}, IVector3D{5, 5, 5});
    // Side 0 moves to zone 9, but side 1 still lies on zone 7, so zone 7 must keep the forcing in
    // its list. Only when side 1 moves as well does the entry go.
    forcing->SetSide(0, 9, 0, IVector3D{1, 1, 1}, IVector3D{1, 3, 3});
    EXPECT_TRUE(seven->GetDependedItemIds().contains(id));
    EXPECT_TRUE(nine->GetDependedItemIds().contains(id));
    forcing->SetSide(1, 9, 1, IVector3D{3, 1, 1}, IVector3D{3, 3, 3});
    EXPECT_FALSE(seven->GetDependedItemIds().contains(id));
    // The same zone again changes neither face nor range.
    forcing->SetSide(1, 9, 2, IVector3D{1, 1, 1}, IVector3D{1, 1, 1});
    EXPECT_EQ(forcing->GetSideFace(1), 1);
    EXPECT_EQ(forcing->GetSideMin(1), (IVector3D{3, 1, 1}));
    // A deleted zone is forgotten: the side falls back to no zone.
    forcing->ForgetItem(9);
    EXPECT_EQ(forcing->GetSideZoneId(0), -1);
    EXPECT_EQ(forcing->GetSideZoneId(1), -1);
    // Side 0 had its maximum at {1, 3, 3}, so losing the zone resets the range along with the id.
    EXPECT_EQ(forcing->GetSideMax(0), (IVector3D{1, 1, 1}));
}

TEST_F(CForcingTest, SwappingTwiceRestoresTheSidesAndDefaultsSwapToo)
{
    AddZone(7, QStringLiteral("A"), IVector3D{5, 5, 5});
    CForcing *forcing = AddForcing();
    forcing->SetSide(0, 7, 2, IVector3D{1, 1, 2}, IVector3D{5, 1, 4});
    // Comparing the saved bytes covers the whole saved state, including what the getters below do
    // not ask for.
    const QByteArray before = forcing->Save();
    forcing->SwapSides();
    // Side 1 had not been set, so side 0 now shows the values of an untouched side: no zone and
    // face 4.
    EXPECT_EQ(forcing->GetSideZoneId(0), -1);
    EXPECT_EQ(forcing->GetSideFace(0), 4);
    EXPECT_EQ(forcing->GetSideZoneId(1), 7);
    EXPECT_EQ(forcing->GetSideMax(1), (IVector3D{5, 1, 4}));
    forcing->SwapSides();
    EXPECT_EQ(forcing->Save(), before);
}

TEST_F(CForcingTest, ReversingAnAxisMovesFacesOnItAndMirrorsRangesAcrossIt)
{
    struct Case {
        qint32 face;
        IVector3D min;
        IVector3D max;
        int axis;
        qint32 face2;
        IVector3D min2;
        IVector3D max2;
    };
    // Reversing the axis a face stands on swaps it with its opposite, 4 to 5 or 1 to 0, and leaves
    // the range as it was. For a face along the axis the range is mirrored: with 33 nodes in K, 5
    // to 12 becomes 34 - 12 = 22 to 34 - 5 = 29, the old maximum giving the new minimum so that
    // min stays below max.
    const Case cases[] = {
        {4, {1, 1, 1}, {10, 10, 1}, 2, 5, {1, 1, 1}, {10, 10, 1}},
        {2, {1, 1, 5}, {10, 1, 12}, 2, 2, {1, 1, 22}, {10, 1, 29}},
        {1, {10, 2, 3}, {10, 4, 6}, 0, 0, {10, 2, 3}, {10, 4, 6}},
    };
    AddZone(7, QStringLiteral("A"), IVector3D{10, 10, 33});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.face);
        // A new forcing per row keeps one row's flip from affecting the next.
        CForcing *forcing = AddForcing();
        forcing->SetSide(0, 7, c.face, c.min, c.max);
        // No side lies on zone 8, so this flip must leave the forcing alone.
        forcing->FlipZoneAxis(8, c.axis);
        EXPECT_EQ(forcing->GetSideFace(0), c.face);
        forcing->FlipZoneAxis(7, c.axis);
        EXPECT_EQ(forcing->GetSideFace(0), c.face2);
        EXPECT_EQ(forcing->GetSideMin(0), c.min2);
        EXPECT_EQ(forcing->GetSideMax(0), c.max2);
    }
}

TEST_F(CForcingTest, OffsetsMoveSetZoneIdsAndDimensionsBoundTheRanges)
{
    CZone *zone = AddZone(3, QStringLiteral("A"), IVector3D{20, 20, 20});
    CForcing *forcing = AddForcing();
    forcing->SetSide(0, 3, 0, IVector3D{1, 4, 1}, IVector3D{1, 17, 20});
    zone->SetDimensions(IVector3D{20, 10, 20});
    // J shrank from 20 to 10 nodes, so the maximum of 17 is pulled back to 10, while the minimum
    // of 4 still fits and stays.
    forcing->ApplyDimensions();
    EXPECT_EQ(forcing->GetSideMin(0), (IVector3D{1, 4, 1}));
    EXPECT_EQ(forcing->GetSideMax(0), (IVector3D{1, 10, 20}));
    // Only a real zone id is shifted, 3 to 103. The -1 of the unset side means no zone, and adding
    // the offset would turn it into 99, a plausible id.
    forcing->OffsetIds(100);
    EXPECT_EQ(forcing->GetSideZoneId(0), 103);
    EXPECT_EQ(forcing->GetSideZoneId(1), -1);
}

// Sets up a forcing between two zones that the tests then vary. Side 0 covers the whole Kmin face
// of A; side 1 covers the Imax face of B only for J from 5 to 20 of 25, which is why the expected
// lines name a j range for B and no range for A.
class CForcingBlockTest : public CForcingTest
{
protected:
    void SetUp() override
    {
        // The base set-up must run first because it creates the simulation that the helpers add
        // to.
        CForcingTest::SetUp();
        m_pA = AddZone(1, QStringLiteral("A"), IVector3D{41, 21, 33});
        m_pB = AddZone(2, QStringLiteral("B"), IVector3D{17, 25, 9});
        m_pForcing = AddForcing();
        m_pForcing->SetSide(0, 1, 4, IVector3D{1, 1, 1}, IVector3D{41, 21, 1});
        m_pForcing->SetSide(1, 2, 1, IVector3D{17, 5, 1}, IVector3D{17, 20, 9});
        m_pForcing->SetLogi(3);
    }

    CZone *m_pA = nullptr;
    CZone *m_pB = nullptr;
    CForcing *m_pForcing = nullptr;
};

TEST_F(CForcingBlockTest, EachReachedPairOfPiecesWritesOneLine)
{
    const QVector<IVector3D> halves[2] = {{IVector3D{1, 1, 1}, IVector3D{21, 1, 1}},
                                          {IVector3D{21, 21, 33}, IVector3D{41, 21, 33}}};
    struct Case {
        const char *name;
        // The number of layers is limited by the zones: 50 is written as 17, B's node count along
        // I, the axis its face stands on. With 0 layers the logi part is left out.
        qint64 logi;
        // 999999 writes no lmax at all. Other values are written with up to six significant
        // digits, so 1234567 becomes 1.23457e+06.
        double lmax;
        // Selects the command word: 0 gives forcing, 1 force.overlap and 2 force.project. Method 0
        // with no layers has nothing to say and writes an empty block.
        qint64 method;
        bool leftHanded;
        qint32 face;
        IVector3D min;
        IVector3D max;
        bool cropped;
        const char *block;
    };
    const Case cases[] = {
        {"example",
         3,
         999999,
         2,
         false,
         4,
         {1, 1, 1},
         {41, 21, 1},
         false,
         "-chimera force.project A kmin  B imax j = 5,20  logi = 3 \n"},
        {"layers capped by B",
         50,
         999999,
         2,
         false,
         4,
         {1, 1, 1},
         {41, 21, 1},
         false,
         "-chimera force.project A kmin  B imax j = 5,20  logi = 17 \n"},
        {"lmax",
         3,
         0.25,
         2,
         false,
         4,
         {1, 1, 1},
         {41, 21, 1},
         false,
         "-chimera force.project A kmin  B imax j = 5,20  logi = 3  lmax = 0.25\n"},
        {"lmax large",
         3,
         1234567.0,
         2,
         false,
         4,
         {1, 1, 1},
         {41, 21, 1},
         false,
         "-chimera force.project A kmin  B imax j = 5,20  logi = 3  lmax = 1.23457e+06\n"},
        {"no layers",
         0,
         999999,
         1,
         false,
         4,
         {1, 1, 1},
         {41, 21, 1},
         false,
         "-chimera force.overlap A kmin  B imax j = 5,20  \n"},
        {"method 0 with layers",
         2,
         999999,
         0,
         false,
         4,
         {1, 1, 1},
         {41, 21, 1},
         false,
         "-chimera forcing A kmin  B imax j = 5,20  logi = 2 \n"},
        {"method 0 without layers", 0, 999999, 0, false, 4, {1, 1, 1}, {41, 21, 1}, false, ""},
        {"left-handed",
         3,
         999999,
         2,
         true,
         4,
         {5, 1, 1},
         {12, 21, 1},
         false,
         "-chimera force.project A kmin i = 30,37 B imax j = 5,20  logi = 3 \n"},
        {"left-handed Imin",
         3,
         999999,
         2,
         true,
         0,
         {1, 1, 1},
         {1, 21, 33},
         false,
         "-chimera force.project A imax  B imax j = 5,20  logi = 3 \n"},
        {"two pieces",
         3,
         999999,
         2,
         false,
         4,
         {11, 1, 1},
         {41, 21, 1},
         true,
         "-chimera force.project A_Crop1 kmin i = 11,21 B imax j = 5,20  logi = 3 \n"
         "-chimera force.project A_Crop2 kmin  B imax j = 5,20  logi = 3 \n"},
        {"first piece only",
         3,
         999999,
         2,
         false,
         4,
         {1, 1, 1},
         {21, 21, 1},
         true,
         "-chimera force.project A_Crop1 kmin  B imax j = 5,20  logi = 3 \n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows work on the same forcing and zones, so every varied setting has to be written
        // in every pass, or a row would inherit it from the one before.
        m_pForcing->SetLogi(c.logi);
        m_pForcing->SetLmax(c.lmax);
        m_pForcing->SetOverlapMethod(c.method);
        m_pA->SetBool(QStringLiteral("Grid.IsRHS"), !c.leftHanded, true);
        // Face and range are set on their own because SetSide ignores both when the side already
        // lies on the given zone.
        m_pForcing->SetSideFace(0, c.face);
        m_pForcing->SetSideRange(0, c.min, c.max);
        // Empty lists take away the pieces that an earlier row may have left.
        m_pA->SetCropPieces(c.cropped ? halves[0] : QVector<IVector3D>(), c.cropped ? halves[1] : QVector<IVector3D>(),
                            c.cropped ? QVector<qint64>{-1, -1} : QVector<qint64>());
        bool written = false;
        EXPECT_EQ(ItemBlockText(*m_pForcing, {}, &written).toStdString(), c.block);
        // An empty block still counts as written, as the row for method 0 without layers shows.
        EXPECT_TRUE(written);
    }
}

TEST_F(CForcingBlockTest, AFaceOutsideAPieceReachesOnlyThePiecesHoldingIt)
{
    m_pForcing->SetSideFace(0, 5);
    m_pForcing->SetSideRange(0, IVector3D{1, 1, 33}, IVector3D{41, 21, 33});
    // The first piece ends at K = 17, inside the zone, so its own last K plane is not the zone's
    // Kmax face. Only the second piece reaches K = 33.
    m_pA->SetCropPieces({IVector3D{1, 1, 1}, IVector3D{1, 1, 17}}, {IVector3D{41, 21, 17}, IVector3D{41, 21, 33}},
                        {-1, -1});
    bool written = false;
    EXPECT_EQ(ItemBlockText(*m_pForcing, {}, &written).toStdString(),
              "-chimera force.project A_Crop2 kmax  B imax j = 5,20  logi = 3 \n");
}

TEST_F(CForcingBlockTest, AZoneWithOneCropPieceIsOfferedWhole)
{
    // The single piece spans the whole zone, and the line uses the plain name A without a _Crop1
    // suffix.
    m_pA->SetCropPieces({IVector3D{1, 1, 1}}, {IVector3D{41, 21, 33}}, {0});
    bool written = false;
    EXPECT_EQ(ItemBlockText(*m_pForcing, {}, &written).toStdString(),
              "-chimera force.project A kmin  B imax j = 5,20  logi = 3 \n");
}

TEST_F(CForcingBlockTest, AnExcludedZoneFailsTheBlockAndAMissingOneWritesNothing)
{
    bool written = true;
    // Zone 2 is B, so one side of the forcing is excluded from the export and the block reports
    // failure.
    EXPECT_EQ(ItemBlockText(*m_pForcing, {2}, &written), QString());
    EXPECT_FALSE(written);
    // No zone has the id 99. The text is empty as before, but this counts as success, so callers
    // must look at the flag to tell the two cases apart.
    m_pForcing->SetSideZone(1, 99);
    EXPECT_EQ(ItemBlockText(*m_pForcing, {}, &written), QString());
    EXPECT_TRUE(written);
}

} // namespace
