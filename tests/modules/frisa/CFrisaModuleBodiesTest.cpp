// The module's commands that create bodies, formations, integrators and
// force overlaps: each is one undo step and opens what it made.
#include "modules/frisa/CFrisaModule.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/chimera/CIntegrator.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"

#include <gtest/gtest.h>

namespace
{
// Calls the module's create commands directly on a simulation made through the module itself, then
// checks the items, selection and undo steps they leave behind. CreateSimulation returns an id,
// which SetUp resolves through the simulation manager, and a recording window supplies the active
// view and simulation. The tests set a selection before a command and read it back afterwards
// through the selectable manager, under the same view and simulation ids.
constexpr qint64 kViewId = 1;

class CFrisaModuleBodiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Window.m_nActiveViewId = kViewId;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_Module.CreateUi();
        // The cast gives null when no simulation was made or it is of another type, so each test
        // asserts m_pSimulation before using it.
        m_pSimulation = dynamic_cast<CFrisaSimulation *>(
            CSimulationManager::Instance()->FindSimulation(m_Module.CreateSimulation()));
        if (m_pSimulation)
            m_Window.m_nActiveSimulationId = m_pSimulation->GetSimulationId();
    }
    void TearDown() override
    {
        CWidgetManager::Instance()->CloseAllSimulations(false);
        ResetSimulationManager();
    }

    CZone *AddZone()
    {
        // Creates the zone on the simulation directly, not through a module command. This records
        // no undo step: the force overlap test adds two zones this way and still counts 1 step at
        // its end.
        const qint64 id = m_pSimulation->CreateItem(CZone::kItemType, -1, true, -1, -1, 0);
        return dynamic_cast<CZone *>(m_pSimulation->FindItem(id, -1));
    }

    QVector<ISelectable *> Selected() const
    {
        return CSelectableManager::Instance()->GetSelectedSelectables(kViewId, m_pSimulation->GetSimulationId(), -1);
    }
    void Select(const QVector<ISelectable *> &selectables)
    {
        CSelectableManager::Instance()->SetSelection(kViewId, m_pSimulation->GetSimulationId(), selectables);
    }

    CRecordingMainWindow m_Window;
    CFrisaModule m_Module;
    CFrisaSimulation *m_pSimulation = nullptr;
};

TEST_F(CFrisaModuleBodiesTest, FormationsAndIntegratorsAreMadeOpenedAndUndoneInOneStep)
{
    ASSERT_NE(m_pSimulation, nullptr);
    m_Module.SlotCreateFormation();
    m_Module.SlotCreateIntegrator();
    ASSERT_EQ(m_pSimulation->GetItemList(CFormation::kItemType).size(), 1);
    const QVector<CItem *> integrators = m_pSimulation->GetItemList(CIntegrator::kItemType);
    ASSERT_EQ(integrators.size(), 1);
    // The whole selection is compared, so the integrator made last must have replaced whatever was
    // selected before it.
    EXPECT_EQ(Selected(), QVector<ISelectable *>{integrators.first()->GetMainSelectable(kViewId)});
    // One step per command makes 2, so the single Undo below removes the integrator and leaves the
    // formation in place.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 2);
    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_TRUE(m_pSimulation->GetItemList(CIntegrator::kItemType).isEmpty());
    EXPECT_EQ(m_pSimulation->GetItemList(CFormation::kItemType).size(), 1);
}

TEST_F(CFrisaModuleBodiesTest, ANewBodyHoldsTheSelectedZonesOnly)
{
    ASSERT_NE(m_pSimulation, nullptr);
    m_Module.SlotCreateBody();
    QVector<CItem *> bodies = m_pSimulation->GetItemList(CBody::kItemType);
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(bodies.first()->GetChildIds(-1, false).isEmpty());
    EXPECT_EQ(Selected(), QVector<ISelectable *>{bodies.first()->GetMainSelectable(kViewId)});

    CZone *first = AddZone();
    CZone *second = AddZone();
    // This third zone stays unselected, to show that a body does not take in every zone of the
    // simulation.
    AddZone();
    // The earlier body is selected along with two zones. The new body must pass over it, so its
    // children are just the two zones, in order, and its description counts 2.
    Select({first->GetMainSelectable(kViewId), second->GetMainSelectable(kViewId),
            bodies.first()->GetMainSelectable(kViewId)});
    m_Module.SlotCreateBody();
    bodies = m_pSimulation->GetItemList(CBody::kItemType);
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies.last()->GetChildIds(-1, false), (QVector<qint64>{first->GetId(), second->GetId()}));
    EXPECT_EQ(second->GetParentId(), bodies.last()->GetId());
    EXPECT_EQ(bodies.last()->GetDescription(), "2 Item(s)");
}

TEST_F(CFrisaModuleBodiesTest, AForceOverlapNeedsTwoSelectedSides)
{
    ASSERT_NE(m_pSimulation, nullptr);
    CZone *first = AddZone();
    CZone *second = AddZone();
    // One zone gives only one side, so the command must create nothing. It must not record an undo
    // step either, as the final count of 1 belongs to the second call.
    Select({first->GetMainSelectable(kViewId)});
    m_Module.SlotCreateForceOverlap();
    EXPECT_TRUE(m_pSimulation->GetItemList(CForcing::kItemType).isEmpty());
    Select({first->GetMainSelectable(kViewId), second->GetMainSelectable(kViewId)});
    m_Module.SlotCreateForceOverlap();
    EXPECT_EQ(m_pSimulation->GetItemList(CForcing::kItemType).size(), 1);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
}

} // namespace
