// The selection edits of a Frisa simulation: which selections may be
// modified, deleted, duplicated and transformed, the questions and order of
// deleting items, and the references the solver settings lose with them.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/modules/CModuleRegistry.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <map>

namespace
{
constexpr qint64 kViewId = 1;

// Names in the order of destruction. It is global because the items' destructors write to it, and
// SetUp clears it because items destroyed while the previous test was torn down also add their
// names.
QStringList g_Deleted;

// A chimera item of the type and category that notes its name when deleted.
class CNotedItem : public CFrisaTestItem
{
public:
    // The category is set here because the selection rules under test depend on it, while the item
    // type alone decides how the simulation lists the item.
    CNotedItem(qint64 itemType, qint64 category) : CFrisaTestItem(itemType) { SetCategory(category); }
    ~CNotedItem() override { g_Deleted.append(GetName(0)); }
};

class CFrisaSimulationEditsTest : public ::testing::Test
{
protected:
    // The module is registered once for the whole suite and taken out after its last test, while
    // the simulation is made anew for each test.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override
    {
        g_Deleted.clear();
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
    }
    void TearDown() override { ResetSimulationManager(); }

    // An item of the type and category with its selectables, named.
    CItem *Add(qint64 itemType, qint64 category, const QString &name)
    {
        // Type 0 makes a real CZone, which does not write to g_Deleted; other types make a noting
        // item. The cast gives both arms of the conditional one common pointer type.
        CFrisaItem *item = itemType == 0 ? new CZone() : static_cast<CFrisaItem *>(new CNotedItem(itemType, category));
        if (itemType == 0)
            item->SetDimensions(IVector3D{3, 3, 3});
        // The item joins the simulation before its selectables are made, since those are looked up
        // by simulation and item id.
        m_pSimulation->Add(item, name);
        item->CreateSelectables(-1);
        return item;
    }

    ISelectable *Main(const CItem *item) const { return item->GetMainSelectable(kViewId); }

    // Replaces the view's selection in the manager, which is where the simulation's edit methods
    // read it from; they are given just the view id.
    void Select(const QVector<ISelectable *> &selection)
    {
        CSelectableManager::Instance()->SetSelection(kViewId, m_pSimulation->GetSimulationId(), selection);
    }

    // Gives the first selectable matching the zone's face mask, or a null pointer when none
    // matches, because value(0) does not fail on an empty list.
    ISelectable *AnyFace(const CItem &zone) const
    {
        return CSelectableManager::Instance()
            ->GetItemSelectables(kViewId, m_pSimulation->GetSimulationId(), zone.GetId(), CZone::kFaceMask)
            .value(0);
    }

    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CFrisaSimulationEditsTest, TheRulesFollowTheSelectionsMasks)
{
    CItem *zone = Add(0, 128, "Z1");
    CItem *zone2 = Add(0, 128, "Z2");
    CItem *body = Add(1, 256, "B");
    CItem *phantom = Add(3, 32, "P1");
    CItem *phantom2 = Add(3, 32, "P2");
    auto *surface = new CSurfaceSelectable(1, m_pSimulation->GetSimulationId(), kViewId, zone->GetId(), 0, true);
    // The four permissions are independent. Two zones can be modified together but two phantoms
    // cannot; a zone with a body can be duplicated and transformed but not deleted; adding a
    // surface to a face makes duplication possible and nothing else.
    const struct {
        const char *name;
        QVector<ISelectable *> selection;
        bool modify, remove, duplicate, transform;
    } cases[] = {
        {"nothing", {}, false, false, false, false},
        {"two zones", {Main(zone), Main(zone2)}, true, true, true, true},
        {"two phantoms", {Main(phantom), Main(phantom2)}, false, true, true, true},
        {"one phantom", {Main(phantom)}, true, true, true, true},
        {"zone and body", {Main(zone), Main(body)}, false, false, true, true},
        {"a face", {AnyFace(*zone)}, false, false, false, false},
        {"a face and a surface", {AnyFace(*zone), surface}, false, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.selection);
        EXPECT_EQ(m_pSimulation->CanModifySelection(kViewId), c.modify);
        EXPECT_EQ(m_pSimulation->CanDelete(kViewId), c.remove);
        EXPECT_EQ(m_pSimulation->CanDuplicate(kViewId), c.duplicate);
        EXPECT_EQ(m_pSimulation->CanTransform(kViewId), c.transform);
    }

    // An analysis keeps its zones but lets the derived objects go.
    m_pSimulation->SetAnalysisKind(2);
    Select({Main(zone)});
    EXPECT_FALSE(m_pSimulation->CanDelete(kViewId));
    EXPECT_FALSE(m_pSimulation->CanDuplicate(kViewId));
    EXPECT_FALSE(m_pSimulation->CanTransform(kViewId));
    // The surface is derived from the zone, so under the same analysis kind that protects the zone
    // it can still be deleted and duplicated.
    Select({surface});
    EXPECT_TRUE(m_pSimulation->CanDelete(kViewId));
    EXPECT_TRUE(m_pSimulation->CanDuplicate(kViewId));
}

TEST_F(CFrisaSimulationEditsTest, ModifyOpensTwoZonesButNotAFace)
{
    CItem *zone = Add(0, 128, "Z1");
    CItem *zone2 = Add(0, 128, "Z2");
    // Holds the list size of each double-click signal. The final {2} proves two things at once:
    // the pair of zones was opened by one signal, and the zone with a face raised none.
    QVector<int> opened;
    const QMetaObject::Connection connection =
        QObject::connect(CSelectableManager::Instance(),
                         qOverload<QVector<ISelectable *>>(&CSelectableManager::SignalSelectableDoubleClicked),
                         [&opened](const QVector<ISelectable *> &list) { opened.append(list.size()); });
    Select({Main(zone), Main(zone2)});
    m_pSimulation->ModifySelection(kViewId);
    Select({Main(zone), AnyFace(*zone)});
    m_pSimulation->ModifySelection(kViewId);
    // The lambda refers to a local vector while the manager is a singleton that outlives this
    // test, so a connection left in place would write to a dead object.
    QObject::disconnect(connection);
    EXPECT_EQ(opened, QVector<int>{2});
}

TEST_F(CFrisaSimulationEditsTest, DeletingAFormationWithBothYesesGoesFromForcingsToZones)
{
    CItem *zone = Add(0, 128, "Zone");
    CItem *body = Add(1, 256, "Body");
    CItem *formation = Add(4, 512, "Formation");
    CItem *forcing = Add(5, 1024, "Forcing");
    CItem *vertex = Add(8, 4096, "Vertex");
    // Builds a chain of zone in body in formation. The hierarchy of the selectables is updated
    // after the children are set, so that it reflects them.
    body->AddChild(zone->GetId(), false);
    formation->AddChild(body->GetId(), false);
    for (CItem *item : {zone, body, formation})
        item->UpdateSelectableHierarchy(kViewId);
    // The selection order differs from the expected deletion order on purpose, so the result shows
    // the simulation's own ordering.
    Select({Main(formation), Main(vertex), Main(forcing)});

    CScriptedPromptService prompts;
    // Answers are used up in the order the questions come: the deletion itself, then the contents
    // of the formations, then the zones inside the bodies. The third is asked although the body
    // was not selected, since the second yes brought it in.
    prompts.Answer(int(QMessageBox::Yes));
    prompts.Answer(int(QMessageBox::Yes));
    prompts.Answer(int(QMessageBox::Yes));
    m_pSimulation->DeleteSelection(kViewId);
    // Must stop the test when it fails, because the checks below index into the list of prompts.
    ASSERT_EQ(prompts.Prompts().size(), 3);
    EXPECT_EQ(prompts.Prompts()[0].title, "Delete Items");
    EXPECT_EQ(prompts.Prompts()[0].kind, "warning");
    EXPECT_EQ(prompts.Prompts()[0].text,
              "Would you like to delete the selected items from the simulation? [3 items selected]");
    EXPECT_EQ(prompts.Prompts()[1].text,
              "Would you like to also delete the bodies and phantoms inside the formations?");
    EXPECT_EQ(prompts.Prompts()[2].text, "Would you like to also delete the zones inside the bodies?");
    // The zone is missing here because CZone does not note its name; the item count of 0 that
    // follows shows it went too.
    EXPECT_EQ(g_Deleted, (QStringList{"Forcing", "Vertex", "Formation", "Body"}));
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
}

TEST_F(CFrisaSimulationEditsTest, OnlyYesDeletesAndNoToTheChildrenKeepsThem)
{
    CItem *zone = Add(0, 128, "Zone");
    CItem *body = Add(1, 256, "Body");
    body->AddChild(zone->GetId(), false);
    body->UpdateSelectableHierarchy(kViewId);
    Select({Main(body)});
    {
        // A closed box answers with its escape button, here Cancel's default.
        CScriptedPromptService prompts;
        // With no answer queued the first question is not a yes, so the body and its zone both
        // remain and the question about the children is never reached.
        m_pSimulation->DeleteSelection(kViewId);
        EXPECT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(m_pSimulation->GetItemCount(), 2);
    }
    // The earlier prompt service ended with its block, so this one starts with an empty record and
    // its own answers.
    CScriptedPromptService prompts;
    prompts.Answer(int(QMessageBox::Yes));
    prompts.Answer(int(QMessageBox::No));
    m_pSimulation->DeleteSelection(kViewId);
    // Just the body is destroyed. The zone is then found as the single remaining item, so losing
    // its parent does not take it along.
    EXPECT_EQ(g_Deleted, QStringList{"Body"});
    ASSERT_EQ(m_pSimulation->GetItemCount(), 1);
    EXPECT_EQ(m_pSimulation->GetItemList(-1).first(), zone);
}

TEST_F(CFrisaSimulationEditsTest, DuplicatingItemsCopiesThemAndABCStaysOnItsZone)
{
    CItem *phantom = m_pSimulation->FindItem(m_pSimulation->CreateItem(3, 3, true, -1, -1, 0), -1);
    Select({Main(phantom)});
    m_pSimulation->DuplicateSelection(kViewId);
    EXPECT_EQ(m_pSimulation->GetItemList(3).size(), 2);

    auto *zone = dynamic_cast<CZone *>(Add(0, 128, "Z"));
    const qint64 bc = zone->AddBC(0, 0, true);
    // The selection holds the boundary condition's own selectable, not the zone's, so duplication
    // adds a second condition to the same zone and the id count goes from 1 to 2.
    Select({zone->FindBCSelectables(kViewId, bc).first()});
    m_pSimulation->DuplicateSelection(kViewId);
    EXPECT_EQ(zone->GetBCIds().size(), 2);
}

TEST_F(CFrisaSimulationEditsTest, DeletedItemsLeaveTheSolverSettings)
{
    CSolver &solver = m_pSimulation->GetSolver();
    // Makes an output with a single data entry whose ScopeId is the given item, and returns the
    // output. Its data count is then 1 until the reference is cleared, so 0 later means the entry
    // was removed.
    const auto scope = [&solver](qint64 id) {
        const qint64 output = solver.AddOutputFile(false);
        const qint64 entry = solver.AddOutputData(output);
        solver.SetInt(
            QStringLiteral("Output.%1.Data.%2.ScopeId").arg(output).arg(solver.GetOutputDataId(output, entry)), id, -1);
        return output;
    };
    CItem *vertex = Add(8, 4096, "V");
    const qint64 vertexOutput = scope(vertex->GetId());
    // No item has the id 77. Deleting it must still clear the reference, so the clean-up cannot
    // depend on finding the item first.
    const qint64 goneOutput = scope(77);
    m_pSimulation->DeleteItem(vertex->GetId(), -1);
    m_pSimulation->DeleteItem(77, -1);
    EXPECT_EQ(solver.GetOutputDataCount(vertexOutput), 0);
    EXPECT_EQ(solver.GetOutputDataCount(goneOutput), 0);

    CItem *zone = Add(0, 128, "Z");
    const qint64 zoneOutput = scope(zone->GetId());
    // Clearing the whole simulation has to drop solver references just as deleting a single item
    // does.
    m_pSimulation->DeleteAllItems();
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
    EXPECT_EQ(solver.GetOutputDataCount(zoneOutput), 0);
}
} // namespace
