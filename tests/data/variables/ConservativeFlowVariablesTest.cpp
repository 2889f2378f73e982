/*
 * Checks which variables CreateConservativeDerivedVariables makes from the fields of a simulation:
 * their names, formulas, locations, order of creation and behaviour on a second call. A test
 * registers its fields with Fields, sets members of m_pSimulation where it needs other values,
 * makes the call and then looks the results up by name. The lookups use location 0 for constants,
 * 1 for nodes and 2 for cell centres. Fields has to come before the call, which works from what is
 * registered at that moment and adds nothing when a required field is absent.
 */
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CGradientScalarVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVectorVariable.h"

#include "support/CapturedMessages.h"
#include "support/data/FlowCatalogueFixture.h"

#include <gtest/gtest.h>

namespace
{

// The sequence matters as well as the names, because the creation order test appends this array to
// its expected list. Vorticity has no [Q] suffix, unlike the other five, so it can clash with a
// plain field of that name.
const char *const GradientNames[] = {"Q-criterion[Q]",  "Lambda2[Q]", "Vorticity",
                                     "VorticityMag[Q]", "Helicity[Q]", "HelicityNorm[Q]"};

class ConservativeFlowVariablesTest : public FlowCatalogueTest
{
};

TEST_F(ConservativeFlowVariablesTest, TwoDimensionalFieldsGiveTheTwoDimensionalCatalogue)
{
    // Leaving out RW is what selects the two-dimensional catalogue: W[Q] is not made, and the RW
    // term drops out of the sums in Vmag[Q] and P[Q].
    Fields({"R", "RU", "RV", "RE"});
    m_pSimulation->CreateConservativeDerivedVariables(QString());

    EXPECT_EQ(Formula("U[Q]"), "<RU>/<R>");
    EXPECT_EQ(Formula("V[Q]"), "<RV>/<R>");
    EXPECT_EQ(Find("W[Q]"), nullptr);
    EXPECT_EQ(Formula("Vmag[Q]"), "sqrt(<RU> * <RU> + <RV> * <RV>) / <R>");
    EXPECT_EQ(Formula("P[Q]"), "(<gamma> - 1) * (<RE> - 0.5 * (<RU> * <RU> + <RV> * <RV>) / <R>)");
    for (const char *name : {"U[Q]", "V[Q]", "Vmag[Q]", "T[Q]", "P[Q]", "C[Q]", "M[Q]", "T0[Q]", "P0[Q]", "Rho0[Q]",
                             "Qd[Q]", "IntE[Q]", "H[Q]", "H0[Q]", "Cp[Q]"}) {
        const IVariable *variable = Find(name);
        // A fatal check, since the lines below dereference the pointer; a missing name ends the
        // test here with that name in the message.
        ASSERT_NE(variable, nullptr) << name;
        EXPECT_TRUE(variable->IsValid()) << name;
        EXPECT_FALSE(variable->IsUserDefined()) << name;
    }
    // The parentheses around the QStringList are needed because the preprocessor splits macro
    // arguments at commas inside braces. The same holds for the other braced lists given to
    // EXPECT_EQ.
    EXPECT_EQ(InputNames("Velocity"), (QStringList{"U[Q]", "V[Q]"}));
    EXPECT_EQ(InputNames("Momentum"), (QStringList{"RU", "RV"}));
    for (const char *name : GradientNames) {
        const IVariable *gradient = Find(name);
        ASSERT_NE(gradient, nullptr) << name;
        EXPECT_TRUE(gradient->IsGradientVariable()) << name;
        EXPECT_TRUE(gradient->IsValid()) << name;
    }
    // The gradient formula refers to the Velocity vector by name rather than to U[Q] and V[Q], so
    // it has the same form in two and three dimensions.
    EXPECT_EQ(Formula("Q-criterion[Q]"), "q(grad(<Velocity>))");
}

TEST_F(ConservativeFlowVariablesTest, ThreeDimensionalFormulas)
{
    Fields({"R", "RU", "RV", "RW", "RE"});
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    struct SCase
    {
        const char *name;
        const char *formula;
    };
    // Most entries refer to other derived variables, not to the raw fields. M[Q], for example,
    // reads Vmag[Q] and C[Q], C[Q] reads T[Q], and T[Q] reads P[Q], so renaming one entry breaks
    // the formulas that use it.
    const SCase cases[] = {
        {"U[Q]", "<RU>/<R>"},
        {"W[Q]", "<RW>/<R>"},
        {"Vmag[Q]", "sqrt(<RU> * <RU> + <RV> * <RV> + <RW> * <RW>) / <R>"},
        {"T[Q]", "<P[Q]> / (<Rgas> * <R>)"},
        {"P[Q]", "(<gamma> - 1) * (<RE> - 0.5 * (<RU> * <RU> + <RV> * <RV> + <RW> * <RW>) / <R>)"},
        {"C[Q]", "sqrt(<gamma> * <Rgas> * <T[Q]>)"},
        {"M[Q]", "<Vmag[Q]> / <C[Q]>"},
        {"T0[Q]", "<T[Q]> * (1 + 0.5 * (<gamma> - 1) * <M[Q]> * <M[Q]>)"},
        {"P0[Q]", "<P[Q]> * (1 + 0.5 * (<gamma> - 1) * <M[Q]> * <M[Q]>)^(<gamma> / (<gamma> - 1))"},
        {"Rho0[Q]", "<R> * (1 + 0.5 * (<gamma> - 1) * <M[Q]> * <M[Q]>)^(1 / (<gamma> - 1))"},
        {"Qd[Q]", "0.5 * <R> * <Vmag[Q]> * <Vmag[Q]>"},
        {"IntE[Q]", "<RE> / <R> - 0.5 * <Vmag[Q]> * <Vmag[Q]>"},
        {"H[Q]", "<IntE[Q]> + <P[Q]> / <R>"},
        {"H0[Q]", "<H[Q]> + 0.5 * <Vmag[Q]> * <Vmag[Q]>"},
        {"Cp[Q]", "(<P[Q]> - <Pinf>) / (0.5 * <Rhoinf> * <Vinf> * <Vinf>)"},
    };
    for (const SCase &c : cases) {
        EXPECT_EQ(Formula(c.name), c.formula) << c.name;
        const IVariable *variable = Find(c.name);
        ASSERT_NE(variable, nullptr) << c.name;
        EXPECT_TRUE(variable->IsValid()) << c.name;
        // Formulas that begin with a constant still hold node values.
        EXPECT_EQ(variable->GetDataLocation(), 1) << c.name;
    }
    EXPECT_EQ(InputNames("Velocity"), (QStringList{"U[Q]", "V[Q]", "W[Q]"}));
}

TEST_F(ConservativeFlowVariablesTest, DerivedFormulasEvaluate)
{
    Fields({"R", "RU", "RV", "RE"});
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    // U[Q] = RU / R with its inputs in order of appearance: RU, R.
    const double values[] = {6.0, 2.0};
    // Values are matched to inputs by position, so 6 is RU and 2 is R. The quotient is exactly 3
    // and needs no tolerance, while swapped inputs would give a third.
    EXPECT_EQ(Find("U[Q]")->EvaluateScalar(values, 2, false), 3.0);
}

TEST_F(ConservativeFlowVariablesTest, VariablesAreCreatedInCatalogueOrder)
{
    Fields({"R", "RU", "RV", "RW", "RE"});
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    // This is the creation order, not a dependency order: T[Q] stands before P[Q] although its
    // formula reads P[Q]. Constants come ahead of the formulas that use them, with Pinf, Rhoinf
    // and Vinf directly before Cp[Q].
    QStringList order{"gamma", "Rgas", "U[Q]", "V[Q]", "W[Q]", "Vmag[Q]", "T[Q]", "P[Q]", "C[Q]", "M[Q]",
                      "T0[Q]", "P0[Q]", "Rho0[Q]", "Qd[Q]", "IntE[Q]", "H[Q]", "H0[Q]", "Pinf", "Rhoinf", "Vinf",
                      "Cp[Q]", "Velocity", "Momentum"};
    for (const char *name : GradientNames)
        order.append(name);
    // Starting from the id of RE, the last field in the list, also requires the whole catalogue to
    // be newer than that field.
    qint64 previous = Find("RE")->GetId();
    for (const QString &name : order) {
        // The suffix test catches Pinf, Rhoinf and Vinf, which together with gamma and Rgas are
        // looked up at location 0. No other name in the list ends in "inf".
        const qint32 location = name == "gamma" || name == "Rgas" || name.endsWith("inf") ? 0 : 1;
        const IVariable *variable = Find(name, location);
        ASSERT_NE(variable, nullptr) << qPrintable(name);
        EXPECT_GT(variable->GetId(), previous) << qPrintable(name);
        // Moving the bound forward makes each comparison one between neighbours, so strictly
        // rising ids prove the order of the complete list.
        previous = variable->GetId();
    }
}

TEST_F(ConservativeFlowVariablesTest, ConstantsTakeTheSimulationValues)
{
    Fields({"R", "RU", "RV", "RE"});
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    struct SCase
    {
        const char *name;
        const char *formula;
    };
    // Constants are compared as formula text, so the number of digits counts: Pinf has to appear
    // as 0.714285714286, neither shorter nor longer.
    const SCase cases[] = {
        {"gamma", "1.4"}, {"Rgas", "287.22"}, {"Pinf", "0.714285714286"}, {"Rhoinf", "1"}, {"Vinf", "1"},
    };
    for (const SCase &c : cases) {
        const IVariable *constant = Find(c.name, 0);
        ASSERT_NE(constant, nullptr) << c.name;
        EXPECT_EQ(constant->GetFormula(false, false), c.formula) << c.name;
        // With the two default flags left as the fixture sets them there is no tooltip; the next
        // test turns them on and expects one.
        EXPECT_FALSE(constant->HasToolTip()) << c.name;
    }
}

TEST_F(ConservativeFlowVariablesTest, SeededDefaultsCarryAWarning)
{
    // Both flags are set before the call, because it is the call that gives the constants their
    // tooltips. One flag covers gamma and Rgas, the other the three free-stream constants.
    m_pSimulation->m_bDefaultGas = true;
    m_pSimulation->m_bAssumedFreeStream = true;
    Fields({"R", "RU", "RV", "RE"});
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    for (const char *name : {"gamma", "Rgas"})
        EXPECT_TRUE(Find(name, 0)->GetToolTip().startsWith("Seeded with a standard dry-air gas property")) << name;
    for (const char *name : {"Pinf", "Rhoinf", "Vinf"})
        EXPECT_TRUE(Find(name, 0)->GetToolTip().startsWith("Seeded with an assumed free-stream")) << name;
}

TEST_F(ConservativeFlowVariablesTest, RebuildKeepsEditedConstantsAndRestoresDerivedFormulas)
{
    Fields({"R", "RU", "RV", "RE"});
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    const int count = CVariableManager::Instance()->GetVariables().size();
    IVariable *gamma = Find("gamma", 0);
    IVariable *u = Find("U[Q]");
    const qint64 uId = u->GetId();
    gamma->SetFormula("1.3", false, false);
    u->SetFormula("<RU>", false, false);

    // Three different values keep the outcomes apart: 1.4 would mean the edit was reset to the
    // first value, 1.2 that the rebuild took the new simulation value, and 1.3 that the user's
    // edit survived.
    m_pSimulation->m_dGamma = 1.2;
    m_pSimulation->CreateConservativeDerivedVariables(QString());

    // An unchanged count shows that the second call reuses what exists and adds no duplicates.
    EXPECT_EQ(CVariableManager::Instance()->GetVariables().size(), count);
    EXPECT_EQ(Find("gamma", 0)->GetFormula(false, false), "1.3");
    // The derived variable is repaired in place. Its id stays the same, so whatever refers to U[Q]
    // by id still finds it after the rebuild.
    EXPECT_EQ(Find("U[Q]")->GetId(), uId);
    EXPECT_EQ(Formula("U[Q]"), "<RU>/<R>");
}

TEST_F(ConservativeFlowVariablesTest, CellCentreFieldsGetNoGradientQuantities)
{
    // The second argument places the fields at cell centres, and the derived variables follow them
    // there: U[Q] exists at location 2 and not at 1.
    Fields({"R", "RU", "RV", "RW", "RE"}, 2);
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    EXPECT_EQ(Formula("U[Q]", 2), "<RU>/<R>");
    EXPECT_NE(Find("Cp[Q]", 2), nullptr);
    EXPECT_NE(Find("Velocity", 2), nullptr);
    EXPECT_EQ(Find("U[Q]", 1), nullptr);
    // Both locations are searched, so a gradient quantity wrongly created at the nodes would be
    // noticed too.
    for (const char *name : GradientNames) {
        EXPECT_EQ(Find(name, 1), nullptr) << name;
        EXPECT_EQ(Find(name, 2), nullptr) << name;
    }
}

TEST_F(ConservativeFlowVariablesTest, NoGradientQuantitiesWhereTheSimulationDoesNotSupportThem)
{
    m_pSimulation->m_bSupportsDerived = false;
    Fields({"R", "RU", "RV", "RE"});
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    // Velocity is still made, which shows that the flag holds back the gradient quantities and not
    // the vector they are built on.
    EXPECT_NE(Find("Velocity"), nullptr);
    EXPECT_EQ(Find("Vorticity"), nullptr);
}

TEST_F(ConservativeFlowVariablesTest, PrefixNamesTheFieldsAndTheDerivedButNotTheConstants)
{
    Fields({"XR", "XRU", "XRV", "XRE"});
    m_pSimulation->CreateConservativeDerivedVariables("X");
    EXPECT_EQ(Formula("XU[Q]"), "<XRU>/<XR>");
    EXPECT_NE(Find("XCp[Q]"), nullptr);
    EXPECT_NE(Find("XVelocity"), nullptr);
    EXPECT_NE(Find("XMomentum"), nullptr);
    EXPECT_NE(Find("XQ-criterion[Q]"), nullptr);
    // Constants keep their plain names whatever the prefix, so catalogues with different prefixes
    // refer to the same gamma.
    EXPECT_NE(Find("gamma", 0), nullptr);
    EXPECT_EQ(Find("Xgamma", 0), nullptr);
    EXPECT_EQ(Find("U[Q]"), nullptr);
}

TEST_F(ConservativeFlowVariablesTest, NameTakenByAnotherKindBlocksOnlyThatGradientQuantity)
{
    Fields({"R", "RU", "RV", "RE", "Vorticity"});
    // The capture has to exist before the calls whose warnings it should collect.
    CCapturedMessages messages;
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    m_pSimulation->CreateConservativeDerivedVariables(QString());

    const QString line = QString("ISimulation: 'Vorticity' already exists and is not a gradient scalar - the "
                                 "derived Vorticity variable is not created for simulation %1")
                             .arg(m_nSimulation);
    // Two calls give two warnings: the clash is reported again on each rebuild, and the field that
    // holds the name stays as it was.
    EXPECT_EQ(messages.Warnings().filter(line).size(), 2);
    EXPECT_FALSE(Find("Vorticity")->IsGradientVariable());
    EXPECT_NE(Find("VorticityMag[Q]"), nullptr);
}

TEST_F(ConservativeFlowVariablesTest, MissingConservativeFieldsMakeNothing)
{
    Fields({"R", "RU", "RV"});
    // Counted after Fields, so the three fields are included and any variable added by the call
    // would show.
    const int count = CVariableManager::Instance()->GetVariables().size();
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    EXPECT_EQ(CVariableManager::Instance()->GetVariables().size(), count);
}

} // namespace
