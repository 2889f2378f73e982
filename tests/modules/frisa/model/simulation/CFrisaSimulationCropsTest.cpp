// The crop driver: cutting by size or by boards before an export, and the
// board balance.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <gtest/gtest.h>

namespace
{
// View id handed to the simulation when it is registered, so the fixture and its simulation agree
// on one view.
constexpr qint64 kViewId = 1;

class CFrisaSimulationCropsTest : public ::testing::Test
{
protected:
    // Each test gets a new simulation already held by the manager. The fixture keeps a plain
    // pointer, which must not be used after the manager is reset in TearDown.
    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    // Adds the zone to the simulation before sizing it, then sets the crop permission for all
    // three index directions. With cuttable false, a balancing run has to place the zone as one
    // block.
    CZone *AddZone(const IVector3D &dims, bool cuttable = true)
    {
        auto *zone = new CZone();
        m_pSimulation->Add(zone, QStringLiteral("Z"));
        zone->SetDimensions(dims);
        for (int d = 0; d < 3; ++d)
            zone->SetBool(QStringLiteral("1D.EnableCropDirection%1").arg(d), cuttable, true);
        return zone;
    }

    // The cells of the zone's pieces, whole when it has none.
    static qint64 PieceCells(const CZone &zone)
    {
        // A zone without crop entries is uncut, so its own cell count stands in for the sum over
        // pieces.
        if (zone.GetCropCount() == 0)
            return zone.GetCellCount();
        qint64 total = 0;
        for (int n = 0; n < zone.GetCropCount(); ++n) {
            qint64 cells = 1;
            // Starts and ends are node indices, so their difference is the cell count in that
            // direction. A flat direction gives 0 and is raised to 1, which keeps the product from
            // vanishing.
            for (int d = 0; d < 3; ++d)
                cells *= std::max<qint64>(zone.GetCropEnds()[n].At(d) - zone.GetCropStarts()[n].At(d), 1);
            total += cells;
        }
        return total;
    }

    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CFrisaSimulationCropsTest, OnlySizeWithAMaximumOrBoardsCut)
{
    struct Case {
        qint64 method;
        qint64 maximum;
        qint64 boards;
        bool cropped;
    };
    // Method 1 cuts when the maximum is above 0, method 2 when there is more than one board;
    // methods 0 and 3 leave the zone whole even with both values set. The zone has 20 x 10 x 2 =
    // 400 cells, well over the maximum of 100.
    const Case cases[] = {{0, 100, 2, false}, {1, 0, 2, false}, {1, 100, 1, true},
                          {2, 0, 1, false},   {2, 0, 2, true},  {3, 100, 2, false}};
    CZone *zone = AddZone(IVector3D{21, 11, 3});
    // One zone runs through every row, so an uncut row after a cut one also shows that earlier
    // crops are removed: {2, 0, 1} follows {1, 100, 1}.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method * 1000 + c.maximum + c.boards * 10);
        m_pSimulation->SetCropMethod(c.method);
        m_pSimulation->SetCropMaximumPoints(c.maximum);
        m_pSimulation->SetBoardCount(c.boards);
        m_pSimulation->ApplyCropSettings();
        EXPECT_EQ(zone->GetCropCount() > 0, c.cropped);
        EXPECT_EQ(PieceCells(*zone), zone->GetCellCount());
    }
    m_pSimulation->ResetCrops();
    EXPECT_EQ(zone->GetCropCount(), 0);
}

TEST_F(CFrisaSimulationCropsTest, TwoBoardsTakeTwoWholeTenCellZonesEach)
{
    QVector<CZone *> zones;
    // Each zone has 10 x 1 x 1 = 10 cells, 40 in total, so an even split is 20 cells or two whole
    // zones per board.
    for (int n = 0; n < 4; ++n)
        zones.append(AddZone(IVector3D{11, 2, 2}));
    m_pSimulation->SetBoardCount(2);
    m_pSimulation->CropByBoards();
    QVector<qint64> boards;
    for (const CZone *zone : std::as_const(zones)) {
        // A whole zone still gets one crop entry, because that entry carries its board number. A
        // crop count of 1 therefore does not mean cut: IsCropped stays false and the entry ends at
        // the zone's dimensions.
        ASSERT_EQ(zone->GetCropCount(), 1);
        EXPECT_FALSE(zone->IsCropped());
        EXPECT_EQ(zone->GetCropEnds().first(), zone->GetDimensions());
        boards.append(zone->GetCropBoards().first());
    }
    EXPECT_EQ(boards.count(0), 2);
    EXPECT_EQ(boards.count(1), 2);
}

TEST_F(CFrisaSimulationCropsTest, ACutZoneKeepsEveryCellAcrossTheBoards)
{
    struct Case {
        const char *name;
        bool cuttable;
        qint64 limit;
        qint64 pieces;
    };
    // 101 cells over two boards of 50: the first board cuts 51 planes off,
    // the second, with a limit of 1, one more, which has no board left.
    const Case cases[] = {{"never cut", false, 2, 1}, {"cut once", true, 2, 2}, {"rest on the last board", true, 1, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CZone *zone = AddZone(IVector3D{102, 2, 2}, c.cuttable);
        zone->SetInt(QStringLiteral("1D.CropLimit0"), c.limit, 2);
        m_pSimulation->SetBoardCount(2);
        m_pSimulation->CropByBoards();
        EXPECT_EQ(zone->GetCropCount(), c.pieces);
        EXPECT_EQ(PieceCells(*zone), 101);
        // Two boards are numbered 0 and 1, so the third piece of the last row must also land on
        // one of them.
        for (const qint64 board : zone->GetCropBoards())
            EXPECT_TRUE(board == 0 || board == 1) << board;
        // Removing the zone keeps its 101 cells out of the next row's load.
        m_pSimulation->DeleteItem(zone->GetId(), zone->GetSubId());
    }
}

TEST_F(CFrisaSimulationCropsTest, ABoardCountBelowOneCountsAsOne)
{
    CZone *zone = AddZone(IVector3D{11, 2, 2});
    // Zero and negative counts behave as a single board: there is nothing to distribute, so no
    // crop entry is written, and one load compared with itself gives a balance of 1.0.
    for (const qint64 count : {0, -3}) {
        m_pSimulation->SetBoardCount(count);
        m_pSimulation->CropByBoards();
        EXPECT_EQ(zone->GetCropCount(), 0);
        EXPECT_EQ(m_pSimulation->ComputeBoardBalance(), (std::pair<double, double>{1.0, 1.0}));
    }
}

TEST_F(CFrisaSimulationCropsTest, TheBalanceIsTheSmallestOverTheLargestLoad)
{
    struct Case {
        qint64 boards;
        qint64 method;
        double balance;
    };
    // Zones of 30 and 60 cells that are never cut.
    const Case cases[] = {{1, 2, 1.0}, {2, 2, 0.5}, {2, 0, 0.5}, {3, 0, 0.0}, {3, 2, 0.0}};
    CZone *small = AddZone(IVector3D{31, 2, 2}, false);
    CZone *large = AddZone(IVector3D{61, 2, 2}, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.boards * 10 + c.method);
        m_pSimulation->SetBoardCount(c.boards);
        m_pSimulation->SetCropMethod(c.method);
        // The second number is 2.0 in every row, matching the two uncut zones; the test with a
        // single zone gets 1.0.
        EXPECT_EQ(m_pSimulation->ComputeBoardBalance(), (std::pair<double, double>{c.balance, 2.0}));
        // Computing the balance must leave the zones without crop entries, even under method 2,
        // which cuts when applied.
        EXPECT_EQ(small->GetCropCount() + large->GetCropCount(), 0);
    }
}

} // namespace
