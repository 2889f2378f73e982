#include "core/CSimulationManager.h"
#include "core/ISimulation.h"
#include "gui/CItemPanel.h"
#include "remote/CProcess.h"
#include "selection/CSelectableManager.h"

#include "support/CTestSelectable.h"
#include "support/TSignalLog.h"
#include "support/CTestSimulation.h"
#include "support/ManagerReset.h"


#include <gtest/gtest.h>

#include <limits>

namespace
{
class SimulationManagerTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetSimulationManager(); }

    CSimulationManager *Manager() const { return CSimulationManager::Instance(); }
    qint64 Open(qint64 viewId, CTestSimulation **simulation = nullptr)
    {
        auto *created = new CTestSimulation();
        if (simulation)
            *simulation = created;
        return Manager()->AddSimulation(created, viewId);
    }
};
} // namespace

TEST_F(SimulationManagerTest, NewIdsAreOneAboveTheHighestOpenId)
{
    EXPECT_EQ(Open(1), 1);
    EXPECT_EQ(Open(1), 2);
    EXPECT_EQ(Open(2), 3);
    EXPECT_EQ(Manager()->GetSimulationIds(), (QVector<qint64>{1, 2, 3}));

    struct Step
    {
        qint64 closeId;
        qint64 viewId;
        qint64 nextId;
    };
    // Closing the newest frees its id; closing an older one does not.
    const Step steps[] = {{3, 2, 3}, {1, 1, 4}};
    for (const Step &step : steps) {
        Manager()->CloseSimulationInView(step.closeId, step.viewId);
        EXPECT_EQ(Manager()->FindSimulation(step.closeId), nullptr);
        EXPECT_EQ(Open(7), step.nextId);
    }
}

TEST_F(SimulationManagerTest, AddSimulationGivesTheIdToTheSimulationAndItsItems)
{
    auto *simulation = new CTestSimulation();
    CItem *item = simulation->Add(TestModule::kLogType);
    const qint64 id = Manager()->AddSimulation(simulation, 4);
    EXPECT_EQ(simulation->GetSimulationId(), id);
    EXPECT_EQ(item->GetSimulationId(), id);
    EXPECT_EQ(Manager()->FindSimulation(id), simulation);
    EXPECT_EQ(Manager()->GetSimulationType(id), TestModule::kModuleType);
    EXPECT_EQ(Manager()->GetSimulationType(id + 1), 9);
    EXPECT_NE(Manager()->GetProcess(id), nullptr);
    EXPECT_EQ(Manager()->GetSimulationIdsOfView(4), (QVector<qint64>{id}));
    EXPECT_NE(Manager()->FindViewObject(4, id), nullptr);
    EXPECT_EQ(Manager()->FindViewObject(4, id)->GetViewId(), 4);
    EXPECT_EQ(Manager()->FindViewObject(4, id)->GetSimulationId(), id);
}

TEST_F(SimulationManagerTest, ShowingASimulationTwiceInOneViewChangesNothing)
{
    const qint64 id = Open(3);
    CItemPanel *panel = Manager()->FindViewObject(3, id);
    Manager()->AddSimulationToView(id, 3, -1);
    Manager()->AddSimulationToView(99, 3, -1);
    EXPECT_EQ(Manager()->FindViewObject(3, id), panel);
    EXPECT_EQ(Manager()->GetSimulationIdsOfView(3), (QVector<qint64>{id}));

    // One close in the only view is the last: the simulation goes.
    Manager()->CloseSimulationInView(id, 3);
    EXPECT_EQ(Manager()->FindSimulation(id), nullptr);
}

TEST_F(SimulationManagerTest, LastViewDestroysTheSimulationAfterItsDisplayFile)
{
    CTestSimulation *simulation = nullptr;
    bool destroyed = false;
    const qint64 id = Open(7, &simulation);
    simulation->m_pDestroyed = &destroyed;
    Manager()->CopySimulationToView(id, 7, 3);
    Manager()->CopySimulationToView(id, 5, 9); // view 5 does not show it
    EXPECT_EQ(Manager()->GetViewIds(id), (QVector<qint64>{3, 7}));

    Manager()->CloseSimulationInView(id, 7);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(Manager()->GetViewIds(id), (QVector<qint64>{3}));
    EXPECT_TRUE(simulation->m_SavedDisplayFileViews.isEmpty());

    Manager()->RemoveView(3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Manager()->FindSimulation(id), nullptr);
    EXPECT_TRUE(Manager()->GetViewIdList().contains(7));
    EXPECT_FALSE(Manager()->GetViewIdList().contains(3));
}

TEST_F(SimulationManagerTest, ClosingRemovesTheSimulationsSelectablesOfThatView)
{
    const qint64 id = Open(1);
    Manager()->AddSimulationToView(id, 2, -1);
    new CTestSelectable(1, id, 1, 5);
    new CTestSelectable(1, id, 2, 5);
    Manager()->CloseSimulationInView(id, 1);
    CSelectableManager *selectables = CSelectableManager::Instance();
    EXPECT_TRUE(selectables->GetSelectableList(1, id).isEmpty());
    EXPECT_EQ(selectables->GetSelectableList(2, id).size(), 1);
}

TEST_F(SimulationManagerTest, TimeAndTimeSwitchPerViewAndSimulation)
{
    const qint64 id = Open(1);
    TSignalLog<qint64, qint64> spy(Manager(), &CSimulationManager::SignalSimulationTimeChanged);

    EXPECT_TRUE(Manager()->IsTimeEnabled(1, id));
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, false), -1.0);
    Manager()->SetSimulationTime(1, id, 2.5);
    Manager()->SetSimulationTime(1, id, 2.5);
    EXPECT_EQ(spy.Count(), 1);
    EXPECT_EQ(std::get<0>(spy.At(0)), 1);
    EXPECT_EQ(std::get<1>(spy.At(0)), id);

    Manager()->SetTimeEnabled(1, id, false);
    Manager()->SetTimeEnabled(1, id, false);
    EXPECT_EQ(spy.Count(), 2);
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, false), -1.0);
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, true), 2.5);

    // Pairs never seen answer neutrally and emit nothing.
    Manager()->SetTimeEnabled(8, id, true);
    Manager()->SetTimeEnabled(1, id + 1, true);
    Manager()->SetSimulationTime(8, id, 1.0);
    EXPECT_EQ(spy.Count(), 2);
    EXPECT_FALSE(Manager()->IsTimeEnabled(8, id));
    EXPECT_EQ(Manager()->GetSimulationTime(8, id, true), -1.0);
}

TEST_F(SimulationManagerTest, SwitchedOffPairStartsAtNoTime)
{
    const qint64 id = Open(1);
    Manager()->SetTimeEnabled(1, id, false);
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, false), -1.0);
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, true), -1.0);
}

TEST_F(SimulationManagerTest, ActiveSimulationIsOneTheViewShows)
{
    const qint64 first = Open(1);
    const qint64 second = Open(1);
    const qint64 elsewhere = Open(2);
    struct Step
    {
        qint64 viewId;
        qint64 simulationId;
        qint64 activeAfter; // of view 1
    };
    const Step steps[] = {
        {1, first, first},     {1, elsewhere, first}, {1, 77, first}, {1, second, second},
        {3, first, second},    {1, -1, -1},
    };
    for (const Step &step : steps) {
        Manager()->SetActiveSimulation(step.viewId, step.simulationId);
        ISimulation *active = Manager()->FindViewSimulation(1);
        EXPECT_EQ(active ? active->GetSimulationId() : -1, step.activeAfter)
            << step.viewId << " " << step.simulationId;
    }
    Manager()->SetActiveSimulation(1, second);
    Manager()->CloseSimulationInView(second, 1);
    EXPECT_EQ(Manager()->FindViewSimulation(1), nullptr);
}

TEST_F(SimulationManagerTest, PanelDeletedFromOutsideIsNotHandedOutOrDeletedAgain)
{
    const qint64 id = Open(1);
    delete Manager()->FindViewObject(1, id);
    EXPECT_EQ(Manager()->FindViewObject(1, id), nullptr);
    Manager()->CloseSimulationInView(id, 1);
    EXPECT_EQ(Manager()->FindSimulation(id), nullptr);
}

TEST_F(SimulationManagerTest, RestartDataFindsTheFirstSimulationThatAcceptsIt)
{
    CTestSimulation *first = nullptr;
    CTestSimulation *second = nullptr;
    Open(1, &first);
    const qint64 secondId = Open(1, &second);
    second->m_RestartKey = "state";
    EXPECT_EQ(Manager()->FindSimulationByRestartData("state"), secondId);
    EXPECT_EQ(Manager()->FindSimulationByRestartData("other"), -1);
}

TEST_F(SimulationManagerTest, NameAndTransientSlotsReemitWithTheId)
{
    TSignalLog<qint64> names(Manager(), &CSimulationManager::SignalSimulationNameChanged);
    TSignalLog<qint64> transient(Manager(),
                                 &CSimulationManager::SignalSimulationTransientChanged);
    Manager()->SlotSimulationNameChanged(4);
    Manager()->SlotSimulationTransientChanged(6);
    ASSERT_EQ(names.Count(), 1);
    ASSERT_EQ(transient.Count(), 1);
    EXPECT_EQ(std::get<0>(names.At(0)), 4);
    EXPECT_EQ(std::get<0>(transient.At(0)), 6);
}
