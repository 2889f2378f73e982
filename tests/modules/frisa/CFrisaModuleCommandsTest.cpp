// The Frisa module's Tools and Export commands: "Unify item data" acts
// only on Yes, and the simulation export refuses a zone it cannot write.
#include "support/modules/frisa/CFrisaRunFixture.h"

#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/CKeyedTestZone.h"
#include "selection/CSelectableManager.h"

#include <QFile>

namespace
{
// Runs module commands against scripted prompts and checks both the boxes shown and what changed
// in the zones or on disk. Answers are queued on m_Prompts before a command is called, and the
// recorded prompts are read afterwards. The unify tests act on the zone selected in the active
// simulation, so the selection is set first.
class CFrisaModuleCommandsTest : public CFrisaRunFixture
{
};

TEST_F(CFrisaModuleCommandsTest, UnifyingAsksAboutTheOccurrencesAndActsOnlyOnYes)
{
    struct Case {
        QVariant answer;
        bool unified;
    };
    const Case cases[] = {
        {int(QMessageBox::Yes), true},
        {int(QMessageBox::No), false},
        {QVariant(), false}, // the box closed without an answer
    };
    // Each answer gets a simulation with fresh zones, so a unification done for Yes cannot show up
    // in the cases after it.
    for (const Case &c : cases) {
        CFrisaTestSimulation *simulation = CFrisaTestSimulation::Added(kViewId);
        MakeActive(simulation->GetSimulationId());
        QVector<CZone *> zones;
        for (const char *name : {"A", "B", "C"}) {
            // All three zones share the key "same" and are linked, which makes them occurrences of
            // one another. With one selected, the question must count the other 2.
            auto *zone = new CKeyedTestZone("same");
            zone->SetDimensions(IVector3D{3, 3, 3});
            zone->SetIsLinked(true);
            simulation->Add(zone, name);
            zone->CreateSelectables(kViewId);
            zones.append(zone);
        }
        // Only the selected zone gets a boundary condition, so the other two hold 1 after a
        // unification and 0 without one.
        zones[0]->AddBC(1, 0, true);
        CSelectableManager::Instance()->SelectOnly(kViewId, simulation->GetSimulationId(),
                                                   zones[0]->GetMainSelectable(kViewId));
        // m_Prompts gathers the boxes of all cases, so the one expected here is counted from the
        // number already recorded.
        const int asked = m_Prompts.Prompts().size();
        m_Prompts.Answer(c.answer);
        m_Module.SlotUnifyData();
        ASSERT_EQ(m_Prompts.Prompts().size(), asked + 1);
        const CScriptedPromptService::SPrompt &prompt = m_Prompts.Prompts().last();
        EXPECT_EQ(prompt.title, "Unify Data");
        EXPECT_EQ(prompt.text, QString("Would you like to unify the data of '%1' with its 2 occurrence(s)?")
                                   .arg(zones[0]->GetDisplayName()));
        // Starts at 1 because zones[0] is the source and holds its condition whatever the answer.
        for (int n = 1; n < 3; ++n)
            EXPECT_EQ(zones[n]->GetBCIds().size(), c.unified ? 1 : 0) << c.answer.toInt();
    }
}

TEST_F(CFrisaModuleCommandsTest, UnifyingAZoneWithoutOccurrencesAsksNothing)
{
    CFrisaSimulation *simulation = NewSimulation();
    ASSERT_TRUE(simulation && AddWingZones(*simulation));
    CItem *zone = simulation->GetItemList(CZone::kItemType).first();
    CSelectableManager::Instance()->SelectOnly(kViewId, simulation->GetSimulationId(),
                                               zone->GetMainSelectable(kViewId));
    // No answer is queued, since a zone that occurs once must end the command before any question.
    m_Module.SlotUnifyData();
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(CFrisaModuleCommandsTest, ExportingASimulationWithAZoneWithoutGridWritesNothing)
{
    CFrisaSimulation *simulation = NewSimulation();
    ASSERT_TRUE(simulation && AddWingZones(*simulation));
    // A third zone on a block the grid file does not hold.
    ASSERT_NE(simulation->AddGridZone(Path("missing.x"), 0, IVector3D{2, 2, 2}), -1);
    // The path has no extension. The checks at the end look for the names with ".x" and ".morva"
    // added, and neither file may exist after the refusal.
    const QString path = Path("case");
    m_Prompts.Answer(QStringList{path});
    m_Module.SlotExportSimulation();
    // The order matters: the user picks the target first, and the refusal follows as the second
    // and last box.
    ASSERT_EQ(m_Prompts.Kinds(), (QStringList{"save", "critical"}));
    EXPECT_EQ(m_Prompts.Prompts().last().title, "Export Frisa Simulation");
    EXPECT_TRUE(m_Prompts.Prompts().last().text.startsWith("Zone '"));
    EXPECT_FALSE(QFile::exists(path + ".x"));
    EXPECT_FALSE(QFile::exists(path + ".morva"));
}
} // namespace
