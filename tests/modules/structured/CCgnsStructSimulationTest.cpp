/*
 * Checks how a structured CGNS simulation makes items by type, turns convergence histories into
 * items, hides selectables after a load and passes boundary conditions to its blocks. Apart from
 * the item and selectable tests, each test writes a small CGNS file and hands its path to a
 * simulation that is registered in one view. Histories take two steps in a fixed order:
 * LoadConvergenceHistories reads the file, then SyncConvergenceItems makes or refreshes the items.
 * The simulation manager and the metadata cache are shared by the whole process, so the fixture
 * resets them between tests.
 */
#include "modules/structured/model/CCgnsStructSimulation.h"

#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "io/cgns/history/CCgnsConvergenceItem.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/structured/StructuredCgnsBoundaryConditions.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "modules/structured/model/CBlock.h"
#include "selection/selectables/CSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"
#include "support/selection/CTestSelectable.h"

#include <cgnslib.h>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kViewId = 1;

// Notes whether the load hid it.
class CHidingSelectable : public CTestSelectable
{
public:
    using CTestSelectable::CTestSelectable;
    // Records the request and does not call the base, so the flag tells what the load asked for. A
    // selectable that is never asked reads as not hidden, because the flag starts false.
    void SetVisible(bool visible, bool) override { hidden = !visible; }
    bool hidden = false;
};

class CCgnsStructSimulationTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearCgnsMetadataCache(); }
    void TearDown() override
    {
        // Tests do not delete the simulations they get from Open(); they leave that to this reset.
        // The test directory is a member, so its files outlast both calls here.
        ResetSimulationManager();
        ClearCgnsMetadataCache();
    }

    // A new simulation shown in the view.
    CCgnsStructSimulation *Open()
    {
        auto *simulation = new CCgnsStructSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        return simulation;
    }

    QVector<CCgnsConvergenceItem *> ConvergenceItems(const ISimulation &simulation) const
    {
        QVector<CCgnsConvergenceItem *> items;
        // An item of another class is kept as a null entry instead of being dropped, so callers
        // that compare sizes must still check the pointers.
        for (CItem *item : simulation.GetItemList(CCgnsStructSimulation::kConvergenceItemType))
            items.append(dynamic_cast<CCgnsConvergenceItem *>(item));
        return items;
    }

    CCgnsTestDir m_files;
};

TEST_F(CCgnsStructSimulationTest, ItemsAreMadeByType)
{
    // This simulation lives on the stack and is not given to the manager; making items by type
    // needs no view.
    CCgnsStructSimulation simulation;
    // The fifth argument is the wanted id. With -1 the simulation picks one, here 1, while the
    // block below asks for 5 and gets 5.
    EXPECT_EQ(simulation.CreateItem(CCgnsStructSimulation::kConvergenceItemType, -1, false, -1, -1, -1), 1);
    auto *item = dynamic_cast<CCgnsConvergenceItem *>(simulation.FindItem(1, -1));
    ASSERT_NE(item, nullptr);
    // Plain numbers instead of the class constants, so that a changed constant fails here.
    EXPECT_EQ(item->GetItemType(), 1000);
    EXPECT_EQ(item->GetCategory(), 256);
    EXPECT_EQ(simulation.CreateItem(CBlock::kItemType, -1, false, -1, 5, 0), 5);
    EXPECT_NE(dynamic_cast<CBlock *>(simulation.FindItem(5, -1)), nullptr);
    // An unknown type gives -1 and leaves nothing behind: the count stays at the two items made
    // above.
    EXPECT_EQ(simulation.CreateItem(77, -1, false, -1, -1, 0), -1);
    EXPECT_EQ(simulation.GetItemCount(), 2);
}

TEST_F(CCgnsStructSimulationTest, EachHistoryBecomesAnItemOnce)
{
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})});
    // The arrays differ in length on purpose. CL has two values and CD one, so the second table
    // row must have an empty last cell.
    base.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1, 0.2}), CCgnsWriter::Array("CD", {0.01})};
    base.zones[0].name = "wing";
    base.zones[0].flow.historyArrays = {CCgnsWriter::Array("Residual", {1.0, 0.1, 0.01})};
    const QString path = m_files.Write("run.cgns", {base});

    CCgnsStructSimulation *simulation = Open();
    simulation->LoadConvergenceHistories(path);
    EXPECT_TRUE(simulation->HasConvergenceHistories());
    simulation->SyncConvergenceItems();
    QVector<CCgnsConvergenceItem *> items = ConvergenceItems(*simulation);
    ASSERT_EQ(items.size(), 2);
    // The history of the base comes first and those of its zones follow, which also fixes the
    // indices 0 and 1 checked in the loop.
    const char *titles[] = {"GlobalConvergenceHistory", "ZoneConvergenceHistory [wing]"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(items[i], nullptr);
        EXPECT_EQ(items[i]->GetName(0), titles[i]);
        EXPECT_EQ(items[i]->GetString("LogName", QString()), titles[i]);
        EXPECT_EQ(items[i]->GetFileName(), path);
        EXPECT_EQ(items[i]->GetHistoryIndex(), i);
        auto *selectable = dynamic_cast<CSelectable *>(items[i]->GetMainSelectable(kViewId));
        ASSERT_NE(selectable, nullptr);
        EXPECT_EQ(selectable->GetMask(), 256);
        EXPECT_EQ(selectable->GetAnalyzeDataFilterList(), QVector<qint64>({6}));
    }
    // The first column counts iterations from 1, and the arrays follow in file order.
    EXPECT_EQ(items[0]->GetTextRows(), QVector<QStringList>({{"1", "0.1", "0.01"}, {"2", "0.2", ""}}));
    EXPECT_EQ(items[1]->GetHistoryRowCount(), 3);

    // A later sync, even of a file with more histories, makes no item; an
    // item whose history is gone keeps its table.
    CCgnsWriter::SBase more = base;
    // The second file holds three histories: the global one, that of "wing" and that of the added
    // zone. Two items exist, so the third history must stay without one.
    more.zones.push_back(CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 2}), "zone"));
    more.zones[1].flow.historyArrays = {CCgnsWriter::Array("Residual", {5.0})};
    more.zones[0].flow.historyArrays = {CCgnsWriter::Array("Residual", {2.0, 0.2})};
    const QString second = m_files.Write("more.cgns", {more});
    // Index 7 lies past the three histories of the second file, so this item finds nothing to
    // refresh from. The other item keeps index 1 and must take the new values.
    items[0]->SetInt("HistoryIndex", 7, CCgnsConvergenceItem::kNoHistoryIndex);
    simulation->LoadConvergenceHistories(second);
    simulation->SyncConvergenceItems();
    items = ConvergenceItems(*simulation);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->GetTextRows()[1], QStringList({"2", "0.2", ""}));
    EXPECT_EQ(items[1]->GetTextRows(), QVector<QStringList>({{"1", "2"}, {"2", "0.2"}}));
}

TEST_F(CCgnsStructSimulationTest, AFileWithoutFilledHistoriesMakesNoItem)
{
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})});
    // Asks for a history node but gives it no arrays, so the history exists in the file without
    // any rows to show.
    base.flow.history = true;
    CCgnsStructSimulation *simulation = Open();
    simulation->LoadConvergenceHistories(m_files.Write("empty.cgns", {base}));
    EXPECT_FALSE(simulation->HasConvergenceHistories());
    simulation->SyncConvergenceItems();
    EXPECT_EQ(simulation->GetItemCount(), 0);
}

TEST_F(CCgnsStructSimulationTest, ALoadHidesOnlyItsNewIsoSurfacesAndExtremePoints)
{
    CCgnsStructSimulation *simulation = Open();
    const qint64 id = simulation->GetSimulationId();
    struct SCase
    {
        qint64 mask;
        bool existed;
        bool hidden;
    };
    const SCase cases[] = {
        {CCgnsStructSimulation::kIsoSurfaceMask, false, true},
        {CCgnsStructSimulation::kExtremePointMask, false, true},
        {CCgnsStructSimulation::kIsoSurfaceMask, true, false},
        {CCgnsStructSimulation::kExtremePointMask, true, false},
        // Faces and blocks of the structured data sets.
        {8, false, false},
        {16, false, false},
        {1, false, false},
    };
    QVector<CHidingSelectable *> selectables;
    // Serials known before the load; a selectable whose serial is absent from this set counts as
    // new.
    QSet<qint64> before;
    for (const SCase &c : cases) {
        selectables.append(new CHidingSelectable(c.mask, id, kViewId, 1));
        if (c.existed)
            before.insert(selectables.last()->GetSerial());
    }
    // Hiding needs both a matching mask and a new serial. The first iso-surface is absent from the
    // set and gets hidden, the second is in it and stays as it was. Each selectable is invalidated
    // once, hidden or not.
    simulation->RefreshSelectablesAfterLoad(before);
    for (int n = 0; n < selectables.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(selectables[n]->hidden, cases[n].hidden);
        EXPECT_EQ(selectables[n]->GetInvalidationCount(), 1);
    }
    // Taken out of the registry before they are deleted, so that it keeps no pointers to freed
    // objects when TearDown runs.
    for (CHidingSelectable *selectable : selectables)
        ISelectableRegistry::Instance()->RemoveSelectable(selectable, false);
    qDeleteAll(selectables);
}

TEST_F(CCgnsStructSimulationTest, BlocksTakeTheConditionsOfTheirZonesOnce)
{
    std::vector<CCgnsWriter::SZone> zones(3, CCgnsWriter::Lattice({4, 3, 2}));
    for (size_t z = 0; z < zones.size(); ++z) {
        // The range runs from (1, 1, 1) to (1, 3, 2). In a zone of 4 x 3 x 2 points that is the
        // whole face at i = 1, which is expected as face 0 below.
        CCgnsWriter::SBoundaryCondition wall{"wall", CCgnsFile::kPointRange, CCgnsFile::kLocationVertex,
                                             {1, 1, 1, 1, 3, 2}};
        wall.type = CGNS_ENUMV(BCWallViscous);
        zones[z].boundaryConditions = {wall};
        zones[z].name = QByteArray("zone") + QByteArray::number(int(z));
    }
    const QString path = m_files.Write("blocks.cgns", {CCgnsWriter::MakeBase(zones)});

    CCgnsStructSimulation *simulation = Open();
    // Blocks of the second and third zones only, the third made first.
    for (const qint64 fileIndex : {2, 1}) {
        const qint64 blockId = simulation->CreateItem(CBlock::kItemType, -1, false, -1, -1, 0);
        dynamic_cast<CBlock *>(simulation->FindItem(blockId, -1))->SetFileIndex(fileIndex);
    }
    // Ids and file indices are crossed: file index 2 has id 1 and file index 1 has id 2. A mix-up
    // of the two numbers would therefore show. The first zone has no block and gives -1.
    EXPECT_EQ(simulation->GetBlockIdByFileIndex(2), 1);
    EXPECT_EQ(simulation->GetBlockIdByFileIndex(1), 2);
    EXPECT_EQ(simulation->GetBlockIdByFileIndex(0), -1);
    auto *third = dynamic_cast<CBlock *>(simulation->FindItem(1, -1));
    auto *second = dynamic_cast<CBlock *>(simulation->FindItem(2, -1));
    BlockFaceBoundary kept;
    kept.conditionName = "kept";
    third->SetBoundarySurfaces({kept});
    EXPECT_EQ(third->FindBoundarySurface("kept"), 0);

    // The third block already has a list and must keep it; the second has none and takes the
    // condition of its zone.
    simulation->LoadBoundaryConditions(path, ReadStructuredCgnsBoundaryConditions(path));
    ASSERT_EQ(second->GetBoundarySurfaces().size(), 1);
    const BlockFaceBoundary &record = second->GetBoundarySurfaces()[0];
    // Grid numbers count from 1, so the block with file index 1 reports grid 2.
    EXPECT_EQ(record.grid, 2);
    EXPECT_EQ(record.face, 0);
    EXPECT_TRUE(record.wall);
    EXPECT_EQ(record.conditionType, "Wall Viscous");
    EXPECT_EQ(second->FindBoundarySurface("wall"), 0);
    ASSERT_EQ(third->GetBoundarySurfaces().size(), 1);
    EXPECT_EQ(third->GetBoundarySurfaces()[0].conditionName, "kept");

    // A second load keeps the first list; a new list forgets the look-ups.
    simulation->LoadBoundaryConditions(path, ReadStructuredCgnsBoundaryConditions(path));
    EXPECT_EQ(second->GetBoundarySurfaces().size(), 1);
    // "wall" was found at position 0 above. Moving it to position 1 shows that an earlier look-up
    // does not answer for the new list.
    second->SetBoundarySurfaces({kept, record});
    EXPECT_EQ(second->FindBoundarySurface("wall"), 1);
    EXPECT_EQ(second->FindBoundarySurface("none"), -1);
}

} // namespace
