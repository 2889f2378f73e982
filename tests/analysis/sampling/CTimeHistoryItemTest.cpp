#include "analysis/sampling/CTimeHistoryItem.h"

#include "TimeHistoryScene.h"
#include "analysis/sampling/CTimeHistoryDataFilter.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/analysis/ItemPanelDrag.h"
#include "support/gui/CScriptedPromptService.h"

#include <gtest/gtest.h>

namespace
{
CTimeHistoryDataFilter *FilterOf(const CTimeHistoryItem &item)
{
    return dynamic_cast<CTimeHistoryDataFilter *>(
        CDataFilterManager::Instance()->FindDataFilter(item.DataSourceFilterId(0)));
}
} // namespace

TEST(TimeHistoryItemTest, ThreeDroppedSurfacesMakeOneFilterOnTheFirstAndALaterDropReplacesIt)
{
    TimeHistoryScene scene(IVector3D{3, 3, 3});
    CSurfaceSelectable first(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CSurfaceSelectable second(1, scene.SimulationId(), kView, scene.ItemId(), 5, true);
    CSurfaceSelectable third(1, scene.SimulationId(), kView, scene.ItemId(), 0, true);
    auto *item = new CTimeHistoryItem(true);
    EXPECT_EQ(item->GetType(), 6);
    EXPECT_EQ(item->SupportedDataFilterTypes(), QVector<qint64>{8});
    const auto drag = ItemPanelDrag(kView, scene.SimulationId(),
                                    {first.GetSerial(), second.GetSerial(), third.GetSerial()});
    ASSERT_TRUE(item->CanDropMimeData(drag.get()));
    item->DropMimeData(drag.get());
    ASSERT_EQ(item->DataSourceCount(), 1);
    EXPECT_EQ(CDataFilterManager::Instance()->DataFilters().size(), 1);
    CTimeHistoryDataFilter *filter = FilterOf(*item);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->SelectableSerial(), first.GetSerial());
    EXPECT_EQ(item->DataSourceAt(0).ColumnData.value(0), QVector<qint64>{-100});
    EXPECT_TRUE(item->DataSourceAt(0).Property("SelectData").GetBool("IsHiddenData", false));
    EXPECT_TRUE(filter->GetPropertyBool("IsVisible", true));
    EXPECT_TRUE(item->Name.startsWith("Time History - "));

    const qint64 itemId = item->ItemId;
    item->AddDataFromSelectables({second.GetSerial()}, 8);
    ASSERT_EQ(CAnalyzeItemManager::Instance()->FindAnalyzeItem(itemId), item);
    ASSERT_EQ(item->DataSourceCount(), 1);
    EXPECT_EQ(FilterOf(*item)->SelectableSerial(), second.GetSerial());
    EXPECT_EQ(CDataFilterManager::Instance()->DataFilters().size(), 1);
}

TEST(TimeHistoryItemTest, ASimulationWithOneTimeIsWarnedAboutAndKeepsThePlot)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    auto *item = new CTimeHistoryItem(true);
    item->AddDataFromSelectables({surface.GetSerial()}, 8);
    const qint64 filterId = item->DataSourceFilterId(0);
    scene.Simulation()->ClearTimes();
    scene.Simulation()->AddTime(1.0, 100);
    CScriptedPromptService prompts;
    item->AddDataFromSelectables({surface.GetSerial()}, 8);
    EXPECT_EQ(prompts.Titles(), QStringList{"Time History Plot"});
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().kind, "warning");
    EXPECT_EQ(prompts.Prompts().first().text, "This simulation does not have transient data.\n"
                                              "Time History Plot requires multiple time steps.");
    EXPECT_EQ(item->DataSourceFilterId(0), filterId);
    EXPECT_FALSE(item->CanDropMimeData(ItemPanelDrag(kView, scene.SimulationId(), {surface.GetSerial()}).get()));
}

// Zones of Frisa (module type 0) are refused, the same mask elsewhere is
// not; a coordinate surface must cut something first.
TEST(TimeHistoryItemTest, DropsAreAcceptedByModuleMaskAndCut)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    CSurfaceSelectable zone(128, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CCoordinateSurfaceSelectable plane(2, scene.SimulationId(), kView, -1, true);
    CTimeHistoryItem item(false);
    struct SCase
    {
        qint64 moduleType;
        QVector<qint64> dropped;
        QVector<qint64> accepted;
    };
    const SCase cases[] = {
        {0, {zone.GetSerial(), surface.GetSerial()}, {surface.GetSerial()}},
        {5, {zone.GetSerial(), zone.GetSerial()}, {zone.GetSerial(), zone.GetSerial()}},
        {5, {plane.GetSerial()}, {}},
    };
    for (const SCase &c : cases) {
        scene.Simulation()->SetModuleType(c.moduleType);
        EXPECT_EQ(item.AcceptedSelectables(ItemPanelDrag(kView, scene.SimulationId(), c.dropped).get()),
                  c.accepted)
            << c.moduleType;
    }
    plane.GetIntersector()->AddSubject(surface.GetSerial());
    EXPECT_EQ(item.AcceptedSelectables(ItemPanelDrag(kView, scene.SimulationId(), {plane.GetSerial()}).get()),
              QVector<qint64>{plane.GetSerial()});
}
