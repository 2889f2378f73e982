/*
 * Exercises a derived variable that turns a kind number and three component ids into a formula
 * over gradients. The fixture registers fields U, V and W in one simulation, and each test reads
 * formula, validity, inputs or ids back from a variable built on them. The formula text names a
 * vector variable, so tests that expect one first register a CVectorVariable over the same
 * components.
 */
#include "data/variables/CGradientScalarVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVectorVariable.h"

#include "support/data/VariableBuilders.h"

#include <gtest/gtest.h>

namespace
{

class GradientScalarVariableTest : public VariableTest
{
protected:
    void SetUp() override
    {
        m_nSimulation = OpenTestSimulation();
        m_pU = MakeField(m_nSimulation, "U");
        m_pV = MakeField(m_nSimulation, "V");
        m_pW = MakeField(m_nSimulation, "W");
    }

    IVector3D Velocity() const { return IVector3D{m_pU->GetId(), m_pV->GetId(), m_pW->GetId()}; }

    qint64 m_nSimulation = -1;
    IVariable *m_pU = nullptr;
    IVariable *m_pV = nullptr;
    IVariable *m_pW = nullptr;
};

TEST_F(GradientScalarVariableTest, KindsGiveTheirFormulaAndValueKind)
{
    // Has to be registered and named before the loop, because every non-empty formula below refers
    // to the components through this vector's name.
    auto *velocity = new CVectorVariable(m_nSimulation, Velocity(), true);
    velocity->SetName("Velocity");
    struct SCase
    {
        qint32 kind;
        const char *formula;
        qint32 valueKind;
    };
    // Only kind 2, the bare curl, has value kind 1; kind 3 wraps the same curl in mag and is back
    // at 0. Kind 6 has no formula but still counts as valid, since validity hangs on the
    // components and not on the kind.
    const SCase cases[] = {
        {0, "q(grad(<Velocity>))", 0},
        {1, "lambda2(grad(<Velocity>))", 0},
        {2, "curl(<Velocity>)", 1},
        {3, "mag(curl(<Velocity>))", 0},
        {4, "dot(<Velocity>, curl(<Velocity>))", 0},
        {5, "cosangle(<Velocity>, curl(<Velocity>))", 0},
        {6, "", 0},
    };
    for (const SCase &c : cases) {
        CGradientScalarVariable gradient(m_nSimulation, c.kind, Velocity(), false);
        EXPECT_EQ(gradient.GetFormula(true, true), c.formula) << c.kind;
        EXPECT_EQ(gradient.GetValueKind(), c.valueKind) << c.kind;
        EXPECT_EQ(gradient.GetAuxKind(), c.valueKind) << c.kind;
        EXPECT_TRUE(gradient.IsValid()) << c.kind;
        EXPECT_TRUE(gradient.UsesGradients()) << c.kind;
        EXPECT_FALSE(gradient.IsPrimary()) << c.kind;
    }
}

TEST_F(GradientScalarVariableTest, FormulaNeedsAVectorOfExactlyTheComponents)
{
    // Neither vector may serve for (U, V, W): this one lacks the third component, the next has the
    // right ids in the wrong order. The formula therefore stays empty.
    auto *partial = new CVectorVariable(m_nSimulation, IVector3D{m_pU->GetId(), m_pV->GetId(), -1}, true);
    partial->SetName("UV");
    auto *reordered = new CVectorVariable(m_nSimulation, IVector3D{m_pV->GetId(), m_pU->GetId(), m_pW->GetId()}, true);
    reordered->SetName("VUW");
    auto *gradient = new CGradientScalarVariable(m_nSimulation, 3, Velocity(), true);
    EXPECT_EQ(gradient->GetFormula(false, false), "");

    // Registered after the gradient, which must still find it: the vector is looked up when asked
    // for, not once at construction.
    auto *velocity = new CVectorVariable(m_nSimulation, Velocity(), true);
    velocity->SetName("Velocity");
    EXPECT_EQ(gradient->FindVectorName(), "Velocity");

    // A vector of another simulation does not serve.
    const qint64 other = OpenTestSimulation();
    auto *foreign = new CVectorVariable(other, IVector3D{m_pU->GetId(), m_pV->GetId(), -1}, true);
    foreign->SetName("Foreign");
    // A missing third component has to be missing in the vector too, so (U, V, -1) now matches UV.
    gradient->Configure(0, IVector3D{m_pU->GetId(), m_pV->GetId(), -1});
    EXPECT_EQ(gradient->GetFormula(false, false), "q(grad(<UV>))");
}

TEST_F(GradientScalarVariableTest, ValidOnlyWithTheFirstTwoComponents)
{
    struct SCase
    {
        IVector3D components;
        bool valid;
        int inputs;
    };
    // Two inputs occur in valid and invalid rows alike, so it matters which components exist, not
    // how many. Id 999 belongs to no variable and is dropped like -1: (U, 999, W) has two inputs
    // and is invalid.
    const SCase cases[] = {
        {Velocity(), true, 3},
        {IVector3D{m_pU->GetId(), m_pV->GetId(), -1}, true, 2},
        {IVector3D{m_pU->GetId(), -1, m_pW->GetId()}, false, 2},
        {IVector3D{-1, m_pV->GetId(), m_pW->GetId()}, false, 2},
        {IVector3D{m_pU->GetId(), 999, m_pW->GetId()}, false, 2},
    };
    for (const SCase &c : cases) {
        CGradientScalarVariable gradient(m_nSimulation, 0, c.components, false);
        EXPECT_EQ(gradient.IsValid(), c.valid);
        EXPECT_EQ(gradient.GetInputs().size(), c.inputs);
    }
}

TEST_F(GradientScalarVariableTest, ConfigureRedefinesInPlace)
{
    IVariable *cells = MakeField(m_nSimulation, "Uc", 2);
    auto *gradient = new CGradientScalarVariable(m_nSimulation, 2, Velocity(), true);
    const qint64 id = gradient->GetId();
    // The id must survive, as other variables refer to this one by it. Kind 2 to 4 takes the value
    // kind from 1 to 0, and the mix of locations 2 and 1 gives 2.
    gradient->Configure(4, IVector3D{cells->GetId(), m_pV->GetId(), -1});
    EXPECT_EQ(gradient->GetId(), id);
    EXPECT_EQ(gradient->GetKind(), 4);
    EXPECT_EQ(gradient->GetValueKind(), 0);
    EXPECT_EQ(gradient->GetDataLocation(), 2);
    EXPECT_EQ(gradient->GetDependencyIds(false), (QVector<qint64>{cells->GetId(), m_pV->GetId()}));
}

TEST_F(GradientScalarVariableTest, ReplaceInputIdRewritesComponents)
{
    IVariable *other = MakeField(m_nSimulation, "U2");
    CGradientScalarVariable gradient(m_nSimulation, 0, Velocity(), false);
    gradient.ReplaceInputId(m_pU->GetId(), other->GetId());
    EXPECT_EQ(gradient.GetComponentIds(), (IVector3D{other->GetId(), m_pV->GetId(), m_pW->GetId()}));
    EXPECT_EQ(gradient.GetDependencyIds(false), (QVector<qint64>{other->GetId(), m_pV->GetId(), m_pW->GetId()}));
}

} // namespace
