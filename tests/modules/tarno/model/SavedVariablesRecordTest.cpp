// The record of the user's variables at the end of a saved Kelvo, Tarno or
// Frisa simulation: a simulation opened from it makes them again over its
// data, and one written before the record was kept opens as before.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/tarno/model/CTarnoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/data/VariableBuilders.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"

namespace
{
constexpr qint64 kViewId = 1;
// Four empty lists: the names, formulas, locations and used names.
const QByteArray kNoVariables(16, '\0');

struct SFamily
{
    const char *name;
    ISimulation *(*make)();
};

const SFamily kFamilies[] = {
    {"Kelvo", [] { return static_cast<ISimulation *>(new CKelvoSimulation()); }},
    {"Tarno", [] { return static_cast<ISimulation *>(new CTarnoSimulation()); }},
    {"Frisa", [] { return static_cast<ISimulation *>(new CFrisaSimulation()); }},
};

class SavedVariablesRecordTest : public VariableTest
{
protected:
    // A simulation of the family in the view, over the field P.
    static ISimulation *Added(const SFamily &family)
    {
        ISimulation *simulation = family.make();
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        MakeField(simulation->GetSimulationId(), "P");
        return simulation;
    }

    CTemporarySettings m_Settings;
    CScriptedPromptService m_Prompts;
};

TEST_F(SavedVariablesRecordTest, AnOpenedRecordMakesTheVariablesAgainAndAnOlderOneOpensWithout)
{
    for (const SFamily &family : kFamilies) {
        SCOPED_TRACE(family.name);
        ISimulation *plain = Added(family);
        const QByteArray plainBytes = plain->Save();
        ASSERT_TRUE(plainBytes.endsWith(kNoVariables));
        ISimulation *saved = Added(family);
        const qint64 p = CVariableManager::Instance()->FindByName(saved->GetSimulationId(), "P", 1);
        MakeFormula(saved->GetSimulationId(), "twice", {p}, "2*<P>");
        const struct
        {
            const char *name;
            QByteArray bytes;
            bool made;
        } cases[] = {
            {"with the variable", saved->Save(), true},
            {"written before", plainBytes.left(plainBytes.size() - kNoVariables.size()), false},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            ISimulation *opened = Added(family);
            ASSERT_TRUE(opened->Load(c.bytes, 1.0));
            const qint64 made = CVariableManager::Instance()->FindByName(opened->GetSimulationId(), "twice", 1);
            ASSERT_EQ(made != -1, c.made);
            if (c.made) {
                EXPECT_EQ(CVariableManager::Instance()->FindVariable(made)->GetFormula(false, false), "2*<P>");
            }
        }
    }
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty()) << m_Prompts.Titles().join(", ").toStdString();
}
} // namespace
