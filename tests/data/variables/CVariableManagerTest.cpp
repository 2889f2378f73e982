/*
 * Exercises the registry that numbers variables and finds them by id, name, blanking, simulation
 * or signature. Nearly all tests use the shared instance, filled by the builder functions; the two
 * id tests make their own. A removal or change notification travels from a variable to what is
 * built on it, on to the drawables and to the cached fields, which a fake solution lookup records.
 * Signatures find a variable again once ids have changed, and they depend on the restart record of
 * its simulation, which tests set through m_RestartKey.
 */
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/CStateSaveScope.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CGradientScalarVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVectorVariable.h"

#include "support/core/CTestSimulation.h"
#include "support/data/CFakeSolutionLookup.h"
#include "support/data/VariableBuilders.h"
#include "support/view/CTestDrawable.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace
{

CVariableManager *Registry()
{
    return CVariableManager::Instance();
}

// Takes an id and not a pointer so that it can be asked after a removal. Tests copy the ids they
// need beforehand for the same reason.
bool IsRegistered(qint64 id)
{
    return Registry()->FindVariable(id) != nullptr;
}

class VariableManagerTest : public VariableTest
{
};

TEST(VariableIdTest, IdsAreNeverGivenTwice)
{
    // A registry of its own, so that numbering starts at 1 whatever the shared one has already
    // given out.
    CVariableManager registry;
    auto add = [&registry] { return registry.Add(new IVariable(-1, false)); };
    EXPECT_EQ(add(), 1);
    EXPECT_EQ(add(), 2);
    EXPECT_EQ(add(), 3);
    // Removing the newest id must not free it: the next is 4, where "largest listed plus one"
    // would give 3 again. After 2 goes as well, the next is 5 and the list holds 1, 4 and 5.
    registry.Remove(3);
    EXPECT_EQ(add(), 4);
    registry.Remove(2);
    EXPECT_EQ(add(), 5);
    EXPECT_EQ(registry.IndexOf(2), -1);
    EXPECT_EQ(registry.FindVariable(-1), nullptr);
    EXPECT_EQ(registry.GetVariables().size(), 3);
}

TEST(VariableIdTest, AddingTheSameVariableTwiceListsItOnce)
{
    CVariableManager registry;
    auto *variable = new IVariable(-1, false);
    const qint64 id = registry.Add(variable);
    // The second call hands back the id already held instead of a new one, so references to that
    // id stay good.
    EXPECT_EQ(registry.Add(variable), id);
    EXPECT_EQ(registry.GetVariables().size(), 1);
}

TEST_F(VariableManagerTest, LookupsByNameAndBlanking)
{
    // Same simulation and name at locations 1 and 2: the two may coexist, and only the location
    // tells the lookups which is meant.
    IVariable *nodes = MakeField(2, "P", 1);
    IVariable *cells = MakeField(2, "P", 2);
    IVariable *hole = MakeField(2, "Hole", 1);
    hole->SetBlanking(true);
    EXPECT_EQ(Registry()->FindByName(2, "P", 1), nodes->GetId());
    EXPECT_EQ(Registry()->FindByName(2, "P", 2), cells->GetId());
    // Names are compared with their case.
    EXPECT_EQ(Registry()->FindByName(2, "p", 1), -1);
    EXPECT_EQ(Registry()->FindByName(3, "P", 1), -1);
    EXPECT_EQ(Registry()->FindBlankingVariable(2, 1), hole);
    EXPECT_EQ(Registry()->FindBlankingVariable(2, 2), nullptr);
    // An empty signature means no variable and must not match one by chance.
    EXPECT_EQ(Registry()->FindBySignature(QByteArray()), -1);
}

// The lookup by name after each step: the first variable in list order of
// that simulation, name and location, whatever was renamed or removed
// before, and the names free to take.
TEST_F(VariableManagerTest, LookupsByNameFollowRenamesAndRemovalsInListOrder)
{
    IVariable *first = MakeField(2, "P");
    IVariable *second = MakeField(2, "P");
    IVariable *temperature = MakeField(2, "T");
    IVariable *other = MakeField(3, "P");
    IVariable *named = nullptr;
    struct SLookup
    {
        qint64 simulationId;
        const char *name;
        // A pointer to the pointer, because "named" is only set while the steps run; its value has
        // to be read after the step, not when the table is built.
        IVariable **expected;
    };
    // Stays null and stands for "nothing found", which the loop turns into the expected id -1.
    IVariable *none = nullptr;
    struct SStep
    {
        const char *what;
        std::function<void()> step;
        std::vector<SLookup> lookups;
        // Names a new variable could take at location 1 of simulation 2 after the step.
        std::vector<const char *> free;
    };
    // The steps build on each other and must run in this order. "P" of simulation 2 belongs in
    // turn to the first, the second, the first again, the second once the first is removed, and
    // finally to nobody.
    const SStep steps[] = {
        {"as made", [] {}, {{2, "P", &first}, {3, "P", &other}, {2, "T", &temperature}, {2, "Q", &none}}, {"Q"}},
        {"the first renamed", [&] { first->SetName("Q"); }, {{2, "P", &second}, {2, "Q", &first}, {3, "P", &other}},
         {}},
        // Back under its name it is first again, as the list holds it.
        {"the first named back", [&] { first->SetName("P"); }, {{2, "P", &first}, {2, "Q", &none}}, {"Q"}},
        {"the first removed", [&] { Registry()->Remove(first->GetId()); }, {{2, "P", &second}, {3, "P", &other}},
         {"Q"}},
        // Listed before the older "T" under its new name.
        {"the second renamed T", [&] { second->SetName("T"); }, {{2, "T", &second}, {2, "P", &none}, {3, "P", &other}},
         {"P", "Q"}},
        {"a variable named once listed", [&] {
             // The true makes the constructor list the variable, so it gets its name only
             // afterwards and the lookup has to follow that change too.
             named = new IVariable(2, true);
             named->SetName("N");
         },
         {{2, "N", &named}, {2, "NONAME", &none}}, {"P"}},
        {"a variable deleted by its owner", [&] { delete named; }, {{2, "N", &none}, {2, "T", &second}}, {"N"}},
    };
    for (const SStep &s : steps) {
        s.step();
        for (const SLookup &lookup : s.lookups) {
            const qint64 expected = *lookup.expected ? (*lookup.expected)->GetId() : -1;
            EXPECT_EQ(Registry()->FindByName(lookup.simulationId, lookup.name, 1), expected)
                << s.what << ": " << lookup.name << " of " << lookup.simulationId;
        }
        for (const char *name : s.free)
            EXPECT_TRUE(Registry()->IsNameAvailable(-1, name, 2, 1)) << s.what << ": " << name;
        // "T" is taken throughout: by the temperature from the start, later by the second variable
        // as well.
        EXPECT_FALSE(Registry()->IsNameAvailable(-1, "T", 2, 1)) << s.what;
    }
}

// A velocity made of three components with its vector, the six gradient
// quantities and formulas over them, as a simulation builds them.
class RemovalTest : public VariableManagerTest
{
protected:
    void SetUp() override
    {
        m_nSimulation = OpenTestSimulation();
        m_pU = MakeField(m_nSimulation, "U");
        m_pV = MakeField(m_nSimulation, "V");
        m_pW = MakeField(m_nSimulation, "W");
        // The vector and the gradients both hold these component ids. Removing a component thus
        // hits the gradients directly, not by way of the vector.
        const IVector3D components{m_pU->GetId(), m_pV->GetId(), m_pW->GetId()};
        m_pVelocity = new CVectorVariable(m_nSimulation, components, true);
        m_pVelocity->SetName("Velocity");
        // Appended in order of kind, so the index in m_Gradients is the kind; entry 2 is the curl
        // that gets the name "Vorticity" below.
        for (qint32 kind = 0; kind < 6; ++kind)
            m_Gradients.append(new CGradientScalarVariable(m_nSimulation, kind, components, true));
        m_Gradients[2]->SetName("Vorticity");
        // The formula texts refer to variables by name, so "Velocity" and "Vorticity" have to be
        // set before this point.
        m_pOverVorticity = MakeFormula(m_nSimulation, "omega", {m_Gradients[2]->GetId()}, "mag(<Vorticity>)");
        m_pOverVelocity = MakeFormula(m_nSimulation, "speed", {m_pVelocity->GetId()}, "mag(<Velocity>)");
        // Depends on W alone, which makes it the formula that must outlive the removal of U.
        m_pOverW = MakeFormula(m_nSimulation, "w2", {m_pW->GetId()}, "<W> * 2");
    }

    qint64 m_nSimulation = -1;
    IVariable *m_pU = nullptr;
    IVariable *m_pV = nullptr;
    IVariable *m_pW = nullptr;
    IVariable *m_pVelocity = nullptr;
    QVector<IVariable *> m_Gradients;
    IVariable *m_pOverVorticity = nullptr;
    IVariable *m_pOverVelocity = nullptr;
    IVariable *m_pOverW = nullptr;
};

TEST_F(RemovalTest, RemovingAComponentTakesEverythingBuiltOnIt)
{
    // Has to exist before the removal to record it: m_Dropped gains one list of ids for each drop.
    CFakeSolutionLookup lookup;
    // Everything that rests on U: the vector, six gradients and two formulas, nine ids in all.
    // "omega" is reached only through a gradient and "speed" only through the vector, so the
    // removal has to go more than one level deep.
    QVector<qint64> derived{m_pVelocity->GetId()};
    for (IVariable *gradient : m_Gradients)
        derived.append(gradient->GetId());
    derived << m_pOverVorticity->GetId() << m_pOverVelocity->GetId();
    const qint64 u = m_pU->GetId();
    const qint64 keptIds[] = {m_pV->GetId(), m_pW->GetId(), m_pOverW->GetId()};
    // Shows a scalar and a vector that both go, so both must fall back to -1, while the next
    // drawable keeps its variable.
    CTestDrawable showsSpeed(1, m_nSimulation, m_pOverVelocity->GetId(), m_pVelocity->GetId());
    CTestDrawable showsW(1, m_nSimulation, m_pOverW->GetId());

    Registry()->Remove(u);

    EXPECT_FALSE(IsRegistered(u));
    for (qint64 id : derived)
        EXPECT_FALSE(IsRegistered(id)) << id;
    for (qint64 id : keptIds)
        EXPECT_TRUE(IsRegistered(id)) << id;
    EXPECT_EQ(showsSpeed.GetScalarVariable(), -1);
    EXPECT_EQ(showsSpeed.GetVectorVariable(), -1);
    EXPECT_EQ(showsW.GetScalarVariable(), m_pOverW->GetId());
    // The cached gradient fields of all of them go, the removed one last.
    ASSERT_EQ(lookup.m_Dropped.size(), 1);
    // Ten ids in a single drop. U is taken off the end first, because its place is fixed; the
    // other nine may come in any order and are sorted before the comparison.
    QVector<qint64> dropped = lookup.m_Dropped.first();
    EXPECT_EQ(dropped.takeLast(), u);
    std::sort(dropped.begin(), dropped.end());
    std::sort(derived.begin(), derived.end());
    EXPECT_EQ(dropped, derived);
}

TEST_F(RemovalTest, RemovingTheVectorKeepsTheGradientQuantities)
{
    // The formula goes along with the vector it reads, so its id is copied first. The gradients
    // stay because they depend on the component ids and use the vector only for its name in their
    // formula text.
    const qint64 overVelocity = m_pOverVelocity->GetId();
    Registry()->Remove(m_pVelocity->GetId());
    EXPECT_FALSE(IsRegistered(overVelocity));
    for (IVariable *gradient : m_Gradients)
        EXPECT_TRUE(IsRegistered(gradient->GetId()));
}

TEST_F(RemovalTest, ClosingASimulationRemovesItsVariablesAndComparisonsOverIt)
{
    const qint64 other = OpenTestSimulation(2);
    IVariable *foreign = MakeField(other, "P");
    // A name with a simulation id before "@" points into that simulation. With ids 7 for the
    // fixture's simulation and 8 for the other, the text is "<8@P> - <7@W>".
    const QString text = QString("<%1@P> - <%2@W>").arg(other).arg(m_nSimulation);
    CExpressionVariable *comparison = MakeFormula(-1, "dP", {foreign->GetId(), m_pW->GetId()}, text, true);
    // Asserted first, so that the comparison is known to have worked before the simulation closes.
    ASSERT_TRUE(comparison->IsValid());
    // The comparison belongs to simulation -1 and to neither of the two, yet it must go since it
    // reads W. The field P of the other simulation, its second input, remains.
    const qint64 removed[] = {comparison->GetId(), m_pU->GetId(), m_pOverW->GetId()};

    CSimulationManager::Instance()->CloseSimulationInView(m_nSimulation, 1);

    for (qint64 id : removed)
        EXPECT_FALSE(IsRegistered(id)) << id;
    EXPECT_TRUE(IsRegistered(foreign->GetId()));
}

TEST_F(VariableManagerTest, CollectsFileVariablesFirstAndSharedOnRequest)
{
    const qint64 first = OpenTestSimulation();
    const qint64 second = OpenTestSimulation();
    IVariable *p1 = MakeField(first, "P");
    // Made before the field "P" of the same simulation, but expected after it: file variables come
    // first, whatever the order of creation.
    CExpressionVariable *derived = MakeFormula(second, "twice", {}, "2");
    IVariable *p2 = MakeField(second, "P");
    const QString text = QString("<%1@P> - <%2@P>").arg(second).arg(first);
    // Built for the second simulation but shared, so that simulation lists it only on request,
    // while the list for -1 includes it anyway.
    CExpressionVariable *comparison = MakeFormula(second, "dP", {p1->GetId(), p2->GetId()}, text, true);
    CExpressionVariable *free = MakeFormula(-1, "k", {}, "1");

    EXPECT_EQ(Registry()->CollectSimulationVariables(second, false), (QVector<qint64>{p2->GetId(), derived->GetId()}));
    EXPECT_EQ(Registry()->CollectSimulationVariables(second, true),
              (QVector<qint64>{p2->GetId(), derived->GetId(), comparison->GetId()}));
    EXPECT_EQ(Registry()->CollectSimulationVariables(-1, false), (QVector<qint64>{comparison->GetId(), free->GetId()}));
}

TEST_F(VariableManagerTest, NameAvailability)
{
    IVariable *nodes = MakeField(2, "P", 1);
    // A formula without inputs is a constant, which has no location of its own and therefore
    // clashes by name with every location.
    IVariable *constant = MakeFormula(2, "gamma", {}, "1.4");
    struct SCase
    {
        // With -1 the question is asked for a new variable, and the given location decides. An
        // existing variable is judged by what it is: "gamma" may not become "P" at location 2,
        // though a new variable there may.
        qint64 variableId;
        const char *name;
        qint64 simulationId;
        qint32 location;
        bool available;
    };
    // The refused characters include those that formula text gives a meaning: "<" and ">" enclose
    // a name and "@" ends a simulation id.
    const SCase cases[] = {
        {-1, "", 2, 1, false},
        {-1, "my var", 2, 1, false},
        {-1, "a.b", 2, 1, false},
        {-1, "a<b", 2, 1, false},
        {-1, "a>b", 2, 1, false},
        {-1, "a@b", 2, 1, false},
        {-1, "P", 2, 1, false},
        {-1, "P", 2, 0, false}, // a new constant against a node variable
        {-1, "P", 2, 2, true},
        {-1, "P", 3, 1, true},
        {-1, "gamma", 2, 2, false}, // a constant's name clashes with every location
        {nodes->GetId(), "P", 99, 0, true}, // its own current name
        {constant->GetId(), "P", 2, 2, false},
        {-1, "Pressure", 2, 1, true},
    };
    for (const SCase &c : cases) {
        EXPECT_EQ(Registry()->IsNameAvailable(c.variableId, c.name, c.simulationId, c.location), c.available)
            << c.name << " " << c.simulationId << " " << c.location;
    }
}

TEST_F(VariableManagerTest, RenameShowsInTheFormulasThatUseIt)
{
    IVariable *p = MakeField(1, "P");
    CExpressionVariable *twice = MakeFormula(1, "twice", {p->GetId()}, "<P> * 2");
    // Uses P both directly and through "twice", so one rename reaches it by two paths.
    CExpressionVariable *above = MakeFormula(1, "above", {twice->GetId(), p->GetId()}, "<twice> - <P>");
    // Shows the last formula and not P itself; it is redrawn only if the notification travels the
    // whole chain.
    CTestDrawable drawable(1, 1, above->GetId());

    p->SetName("Pressure");
    // Renaming and notifying are separate steps: the first changes the name, the second passes the
    // change on to formulas and drawables.
    Registry()->NotifyVariableChanged(p->GetId());

    EXPECT_TRUE(twice->IsValid());
    EXPECT_EQ(twice->GetFormula(false, false), "<Pressure> * 2");
    EXPECT_EQ(above->GetFormula(false, false), "<twice> - <Pressure>");
    // A lower bound, since the number of paths to the drawable may invalidate it more than once.
    EXPECT_GE(drawable.m_nInvalidations, 1);
}

TEST_F(VariableManagerTest, NotificationIssuedDuringANotificationDoesNothing)
{
    CFakeSolutionLookup lookup;
    IVariable *a = MakeField(1, "a");
    CExpressionVariable *b = MakeFormula(1, "b", {a->GetId()}, "<a> + 1");
    MakeFormula(1, "c", {b->GetId()}, "<b> + 1");
    // Forgets what was recorded while the chain a, b, c was built, so that the count below covers
    // the one notification alone.
    lookup.m_Dropped.clear();

    // Re-setting b and c notifies for each of them; only the outer
    // notification drops cached fields.
    Registry()->NotifyVariableChanged(a->GetId());
    EXPECT_EQ(lookup.m_Dropped.size(), 1);
}

TEST_F(VariableManagerTest, SignatureFindsTheVariableAfterIdsChanged)
{
    CTestSimulation *simulation = nullptr;
    const qint64 simulationId = OpenTestSimulation(1, &simulation);
    // The restart record goes into the signature, so it must be set before the first one is taken
    // and stay the same until the last lookup.
    simulation->m_RestartKey = "case.cgns";
    // Run twice to make the same names and formula under different ids, which is all that may
    // differ between the two rounds.
    auto build = [simulationId] {
        IVariable *r = MakeField(simulationId, "R");
        IVariable *ru = MakeField(simulationId, "RU");
        return MakeFormula(simulationId, "U[Q]", {r->GetId(), ru->GetId()}, "<RU>/<R>");
    };
    const QByteArray signature = build()->GetSignature();
    const qint64 oldId = Registry()->FindBySignature(signature);
    // The list is complete before the first removal. Removing R already takes the formula with it,
    // so Remove is later called with an id that is no longer registered and has to put up with
    // that.
    for (qint64 id : Registry()->CollectSimulationVariables(simulationId, true))
        Registry()->Remove(id);
    // Takes an id in between: if the first round had 1 to 3, this gets 4 and the rebuilt formula
    // 7.
    MakeField(simulationId, "spacer");
    const qint64 newId = build()->GetId();

    EXPECT_NE(newId, oldId);
    EXPECT_EQ(Registry()->FindBySignature(signature), newId);
}

TEST_F(VariableManagerTest, ASimulationSavedUnderOtherSourcesFindsItsVariablesOnlyWhenAskedForIt)
{
    CTestSimulation *simulation = nullptr;
    const qint64 simulationId = OpenTestSimulation(1, &simulation);
    const qint64 otherId = OpenTestSimulation(1);
    simulation->m_RestartKey = "before.morva";
    IVariable *r = MakeField(simulationId, "R");
    IVariable *ru = MakeField(simulationId, "RU");
    CExpressionVariable *u = MakeFormula(simulationId, "U[Q]", {r->GetId(), ru->GetId()}, "<RU>/<R>");
    IVariable *otherR = MakeField(otherId, "R");
    const QByteArray fieldSignature = r->GetSignature();
    const QByteArray formulaSignature = u->GetSignature();
    // The signatures above hold the old record, so from here they no longer match their own
    // variables exactly.
    simulation->m_RestartKey = "after.morva";
    // Without a simulation only an exact match counts, so the field is not found. With one, the
    // sources are disregarded and the rest of the signature is sought in that simulation: the
    // other one has a field "R" to offer but no such formula.
    const struct
    {
        const char *name;
        QByteArray signature;
        qint64 simulationId;
        qint64 found;
    } cases[] = {
        {"field, any simulation", fieldSignature, -1, -1},
        {"field, its simulation", fieldSignature, simulationId, r->GetId()},
        {"field, another simulation", fieldSignature, otherId, otherR->GetId()},
        {"formula, another simulation", formulaSignature, otherId, -1},
        {"formula, its simulation", formulaSignature, simulationId, u->GetId()},
        {"empty", QByteArray(), simulationId, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Registry()->FindBySignature(c.signature, c.simulationId), c.found) << c.name;
    // Unchanged sources still match exactly, in any simulation's lookup.
    simulation->m_RestartKey = "before.morva";
    // The exact match goes before the one by simulation: asked for the other simulation, the
    // lookup still returns r and not the "R" found there.
    EXPECT_EQ(Registry()->FindBySignature(fieldSignature, otherId), r->GetId());
}

// A field "R" of a new test simulation whose restart record reads "before.morva".
IVariable *FieldOfNewSimulation(CTestSimulation *&simulation)
{
    // Also sets the caller's pointer, through which tests change the restart record later.
    const qint64 simulationId = OpenTestSimulation(1, &simulation);
    simulation->m_RestartKey = "before.morva";
    return MakeField(simulationId, "R");
}

TEST_F(VariableManagerTest, ASignatureHoldingTheRestartRecordItselfStillFindsItsVariable)
{
    CTestSimulation *simulation = nullptr;
    IVariable *r = FieldOfNewSimulation(simulation);
    // What older releases wrote: the same head, a count of 1 and the
    // simulation's restart record in place of its digest (a count, then an
    // array of 32 bytes).
    const QByteArray signature = r->GetSignature();
    // Cuts 44 bytes off the end: 8 for the count, 4 for the length QDataStream writes ahead of a
    // byte array, and 32 for the digest. What is left is the head both forms share.
    QByteArray older = signature.left(signature.size() - 8 - 4 - 32);
    {
        // Append mode keeps the head; writing from the start would overwrite it.
        QDataStream out(&older, QIODevice::Append);
        // The count must be a qint64 to fill 8 bytes, as a plain 1 would be written as a 4-byte
        // int and shift all that follows.
        out << qint64(1) << simulation->SaveRestartData();
    }
    EXPECT_NE(older, signature);
    EXPECT_EQ(Registry()->FindBySignature(older), r->GetId());
    // With another record neither form matches exactly any more. Naming the simulation finds the
    // field again, for the older form as well.
    simulation->m_RestartKey = "after.morva";
    EXPECT_EQ(Registry()->FindBySignature(older), -1);
    EXPECT_EQ(Registry()->FindBySignature(signature), -1);
    EXPECT_EQ(Registry()->FindBySignature(older, simulation->GetSimulationId()), r->GetId());
    // A simulation without a restart record matches as it answers for an empty one.
    simulation->m_RestartKey.clear();
    EXPECT_EQ(Registry()->FindBySignature(r->GetSignature()), r->GetId());
}

TEST_F(VariableManagerTest, ASaveWorksASignatureOutOnceAndTheNextSaveAnew)
{
    CTestSimulation *simulation = nullptr;
    IVariable *r = FieldOfNewSimulation(simulation);
    QByteArray first;
    {
        // While this scope lives a signature may be kept and handed out again, so both calls must
        // agree.
        const CStateSaveScope save;
        first = r->GetSignature();
        EXPECT_EQ(r->GetSignature(), first);
    }
    // Changed between the two saves: a signature kept from the first would now be out of date and
    // equal to the old one.
    simulation->m_RestartKey = "after.morva";
    // Lasts to the end of the test, so both lookups also run within the second save and have to go
    // by the new record.
    const CStateSaveScope save;
    const QByteArray second = r->GetSignature();
    EXPECT_NE(second, first);
    EXPECT_EQ(Registry()->FindBySignature(second), r->GetId());
    EXPECT_EQ(Registry()->FindBySignature(first), -1);
}

TEST_F(VariableManagerTest, PruningRemovesFileVariablesNoLongerProvided)
{
    CFakeSolutionLookup lookup;
    const qint64 simulationId = OpenTestSimulation();
    IVariable *kept = MakeField(simulationId, "R");
    IVariable *gone = MakeField(simulationId, "RE");
    CExpressionVariable *overGone = MakeFormula(simulationId, "e", {gone->GetId(), kept->GetId()}, "<RE>/<R>");
    CExpressionVariable *overKept = MakeFormula(simulationId, "r2", {kept->GetId()}, "<R>*2");
    const qint64 goneId = gone->GetId();
    const qint64 overGoneId = overGone->GetId();
    // Pairs of variable id and simulation id that the solution still provides. "RE" is left out,
    // which makes it the one to prune.
    lookup.m_Provided.append(std::make_tuple(kept->GetId(), simulationId));

    // Only file variables are measured against that list. "r2" is not on it either but stays,
    // being a formula, while "e" goes because it reads "RE", even though its other input remains.
    Registry()->PruneUnusedPrimary(simulationId);

    EXPECT_TRUE(IsRegistered(kept->GetId()));
    EXPECT_TRUE(IsRegistered(overKept->GetId()));
    EXPECT_FALSE(IsRegistered(goneId));
    EXPECT_FALSE(IsRegistered(overGoneId));
}

} // namespace
