/*
 * Checks variables whose values come from a formula over other variables. A formula is typed with
 * names, stored with tokens that hold ids and times, and turned back into names for display, so it
 * survives a rename. The fixture makes scalar fields a, b, u, v and w and a vector of the last
 * three, and offers them all to each formula. The tests follow a formula from its text through its
 * inputs, validity and evaluation to its dependencies and gradients. The last one compiles
 * formulas without making a variable.
 */
#include "data/formula/CFieldExpr.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVectorVariable.h"
#include "data/variables/FormulaReferences.h"
#include "data/variables/VariableFormulaCheck.h"

#include "support/CapturedMessages.h"
#include "support/data/VariableBuilders.h"
#include "support/view/CTestDrawable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Builds the stored form of a reference. The time -1 stands for a reference that names no time.
QString Token(const IVariable *variable, double time = -1.0)
{
    return FormatFormulaToken({double(variable->GetId()), time});
}

class ExpressionVariableTest : public VariableTest
{
protected:
    void SetUp() override
    {
        m_pA = MakeField(-1, "a");
        m_pB = MakeField(-1, "b");
        m_pU = MakeField(-1, "u");
        m_pV = MakeField(-1, "v");
        m_pW = MakeField(-1, "w");
        m_pVelocity = new CVectorVariable(-1, IVector3D{m_pU->GetId(), m_pV->GetId(), m_pW->GetId()}, true);
        m_pVelocity->SetName("Vel");
    }

    // The variables that a formula may refer to by name; a name outside this list does not
    // resolve.
    QVector<qint64> All() const
    {
        return {m_pA->GetId(), m_pB->GetId(), m_pU->GetId(), m_pV->GetId(), m_pW->GetId(), m_pVelocity->GetId()};
    }

    CExpressionVariable *Formula(const QString &text, bool timeCompare = false)
    {
        return MakeFormula(-1, "f", All(), text, false, timeCompare);
    }

    IVariable *m_pA = nullptr;
    IVariable *m_pB = nullptr;
    IVariable *m_pU = nullptr;
    IVariable *m_pV = nullptr;
    IVariable *m_pW = nullptr;
    IVariable *m_pVelocity = nullptr;
};

TEST_F(ExpressionVariableTest, StoresReferencesAsTokensAndShowsNames)
{
    CExpressionVariable *f = Formula("<a> * 2 + <b> - <a>");
    EXPECT_TRUE(f->IsValid());
    EXPECT_FALSE(f->IsPrimary());
    EXPECT_EQ(f->GetStoredFormula(), Token(m_pA) + " * 2 + " + Token(m_pB) + " - " + Token(m_pA));
    EXPECT_EQ(f->GetFormula(false, false), "<a> * 2 + <b> - <a>");
    // <a> occurs twice but is one input, and the inputs keep the order of their first appearance.
    EXPECT_EQ(f->GetInputs(), (QVector<SVariableInput>{{double(m_pA->GetId()), -1}, {double(m_pB->GetId()), -1}}));
}

TEST_F(ExpressionVariableTest, ReferencesAsTypedBecomeTokensToo)
{
    CExpressionVariable *f = Formula("<a@0.50> - <a@0.5>", true);
    // The times 0.50 and 0.5 are equal as numbers, so they make one input, and the display form
    // writes both as 0.5.
    EXPECT_EQ(f->GetInputs().size(), 1);
    EXPECT_EQ(f->GetStoredFormula(), Token(m_pA, 0.5) + " - " + Token(m_pA, 0.5));
    // The stored tokens hold the id, so a new name shows up in the display form without setting
    // the formula again.
    m_pA->SetName("alpha");
    EXPECT_EQ(f->GetFormula(false, true), "<alpha@0.5> - <alpha@0.5>");
}

TEST_F(ExpressionVariableTest, InputsPerVariableAndTime)
{
    struct SCase
    {
        const char *text;
        QVector<double> times;
    };
    // The third case needs all seven decimals: if the times were rounded on the way to text and
    // back, both references would become one input.
    const SCase cases[] = {
        {"<a> + <a>", {-1}},
        {"<a@1> - <a@2>", {1, 2}},
        {"<a@0.1234567> - <a@0.1234568>", {0.1234567, 0.1234568}},
    };
    for (const SCase &c : cases) {
        CExpressionVariable *f = Formula(c.text, true);
        ASSERT_TRUE(f->IsValid()) << c.text;
        QVector<double> times;
        for (const SVariableInput &input : f->GetInputs())
            times.append(input.time);
        EXPECT_EQ(times, c.times) << c.text;

        // Setting the formula again from its display form keeps the inputs.
        CVariableManager::Instance()->NotifyVariableChanged(m_pA->GetId());
        times.clear();
        for (const SVariableInput &input : f->GetInputs())
            times.append(input.time);
        EXPECT_EQ(times, c.times) << c.text;
    }
}

TEST_F(ExpressionVariableTest, UnresolvedReferencesMakeTheVariableInvalid)
{
    CCapturedMessages messages;
    // In order: an unknown name, a missing time, an unclosed reference, no text at all, and a
    // missing operand.
    const char *texts[] = {"<c> + 1", "<a@> + 1", "<a", "", "<a> +"};
    for (const char *text : texts) {
        CExpressionVariable *f = Formula(text, true);
        EXPECT_FALSE(f->IsValid()) << text;
        // An invalid variable answers 999999 without reading its inputs, so a null array with a
        // count of zero is enough here.
        EXPECT_EQ(f->EvaluateScalar(nullptr, 0, false), 999999.0) << text;
        const DVector3D vector = f->EvaluateConstantVector();
        EXPECT_EQ(vector.x, 999999.0) << text;
        EXPECT_EQ(vector.z, 999999.0) << text;
    }
}

TEST_F(ExpressionVariableTest, TensorResultIsRefusedWithALogLine)
{
    CCapturedMessages messages;
    // The gradient of a vector has nine components, which fit neither a scalar nor a vector
    // result.
    CExpressionVariable *f = Formula("grad(<Vel>)");
    EXPECT_FALSE(f->IsValid());
    EXPECT_TRUE(messages.AnyContains(QString("CExpressionVariable %1: the formula yields a tensor").arg(f->GetId())));
}

TEST_F(ExpressionVariableTest, EvaluatesTheBoundInputs)
{
    CExpressionVariable *f = Formula("<a> * 2 + <b>");
    // With false each input takes one number. With true each takes three, and a scalar sits in the
    // first, so <b> is read from index 3.
    const double plain[] = {3.0, 4.0};
    EXPECT_EQ(f->EvaluateScalar(plain, 2, false), 10.0);
    const double triple[] = {3.0, 0.0, 0.0, 4.0, 0.0, 0.0};
    EXPECT_EQ(f->EvaluateScalar(triple, 2, true), 10.0);

    CExpressionVariable *g = Formula("<Vel> * <a>");
    EXPECT_EQ(g->GetValueKind(), 1);
    // The first three numbers are <Vel> and the next three belong to <a>, so the product is (2, 4,
    // 6).
    const double values[] = {1.0, 2.0, 3.0, 2.0, 2.0, 2.0};
    const DVector3D out = g->EvaluateVector(values, 2, true);
    EXPECT_EQ(out.x, 2.0);
    EXPECT_EQ(out.y, 4.0);
    EXPECT_EQ(out.z, 6.0);
    // Asked for a scalar, a vector formula gives the length of its result, here the root of 56.
    EXPECT_DOUBLE_EQ(g->EvaluateScalar(values, 2, true), std::sqrt(4.0 + 16.0 + 36.0));
}

TEST_F(ExpressionVariableTest, ConstantsEvaluateWithoutInputs)
{
    CExpressionVariable *k = MakeFormula(-1, "k", {}, "1.4");
    EXPECT_TRUE(k->IsValid());
    EXPECT_EQ(k->GetDataLocation(), 0);
    EXPECT_EQ(k->EvaluateConstantScalar(), 1.4);
}

TEST_F(ExpressionVariableTest, LocationIsThatOfTheFirstInputWithValues)
{
    CExpressionVariable *gamma = MakeFormula(-1, "gamma", {}, "1.4");
    IVariable *cells = MakeField(-1, "c", 2);
    const QVector<qint64> used{gamma->GetId(), m_pA->GetId(), cells->GetId()};
    struct SCase
    {
        const char *text;
        qint32 location;
    };
    // Location 0 means that there are no values on nodes or cells. The constant gamma is passed
    // over, so the third case takes 1 from <a>, while the fourth takes 2 from <c>, which comes
    // before <a>.
    const SCase cases[] = {
        {"2", 0},
        {"<gamma> * 2", 0},
        {"(<gamma> - 1) * <a>", 1},
        {"<gamma> * <c> + <a>", 2},
        {"<a> + <nothing>", 1}, // kept when the formula fails
    };
    for (const SCase &c : cases)
        EXPECT_EQ(MakeFormula(-1, "x", used, c.text)->GetDataLocation(), c.location) << c.text;
}

TEST_F(ExpressionVariableTest, SwitchingToAVectorResultDetachesDrawables)
{
    CExpressionVariable *f = Formula("<a>");
    // The drawable shows f as its scalar. Once f yields a vector it can no longer serve as one,
    // and the drawable falls back to -1.
    CTestDrawable drawable(1, -1, f->GetId());
    f->SetFormula("<Vel>", false, false);
    EXPECT_EQ(f->GetValueKind(), 1);
    EXPECT_EQ(drawable.GetScalarVariable(), -1);
}

TEST_F(ExpressionVariableTest, ReplaceInputIdRewritesTheToken)
{
    CExpressionVariable *f = MakeFormula(-1, "f", {m_pA->GetId()}, "<a> + 1");
    f->ReplaceInputId(m_pA->GetId(), m_pB->GetId());
    EXPECT_EQ(f->GetStoredFormula(), Token(m_pB) + " + 1");
    EXPECT_EQ(f->GetFormula(false, false), "<b> + 1");

    // A later re-set from the display form still resolves.
    CVariableManager::Instance()->NotifyVariableChanged(m_pB->GetId());
    // The variable was made with <a> as its only usable reference, so the replacement must have
    // reached that list too, or <b> would not resolve.
    EXPECT_TRUE(f->IsValid());
    EXPECT_EQ(f->GetFormula(false, false), "<b> + 1");
}

TEST_F(ExpressionVariableTest, ReferenceThatWouldCloseALoopIsRefused)
{
    CExpressionVariable *f = Formula("<a> + 1");
    CExpressionVariable *g = MakeFormula(-1, "g", {f->GetId()}, "<f> * 2");
    // Offering g and f itself makes both names resolvable, so the refusals below come from the
    // loop and not from an unknown name.
    f->SetUsedVariables({m_pA->GetId(), g->GetId(), f->GetId()});

    EXPECT_FALSE(f->SetFormula("<g> + 1", false, false));
    EXPECT_FALSE(f->SetFormula("<f> + 1", false, false));
    // The refused formulas have left no dependency behind, and f still accepts a proper one
    // afterwards.
    EXPECT_FALSE(f->DependsOn(f->GetId()));
    EXPECT_TRUE(f->SetFormula("<a> + 1", false, false));
    EXPECT_TRUE(g->IsValid());
}

TEST_F(ExpressionVariableTest, GradientSourcesNameTheDifferentiatedFields)
{
    CExpressionVariable *f = Formula("mag(grad(<a>)) + div(<Vel>)");
    ASSERT_TRUE(f->IsValid());
    EXPECT_TRUE(f->UsesGradients());
    const auto formula = f->GetCompiledFormula();
    // A scalar source names its own id, and a vector source the ids of its three components, in
    // the order of the formula.
    QVector<QVector<qint64>> ids;
    for (const SFieldExprGradientSource &source : formula->GetGradientSources())
        ids.append(f->GetGradientSourceIds(source));
    EXPECT_EQ(ids, (QVector<QVector<qint64>>{{m_pA->GetId()}, {m_pU->GetId(), m_pV->GetId(), m_pW->GetId()}}));
    // A source that fits none of the formula's inputs gives an empty list.
    EXPECT_TRUE(f->GetGradientSourceIds(SFieldExprGradientSource{7, 0}).isEmpty());
    EXPECT_FALSE(Formula("<a> * 2")->UsesGradients());
}

TEST_F(ExpressionVariableTest, CheckCompileReportsShapeGradientsAndErrors)
{
    const ReferenceNameTable table = BuildReferenceNameTable(All(), false);
    struct SCase
    {
        const char *text;
        bool compiles;
        qint32 errorPosition;
        qint32 shape;
        bool gradients;
        qint64 firstInput;
    };
    // Shape 0 is a scalar, 1 a vector and 2 a tensor. The tensor compiles here, although a
    // variable refuses it as its result. The error position is -1 on success, and for "3 +" it is
    // 3, the end of the text where an operand is missing.
    const SCase cases[] = {
        {"<b> * 2", true, -1, 0, false, m_pB->GetId()},
        {"<Vel> * 2", true, -1, 1, false, m_pVelocity->GetId()},
        {"grad(<a>)", true, -1, 1, true, m_pA->GetId()},
        {"grad(<Vel>)", true, -1, 2, true, m_pVelocity->GetId()},
        {"", false, 0, 0, false, -1},
        {"3 +", false, 3, 0, false, -1},
    };
    for (const SCase &c : cases) {
        SFormulaCheck check;
        EXPECT_EQ(CompileVariableFormula(c.text, table, false, false, check), c.compiles) << c.text;
        EXPECT_EQ(check.errorPosition, c.errorPosition) << c.text;
        // Shape and gradient use are compared only for formulas that compile.
        if (c.compiles) {
            EXPECT_EQ(check.shape, c.shape) << c.text;
            EXPECT_EQ(check.usesGradients, c.gradients) << c.text;
        }
        EXPECT_EQ(check.firstInputId, c.firstInput) << c.text;
    }
    SFormulaCheck check;
    CompileVariableFormula("grad(<a>) + grad(<b>)", table, false, false, check);
    // Both differentiated fields are listed, in the order in which the formula names them.
    EXPECT_EQ(check.gradientSourceIds, (QVector<qint64>{m_pA->GetId(), m_pB->GetId()}));
}

} // namespace
