/*
 * Compiles formula texts against a small set of names and checks the numbers that evaluation gives
 * back. A text becomes a CFieldExpr, a SFieldExprState is bound to it, the inputs are written into
 * the front registers of that state, and only then is the formula evaluated as a scalar or as a
 * vector. The compiled formula can be shared, while the registers belong to one state, so binding
 * has to come before the inputs and a recompiled formula has to be bound again. Derivatives do not
 * come from the registers but from an IFieldExprGradientSource passed to the evaluation. Most
 * checks are tables of text and expected value; the tests at the end cover binding, repeated use
 * and threads.
 */
#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaParser.h"
#include "data/formula/IFieldExprGradientSource.h"
#include "data/formula/SFieldExprState.h"

#include "support/data/CFakeFieldExprNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <thread>
#include <vector>

namespace {

// Doubles as the result of the helpers below when a state is not ready. It equals nothing, itself
// included, so it has to be checked with isnan.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kPi = 3.141592653589793;
const double kE = 2.718281828459045;

// Gradient tensors by source, the same at every node; records the calls.
class CFixedGradients : public IFieldExprGradientSource {
public:
    // Indexed by the source number that the compiled formula hands out. An entry has 3 values for
    // the gradient of a scalar and 9 values by rows for that of a vector.
    std::vector<std::vector<double>> tensors;
    // Pairs of source and node in the order of the calls, so that a test can see both how often
    // and in which order gradients were asked for.
    std::vector<std::pair<int, std::int64_t>> calls;

    void GetGradientAt(int source, std::int64_t node, double *out) override
    {
        calls.emplace_back(source, node);
        // at() throws for a source that has no tensor, so a formula with more gradient sources
        // than the test prepared cannot pass unnoticed.
        const std::vector<double> &t = tensors.at(size_t(source));
        // Writes as many values as the tensor holds; the caller's buffer needs room for 9 when the
        // source is a vector.
        std::copy(t.begin(), t.end(), out);
    }
};

// Inputs of the standard names: a = 2, b = 3, V = (1, 2, 2), W = (0, 0, 3).
void LoadStandardInputs(SFieldExprState &state)
{
    // Each input takes three registers, and a scalar is repeated in its three: a is at 0 to 2, b
    // at 3 to 5, V at 6 to 8 and W at 9 to 11. Tests that write registers directly rely on these
    // positions.
    const double inputs[] = {2, 2, 2, 3, 3, 3, 1, 2, 2, 0, 0, 3};
    // The copy does not check the size: the registers must already hold at least twelve values, so
    // the state has to be bound to a compiled formula first.
    std::copy(std::begin(inputs), std::end(inputs), state.registers.begin());
}

std::shared_ptr<CFieldExpr> Compile(const QString &text)
{
    // Static, so the formulas compiled here share one table of names that stays alive as long as
    // they may need it.
    static const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    auto expr = std::make_shared<CFieldExpr>();
    // An EXPECT, as ASSERT cannot be used in a function that returns a value. After a failure the
    // expression is still returned; its state is then not ready and the helpers answer NaN. This
    // report is what tells such a NaN from one that a case expects.
    EXPECT_TRUE(FormulaCompile(*expr, text, &names)) << text.toStdString() << ": "
                                                      << expr->GetErrorMessage().toStdString();
    return expr;
}

struct SVectorResult {
    double x, y, z;
};

SVectorResult EvaluateVector(const QString &text, IFieldExprGradientSource *gradients = nullptr)
{
    SFieldExprState state;
    FormulaBind(state, Compile(text));
    // Without a ready state there may be no registers to load, so this return has to come before
    // the inputs are written.
    if (!FormulaIsReady(state))
        return {kNaN, kNaN, kNaN};
    LoadStandardInputs(state);
    double out[3];
    // The standard inputs do not depend on the node, so node 0 stands for all of them.
    FormulaEvaluateVector(state, gradients, 0, out);
    return {out[0], out[1], out[2]};
}

double EvaluateScalar(const QString &text, IFieldExprGradientSource *gradients = nullptr)
{
    SFieldExprState state;
    FormulaBind(state, Compile(text));
    if (!FormulaIsReady(state))
        return kNaN;
    LoadStandardInputs(state);
    return FormulaEvaluateScalar(state, gradients, 0);
}

// Equal as IEEE values: NaN matches NaN, infinities match by sign, finite
// values within a few units in the last place.
void ExpectSameValue(double actual, double expected, const std::string &what)
{
    // NaN and infinity are handled first because a tolerance is no use for them: NaN compares
    // unequal to itself, and the difference of two equal infinities is NaN. For finite values the
    // tolerance grows with the expected value but not below 1e-12: an expected 0 allows 1e-12, an
    // expected 479001600 about 0.0005.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
    else if (std::isinf(expected))
        EXPECT_EQ(actual, expected) << what;
    else
        EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}

void ExpectSameVector(const SVectorResult &actual, const SVectorResult &expected, const std::string &what)
{
    // Compares by component, so a vector may mix finite, infinite and NaN parts, and a failure
    // names the component.
    ExpectSameValue(actual.x, expected.x, what + " x");
    ExpectSameValue(actual.y, expected.y, what + " y");
    ExpectSameValue(actual.z, expected.z, what + " z");
}

struct SScalarCase {
    const char *text;
    double value;
};

std::ostream &operator<<(std::ostream &os, const SScalarCase &c)
{
    return os << "'" << c.text << "'";
}

class FormulaScalarValueTest : public ::testing::TestWithParam<SScalarCase> {};

TEST_P(FormulaScalarValueTest, Evaluates)
{
    ExpectSameValue(EvaluateScalar(QString::fromUtf8(GetParam().text)), GetParam().value, GetParam().text);
}

// Pins down precedence and grouping. Powers group from the left, so 2^3^2 is 8^2 = 64 and not 2^9
// = 512. A leading minus binds tighter than the power, so -2^2 is (-2)^2 = 4. A comma list yields
// its last value. The remainder takes the sign of the dividend, so -7 % 3 is -1. Division by zero
// and a fractional power of a negative number give IEEE results, not errors.
INSTANTIATE_TEST_SUITE_P(
    Operators, FormulaScalarValueTest,
    ::testing::Values(SScalarCase{"2^3^2", 64}, SScalarCase{"-2^2", 4}, SScalarCase{"2^-1", 0.5},
                      SScalarCase{"--3", 3}, SScalarCase{"-+-3", 3}, SScalarCase{"1 - 2 - 3", -4},
                      SScalarCase{"8 / 4 / 2", 1}, SScalarCase{"1 + 2 * 3", 7}, SScalarCase{"2 * 3 ^ 2", 18},
                      SScalarCase{"(1 + 2) * 3", 9}, SScalarCase{"1, 2, 3", 3}, SScalarCase{"(1, 2)", 2},
                      SScalarCase{"7 % 3", 1}, SScalarCase{"-7 % 3", -1}, SScalarCase{"7.5 % 2", 1.5},
                      SScalarCase{"1e5", 1e5}, SScalarCase{"1.5E-3", 0.0015}, SScalarCase{"2.", 2},
                      SScalarCase{".25", 0.25}, SScalarCase{"3e+2", 300}, SScalarCase{"<a> * <b> - <a>", 4},
                      SScalarCase{"< spaced >", 0}, SScalarCase{"1/0", kInf}, SScalarCase{"-1/0", -kInf},
                      SScalarCase{"0/0", kNaN}, SScalarCase{"5 % 0", kNaN}, SScalarCase{"(-8)^(1/3)", kNaN},
                      SScalarCase{"1/0 - 1/0", kNaN}));

// A function written without parentheses takes only the operand next to it, so sin 2^2 is (sin
// 2)^2. The logarithm log is to base 10 and ln is the natural one. Halves round away from zero.
// The order of arguments matters with NaN: max(0/0, 3) is 3 but max(3, 0/0) is NaN, as a
// comparison "a > b ? a : b" gives, since it picks b whenever the comparison is false.
INSTANTIATE_TEST_SUITE_P(
    Builtins, FormulaScalarValueTest,
    ::testing::Values(
        SScalarCase{"abs(-2.5)", 2.5}, SScalarCase{"acos(1)", 0}, SScalarCase{"acos(2)", kNaN},
        SScalarCase{"asin(1)", kPi / 2}, SScalarCase{"atan(1)", kPi / 4}, SScalarCase{"atan2(1, 0)", kPi / 2},
        SScalarCase{"atan2(0, -1)", kPi}, SScalarCase{"ceil(1.2)", 2}, SScalarCase{"floor(-1.2)", -2},
        SScalarCase{"cos(pi)", -1}, SScalarCase{"cosh(0)", 1}, SScalarCase{"e", kE}, SScalarCase{"e()", kE},
        SScalarCase{"exp(1)", kE}, SScalarCase{"ln(e)", 1}, SScalarCase{"ln(0)", -kInf}, SScalarCase{"ln(-1)", kNaN},
        SScalarCase{"log(100)", 2}, SScalarCase{"log10(1000)", 3}, SScalarCase{"max(1, 2)", 2},
        SScalarCase{"max(2, 1)", 2}, SScalarCase{"max(0/0, 3)", 3}, SScalarCase{"max(3, 0/0)", kNaN},
        SScalarCase{"min(1, 2)", 1}, SScalarCase{"min(0/0, 3)", 3}, SScalarCase{"pi", kPi}, SScalarCase{"pi()", kPi},
        SScalarCase{"pow(2, 10)", 1024}, SScalarCase{"pow(-1, 0.5)", kNaN}, SScalarCase{"round(2.5)", 3},
        SScalarCase{"round(-2.5)", -3}, SScalarCase{"round(2.4)", 2}, SScalarCase{"sin(pi/2)", 1},
        SScalarCase{"sin 2", std::sin(2.0)}, SScalarCase{"sin 2^2", std::sin(2.0) * std::sin(2.0)},
        SScalarCase{"sin(2)^2", std::sin(2.0) * std::sin(2.0)}, SScalarCase{"sin -2", -std::sin(2.0)},
        SScalarCase{"sinh(0)", 0}, SScalarCase{"sqrt(16)", 4}, SScalarCase{"sqrt(-1)", kNaN},
        SScalarCase{"tan(pi/4)", 1}, SScalarCase{"tanh(0)", 0}));

// Arguments lose their fraction first: fac(3.9) is 3! = 6 and ncr(5.9, 2.9) is ncr(5, 2) = 10.
// Results too large for a 32-bit integer become infinity: 12! = 479001600 is returned, 13! =
// 6227020800 is not, and likewise ncr(30, 15) = 155117520 fits while ncr(40, 20) does not.
// Negative arguments, NaN and choosing more than there are, as in ncr(2, 5), give NaN rather than
// 0.
INSTANTIATE_TEST_SUITE_P(
    Counting, FormulaScalarValueTest,
    ::testing::Values(SScalarCase{"fac(0)", 1}, SScalarCase{"fac(1)", 1}, SScalarCase{"fac(5)", 120},
                      SScalarCase{"fac(12)", 479001600}, SScalarCase{"fac(13)", kInf}, SScalarCase{"fac(-1)", kNaN},
                      SScalarCase{"fac(3.9)", 6}, SScalarCase{"fac(0.5)", 1}, SScalarCase{"fac(5e9)", kInf},
                      SScalarCase{"fac(1/0)", kInf}, SScalarCase{"fac(0/0)", kNaN}, SScalarCase{"ncr(5, 2)", 10},
                      SScalarCase{"ncr(5, 3)", 10}, SScalarCase{"ncr(5, 0)", 1}, SScalarCase{"ncr(5, 5)", 1},
                      SScalarCase{"ncr(2, 5)", kNaN}, SScalarCase{"ncr(-1, 0)", kNaN}, SScalarCase{"ncr(5, -1)", kNaN},
                      SScalarCase{"ncr(5.9, 2.9)", 10}, SScalarCase{"ncr(30, 15)", 155117520},
                      SScalarCase{"ncr(40, 20)", kInf}, SScalarCase{"ncr(5e9, 1)", kInf},
                      SScalarCase{"ncr(0/0, 1)", kNaN}, SScalarCase{"ncr(3, 0/0)", kNaN},
                      SScalarCase{"npr(5, 2)", 20}, SScalarCase{"npr(5, 0)", 1}, SScalarCase{"npr(2, 5)", kNaN},
                      SScalarCase{"npr(13, 13)", kInf}, SScalarCase{"npr(12, 12)", 479001600}));

// A vector read as a scalar gives its length, so <V> is sqrt(1 + 4 + 4) = 3, whereas a tensor has
// no scalar reading and gives NaN. The cosine is 6 / (3 * 3) = 2/3, and it is 0 when a vector has
// no length or next to none, such as 3e-31. With outer(v, w) holding v[row] * w[column], the
// product outer(V, W) * outer(W, V) has the trace (W.W)(V.V) = 9 * 9 = 81.
INSTANTIATE_TEST_SUITE_P(
    VectorsToScalars, FormulaScalarValueTest,
    ::testing::Values(
        SScalarCase{"dot(<V>, <W>)", 6}, SScalarCase{"mag(<V>)", 3}, SScalarCase{"mag <V> * 2", 6},
        SScalarCase{"<V>", 3}, SScalarCase{"x(<V>)", 1}, SScalarCase{"y(<V>)", 2}, SScalarCase{"z(<W>)", 3},
        SScalarCase{"mag(<V> / mag(<V>))", 1}, SScalarCase{"cosangle(<V>, <W>)", 2.0 / 3.0},
        SScalarCase{"cosangle(vec(0, 0, 0), <V>)", 0}, SScalarCase{"cosangle(<V>, 1e-31 * <W>)", 0},
        SScalarCase{"cosangle(<V>, -<V>)", -1},
        // Tensors built from outer products; T = rows (1,2,0), (0,1,0), (0,0,3).
        SScalarCase{"trace(outer(<V>, <W>))", 6}, SScalarCase{"det(outer(<V>, <W>))", 0},
        SScalarCase{"det(outer(vec(1,0,0), vec(1,2,0)) + outer(vec(0,1,0), vec(0,1,0)) + outer(vec(0,0,1), "
                    "vec(0,0,3)))",
                    3},
        SScalarCase{"norm(outer(<V>, <W>))", 9}, SScalarCase{"trace(outer(<V>, <W>) * outer(<W>, <V>))", 81},
        SScalarCase{"x(outer(<V>, vec(1, 0, 0)) * vec(0, 1, 0))", 0},
        SScalarCase{"y(transpose(outer(<V>, vec(1, 0, 0))) * vec(0, 1, 0))", 0},
        SScalarCase{"x(transpose(outer(<V>, vec(1, 0, 0))) * vec(0, 1, 0))", 2},
        SScalarCase{"trace(skew(outer(<V>, <W>)))", 0}, SScalarCase{"trace(sym(outer(<V>, <W>)))", 6},
        SScalarCase{"outer(<V>, <W>)", kNaN}));

struct SVectorCase {
    const char *text;
    SVectorResult value;
};

std::ostream &operator<<(std::ostream &os, const SVectorCase &c)
{
    return os << "'" << c.text << "'";
}

class FormulaVectorValueTest : public ::testing::TestWithParam<SVectorCase> {};

TEST_P(FormulaVectorValueTest, Evaluates)
{
    ExpectSameVector(EvaluateVector(QString::fromUtf8(GetParam().text)), GetParam().value, GetParam().text);
}

// A scalar read as a vector fills all three components. A tensor times a vector differs by side:
// outer(V, W) * W is V (W.W) = 9 V, while W * outer(V, W) is (W.V) W = 6 W. The eigenvalues are
// those of the symmetric part, largest first: the block (1,2),(0,1) becomes (1,1),(1,1) with 2 and
// 0, and the third row adds 3. These cases pass no gradient source, so div, curl and grad give
// NaN.
INSTANTIATE_TEST_SUITE_P(
    Vectors, FormulaVectorValueTest,
    ::testing::Values(
        SVectorCase{"<V>", {1, 2, 2}}, SVectorCase{"<a>", {2, 2, 2}}, SVectorCase{"<V> + <W>", {1, 2, 5}},
        SVectorCase{"<V> - <W>", {1, 2, -1}}, SVectorCase{"-<V>", {-1, -2, -2}}, SVectorCase{"<a> * <V>", {2, 4, 4}},
        SVectorCase{"<V> * <a>", {2, 4, 4}}, SVectorCase{"<V> / <a>", {0.5, 1, 1}},
        SVectorCase{"<V> / 0", {kInf, kInf, kInf}}, SVectorCase{"cross(<V>, <W>)", {6, -3, 0}},
        SVectorCase{"vec(<a>, <b>, 1)", {2, 3, 1}}, SVectorCase{"outer(<V>, <W>) * <W>", {9, 18, 18}},
        SVectorCase{"<W> * outer(<V>, <W>)", {0, 0, 18}},
        SVectorCase{"eig(outer(vec(1,0,0), vec(1,2,0)) + outer(vec(0,1,0), vec(0,1,0)) + outer(vec(0,0,1), "
                    "vec(0,0,3)))",
                    {3, 2, 0}},
        SVectorCase{"eig(-outer(vec(1,0,0), vec(1,2,0)) - outer(vec(0,1,0), vec(0,1,0)) - outer(vec(0,0,1), "
                    "vec(0,0,3)))",
                    {0, -2, -3}}, SVectorCase{"eig(outer(<V>, <V>) / 0)", {kNaN, kNaN, kNaN}},
        SVectorCase{"vort(outer(vec(0,1,0), vec(1,0,0)))", {0, 0, 1}}, SVectorCase{"outer(<V>, <W>)", {kNaN, kNaN, kNaN}},
        SVectorCase{"div(<V>)", {kNaN, kNaN, kNaN}}, SVectorCase{"curl(<V>)", {kNaN, kNaN, kNaN}},
        SVectorCase{"grad(<a>)", {kNaN, kNaN, kNaN}}));

// Gradient functions over a fixed velocity gradient G at every node.
struct SGradientCase {
    const char *text;
    std::vector<double> gradient; // of <V>, 9 values by rows
    // A formula with a scalar result shows up here as the same number three times, because it is
    // evaluated as a vector.
    SVectorResult value;
};

std::ostream &operator<<(std::ostream &os, const SGradientCase &c)
{
    return os << "'" << c.text << "'";
}

class FormulaGradientValueTest : public ::testing::TestWithParam<SGradientCase> {};

TEST_P(FormulaGradientValueTest, Evaluates)
{
    CFixedGradients gradients;
    // Fills source 0 only, so the formulas of this suite may differentiate just one variable.
    // Several grad(<V>) in one text still work, as they share that source.
    gradients.tensors = {GetParam().gradient};
    ExpectSameVector(EvaluateVector(QString::fromUtf8(GetParam().text), &gradients), GetParam().value,
                     GetParam().text);
}

// Rows belong to the components of the vector and columns to the directions x, y, z, so the value
// 2 here is the change of Vx along y.
const std::vector<double> kSheared = {1, 2, 0, 0, 1, 0, 0, 0, 3};
const std::vector<double> kGeneral = {1, 2, 3, 4, 5, 6, 7, 8, 10};
// A rigid turn about z without strain: the symmetric part is zero. The next tensor is the opposite
// case, pure strain without rotation, which makes q and lambda2 change sign between the two.
const std::vector<double> kRotation = {0, -1, 0, 1, 0, 0, 0, 0, 0};
const std::vector<double> kStrain = {1, 0, 0, 0, -1, 0, 0, 0, 0};

// The products tell rows from columns: grad(<V>) * vec(1, 0, 0) picks the first column (1, 4, 7),
// and with the vector on the left the first row (1, 2, 3). For kGeneral the curl is (8 - 6, 3 - 7,
// 4 - 2) = (2, -4, 2). For kRotation q is half of 2 - 0, that is 1, and lambda2 is the middle
// eigenvalue of diag(-1, -1, 0), that is -1.
INSTANTIATE_TEST_SUITE_P(
    Gradients, FormulaGradientValueTest,
    ::testing::Values(
        SGradientCase{"eig(grad(<V>))", kSheared, {3, 2, 0}},
        SGradientCase{"eig(transpose(grad(<V>)))", kSheared, {3, 2, 0}},
        SGradientCase{"div(<V>)", kGeneral, {16, 16, 16}},
        SGradientCase{"trace(grad(<V>))", kGeneral, {16, 16, 16}},
        SGradientCase{"curl(<V>)", kGeneral, {2, -4, 2}},
        SGradientCase{"vort(grad(<V>))", kGeneral, {2, -4, 2}},
        SGradientCase{"det(grad(<V>))", kGeneral, {-3, -3, -3}},
        SGradientCase{"norm(grad(<V>))", kGeneral, {std::sqrt(304.0), std::sqrt(304.0), std::sqrt(304.0)}},
        SGradientCase{"grad(<V>) * vec(1, 0, 0)", kGeneral, {1, 4, 7}},
        SGradientCase{"vec(1, 0, 0) * grad(<V>)", kGeneral, {1, 2, 3}},
        SGradientCase{"transpose(grad(<V>)) * vec(1, 0, 0)", kGeneral, {1, 2, 3}},
        SGradientCase{"sym(grad(<V>)) * vec(0, 1, 0)", kGeneral, {3, 5, 7}},
        SGradientCase{"skew(grad(<V>)) * vec(0, 1, 0)", kGeneral, {-1, 0, 1}},
        SGradientCase{"(grad(<V>) * grad(<V>)) * vec(1, 0, 0)", kGeneral, {30, 66, 109}},
        SGradientCase{"(grad(<V>) - grad(<V>)) * <V>", kGeneral, {0, 0, 0}},
        SGradientCase{"(grad(<V>) / 2) * vec(0, 0, 1)", kGeneral, {1.5, 3, 5}},
        SGradientCase{"(-grad(<V>)) * vec(0, 0, 1)", kGeneral, {-3, -6, -10}},
        SGradientCase{"(2 * grad(<V>)) * vec(0, 0, 1)", kGeneral, {6, 12, 20}},
        SGradientCase{"q(grad(<V>))", kRotation, {1, 1, 1}},
        SGradientCase{"q(grad(<V>))", kStrain, {-1, -1, -1}},
        SGradientCase{"lambda2(grad(<V>))", kRotation, {-1, -1, -1}},
        SGradientCase{"lambda2(grad(<V>))", kStrain, {1, 1, 1}},
        SGradientCase{"grad(<V>)", kGeneral, {kNaN, kNaN, kNaN}}));

TEST(FormulaEvaluateTest, ScalarGradientIsAVector)
{
    CFixedGradients gradients;
    gradients.tensors = {{0.5, -1, 2}};
    const SVectorResult value = EvaluateVector(QStringLiteral("grad(<a>)"), &gradients);
    // Compared exactly, since the three values of the source are passed on without any arithmetic.
    EXPECT_EQ(value.x, 0.5);
    EXPECT_EQ(value.y, -1);
    EXPECT_EQ(value.z, 2);
}

TEST(FormulaEvaluateTest, GradientsAreFetchedPerSourceAtTheNode)
{
    SFieldExprState state;
    // Sources are numbered in the order in which the text first uses them: b is 0 and W is 1. The
    // second grad(<b>) gets no number of its own.
    FormulaBind(state, Compile(QStringLiteral("x(grad(<b>)) + div(<W>) + y(grad(<b>))")));
    ASSERT_TRUE(FormulaIsReady(state));
    CFixedGradients gradients;
    // From these, x(grad(<b>)) is 1, div(<W>) is 1 + 2 + 4 = 7 and y(grad(<b>)) is 10.
    gradients.tensors = {{1, 10, 100}, {1, 0, 0, 0, 2, 0, 0, 0, 4}};
    LoadStandardInputs(state);
    EXPECT_EQ(FormulaEvaluateScalar(state, &gradients, 41), 1 + 7 + 10);
    EXPECT_EQ(FormulaEvaluateScalar(state, &gradients, 42), 1 + 7 + 10);
    // One call for each source and evaluation, although grad(<b>) occurs twice, and nothing is
    // kept from node 41 when node 42 is evaluated. The node number reaches the source unchanged.
    const std::vector<std::pair<int, std::int64_t>> expected = {{0, 41}, {1, 41}, {0, 42}, {1, 42}};
    EXPECT_EQ(gradients.calls, expected);
}

TEST(FormulaEvaluateTest, RepeatedEvaluationUsesTheNewInputs)
{
    SFieldExprState state;
    FormulaBind(state, Compile(QStringLiteral("(<a> + 1) * 2 - x(<V>)")));
    ASSERT_TRUE(FormulaIsReady(state));
    // The second row, for instance, gives (5 + 1) * 2 - 1 = 11. A result left over from the row
    // before would show, since the three expected values differ.
    const struct {
        double a;
        double vx;
        double expected;
    } nodes[] = {{1, 0, 4}, {5, 1, 11}, {-1, -3, 3}};
    for (const auto &node : nodes) {
        // Only the inputs are rewritten between evaluations, without binding again. A scalar input
        // needs all three of its registers set; of V the formula reads just x, in register 6.
        std::fill(state.registers.begin(), state.registers.begin() + 3, node.a);
        state.registers[6] = node.vx;
        EXPECT_EQ(FormulaEvaluateScalar(state, nullptr, 0), node.expected) << node.a;
    }
}

TEST(FormulaEvaluateTest, StateIsNotReadyWithoutACurrentFormula)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    auto failed = std::make_shared<CFieldExpr>();
    EXPECT_FALSE(FormulaCompile(*failed, QStringLiteral("1 +"), &names));
    auto uncompiled = std::make_shared<CFieldExpr>();

    // Three ways to have no usable formula: no object, an object whose compilation failed, and one
    // that was never compiled.
    const std::shared_ptr<const CFieldExpr> formulas[] = {nullptr, failed, uncompiled};
    for (const auto &formula : formulas) {
        SFieldExprState state;
        // A working formula is bound first, so that the next binding has registers and a serial to
        // clear.
        FormulaBind(state, Compile(QStringLiteral("1")));
        FormulaBind(state, formula);
        EXPECT_FALSE(FormulaIsReady(state));
        EXPECT_TRUE(state.registers.empty());
        EXPECT_EQ(state.boundSerial, -1);
        EXPECT_TRUE(std::isnan(FormulaEvaluateScalar(state, nullptr, 0)));
        // Starts from zeros, so the NaN found afterwards must have been written by the evaluation.
        double out[3] = {0, 0, 0};
        FormulaEvaluateVector(state, nullptr, 0, out);
        EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]) && std::isnan(out[2]));
        FormulaEvaluate(state, nullptr, 0); // does nothing, and does not crash
    }
}

TEST(FormulaEvaluateTest, RecompiledFormulaNeedsBindingAgain)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    auto expr = std::make_shared<CFieldExpr>();
    ASSERT_TRUE(FormulaCompile(*expr, QStringLiteral("<a> + 1"), &names));
    SFieldExprState state;
    FormulaBind(state, expr);
    LoadStandardInputs(state);
    EXPECT_EQ(FormulaEvaluateScalar(state, nullptr, 0), 3);

    // The new formula has more registers than the bound copy.
    ASSERT_TRUE(FormulaCompile(*expr, QStringLiteral("mag(cross(<V>, <W>) * 2 + vec(1, 2, 3)) + <a>"), &names));
    EXPECT_FALSE(FormulaIsReady(state));
    EXPECT_TRUE(std::isnan(FormulaEvaluateScalar(state, nullptr, 0)));

    FormulaBind(state, expr);
    ASSERT_TRUE(FormulaIsReady(state));
    // The inputs are written again after the new binding. With cross(V, W) = (6, -3, 0) the vector
    // is (12, -6, 0) + (1, 2, 3) = (13, -4, 3), and a adds 2 to its length.
    LoadStandardInputs(state);
    EXPECT_DOUBLE_EQ(FormulaEvaluateScalar(state, nullptr, 0), std::sqrt(13.0 * 13 + 4 * 4 + 3 * 3) + 2);
}

// States on several threads share one compiled formula.
TEST(FormulaEvaluateTest, ThreadsShareOneCompiledFormula)
{
    // Held through a pointer to const: the threads only read the formula, and everything they
    // write lives in their own states.
    const std::shared_ptr<const CFieldExpr> expr =
        Compile(QStringLiteral("sqrt(x(<V>)^2 + y(<V>)^2 + z(<V>)^2) / <a> + max(<a>, <b>)"));
    const int threadCount = 4;
    const int nodeCount = 20000;
    // Sized in full before the threads start. Each thread then writes its own row, so no lock is
    // needed and no vector grows while another thread uses it.
    std::vector<std::vector<double>> results(threadCount, std::vector<double>(nodeCount));
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            // One state for each thread, since evaluation works in its registers. A state shared
            // here would mix the inputs of different nodes.
            SFieldExprState state;
            FormulaBind(state, expr);
            for (int n = 0; n < nodeCount; ++n) {
                // Depends on the thread as well as the node, so the threads expect different
                // results at the same node and a mix-up between them becomes visible.
                const double a = 1 + n % 7 + t;
                std::fill(state.registers.begin(), state.registers.begin() + 3, a);
                std::fill(state.registers.begin() + 3, state.registers.begin() + 6, 4.0);
                // V = (n, 2n, 2n) has the length 3n, which gives the check below a closed form.
                // For thread 0 and node 8, a is 2 and the result is 24 / 2 + max(2, 4) = 16.
                state.registers[6] = n;
                state.registers[7] = 2 * n;
                state.registers[8] = 2 * n;
                results[size_t(t)][size_t(n)] = FormulaEvaluateScalar(state, nullptr, n);
            }
        });
    // The results may be read only after the joins, which also make the writes of the threads
    // visible here.
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t)
        for (int n = 0; n < nodeCount; ++n) {
            const double a = 1 + n % 7 + t;
            ASSERT_DOUBLE_EQ(results[size_t(t)][size_t(n)], 3.0 * n / a + std::max(a, 4.0)) << t << " " << n;
        }
}

} // namespace
