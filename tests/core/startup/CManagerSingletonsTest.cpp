/*
 * Checks that managers are created in the order of their ranks and once each, even when creating
 * one asks for others. The first two tests fill a local CManagerSingletons with creators that
 * append their rank to g_Created, so that vector shows the order of the calls. The last test looks
 * at the ranks registered for the real program, creates those managers and checks that the
 * registries they install can be reached.
 */
#include "core/startup/CManagerSingletons.h"

#include "core/items/ISelectableRegistry.h"
#include "data/IDrawableRegistry.h"
#include "foundation/pack/IAnalyzeItemRegistry.h"
#include "foundation/pack/IDataFilterRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Shared by the creators and kept between tests, so a test must clear it before it runs a list.
std::vector<ManagerRank_e> g_Created;

// The rank is a template argument, so each instantiation is a function without parameters that
// still knows which rank to record.
template <ManagerRank_e Rank> void Record()
{
    g_Created.push_back(Rank);
}

// A manager whose construction asks for the managers before it.
CManagerSingletons *g_pList = nullptr;
void RecordSimulationAfterItsPredecessors()
{
    // Simulation records itself only after this returns, so the managers before it come first in
    // g_Created. g_pList must already point to the list.
    g_pList->RunBefore(ManagerRank_e::Simulation);
    g_Created.push_back(ManagerRank_e::Simulation);
}
} // namespace

TEST(ManagerSingletonsTest, CreatorsRunInRankOrderWhateverTheOrderTheyWereAddedIn)
{
    CManagerSingletons list;
    list.Add(ManagerRank_e::Selectable, &Record<ManagerRank_e::Selectable>);
    list.Add(ManagerRank_e::Preferences, &Record<ManagerRank_e::Preferences>);
    list.Add(ManagerRank_e::Grid, &Record<ManagerRank_e::Grid>);
    g_Created.clear();
    list.RunAll();
    EXPECT_EQ(g_Created, (std::vector<ManagerRank_e>{ManagerRank_e::Preferences, ManagerRank_e::Grid,
                                                     ManagerRank_e::Selectable}));
    EXPECT_EQ(list.Ranks(), (QVector<ManagerRank_e>{ManagerRank_e::Preferences, ManagerRank_e::Grid,
                                                    ManagerRank_e::Selectable}));
}

TEST(ManagerSingletonsTest, EachCreatorRunsOnceAlsoWhenAManagerAsksForThoseBeforeIt)
{
    CManagerSingletons list;
    g_pList = &list;
    list.Add(ManagerRank_e::Simulation, &RecordSimulationAfterItsPredecessors);
    list.Add(ManagerRank_e::Widget, &Record<ManagerRank_e::Widget>);
    list.Add(ManagerRank_e::ModuleRegistry, &Record<ManagerRank_e::ModuleRegistry>);
    g_Created.clear();
    // Only Simulation is asked for, yet its creator brings in Widget first. ModuleRegistry has a
    // later rank and is not created yet.
    list.Run(ManagerRank_e::Simulation);
    EXPECT_EQ(g_Created, (std::vector<ManagerRank_e>{ManagerRank_e::Widget, ManagerRank_e::Simulation}));
    list.RunAll();
    // RunAll adds only ModuleRegistry, and this call adds nothing, since the creators before that
    // rank have already run.
    list.RunBefore(ManagerRank_e::ModuleRegistry);
    EXPECT_EQ(g_Created, (std::vector<ManagerRank_e>{ManagerRank_e::Widget, ManagerRank_e::Simulation,
                                                     ManagerRank_e::ModuleRegistry}));
    // The list is a local of this test, so the pointer would dangle once it returns.
    g_pList = nullptr;
}

TEST(ManagerSingletonsTest, StartUpCreatesTheManagerOfEveryBuiltLayer)
{
    // The comparison is exact and in rank order, so a manager added to or removed from start-up
    // must be changed here too.
    EXPECT_EQ(CManagerSingletons::RegisteredRanks(),
              (QVector<ManagerRank_e>{ManagerRank_e::Preferences, ManagerRank_e::Widget, ManagerRank_e::Memory,
                                      ManagerRank_e::Grid, ManagerRank_e::Solution, ManagerRank_e::Drawable,
                                      ManagerRank_e::Variable, ManagerRank_e::Task, ManagerRank_e::Selectable,
                                      ManagerRank_e::Shader, ManagerRank_e::DataFilter,
                                      ManagerRank_e::AnalyzeItem, ManagerRank_e::Simulation, ManagerRank_e::ModuleRegistry}));
    CManagerSingletons::CreateAll();
    // The registries of higher layers that core and data reach are installed.
    EXPECT_NE(IDrawableRegistry::Current(), nullptr);
    EXPECT_NE(ISelectableRegistry::Current(), nullptr);
    EXPECT_NE(IDataFilterRegistry::Current(), nullptr);
    EXPECT_NE(IAnalyzeItemRegistry::Current(), nullptr);
}
