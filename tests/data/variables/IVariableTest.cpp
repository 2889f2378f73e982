/*
 * Tests what IVariable does beyond holding data: registration, walking the graph of formula inputs
 * in both directions, signatures, cached value ranges and the refresh of drawables. Variables
 * refer to one another by id through the shared CVariableManager, so the inputs of a formula have
 * to be made before it. The range tests put a fake lookup behind GetValueRange and count its
 * requests, which shows whether a result came from the cache or from a new scan. Several tests
 * also check that an effect on one variable reaches the formulas built on it.
 */
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

#include "support/core/CTestSimulation.h"
#include "support/data/CFakeSolutionLookup.h"
#include "support/data/CFunctionSolution.h"
#include "support/data/CValuesUnstructredSolution.h"
#include "support/data/GridBuilders.h"
#include "support/data/VariableBuilders.h"
#include "support/view/CTestDrawable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace
{

CVariableManager *Registry()
{
    return CVariableManager::Instance();
}

class IVariableTest : public VariableTest
{
};

TEST_F(IVariableTest, NewVariableHasTheDefaults)
{
    // The second argument says whether to register. An unregistered variable keeps the id -1 and
    // is unknown to the registry, while the next test gets a positive id.
    IVariable variable(-1, false);
    EXPECT_EQ(variable.GetId(), -1);
    EXPECT_EQ(variable.GetName(), "NONAME");
    EXPECT_TRUE(variable.IsListed());
    EXPECT_TRUE(variable.IsUserDefined());
    EXPECT_TRUE(variable.IsPrimary());
    EXPECT_TRUE(variable.IsValid());
    EXPECT_EQ(variable.GetValueKind(), 0);
    EXPECT_EQ(variable.GetDataLocation(), 1);
    EXPECT_FALSE(variable.HasToolTip());
    EXPECT_TRUE(variable.GetInputs().isEmpty());
    EXPECT_EQ(Registry()->IndexOf(variable.GetId()), -1);
}

TEST_F(IVariableTest, RegisteringConstructorListsTheVariable)
{
    auto *variable = new IVariable(-1, true);
    EXPECT_GT(variable->GetId(), 0);
    EXPECT_EQ(Registry()->FindVariable(variable->GetId()), variable);
}

TEST_F(IVariableTest, VariableDeletedOutsideTheRegistryLeavesIt)
{
    auto *variable = new IVariable(-1, true);
    // The id has to be taken before the delete, since the object can't be asked afterwards.
    const qint64 id = variable->GetId();
    delete variable;
    // The destructor must take the variable out of the registry, or the lookup would return a
    // dangling pointer.
    EXPECT_EQ(Registry()->FindVariable(id), nullptr);
}

TEST_F(IVariableTest, DependencyQueriesFollowTheChain)
{
    IVariable *a = MakeField(-1, "a");
    CExpressionVariable *b = MakeFormula(-1, "b", {a->GetId()}, "<a> + 1");
    CExpressionVariable *c = MakeFormula(-1, "c", {b->GetId()}, "<b> * 2");

    EXPECT_TRUE(c->DependsOn(a->GetId()));
    EXPECT_FALSE(a->DependsOn(c->GetId()));
    EXPECT_EQ(a->GetDependentIds(false), QVector<qint64>{b->GetId()});
    // With false the query stops at direct neighbours, with true it follows the whole chain,
    // nearest first. From a that gives b then c, and from c it gives b then a.
    EXPECT_EQ(a->GetDependentIds(true), (QVector<qint64>{b->GetId(), c->GetId()}));
    EXPECT_EQ(c->GetDependencyIds(false), QVector<qint64>{b->GetId()});
    EXPECT_EQ(c->GetDependencyIds(true), (QVector<qint64>{b->GetId(), a->GetId()}));
}

TEST_F(IVariableTest, SimulationIdsStartWithTheOwnAndFollowTheInputs)
{
    const qint64 first = OpenTestSimulation();
    const qint64 second = OpenTestSimulation();
    const qint64 third = OpenTestSimulation();
    IVariable *x = MakeField(first, "x");
    IVariable *y = MakeField(second, "y");
    const QVector<qint64> used{x->GetId(), y->GetId()};

    struct SCase
    {
        qint64 own;
        QVector<qint64> expected;
    };
    // The own simulation comes first if it is open, then those of the inputs in order, without
    // repeats. With own equal to first the result is {first, second}, and the unknown 99 is
    // dropped just like -1.
    const SCase cases[] = {
        {third, {third, first, second}},
        {-1, {first, second}},
        {first, {first, second}},
        {99, {first, second}}, // a simulation that is not open
    };
    for (const SCase &c : cases) {
        const QString text = QString("<%1@x> - <%2@y>").arg(first).arg(second);
        // The last two arguments of MakeFormula switch on simulation prefixes and times in the
        // formula text. The prefixes in this text need the first of them.
        CExpressionVariable *compare = MakeFormula(c.own, "d", used, text, true, false);
        EXPECT_EQ(compare->GetSimulationIds(), c.expected) << "own " << c.own;
    }
}

TEST_F(IVariableTest, FullyDerivedOnlyWithoutFileVariablesBelow)
{
    IVariable *field = MakeField(-1, "field");
    CExpressionVariable *constant = MakeFormula(-1, "k", {}, "2");
    CExpressionVariable *overConstant = MakeFormula(-1, "k2", {constant->GetId()}, "<k> * 3");
    CExpressionVariable *overField = MakeFormula(-1, "f", {field->GetId()}, "<field> * 3");
    // One branch ends in a constant and the other in a field; a single field anywhere below is
    // enough to make the result false.
    CExpressionVariable *overBoth = MakeFormula(-1, "g", {overConstant->GetId(), overField->GetId()}, "<k2> + <f>");

    EXPECT_FALSE(field->IsFullyDerived());
    EXPECT_TRUE(constant->IsFullyDerived());
    EXPECT_TRUE(overConstant->IsFullyDerived());
    EXPECT_FALSE(overField->IsFullyDerived());
    EXPECT_FALSE(overBoth->IsFullyDerived());
}

TEST_F(IVariableTest, TimedInputsAreSeenThroughDependents)
{
    IVariable *p = MakeField(-1, "P");
    // Parsed with times allowed but using none, so it is the reference and not the flag that
    // counts.
    CExpressionVariable *plain = MakeFormula(-1, "plain", {p->GetId()}, "<P>", false, true);
    CExpressionVariable *timed = MakeFormula(-1, "timed", {p->GetId()}, "<P@0.5> - <P>", false, true);
    // Has no time in its own text and inherits the property from "timed".
    CExpressionVariable *above = MakeFormula(-1, "above", {timed->GetId()}, "<timed> * 2");

    EXPECT_FALSE(plain->HasTimedInputs());
    EXPECT_TRUE(timed->HasTimedInputs());
    EXPECT_TRUE(above->HasTimedInputs());
}

// Two formula variables over distinct but matching inputs, and what breaks
// the match.
class SignatureTest : public IVariableTest
{
protected:
    void SetUp() override
    {
        m_nSimulation = OpenTestSimulation(1, &m_pSimulation);
        // The restart key goes into the signature, as the "data source" case below shows by
        // changing it.
        m_pSimulation->m_RestartKey = "grid.x;q.1";
    }

    // Makes new P and R fields on each call, so two results share names and formula but have
    // different input ids.
    CExpressionVariable *Build(const QString &formula, bool timeCompare = false)
    {
        IVariable *p = MakeField(m_nSimulation, "P");
        IVariable *r = MakeField(m_nSimulation, "R");
        return MakeFormula(m_nSimulation, "ratio", {p->GetId(), r->GetId()}, formula, false, timeCompare);
    }

    qint64 m_nSimulation = -1;
    CTestSimulation *m_pSimulation = nullptr;
};

TEST_F(SignatureTest, MatchesTheSameDefinitionOverOtherIds)
{
    const QByteArray signature = Build("<P> / <R>")->GetSignature();
    // Uses up one more id, so the two definitions also differ in the spacing of their ids. A
    // signature that contained ids could not match.
    MakeField(m_nSimulation, "spacer");
    CExpressionVariable *again = Build("<P> / <R>");
    EXPECT_TRUE(again->MatchesSignature(signature));
}

TEST_F(SignatureTest, DifferencesBreakTheMatch)
{
    using Change = std::function<bool(CExpressionVariable *, const QByteArray &)>;
    struct SCase
    {
        const char *what;
        const char *formula;
        bool timeCompare;
        // Either changes the given variable or builds a second one, then returns whether the old
        // signature still matches. The loop expects false from each case.
        Change changeAndMatch;
    };
    const SCase cases[] = {
        {"name", "<P> / <R>", false,
         [](CExpressionVariable *v, const QByteArray &s) {
             v->SetName("other");
             return v->MatchesSignature(s);
         }},
        {"formula", "<P> / <R>", false,
         [this](CExpressionVariable *, const QByteArray &s) { return Build("<R> / <P>")->MatchesSignature(s); }},
        {"input time", "<P@1> / <R>", true,
         [this](CExpressionVariable *, const QByteArray &s) {
             return Build("<P@2> / <R>", true)->MatchesSignature(s);
         }},
        {"data source", "<P> / <R>", false,
         [this](CExpressionVariable *v, const QByteArray &s) {
             m_pSimulation->m_RestartKey = "grid.y;q.1";
             return v->MatchesSignature(s);
         }},
        {"cut bytes", "<P> / <R>", false,
         [](CExpressionVariable *v, const QByteArray &s) { return v->MatchesSignature(s.left(s.size() / 2)); }},
    };
    for (const SCase &c : cases) {
        // Set again for each case because the "data source" case leaves another key behind.
        m_pSimulation->m_RestartKey = "grid.x;q.1";
        CExpressionVariable *reference = Build(c.formula, c.timeCompare);
        const QByteArray signature = reference->GetSignature();
        // The untouched variable has to match first, otherwise the false expected below would
        // prove nothing about the change.
        ASSERT_TRUE(reference->MatchesSignature(signature)) << c.what;
        EXPECT_FALSE(c.changeAndMatch(reference, signature)) << c.what;
    }
}

// A simulation with one structured block (2 x 2 x 1) and the variable "v"
// whose solution the fake lookup serves.
class ValueRangeTest : public IVariableTest
{
protected:
    void SetUp() override
    {
        m_nSimulation = OpenTestSimulation(m_nView, &m_pSimulation);
        m_pBlock = m_pSimulation->Add(TestModule::kBlockType);
        m_pBlock->SetGridType(1);
        m_pBlock->SetDimensions(IVector3D{2, 2, 1});
        m_pVariable = MakeField(m_nSimulation, "v");
    }

    // Offers four values as the solution of a variable on the block and returns the same object,
    // so that a test can look at its disposals and stored range afterwards.
    CArraySolution *Serve(qint64 variableId, QVector<double> values)
    {
        auto *solution = new CArraySolution(IVector3D{2, 2, 1}, std::move(values));
        m_Lookup.SetSolution(variableId, m_nSimulation, m_pBlock->GetId(), solution);
        return solution;
    }

    // The -1 asks for the range without naming an item; the cache test passes the id of the block
    // instead.
    VariableRange Range() { return m_pVariable->GetValueRange(m_nView, m_nSimulation, -1); }

    const qint64 m_nView = 1;
    CFakeSolutionLookup m_Lookup;
    qint64 m_nSimulation = -1;
    CTestSimulation *m_pSimulation = nullptr;
    CItem *m_pBlock = nullptr;
    IVariable *m_pVariable = nullptr;
};

TEST_F(ValueRangeTest, ScansTheBlockAndDisposesTheSolution)
{
    CArraySolution *solution = Serve(m_pVariable->GetId(), {3.0, -1.0, 7.5, 2.0});
    EXPECT_EQ(Range(), VariableRange(-1.0, 7.5));
    // One scan has to release the solution exactly once. The range found is also left in the
    // solution, as the next line checks.
    EXPECT_EQ(solution->m_nDisposals, 1);
    EXPECT_EQ(solution->GetValueRange(0, false), VariableRange(-1.0, 7.5));
}

// Solutions with row reads are scanned by rows; the range is the node
// loop's, down to the zero an extreme of 0 keeps (the first with i
// outermost: here (1, 2) before (2, 1), which storage order meets first).
TEST_F(ValueRangeTest, ARowScanGivesTheRangeOfTheNodeLoop)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct SCase
    {
        const char *name;
        double values[2][2]; // [i - 1][j - 1]
        double blank[2][2];  // empty when all zero: no blanking variable
        double min;
        double max;
        bool negativeZeroMin; // checked where the extreme is 0
        bool negativeZeroMax;
    };
    // A blanking value of 0 hides a point, so "blanked" keeps 3.0 at (1, 1) and 2.0 at (2, 2). In
    // "zero minimum" the -0.0 at (1, 2) is met first and the later 0.0 is not smaller, so the sign
    // bit stays. Blanking (1, 2) in the last case leaves the positive zero.
    const SCase cases[] = {
        {"plain", {{3.0, -1.0}, {7.5, 2.0}}, {}, -1.0, 7.5, false, false},
        {"blanked", {{3.0, -1.0}, {7.5, 2.0}}, {{1.0, 0.0}, {0.0, 1.0}}, 2.0, 3.0, false, false},
        {"NaN skipped, infinity kept", {{kNaN, 1.0}, {-kInf, 2.0}}, {}, -kInf, 2.0, false, false},
        {"zero minimum", {{1.0, -0.0}, {0.0, 4.0}}, {}, 0.0, 4.0, true, false},
        {"zero maximum", {{-1.0, -0.0}, {0.0, -4.0}}, {}, -4.0, 0.0, false, true},
        {"blanked first zero", {{1.0, -0.0}, {0.0, 4.0}}, {{1.0, 0.0}, {1.0, 1.0}}, 0.0, 4.0, false, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the range cached for the previous case would be returned and the new values
        // would go unread.
        m_pVariable->InvalidateCache();
        // Looks at three of the four entries, which is enough for this table: each case with
        // blanking has a nonzero value among them.
        const bool blanks = c.blank[0][0] != 0.0 || c.blank[0][1] != 0.0 || c.blank[1][0] != 0.0;
        IVariable *blank = nullptr;
        if (blanks) {
            blank = MakeField(m_nSimulation, "Hole");
            blank->SetBlanking(true);
            // The function reads the table through this pointer while the range is scanned, so the
            // table has to outlive the scan.
            const SCase *at = &c;
            m_Lookup.SetSolution(blank->GetId(), m_nSimulation, m_pBlock->GetId(),
                                 new CFunctionSolution({2, 2, 1}, {1, 1, 1}, CFunctionSolution::Scalar([at](
                                     qint64 i, qint64 j, qint64) { return at->blank[i - 1][j - 1]; })));
        }
        const SCase *at = &c;
        m_Lookup.SetSolution(m_pVariable->GetId(), m_nSimulation, m_pBlock->GetId(),
                             new CFunctionSolution({2, 2, 1}, {1, 1, 1}, CFunctionSolution::Scalar([at](
                                 qint64 i, qint64 j, qint64) { return at->values[i - 1][j - 1]; })));
        const VariableRange range = Range();
        EXPECT_EQ(range.first, c.min);
        EXPECT_EQ(range.second, c.max);
        // 0.0 and -0.0 compare as equal, so the comparison above can't tell them apart and the
        // sign bit needs its own check.
        if (c.min == 0.0) {
            EXPECT_EQ(std::signbit(range.first), c.negativeZeroMin);
        }
        if (c.max == 0.0) {
            EXPECT_EQ(std::signbit(range.second), c.negativeZeroMax);
        }
        // Removed so that the next case does not start with a blanking variable.
        if (blank)
            CVariableManager::Instance()->Remove(blank->GetId());
    }
}

TEST_F(ValueRangeTest, RangeStoredInTheSolutionIsTakenAsItIs)
{
    CArraySolution *solution = Serve(m_pVariable->GetId(), {3.0, -1.0, 7.5, 2.0});
    // The stored range lies outside the actual values on purpose: a scan would give -1 to 7.5, so
    // 10 to 20 can come from the solution alone.
    solution->SetValueRange(0, VariableRange(10.0, 20.0));
    EXPECT_EQ(Range(), VariableRange(10.0, 20.0));
}

TEST_F(ValueRangeTest, BlankedPointsNeverReachTheRange)
{
    IVariable *blank = MakeField(m_nSimulation, "Hole");
    blank->SetBlanking(true);
    // Zeros hide the second and third points, which hold both extremes, -1.0 and 7.5. What remains
    // is 3.0 and 2.0.
    Serve(blank->GetId(), {1.0, 0.0, 0.0, 1.0});
    Serve(m_pVariable->GetId(), {3.0, -1.0, 7.5, 2.0});
    EXPECT_EQ(Range(), VariableRange(2.0, 3.0));
}

TEST_F(ValueRangeTest, CachedPerSimulationTimeAndItem)
{
    Serve(m_pVariable->GetId(), {3.0, -1.0, 7.5, 2.0});
    Range();
    Range();
    // Two calls and one request: the second answer came from the cache. The count then rises by
    // one for a new item, for an invalidation and for a new time.
    EXPECT_EQ(m_Lookup.m_nSolutionRequests, 1);

    m_pVariable->GetValueRange(m_nView, m_nSimulation, m_pBlock->GetId());
    EXPECT_EQ(m_Lookup.m_nSolutionRequests, 2);

    m_pVariable->InvalidateCache();
    Range();
    EXPECT_EQ(m_Lookup.m_nSolutionRequests, 3);

    CSimulationManager::Instance()->SetSimulationTime(m_nView, m_nSimulation, 0.5);
    Range();
    EXPECT_EQ(m_Lookup.m_nSolutionRequests, 4);
    // The request carries the current time of the simulation, which GetValueRange is not given as
    // an argument.
    EXPECT_EQ(m_Lookup.m_RequestTimes.last(), 0.5);
}

TEST_F(ValueRangeTest, TimesThatAgreeInSixDigitsHaveTheirOwnRanges)
{
    Serve(m_pVariable->GetId(), {3.0, -1.0, 7.5, 2.0});
    // Both times round to 0.123457 at six significant digits. A cache key made from such a text
    // would hand the first range to the second time.
    for (double time : {0.1234567, 0.1234568}) {
        CSimulationManager::Instance()->SetSimulationTime(m_nView, m_nSimulation, time);
        Range();
        EXPECT_EQ(m_Lookup.m_RequestTimes.last(), time);
    }
    EXPECT_EQ(m_Lookup.m_nSolutionRequests, 2);
}

TEST_F(ValueRangeTest, NothingFoundGivesTheEmptyRangeAndAsksAgain)
{
    EXPECT_EQ(Range(), IVariable::EmptyRange());
    Range();
    // An empty result is not cached, so a solution that becomes available later is still found.
    EXPECT_EQ(m_Lookup.m_nSolutionRequests, 2);
}

TEST_F(ValueRangeTest, VariableOfNoOpenSimulationHasNoRange)
{
    Serve(m_pVariable->GetId(), {3.0, -1.0, 7.5, 2.0});
    // The simulation passed to GetValueRange is open, but the variable's own is not, and that
    // alone leaves the range empty. The lookup is not even asked.
    for (qint64 own : {qint64(-1), qint64(99)}) {
        m_pVariable->SetSimulationId(own);
        EXPECT_EQ(Range(), IVariable::EmptyRange()) << own;
    }
    EXPECT_EQ(m_Lookup.m_nSolutionRequests, 0);
}

TEST_F(ValueRangeTest, UnstructuredItemsScanNodesOrCells)
{
    m_pBlock->SetGridType(2);
    // The lookup is given a plain pointer, so this local variable has to keep the grid alive until
    // the last range is taken.
    auto grid = MakeGrid(IVector3D{2, 2, 2}, Lattice()); // 8 nodes, 1 cell
    m_Lookup.SetGrid(m_nSimulation, m_pBlock->GetId(), grid.get());
    m_Lookup.SetSolution(m_pVariable->GetId(), m_nSimulation, m_pBlock->GetId(),
                         new CListSolution({5.0, 1.0, 2.0, 3.0, 4.0, 6.0, 7.0, 8.0}));

    EXPECT_EQ(Range(), VariableRange(1.0, 8.0));
    // Moving to cell centres changes how many values are read. The grid has one cell, so just the
    // first value, 5.0, counts and the 1.0 and 2.0 after it are ignored.
    m_pVariable->SetDataLocation(2);
    m_pVariable->InvalidateCache();
    m_Lookup.SetSolution(m_pVariable->GetId(), m_nSimulation, m_pBlock->GetId(),
                         new CListSolution({5.0, 1.0, 2.0}));
    EXPECT_EQ(Range(), VariableRange(5.0, 5.0));
    // An unstructured solution answers by node at the cell centres too (a
    // formula over a cell-centred field reads its node means).
    m_pVariable->InvalidateCache();
    m_Lookup.SetSolution(m_pVariable->GetId(), m_nSimulation, m_pBlock->GetId(),
                         new CValuesUnstructredSolution({5.0, 1.0, 2.0, 3.0, 4.0, 6.0, 7.0, 8.0}));
    EXPECT_EQ(Range(), VariableRange(1.0, 8.0));
}

TEST_F(ValueRangeTest, InvalidationReachesDependents)
{
    CExpressionVariable *doubled = MakeFormula(m_nSimulation, "w", {m_pVariable->GetId()}, "<v> * 2");
    // The lookup serves the values of "w" directly, so the test is about its cache and not about
    // evaluating "<v> * 2".
    Serve(doubled->GetId(), {1.0, 2.0, 3.0, 4.0});
    doubled->GetValueRange(m_nView, m_nSimulation, -1);
    doubled->GetValueRange(m_nView, m_nSimulation, -1);
    EXPECT_EQ(m_Lookup.m_nSolutionRequests, 1);

    m_pVariable->InvalidateCache();
    doubled->GetValueRange(m_nView, m_nSimulation, -1);
    // Invalidating "v" must also drop the range held by "w", which reads it; otherwise the count
    // would stay at 1.
    EXPECT_EQ(m_Lookup.m_nSolutionRequests, 2);
}

TEST_F(IVariableTest, DrawablesOfTheVariableAndItsDependentsAreRefreshed)
{
    IVariable *p = MakeField(1, "P");
    CExpressionVariable *twice = MakeFormula(1, "twice", {p->GetId()}, "<P> * 2");
    IVariable *other = MakeField(1, "other");
    CTestDrawable showsP(1, 1, p->GetId());
    // Names the formula in the fourth argument, its vector slot, and has no scalar, so the refresh
    // has to look beyond scalars and beyond P itself.
    CTestDrawable showsTwice(2, 1, -1, twice->GetId());
    CTestDrawable showsOther(1, 1, other->GetId());

    p->RefreshDrawables();
    // One call refreshes a drawable once, whether it shows P directly or through a formula.
    EXPECT_EQ(showsP.m_nInvalidations, 1);
    EXPECT_EQ(showsTwice.m_nInvalidations, 1);
    EXPECT_EQ(showsOther.m_nInvalidations, 0);
}

TEST_F(IVariableTest, DetachingClearsEveryReferenceToTheVariableAndItsDependents)
{
    IVariable *p = MakeField(1, "P");
    CExpressionVariable *twice = MakeFormula(1, "twice", {p->GetId()}, "<P> * 2");
    IVariable *other = MakeField(1, "other");
    CTestDrawable all(1, 1, p->GetId(), p->GetId(), p->GetId());
    CTestDrawable dependent(1, 1, twice->GetId(), other->GetId(), twice->GetId());

    // Detaching P also detaches "twice", which can't be shown without its input.
    p->DetachFromDrawables();
    EXPECT_EQ(all.GetScalarVariable(), -1);
    EXPECT_EQ(all.GetVectorVariable(), -1);
    EXPECT_EQ(all.GetThresholdVariable(), -1);
    EXPECT_EQ(dependent.GetScalarVariable(), -1);
    // Slots are cleared one by one: the vector stays on "other" while the scalar and threshold
    // beside it are reset to -1.
    EXPECT_EQ(dependent.GetVectorVariable(), other->GetId());
    EXPECT_EQ(dependent.GetThresholdVariable(), -1);
}

} // namespace
