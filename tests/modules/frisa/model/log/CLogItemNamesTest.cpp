// Log names find only the items above the id offset, even under an empty
// name, and the first equal name wins.
#include "modules/frisa/model/log/CLogItemNames.h"

#include "modules/frisa/model/zones/CZone.h"
#include "support/core/ManagerReset.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <gtest/gtest.h>

namespace
{
TEST(CLogItemNamesTest, ItemsAtOrBelowTheOffsetAreNeverFound)
{
    CFrisaTestSimulation *simulation = CFrisaTestSimulation::Added(1);
    CFrisaTestItem *older = simulation->AddTestItem(CZone::kItemType, "older");
    CFrisaTestItem *first = simulation->AddTestItem(CZone::kItemType, "a");
    CFrisaTestItem *second = simulation->AddTestItem(CZone::kItemType, "b");
    first->SetAnalyzeName("twin");
    second->SetAnalyzeName("twin");
    EXPECT_EQ(CLogItemNames(*simulation, CZone::kItemType).Find(QString()), older);

    simulation->SetIdOffset(older->GetId());
    const CLogItemNames names(*simulation, CZone::kItemType);
    EXPECT_EQ(names.Find(QString()), nullptr);
    EXPECT_EQ(names.Find("twin"), first);
    EXPECT_EQ(names.Find("Twin"), nullptr);
    ResetSimulationManager();
}
} // namespace
