/*
 * Holds the evaluation of whole rows of nodes to the results of evaluating node by node, bit for
 * bit. For each formula, SInputRows supplies the same input values to both ways: EvaluateNodes
 * copies them into the registers of an SFieldExprState, while the row functions read them through
 * pointers. CNodeGradients supplies gradients and records who asked for what, so the requests are
 * compared along with the values. The remaining tests cover row states without gradients, without
 * some of the input rows, or not ready for use.
 */
#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaParser.h"
#include "data/formula/IFieldExprGradientSource.h"
#include "data/formula/SFieldExprRowState.h"
#include "data/formula/SFieldExprState.h"

#include "support/data/CFakeFieldExprNames.h"
#include "support/data/ValueBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Input values that reach the corners of the arithmetic: zeros of both
// signs (division by zero), NaN, infinities, huge and subnormal values.
const double kValues[] = {2.0, -3.0, 0.0, 0.5, kNaN, kInf, -kInf, 1e308, -0.0, 7.25, 1e-310, 13.0, -1.0, 1.0, 0.3};
// Fifteen values. ValueOf and CNodeGradients take their indices modulo this count, so the table
// can grow without changes there.
constexpr int kValueCount = int(sizeof(kValues) / sizeof(kValues[0]));

// Depends on nothing but its arguments, so both evaluations can be given equal inputs. Node 41,
// input 2, component 1 gives 41 * 5 + 5 + 4 = 214, and 214 % 15 = 4 picks the NaN. The node must
// not be negative, or the index would be too.
double ValueOf(std::int64_t node, int input, int component)
{
    return kValues[(node * (3 + input) + 5 * component + 2 * input) % kValueCount];
}

// Gradients that differ by node and source, of the widths the formula's
// sources have; records the calls.
class CNodeGradients : public IFieldExprGradientSource {
public:
    // Keeps a reference, so the formula has to outlive this object.
    explicit CNodeGradients(const CFieldExpr &formula) : m_formula(formula) {}

    std::vector<std::pair<int, std::int64_t>> calls;

    // Writes 9 values for the gradient of a vector and 3 for that of a scalar, so out needs room
    // for the width of its source. For source 1, node 0 and c = 2 the index is (0 + 8 + 7) % 15 =
    // 0, which is 2.0.
    void GetGradientAt(int source, std::int64_t node, double *out) override
    {
        calls.emplace_back(source, node);
        const int count = m_formula.GetGradientSources().at(size_t(source)).shape == FieldExprVector ? 9 : 3;
        for (int c = 0; c < count; ++c)
            out[c] = kValues[(node + 4 * c + 7 * source) % kValueCount];
    }

private:
    const CFieldExpr &m_formula;
};

std::shared_ptr<const CFieldExpr> Compile(const char *text)
{
    static const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    auto expr = std::make_shared<CFieldExpr>();
    // Not an ASSERT, which cannot be used in a function that returns a value. The expression is
    // returned after a failure too, so a caller that depends on success checks IsCompiled().
    EXPECT_TRUE(FormulaCompile(*expr, QString::fromUtf8(text), &names))
        << text << ": " << expr->GetErrorMessage().toStdString();
    return expr;
}

// The inputs of `count` nodes from firstNode as rows: scalars a, b and the
// unused ones one row three times, vectors V, W three rows.
struct SInputRows {
    // Entry 3 * i + c belongs to component c of input i. The pointers refer to the buffers in
    // rows, so this object must live as long as they are in use.
    std::vector<std::vector<double>> rows;
    std::vector<const double *> pointers;

    SInputRows(const CFieldExpr &formula, std::int64_t firstNode, std::int64_t count)
    {
        const int inputs = formula.GetInputCount();
        rows.assign(size_t(3 * inputs), std::vector<double>(size_t(count)));
        pointers.resize(size_t(3 * inputs));
        for (int i = 0; i < inputs; ++i) {
            // Inputs 2 and 3 are <V> and <W> in the standard fake names; a change of their order
            // there has to be followed here.
            const bool vector = i == 2 || i == 3;
            for (int c = 0; c < 3; ++c) {
                std::vector<double> &row = rows[size_t(3 * i + c)];
                for (std::int64_t p = 0; p < count; ++p)
                    row[size_t(p)] = ValueOf(firstNode + p, i, vector ? c : 0);
                pointers[size_t(3 * i + c)] = vector ? row.data() : rows[size_t(3 * i)].data();
            }
        }
    }
};

// The vectors lie one after another, with component c of the p-th node at 3 * p + c.
struct SNodeResults {
    std::vector<double> scalars, vectors;
    std::vector<std::pair<int, std::int64_t>> calls;
};

// Node by node, the inputs written into the registers before each run.
SNodeResults EvaluateNodes(const std::shared_ptr<const CFieldExpr> &formula, const SInputRows &inputs,
                           std::int64_t firstNode, std::int64_t count)
{
    SNodeResults results;
    SFieldExprState state;
    FormulaBind(state, formula);
    // Two recorders, because each node is evaluated twice. The lists are required to agree below,
    // so one of them can stand for both.
    CNodeGradients scalarGradients(*formula), vectorGradients(*formula);
    for (std::int64_t p = 0; p < count; ++p) {
        // The input registers come first in the register file and are laid out like the pointers,
        // three per input, so the same index serves both.
        for (size_t r = 0; r < inputs.pointers.size(); ++r)
            state.registers[r] = inputs.pointers[r][p];
        results.scalars.push_back(FormulaEvaluateScalar(state, &scalarGradients, firstNode + p));
        double vector[3];
        FormulaEvaluateVector(state, &vectorGradients, firstNode + p, vector);
        results.vectors.insert(results.vectors.end(), vector, vector + 3);
    }
    EXPECT_EQ(scalarGradients.calls, vectorGradients.calls);
    results.calls = scalarGradients.calls;
    return results;
}

// Every operator, built-in, shape and gradient function the formulas have.
const char *const kFormulas[] = {
    "<a>", "<V>", "2 + 3", "1, <a>", "(<b>, <V>)", "<a> + <b>", "<V> + <W>", "<V> - <W>", "<a> - <b>", "-<a>",
    "-<V>", "<a> * <b>", "<a> * <V>", "<V> * <b>", "<V> / <a>", "<a> / <b>", "1 / (<a> - <a>)", "<a> / 0",
    "0 / 0", "<a> % <b>", "<a> ^ 2", "<a> ^ <b>", "<b> ^ 0.5", "abs(<a>)", "acos(<a>)", "asin(<b>)", "atan(<a>)",
    "atan2(<a>, <b>)", "ceil(<a>)", "cos(<a>)", "cosh(<b>)", "e * <a>", "exp(<a>)", "fac(<a>)", "floor(<b>)",
    "ln(<a>)", "log(<a>)", "log10(<b>)", "max(<a>, <b>)", "min(<a>, <b>)", "ncr(<a>, <b>)", "npr(<a>, <b>)",
    "pi + <b>", "pow(<a>, <b>)", "round(<a>)", "sin(<a>)", "sinh(<a>)", "sqrt(<a>)", "tan(<b>)", "tanh(<a>)",
    "mag(<V>)", "dot(<V>, <W>)", "cross(<V>, <W>)", "outer(<V>, <W>)", "vec(<a>, <b>, 1)", "x(<V>)", "y(<W>)",
    "z(<V>)", "trace(outer(<V>, <W>))", "det(outer(<V>, <W>) + outer(<W>, vec(1, <a>, 2)))",
    "norm(outer(<V>, <W>))", "transpose(outer(<V>, <W>)) * <V>", "sym(outer(<V>, <W>)) * <W>",
    "skew(outer(<V>, <W>)) * <V>", "eig(outer(<V>, <W>) + outer(<W>, <V>))", "q(outer(<V>, <W>))",
    "lambda2(outer(<V>, <W>))", "vort(outer(<V>, <W>))", "cosangle(<V>, <W>)", "outer(<V>, <W>) * <W>",
    "<V> * outer(<V>, <W>)", "(outer(<V>, <W>) * outer(<W>, <V>)) * vec(1, 2, 3)", "grad(<a>)", "grad(<V>)",
    "div(<V>)", "curl(<W>)", "x(grad(<b>)) + div(<W>) * q(grad(<V>))", "eig(grad(<V>)) / <a>",
    "sqrt(<a>^2 + <b>^2) / <a>"};

// The nodes from firstNode to firstNode + count - 1. A start other than 0 shows whether node
// numbers, and not positions in the row, reach the gradient source.
struct SRun {
    std::int64_t firstNode;
    std::int64_t count;
};

// One node, an odd run, and runs over one block and over several.
const SRun kRuns[] = {{0, 1}, {41, 7}, {1000, kFormulaRowBlock + 37}, {3, 3 * kFormulaRowBlock + 1}};

TEST(FormulaRowEvaluationTest, EveryFormulaGivesTheNodeEvaluationsBits)
{
    for (const char *text : kFormulas) {
        const std::shared_ptr<const CFieldExpr> formula = Compile(text);
        ASSERT_TRUE(formula->IsCompiled()) << text;
        // One state across the runs, as a caller reuses it row after row.
        SFieldExprRowState rows;
        FormulaBindRows(rows, formula);
        ASSERT_TRUE(FormulaRowsAreReady(rows)) << text;
        for (const SRun &run : kRuns) {
            const SInputRows inputs(*formula, run.firstNode, run.count);
            const SNodeResults expected = EvaluateNodes(formula, inputs, run.firstNode, run.count);
            // Filled with -1 so that entries the evaluation fails to write stand out.
            std::vector<double> scalars(size_t(run.count), -1.0), vectors(size_t(3 * run.count), -1.0);
            CNodeGradients scalarGradients(*formula), vectorGradients(*formula);
            FormulaEvaluateScalarRows(rows, &scalarGradients, run.firstNode, run.count, inputs.pointers.data(),
                                      scalars.data());
            FormulaEvaluateVectorRows(rows, &vectorGradients, run.firstNode, run.count, inputs.pointers.data(),
                                      vectors.data());
            for (std::int64_t p = 0; p < run.count; ++p) {
                // Bits are compared because == would reject two equal NaNs and accept 0.0 for
                // -0.0.
                ASSERT_EQ(ValueBits(scalars[size_t(p)]), ValueBits(expected.scalars[size_t(p)]))
                    << text << " node " << run.firstNode + p << ": " << scalars[size_t(p)] << " against "
                    << expected.scalars[size_t(p)];
                for (int c = 0; c < 3; ++c) {
                    const size_t at = size_t(3 * p + c);
                    ASSERT_EQ(ValueBits(vectors[at]), ValueBits(expected.vectors[at]))
                        << text << " node " << run.firstNode + p << " component " << c << ": " << vectors[at]
                        << " against " << expected.vectors[at];
                }
            }
            // The expected list finishes one node before the next begins, so evaluating in blocks
            // must not change the order or the number of gradient requests.
            EXPECT_EQ(scalarGradients.calls, expected.calls) << text;
            EXPECT_EQ(vectorGradients.calls, expected.calls) << text;
        }
    }
}

// A null gradient source is allowed. The factor 0 does not hide the missing divergence, since 0 *
// NaN is NaN.
TEST(FormulaRowEvaluationTest, WithoutGradientsEveryGradientIsNaN)
{
    const std::shared_ptr<const CFieldExpr> formula = Compile("x(grad(<a>)) + 0 * div(<V>)");
    SFieldExprRowState rows;
    FormulaBindRows(rows, formula);
    const SInputRows inputs(*formula, 0, 5);
    double out[5];
    FormulaEvaluateScalarRows(rows, nullptr, 0, 5, inputs.pointers.data(), out);
    for (double value : out)
        EXPECT_TRUE(std::isnan(value));
}

TEST(FormulaRowEvaluationTest, AMissingInputRowReadsItsInitialValue)
{
    const std::shared_ptr<const CFieldExpr> formula = Compile("<a> + 2 * <b> + 1");
    SFieldExprRowState rows;
    FormulaBindRows(rows, formula);
    const double a[3] = {1, 2, 3};
    std::vector<const double *> inputs(size_t(3 * formula->GetInputCount()), nullptr);
    // A scalar input has the same row under its three pointers. The pointers for <b> stay null, so
    // it keeps its initial 0 and the first result is 1 + 2 * 0 + 1 = 2.
    inputs[0] = inputs[1] = inputs[2] = a;
    double out[3];
    FormulaEvaluateScalarRows(rows, nullptr, 0, 3, inputs.data(), out);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[2], 4);
}

TEST(FormulaRowEvaluationTest, AnUnreadyStateGivesNaNThroughout)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    auto failed = std::make_shared<CFieldExpr>();
    EXPECT_FALSE(FormulaCompile(*failed, QStringLiteral("1 +"), &names));
    auto recompiled = std::make_shared<CFieldExpr>();
    ASSERT_TRUE(FormulaCompile(*recompiled, QStringLiteral("<a>"), &names));

    SFieldExprRowState stale;
    FormulaBindRows(stale, recompiled);
    // The state shares this object and was bound to its former serial, so compiling it again makes
    // the state stale.
    ASSERT_TRUE(FormulaCompile(*recompiled, QStringLiteral("<a> + <b> * 2"), &names));
    SFieldExprRowState unbound, uncompiled;
    FormulaBindRows(uncompiled, failed);
    for (SFieldExprRowState *state : {&stale, &unbound, &uncompiled}) {
        EXPECT_FALSE(FormulaRowsAreReady(*state));
        const double a[2] = {1, 2};
        // Three pointers for each of the six inputs, null after the first three.
        const double *inputs[18] = {a, a, a};
        // Zeros beforehand, so an output left untouched fails the NaN checks.
        double scalars[2] = {0, 0}, vectors[6] = {0, 0, 0, 0, 0, 0};
        FormulaEvaluateScalarRows(*state, nullptr, 0, 2, inputs, scalars);
        FormulaEvaluateVectorRows(*state, nullptr, 0, 2, inputs, vectors);
        for (double value : scalars)
            EXPECT_TRUE(std::isnan(value));
        for (double value : vectors)
            EXPECT_TRUE(std::isnan(value));
    }
    // Binding a formula that failed to compile reserves no buffer and records no serial.
    EXPECT_TRUE(uncompiled.buffer.empty());
    EXPECT_EQ(uncompiled.boundSerial, -1);
}

} // namespace
