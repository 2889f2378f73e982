#include "core/startup/CManagerSingletons.h"

#include "data/IDrawableRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<ManagerRank_e> &Created()
{
    static std::vector<ManagerRank_e> created;
    return created;
}

// Registered out of rank order on purpose.
const CManagerSingletons::Registration kLate(ManagerRank_e::Simulation,
                                             [] { Created().push_back(ManagerRank_e::Simulation); });
const CManagerSingletons::Registration kEarly(ManagerRank_e::Preferences,
                                              [] { Created().push_back(ManagerRank_e::Preferences); });
} // namespace

TEST(ManagerSingletonsTest, CreatorsRunInRankOrderWhateverTheOrderTheyRegisteredIn)
{
    Created().clear();
    CManagerSingletons::CreateAll();
    EXPECT_EQ(Created(), (std::vector<ManagerRank_e>{ManagerRank_e::Preferences, ManagerRank_e::Simulation}));
}

TEST(ManagerSingletonsTest, EachCreatorRunsOnceAlthoughManagersAskForThoseBeforeThem)
{
    CManagerSingletons::CreateAll();
    Created().clear();
    CManagerSingletons::CreateBefore(ManagerRank_e::ModuleRegistry);
    CManagerSingletons::CreateAll();
    EXPECT_TRUE(Created().empty());
}

TEST(ManagerSingletonsTest, StartUpInstallsTheDrawableRegistryOfTheViewLayer)
{
    CManagerSingletons::CreateAll();
    EXPECT_NE(IDrawableRegistry::Current(), nullptr);
}
