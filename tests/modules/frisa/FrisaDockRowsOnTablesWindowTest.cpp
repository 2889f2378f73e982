// Rows dragged from the zone dock's "Surface Cut" tree and from a region's
// kill list onto the flux and force tables and the force distribution plot
// made in the analysis window: each reads their drag records as it reads
// the item panel's and answers for the zone they carry as for the same
// zone dragged from the panel. A zone integrates neither a flux nor a
// force, so none takes it. The zone reaches the "Surface Cut" tree by a
// drop from the panel.
#include "support/modules/frisa/CFrisaWingWindowFixture.h"

#include "analysis/CAnalysisWindow.h"
#include "analysis/framework/items/CAnalyzeItem.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTableWidget.h"
#include "gui/widgets/CTreeWidget.h"
#include "modules/frisa/docks/phantoms/CRegionDataDock.h"
#include "modules/frisa/docks/zones/CZoneDataDock.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/WaitUntil.h"
#include "support/analysis/AnalysisReset.h"
#include "support/gui/DropGestures.h"
#include "support/gui/WindowGestures.h"
#include "core/startup/CWidgetManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QMimeData>

#include <memory>

namespace
{
class FrisaDockRowsOnTablesWindowTest : public CFrisaWingWindowFixture
{
protected:
    void TearDown() override
    {
        CFrisaWingWindowFixture::TearDown();
        ResetAnalysis();
    }

    // What the list drags for its selected rows, as it does when a drag starts.
    static std::unique_ptr<QMimeData> SelectedRowsDrag(const QAbstractItemView &list)
    {
        return std::unique_ptr<QMimeData>(list.model()->mimeData(list.selectionModel()->selectedIndexes()));
    }

    // The analysis window's Create > group > entry, as the user chooses it;
    // the item it made, or null.
    CAnalyzeItem *CreateInAnalysisWindow(const QStringList &path)
    {
        QAction *show = FindWindowCommand(*m_Window, "Analyze Window");
        if (!show)
            return nullptr;
        show->trigger();
        auto *analysis =
            qobject_cast<CAnalysisWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::AnalysisWindowType));
        const int before = CAnalyzeItemManager::Instance()->AnalyzeItems().size();
        if (!analysis || !ChooseShownMenuPath(*analysis, path))
            return nullptr;
        const QVector<CAnalyzeItem *> &items = CAnalyzeItemManager::Instance()->AnalyzeItems();
        return items.size() > before ? items.at(before) : nullptr;
    }
};
} // namespace

TEST_F(FrisaDockRowsOnTablesWindowTest, AZoneRowOfTheZoneOrARegionDockIsAnsweredAsTheZoneFromThePanel)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {zones[1]->GetMainSelectable(m_nViewId)}));
    const std::unique_ptr<QMimeData> fromPanel = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(fromPanel, nullptr);

    // The second zone dropped on the first's "Surface Cut" group, then its row selected.
    auto *zoneDock = m_Window->findChild<CZoneDataDock *>();
    ASSERT_NE(zoneDock, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, zones[0]->GetMainSelectable(m_nViewId)));
    ASSERT_TRUE(WaitUntil([&] { return zoneDock->isVisible(); }));
    OpenToolBoxPage(*zoneDock, "Surface Cut");
    auto *cuts = zoneDock->findChild<CTreeWidget *>("m_pSurfaceCutTree");
    ASSERT_NE(cuts, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return cuts->isVisible() && cuts->topLevelItemCount() > 0; }));
    const QPoint group = cuts->visualItemRect(cuts->topLevelItem(0)).center();
    ASSERT_TRUE(DropDuringDrag(cuts->viewport(), fromPanel.get(), panel->GetCategoryTree(), group));
    ASSERT_EQ(cuts->topLevelItem(0)->childCount(), 1);
    cuts->clearSelection();
    cuts->topLevelItem(0)->child(0)->setSelected(true);
    const std::unique_ptr<QMimeData> fromZoneDock = SelectedRowsDrag(*cuts);
    ASSERT_NE(fromZoneDock, nullptr);

    // A region killing the second zone, its row selected in the kill list.
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Phantom", "Region"})));
    const QVector<CItem *> phantoms = simulation->GetItemList(CPhantom::kItemType);
    ASSERT_EQ(phantoms.size(), 1);
    auto *regionDock = m_Window->findChild<CRegionDataDock *>();
    ASSERT_NE(regionDock, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, phantoms.first()->GetMainSelectable(m_nViewId)));
    ASSERT_TRUE(WaitUntil([&] { return regionDock->isVisible(); }));
    regionDock->DropMimeData(0, fromPanel.get());
    auto *kills = regionDock->findChild<CTableWidget *>("m_pKillTable");
    ASSERT_NE(kills, nullptr);
    ASSERT_EQ(kills->rowCount(), 1);
    kills->selectRow(0);
    const std::unique_ptr<QMimeData> fromRegionDock = SelectedRowsDrag(*kills);
    ASSERT_NE(fromRegionDock, nullptr);

    const struct
    {
        QStringList path;
        int type;
    } tables[] = {{{"Create", "Table", "Flux Integration"}, 1},
                  {{"Create", "Table", "Force / Moment Integration"}, 2},
                  {{"Create", "Table", "Force / Moment Distribution"}, 3},
                  {{"Create", "Plot", "Force / Moment Distribution"}, 5}};
    for (const auto &t : tables) {
        SCOPED_TRACE(t.path.join(" > ").toStdString());
        CAnalyzeItem *table = CreateInAnalysisWindow(t.path);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetType(), t.type);
        const bool zoneTaken = table->CanDropMimeData(fromPanel.get());
        EXPECT_FALSE(zoneTaken);
        EXPECT_EQ(table->CanDropMimeData(fromZoneDock.get()), zoneTaken);
        EXPECT_EQ(table->CanDropMimeData(fromRegionDock.get()), zoneTaken);
        EXPECT_EQ(table->AcceptedSelectables(fromZoneDock.get()), table->AcceptedSelectables(fromPanel.get()));
        EXPECT_EQ(table->AcceptedSelectables(fromRegionDock.get()), table->AcceptedSelectables(fromPanel.get()));
    }
}
