/*
 * Checks which derived variables a simulation gains from fields named quantity@group, and which
 * formulas and inputs those variables get. Each fixture test registers its fields with Fields,
 * runs CreatePrimitiveDerivedVariables on m_pSimulation and then looks the results up by name. The
 * fields have to be in place before the build, because it decides from them what to make. Where
 * the whole outcome matters, Built turns it into one list that is compared with the expected
 * names.
 */
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "data/variables/PrimitiveFlowVariables.h"

#include "support/data/FlowCatalogueFixture.h"

#include <gtest/gtest.h>

namespace
{

// Built follows this order, so expected lists must keep it too. A variable not named here goes
// unnoticed by Built: gamma and Rgas are left out, which is why a build that recognises nothing
// still counts as empty.
const QStringList AllDerived{"Vmag[Q]", "T[Q]",    "C[Q]",  "M[Q]", "T0[Q]", "P0[Q]",    "Rho[Q]",   "E[Q]",
                             "Rho0[Q]", "Qd[Q]",   "IntE[Q]", "H[Q]", "H0[Q]", "Cp[Q]",   "Velocity", "Pinf",
                             "Rhoinf",  "Vinf",    "Vorticity"};

class PrimitiveFlowVariablesTest : public FlowCatalogueTest
{
protected:
    // The derived variables that exist after the build, in the order above.
    QStringList Built() const
    {
        QStringList built;
        for (const QString &name : AllDerived) {
            // Pinf, Rhoinf and Vinf are looked up at location 0, like gamma and Rgas below, and
            // the other names at location 1.
            const qint32 location = name.endsWith("inf") ? 0 : 1;
            if (Find(name, location))
                built.append(name);
        }
        return built;
    }
};

TEST(SplitFieldNameTest, QuantityAndGroupAroundTheFirstAtSign)
{
    struct SCase
    {
        const char *name;
        bool splits;
        const char *quantity;
        const char *group;
    };
    // The split is at the first @, so "a@b@c" gives "a" and "b@c". The group ends at the first
    // semicolon and both parts are trimmed. "u@ ;x" fails because its group is empty once cut and
    // trimmed.
    const SCase cases[] = {
        {"u@meanflow", true, "u", "meanflow"},
        {" U @ MeanFlow ; extra", true, "U", "MeanFlow"},
        {"p-static@mf;a;b", true, "p-static", "mf"},
        {"a@b@c", true, "a", "b@c"},
        {"u", false, "", ""},
        {"@meanflow", false, "", ""},
        {"u@", false, "", ""},
        {"u@ ;x", false, "", ""},
    };
    for (const SCase &c : cases) {
        QString quantity;
        QString group;
        EXPECT_EQ(SplitFieldName(c.name, quantity, group), c.splits) << c.name;
        if (c.splits) {
            EXPECT_EQ(quantity, c.quantity) << c.name;
            EXPECT_EQ(group, c.group) << c.name;
        }
    }
}

TEST_F(PrimitiveFlowVariablesTest, TwoDimensionalMeanFlow)
{
    Fields({"u@meanflow", "v@meanflow", "p@meanflow", "T@meanflow", "r@meanflow"});
    m_pSimulation->CreatePrimitiveDerivedVariables();

    // T[Q] and Rho[Q] are missing from the list because temperature and density are already there
    // as fields, and the formulas below use those fields directly.
    EXPECT_EQ(Built(), (QStringList{"Vmag[Q]", "C[Q]", "M[Q]", "T0[Q]", "P0[Q]", "E[Q]", "Rho0[Q]", "Qd[Q]",
                                    "IntE[Q]", "H[Q]", "H0[Q]", "Cp[Q]", "Velocity", "Pinf", "Rhoinf", "Vinf",
                                    "Vorticity"}));
    EXPECT_EQ(Formula("Vmag[Q]"), "sqrt(<u@meanflow> * <u@meanflow> + <v@meanflow> * <v@meanflow>)");
    EXPECT_EQ(Formula("C[Q]"), "sqrt(<gamma> * <Rgas> * <T@meanflow>)");
    EXPECT_EQ(Formula("E[Q]"), "<p@meanflow> / (<gamma> - 1) + 0.5 * <r@meanflow> * <Vmag[Q]> * <Vmag[Q]>");
    EXPECT_EQ(Formula("IntE[Q]"), "<p@meanflow> / ((<gamma> - 1) * <r@meanflow>)");
    EXPECT_EQ(Formula("Cp[Q]"), "(<p@meanflow> - <Pinf>) / (0.5 * <Rhoinf> * <Vinf> * <Vinf>)");
    EXPECT_EQ(InputNames("Velocity"), (QStringList{"u@meanflow", "v@meanflow"}));
    for (const QString &name : Built()) {
        const IVariable *variable = Find(name, name.endsWith("inf") ? 0 : 1);
        EXPECT_TRUE(variable->IsValid()) << qPrintable(name);
    }
    EXPECT_EQ(Find("C[Q]")->GetDataLocation(), 1);
}

TEST_F(PrimitiveFlowVariablesTest, FieldsAreRecognisedByQuantityAndGroup)
{
    // Each field alone, or with the partner it needs, and a variable that
    // exists only when the field was recognised.
    struct SCase
    {
        QStringList fields;
        const char *witness;
        bool recognised;
    };
    // A group may be written meanflow or mf in either case, or as a beginning of meanflow followed
    // by a star. "mf*" fails since meanflow does not begin with mf, and a star alone is refused.
    // In the quantity, case and a suffix after a hyphen do not matter, but longer words such as
    // pressure or rho are not accepted. Rho0[Q] is the witness for MACH because u, v and r alone
    // do not give it, as the table of the next test shows.
    const SCase cases[] = {
        {{"U @ MeanFlow ; extra", "v@mf"}, "Vmag[Q]", true},
        {{"u@mean*", "v@mf"}, "Vmag[Q]", true},
        {{"u@m*", "v@mf"}, "Vmag[Q]", true},
        {{"u@mf*", "v@mf"}, "Vmag[Q]", false},
        {{"u@*", "v@mf"}, "Vmag[Q]", false},
        {{"u@flow", "v@mf"}, "Vmag[Q]", false},
        {{"velocity@mf", "v@mf"}, "Vmag[Q]", false},
        {{"p-static@mf"}, "Cp[Q]", true},
        {{"P@MF"}, "Cp[Q]", true},
        {{"pressure@mf"}, "Cp[Q]", false},
        {{"t@MF"}, "C[Q]", true},
        {{"T-wall@mf"}, "C[Q]", true},
        {{"u@mf", "v@mf", "r-avg@mf"}, "Qd[Q]", true},
        {{"u@mf", "v@mf", "rho@mf"}, "Qd[Q]", false},
        {{"u@mf", "v@mf", "MACH@mf", "r@mf"}, "Rho0[Q]", true},
    };
    for (const SCase &c : cases) {
        Fields(c.fields);
        m_pSimulation->CreatePrimitiveDerivedVariables();
        EXPECT_EQ(Find(c.witness) != nullptr, c.recognised) << qPrintable(c.fields.join(", "));
        // Gives the next row a fresh fixture, so that fields of this row cannot supply a partner
        // there. Tearing down first keeps the calls paired with the SetUp before the test body and
        // the TearDown after it.
        TearDown();
        SetUp();
    }
}

TEST_F(PrimitiveFlowVariablesTest, DerivedTemperatureAndDensityTakeTheirRoles)
{
    struct SCase
    {
        QStringList fields;
        QStringList built;
    };
    // With p and T the density is derived, with p and r the temperature, which in turn allows
    // C[Q]. A mach field takes the place of M[Q] and opens T0[Q], P0[Q] and Rho0[Q], yet E[Q] and
    // Qd[Q] stay out as their formulas need Vmag[Q]. Without p neither missing quantity can be
    // derived, so u, v and r give just four variables.
    const SCase cases[] = {
        {{"u@mf", "v@mf", "p@mf", "T@mf"},
         {"Vmag[Q]", "C[Q]", "M[Q]", "T0[Q]", "P0[Q]", "Rho[Q]", "E[Q]", "Rho0[Q]", "Qd[Q]", "IntE[Q]", "H[Q]",
          "H0[Q]", "Cp[Q]", "Velocity", "Pinf", "Rhoinf", "Vinf", "Vorticity"}},
        {{"p@mf", "r@mf"}, {"T[Q]", "C[Q]", "IntE[Q]", "H[Q]", "Cp[Q]", "Pinf", "Rhoinf", "Vinf"}},
        {{"p@mf", "r@mf", "mach@mf"},
         {"T[Q]", "C[Q]", "T0[Q]", "P0[Q]", "Rho0[Q]", "IntE[Q]", "H[Q]", "Cp[Q]", "Pinf", "Rhoinf", "Vinf"}},
        {{"u@mf", "v@mf", "r@mf"}, {"Vmag[Q]", "Qd[Q]", "Velocity", "Vorticity"}},
        {{"u@mf", "v@mf", "r@mf", "mach@mf"}, {"Vmag[Q]", "Rho0[Q]", "Qd[Q]", "Velocity", "Vorticity"}},
        {{"p@mf"}, {"Cp[Q]", "Pinf", "Rhoinf", "Vinf"}},
        {{"x@mf", "y"}, {}},
    };
    for (const SCase &c : cases) {
        Fields(c.fields);
        m_pSimulation->CreatePrimitiveDerivedVariables();
        EXPECT_EQ(Built(), c.built) << qPrintable(c.fields.join(", "));
        TearDown();
        SetUp();
    }
}

TEST_F(PrimitiveFlowVariablesTest, DensityFromPressureAndTemperatureServesTheLaterRows)
{
    Fields({"u@mf", "v@mf", "p@mf", "T@mf"});
    m_pSimulation->CreatePrimitiveDerivedVariables();
    EXPECT_EQ(Formula("Rho[Q]"), "<p@mf> / (<Rgas> * <T@mf>)");
    // No density field exists here, so the formula refers to the derived Rho[Q] where it would
    // otherwise name the field.
    EXPECT_EQ(Formula("Qd[Q]"), "0.5 * <Rho[Q]> * <Vmag[Q]> * <Vmag[Q]>");
    EXPECT_EQ(Formula("M[Q]"), "<Vmag[Q]> / <C[Q]>");
}

TEST_F(PrimitiveFlowVariablesTest, NothingRecognisedStillSeedsTheGasConstants)
{
    // The name has no @ and therefore cannot be split into quantity and group.
    Fields({"density"});
    m_pSimulation->CreatePrimitiveDerivedVariables();
    EXPECT_NE(Find("gamma", 0), nullptr);
    EXPECT_NE(Find("Rgas", 0), nullptr);
    EXPECT_TRUE(Built().isEmpty());
}

TEST_F(PrimitiveFlowVariablesTest, LaterFieldOfTheSameRoleWins)
{
    // Both names count as pressure once the suffix is dropped; the formula must name the one
    // registered last.
    Fields({"p@meanflow", "p-avg@meanflow"});
    m_pSimulation->CreatePrimitiveDerivedVariables();
    EXPECT_EQ(Formula("Cp[Q]"), "(<p-avg@meanflow> - <Pinf>) / (0.5 * <Rhoinf> * <Vinf> * <Vinf>)");
}

TEST_F(PrimitiveFlowVariablesTest, SecondCatalogueRedefinesTheFirstOnesVariables)
{
    Fields({"R", "RU", "RV", "RE", "u@mf", "v@mf", "p@mf", "r@mf", "T@mf"});
    m_pSimulation->CreateConservativeDerivedVariables(QString());
    // Id and inputs are taken before the second build, since that build works on the same
    // variables.
    const qint64 vmag = Find("Vmag[Q]")->GetId();
    const QStringList velocity = InputNames("Velocity");

    m_pSimulation->CreatePrimitiveDerivedVariables();

    // The same id shows that the variable was redefined in place, not replaced, so ids held by
    // other variables still lead to it. Its formula now reads u@mf and v@mf, while Velocity keeps
    // the inputs it had.
    EXPECT_EQ(Find("Vmag[Q]")->GetId(), vmag);
    EXPECT_EQ(Formula("Vmag[Q]"), "sqrt(<u@mf> * <u@mf> + <v@mf> * <v@mf>)");
    EXPECT_EQ(InputNames("Velocity"), velocity);
    EXPECT_EQ(InputNames("Q-criterion[Q]"), (QStringList{"u@mf", "v@mf"}));
}

} // namespace
