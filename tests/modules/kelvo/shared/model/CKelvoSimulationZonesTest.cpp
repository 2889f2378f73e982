// The items a Kelvo simulation makes from the zones of a CGNS file: typed
// boundary conditions with only the wall faces shown, the names of blocks
// and structural points, and the pairing by trailing name parts.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/model/points/CommonTrailingNameParts.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/selectables/CSelectable.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

namespace
{
using Writer = CUnstructuredCgnsWriter;

using CKelvoSimulationZonesTest = CKelvoSourceScene;

TEST_F(CKelvoSimulationZonesTest, BoundaryConditionsAreWallsByTheMapElseByTheirName)
{
    struct SCase
    {
        const char *name;
        // A name found in the map is a wall or not as the map says, and otherwise the name
        // decides. In the second case "Wall" turns from 0 to 4 and "inflow" from 4 to 0, while the
        // two names not in the map stay walls.
        KelvoWallMap walls;
        // BC type per name, in the order added.
        QVector<QPair<QString, qint64>> types;
    };
    const SCase cases[] = {
        {"by name", {}, {{"WALLS", 0}, {"Wall", 0}, {"inflow", 4}, {"nozzle_wall", 0}}},
        {"inflow mapped to a wall",
         {{"inflow", true}, {"Wall", false}},
         {{"WALLS", 0}, {"Wall", 4}, {"inflow", 0}, {"nozzle_wall", 0}}},
    };
    // The block lists its conditions by name with capitals first, so the order written here comes
    // back as WALLS, Wall, inflow, nozzle_wall. The expected types follow that order because they
    // are compared by position.
    const QString file = WriteCgns("walls.cgns", {Writer::FlowZone("block", {"Wall", "nozzle_wall", "WALLS", "inflow"})});
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The returned map has the item id of the block as its key, so firstKey is what finds the
        // item.
        const QMap<qint64, qint64> blocks = m_pSimulation->CreateZoneItems(file, file, {}, c.walls);
        ASSERT_EQ(blocks.size(), 1);
        EXPECT_EQ(blocks.first(), 0);
        const auto *block = dynamic_cast<const CUnsBlock *>(m_pSimulation->FindItem(blocks.firstKey(), -1));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetName(0), "walls");
        EXPECT_EQ(block->GetGridFile(), file);
        ASSERT_EQ(block->GetBCIds().size(), c.types.size());
        for (int n = 0; n < c.types.size(); ++n) {
            const qint64 bcId = block->GetBCIds()[n];
            SCOPED_TRACE(c.types[n].first.toStdString());
            EXPECT_EQ(block->GetString(QString("BC.%1.Name").arg(bcId), ""), c.types[n].first);
            EXPECT_EQ(block->GetInt(QString("BC.%1.BCType").arg(bcId), 0), c.types[n].second);
            const QVector<ISelectable *> faces = block->GetBCSelectables(kViewId, bcId);
            ASSERT_EQ(faces.size(), 1);
            EXPECT_EQ(dynamic_cast<const CSelectable *>(faces.first())->IsVisible(false), c.types[n].second == 0);
        }
    }
}

TEST_F(CKelvoSimulationZonesTest, AStructuralZoneTiedBetweenTwoFlowZonesStaysUnpaired)
{
    // "beam_tip" shares the one trailing part "tip" with both flow zones. Neither match is longer,
    // so the points get no parent and no paired zone name.
    const QString file = WriteCgns("tips.cgns", {Writer::FlowZone("left_tip", {"Wall"}),
                                                 Writer::FlowZone("right_tip", {"Wall"}, DVector3D{2, 0, 0}),
                                                 Writer::PointZone("beam_tip", {{0, 0, 0}, {1, 1, 1}})});
    ASSERT_TRUE(m_pSimulation->LoadCgnsSources({{0, file}}, false, {})) << Boxes().join("\n").toStdString();
    const QVector<CItem *> points = m_pSimulation->GetItemList(CAeroPointsItem::kItemType);
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points.first()->GetName(0), "beam_tip");
    EXPECT_EQ(points.first()->GetParentId(), -1);
    // "absent" is the fallback given to the read, so getting it back shows that the key is not
    // set.
    EXPECT_EQ(points.first()->GetString("PairedZoneName", "absent"), "absent");
    EXPECT_EQ(points.first()->GetString("ZoneName", ""), "beam_tip");
    EXPECT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 2);
}

TEST_F(CKelvoSimulationZonesTest, ZoneBlocksAreNamedAfterTheZoneOrTheSourceAndIndex)
{
    struct SCase
    {
        qint64 zone;
        const char *zoneName;
        const char *name;
    };
    // Without a zone name the block is called after the source file and the zone number, case.cgns
    // and 3 giving "case_Zone3". In both cases the zone number is also kept as the sub id.
    const SCase cases[] = {{3, "", "case_Zone3"}, {2, "fuselage", "fuselage"}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = m_pSimulation->CreateZoneBlock(Path("case.cgns"), c.zone, c.zoneName);
        const CItem *block = m_pSimulation->FindItem(id, -1);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetName(0), c.name);
        EXPECT_EQ(block->GetSubId(), c.zone);
    }
}

TEST(CommonTrailingNamePartsTest, PartsAreComparedFromTheEndWithoutCase)
{
    struct SCase
    {
        const char *first;
        const char *second;
        QStringList parts;
    };
    // Names split at underscores, hyphens and dots. STRUCT, Wing, L against cfd, wing, l match at
    // L and Wing and stop at STRUCT, and the result keeps the order and spelling of the first
    // name. Where the last parts differ, as L and tail do, nothing is common.
    const SCase cases[] = {
        {"STRUCT_Wing_L", "cfd-wing-l", {"Wing", "L"}},
        {"STRUCT_Wing_L", "cfd-tail", {}},
        {"beam_tip", "left_tip", {"tip"}},
        {"a..b", "x-b", {"b"}},
        {"Wing", "wing", {"Wing"}},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(CommonTrailingNameParts(c.first, c.second), c.parts) << c.first << " / " << c.second;
}
} // namespace
