/*
 * Checks a solution whose values are evaluated from a registered variable, a formula or a vector
 * variable, over a list of structured input solutions. The tests register variables, feed inputs
 * with known node functions, and compare node, vector, range and row reads with values worked out
 * by hand or with each other. Inputs are listed in the order of the variable ids given to the
 * formula. They are locals that count their disposals, so one input can serve several solutions in
 * a test.
 */
#include "data/solution/derived/CSolutionVariable.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVectorVariable.h"
#include "support/CapturedMessages.h"
#include "support/data/CFunctionSolution.h"
#include "support/data/VariableBuilders.h"
#include "support/data/ValueBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr qint64 kSimulation = 5;

// An input that is not available: it narrows no window.
class CUnavailableSolution : public CFunctionSolution
{
public:
    using CFunctionSolution::CFunctionSolution;
    bool IsAvailable() const override { return false; }
};

// Small boxes get a different value at each node: scale 1 gives 321 at i = 1, j = 2, k = 3, so
// swapped indices show up. The scales used here keep the values exact in a double, which is why
// tests can compare with EXPECT_EQ.
CFunctionSolution::VectorAt Ramp(double scale)
{
    return CFunctionSolution::Scalar([scale](qint64 i, qint64 j, qint64 k) { return scale * (i + 10 * j + 100 * k); });
}

class SolutionVariableTest : public VariableTest
{
protected:
    void SetUp() override
    {
        a = MakeField(kSimulation, "A")->GetId();
        b = MakeField(kSimulation, "B")->GetId();
        c = MakeField(kSimulation, "C")->GetId();
    }
    // A new solution over inputs the test keeps; the inputs see one
    // disposal each when it is deleted.
    std::unique_ptr<CSolutionVariable, void (*)(CSolutionVariable *)> Make(const QVector<CSolution *> &inputs,
                                                                            qint64 variableId)
    {
        // Deletion goes through Dispose because that is what reaches the inputs. Declare a
        // solution after its inputs: locals are destroyed in reverse order, so the inputs are
        // still alive when it disposes them.
        return {new CSolutionVariable(inputs, variableId, kSimulation, 1, -1.0, {}),
                [](CSolutionVariable *solution) { solution->Dispose(); }};
    }

    qint64 a = -1, b = -1, c = -1;
};

TEST_F(SolutionVariableTest, InputsAreGatheredAtTheNodeForEveryWayOfReading)
{
    CFunctionSolution first({4, 3, 2}, {1, 1, 1}, Ramp(1.0));
    CFunctionSolution second({4, 3, 2}, {1, 1, 1}, Ramp(-2.0));
    const qint64 formula = MakeFormula(kSimulation, "Sum", {a, b}, "<A> + 10 * <B>")->GetId();
    auto solution = Make({&first, &second}, formula);
    // With r = i + 10 j + 100 k, A is r and B is -2 r, so A + 10 B is -19 r. Node (1, 1, 1) has r
    // = 111 and reads -2109.
    const auto expected = [](qint64 i, qint64 j, qint64 k) { return -19.0 * (i + 10 * j + 100 * k); };
    for (qint64 k = 1; k <= 2; ++k)
        for (qint64 j = 1; j <= 3; ++j)
            for (qint64 i = 1; i <= 4; ++i) {
                const double value = expected(i, j, k);
                // GetValue takes a linear index, the other reads take i, j, k from 1; the
                // conversion ties both to the same node.
                const qint64 index = solution->GetLinearIndex(i, j, k);
                DVector3D into;
                EXPECT_EQ(solution->GetValueAt(i, j, k), value);
                EXPECT_EQ(solution->GetValueAtIJK({i, j, k}), value);
                EXPECT_EQ(solution->GetValue(index), value);
                EXPECT_EQ(solution->GetVectorAt(i, j, k), (DVector3D{value, value, value}));
                EXPECT_EQ(solution->GetVectorAtIJKInto({i, j, k}, into), value);
                EXPECT_EQ(into, (DVector3D{value, value, value}));
            }
    // Disposed ahead of the end of scope, so that the counters can be read while the inputs still
    // exist.
    solution.reset();
    EXPECT_EQ(first.disposeCount, 1);
    EXPECT_EQ(second.disposeCount, 1);
}

TEST_F(SolutionVariableTest, TheBoxIsTheIntersectionOfTheAvailableInputs)
{
    const qint64 formula = MakeFormula(kSimulation, "Sum", {a, b, c}, "<A> + <B> + <C>")->GetId();
    CFunctionSolution wide({5, 4, 3}, {1, 1, 1}, Ramp(1.0));
    // Wide spans i 1..5, j 1..4, k 1..3 and this one i 2..5, j 1..4, k 2..3. The common box starts
    // at (2, 1, 2) and has 4, 4 and 2 nodes.
    CFunctionSolution shifted({4, 4, 2}, {2, 1, 2}, Ramp(1.0));
    // Its single node (1, 1, 1) lies outside shifted, so intersecting this box as well would leave
    // nothing.
    CUnavailableSolution unavailable({1, 1, 1}, {1, 1, 1}, Ramp(1.0));
    wide.SetPrecision(0);
    shifted.SetPrecision(0);
    auto solution = Make({&wide, &shifted, &unavailable}, formula);
    EXPECT_TRUE(solution->IsAvailable());
    EXPECT_EQ(solution->GetOrigin(), (IVector3D{2, 1, 2}));
    EXPECT_EQ(solution->GetNodeDims(), (IVector3D{4, 4, 2}));
    EXPECT_EQ(solution->GetWindowMin(), (IVector3D{2, 1, 2}));
    EXPECT_EQ(solution->GetWindowMax(), (IVector3D{5, 4, 3}));
    // The precision, unlike the box, takes the unavailable input into account: the other two are
    // set to 0, and the solution without the third input gives 0.
    EXPECT_EQ(solution->GetPrecision(), 1);

    auto single = Make({&wide, &shifted}, formula);
    EXPECT_EQ(single->GetPrecision(), 0);

    // An empty list leaves no box to intersect. The solution is unavailable, yet reports 2 nodes
    // along each axis rather than 0.
    auto none = Make({}, formula);
    EXPECT_FALSE(none->IsAvailable());
    EXPECT_EQ(none->GetNodeDims(), (IVector3D{2, 2, 2}));
    auto onlyUnavailable = Make({&unavailable}, formula);
    EXPECT_FALSE(onlyUnavailable->IsAvailable());
}

// An id without a variable leaves nothing to evaluate, so node, vector and range reads give 0
// without touching the input, as its read counter shows. Even a range requested with true must not
// scan the nodes.
TEST_F(SolutionVariableTest, WithoutARegisteredVariableEveryReadIsZero)
{
    for (qint64 id : {qint64(-1), qint64(987654)}) {
        CFunctionSolution input({2, 2, 2}, {1, 1, 1}, Ramp(1.0));
        auto solution = Make({&input}, id);
        EXPECT_EQ(solution->GetValue(3), 0.0) << id;
        EXPECT_EQ(solution->GetValueAt(2, 2, 1), 0.0) << id;
        EXPECT_EQ(solution->GetVectorAt(2, 2, 1), DVector3D{}) << id;
        EXPECT_EQ(solution->GetValueRange(0, true), (SolutionRange{0.0, 0.0})) << id;
        EXPECT_EQ(input.reads, 0) << id;
    }
}

TEST_F(SolutionVariableTest, AFormulaThatDidNotCompileReadsTheUnsetMarkerAndSaysSoOnce)
{
    CExpressionVariable *broken = MakeFormula(kSimulation, "Broken", {a}, "<A> +");
    ASSERT_FALSE(broken->IsValid());
    CFunctionSolution input({3, 3, 3}, {1, 1, 1}, Ramp(1.0));
    // Capturing starts before the solution exists, so a warning given while it is built is counted
    // too.
    CCapturedMessages messages;
    auto solution = Make({&input}, broken->GetId());
    for (qint64 node = 0; node < 27; ++node)
        EXPECT_EQ(solution->GetValue(node), 999999.0);
    EXPECT_EQ(solution->GetVector(0), (DVector3D{999999.0, 999999.0, 999999.0}));
    const QString message = QString("CSolutionVariable: variable %1 has no usable compiled formula - it reads "
                                    "DEFAULT_VALUE at every node")
                                .arg(broken->GetId());
    // The 27 value reads and the vector read share one warning; otherwise a pass over a large
    // block would flood the log.
    EXPECT_EQ(messages.Warnings().filter(message).size(), 1);
    // A broken formula leaves the solution usable, so callers can't detect the marker values
    // through IsUsable.
    EXPECT_TRUE(solution->IsUsable());
}

TEST_F(SolutionVariableTest, RangesFollowTheKindOfTheVariable)
{
    CFunctionSolution x({3, 2, 2}, {1, 1, 1}, Ramp(1.0));
    CFunctionSolution y({3, 2, 2}, {1, 1, 1}, Ramp(-1.0));
    CFunctionSolution z({3, 2, 2}, {1, 1, 1}, Ramp(0.5));
    // Component c of the vector variable comes from input c, so its range must equal that input's
    // scalar range, 111 to 223 for x. Negating y puts its smallest value where x has its largest.
    auto *vector = new CVectorVariable(kSimulation, IVector3D{a, b, c}, true);
    auto components = Make({&x, &y, &z}, vector->GetId());
    CFunctionSolution *inputs[3] = {&x, &y, &z};
    // This c hides the fixture's variable id of the same name.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(components->GetValueRange(c, true), inputs[c]->GetValueRange(0, true)) << c;
        EXPECT_EQ(components->GetValueMinLocation(c), inputs[c]->GetValueMinLocation(0)) << c;
        EXPECT_EQ(components->GetValueMaxLocation(c), inputs[c]->GetValueMaxLocation(0)) << c;
    }

    const qint64 constant = MakeFormula(kSimulation, "Five", {}, "2 + 3")->GetId();
    auto five = Make({}, constant);
    EXPECT_EQ(five->GetValueRange(2, true), (SolutionRange{5.0, 5.0}));
    EXPECT_EQ(five->GetValueMaxLocation(2), (IVector3D{1, 1, 1}));

    // A formula's range leaves out the nodes where it is not finite: 1 / A
    // is infinite where A is 0 and the root NaN where A is negative.
    CFunctionSolution signedRamp({3, 1, 1}, {1, 1, 1}, CFunctionSolution::Scalar([](qint64 i, qint64, qint64) {
                                     return static_cast<double>(i - 2);
                                 }));
    const qint64 inverse = MakeFormula(kSimulation, "Inverse", {a}, "1 / <A>")->GetId();
    auto inverted = Make({&signedRamp}, inverse);
    // The nodes read -1, infinity and 1, and the infinite one must not become the maximum.
    EXPECT_EQ(inverted->GetValueRange(0, true), (SolutionRange{-1.0, 1.0}));
    EXPECT_EQ(inverted->GetValueMinLocation(0), (IVector3D{1, 1, 1}));
    EXPECT_EQ(inverted->GetValueMaxLocation(0), (IVector3D{3, 1, 1}));
    const qint64 root = MakeFormula(kSimulation, "Root", {a}, "sqrt(<A> - 5)")->GetId();
    auto nowhere = Make({&signedRamp}, root);
    // The root is taken of -6, -5 and -4, so no node is finite and the range falls back to 0 to 0.
    EXPECT_EQ(nowhere->GetValueRange(0, true), (SolutionRange{0.0, 0.0}));
}

// Row reads of a formula, whole rows of one node, of an odd count and of
// more nodes than a piece of the row evaluation, give each valid node what
// its node reads give, bit for bit.
TEST_F(SolutionVariableTest, RowReadsGiveWhatTheNodeReadsGive)
{
    auto *velocity = new CVectorVariable(kSimulation, IVector3D{a, b, c}, true);
    velocity->SetName("Vel");
    const double special[] = {2.0, -3.0, 0.0, 0.5, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), -0.0, 7.25, 1e300};
    // Along a row the index advances by 5 modulo 9. As 5 and 9 share no factor, nine neighbouring
    // nodes meet all nine values. Node (2, 1, 1) has index 14 % 9 = 5, which is infinity.
    const auto value = [&special](qint64 i, qint64 j, qint64 k) { return special[(i * 5 + j * 3 + k) % 9]; };
    const char *const formulas[] = {"<A>", "<A> * 2 + <B>", "1 / <A>", "sqrt(<A>) - <B> % <A>", "<Vel>",
                                    "mag(<Vel>) / <A>", "cross(<Vel>, vec(<A>, <B>, 1))", "outer(<Vel>, <Vel>)",
                                    "x(<Vel>) ^ <B>", "2 + 3"};
    const qint64 lengths[] = {1, 7, 301};
    for (const char *text : formulas)
        for (qint64 length : lengths) {
            const std::string what = std::string(text) + " over " + std::to_string(length);
            // Rows start at i = 2, so the two extra nodes leave one unread at either end, and a
            // row read that ignored its start would be off by one node.
            const IVector3D dims{length + 2, 3, 2};
            CFunctionSolution first(dims, {1, 1, 1}, CFunctionSolution::Scalar(value),
                                    [](qint64 i, qint64 j, qint64) { return (i + j) % 4 != 0; });
            CFunctionSolution second(dims, {1, 1, 1}, CFunctionSolution::Scalar([&value](qint64 i, qint64 j, qint64 k) {
                                         return value(k, i, j);
                                     }));
            CFunctionSolution vectors(dims, {1, 1, 1}, [&value](qint64 i, qint64 j, qint64 k) {
                return DVector3D{value(i, j, k), value(j, k, i), -value(i + 1, j, k)};
            });
            const qint64 formula = MakeFormula(kSimulation, "Rows", {a, b, velocity->GetId()}, text)->GetId();
            auto solution = Make({&first, &second, &vectors}, formula);
            for (qint64 k = 1; k <= dims.k; ++k)
                for (qint64 j = 1; j <= dims.j; ++j) {
                    const qint64 i = 2;
                    std::vector<quint8> valid(static_cast<size_t>(length));
                    // Validity is read first because both row reads below take it as input.
                    solution->GetRowValidity(i, j, k, length, valid.data());
                    std::vector<DVector3D> rowVectors(static_cast<size_t>(length));
                    std::vector<double> rowScalars(static_cast<size_t>(length)), rowValues(rowScalars);
                    // True means that rowScalars holds the row, false that rowVectors does; the
                    // comparison below has to pick the matching buffer.
                    const bool scalar =
                        solution->GetRowVectors(i, j, k, length, valid.data(), rowVectors.data(), rowScalars.data());
                    solution->GetRowValues(i, j, k, length, valid.data(), rowValues.data());
                    for (qint64 p = 0; p < length; ++p) {
                        if (!valid[static_cast<size_t>(p)])
                            continue;
                        DVector3D node;
                        solution->GetVectorAtInto(i + p, j, k, node);
                        const DVector3D row = scalar ? DVector3D{rowScalars[p], rowScalars[p], rowScalars[p]}
                                                     : rowVectors[static_cast<size_t>(p)];
                        const std::string at = what + " at " + std::to_string(i + p) + ", " + std::to_string(j) +
                                               ", " + std::to_string(k);
                        // Comparing bits lets equal NaNs match and tells 0.0 from -0.0, which ==
                        // on doubles does not. ASSERT ends the test at the first difference
                        // instead of reporting node after node.
                        ASSERT_EQ(ValueBits(row.x), ValueBits(node.x)) << at;
                        ASSERT_EQ(ValueBits(row.y), ValueBits(node.y)) << at;
                        ASSERT_EQ(ValueBits(row.z), ValueBits(node.z)) << at;
                        const double value = solution->GetValueAt(i + p, j, k);
                        ASSERT_EQ(ValueBits(rowValues[static_cast<size_t>(p)]), ValueBits(value)) << at;
                    }
                }
        }
}

} // namespace
