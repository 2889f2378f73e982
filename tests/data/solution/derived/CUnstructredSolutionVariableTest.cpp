/*
 * Checks a formula evaluated node by node over unstructured inputs. Plain operands are taken from
 * the input solutions, whereas grad() uses a gradient field of the scene's zone. The tests cover
 * handing a grid on to the inputs, the node count drawn from inputs or field, ranges computed on
 * request, and the refusal of a gradient field that is too small.
 */
#include "data/grid/CGridCGNS.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/derived/CUnstructredSolutionVariable.h"
#include "data/variables/CExpressionVariable.h"
#include "support/CapturedMessages.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/CValuesUnstructredSolution.h"
#include "support/data/VariableBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Owned = std::unique_ptr<CUnstructredSolutionVariable, void (*)(CUnstructredSolutionVariable *)>;

Owned Own(CUnstructredSolutionVariable *solution)
{
    // Dispose rather than delete, so that the inputs are disposed too. They must be declared
    // before the solution to outlive it.
    return Owned(solution, [](CUnstructredSolutionVariable *s) { s->Dispose(); });
}

class UnstructredSolutionVariableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Its gradient is (3, 1, 0) everywhere, with the length sqrt(10) that the gradient test
        // expects.
        a = scene.AddVariable("A", [](const DVector3D &p) { return 3 * p.x + p.y; });
        b = scene.AddVariable("B", [](const DVector3D &p) { return p.z; });
        scene.AddZone(1, lattice);
    }
    Owned Make(const QVector<ISolution *> &inputs, qint64 variableId)
    {
        return Own(new CUnstructredSolutionVariable(inputs, variableId, scene.SimulationId(), 1, -1.0,
                                                    {SSolutionInputKey{scene.SimulationId(), 1, -1.0}}));
    }
    qint64 Formula(const QString &text)
    {
        // The text doubles as the variable's name. Both ids are offered as operands, even to
        // formulas that use just <A>.
        return MakeFormula(scene.SimulationId(), text, {a, b}, text)->GetId();
    }

    const STetrahedralLattice lattice = MakeTetrahedralLattice({2, 2, 1}, Lattice());
    CDerivedDataScene scene;
    qint64 a = -1, b = -1;
};

TEST_F(UnstructredSolutionVariableTest, ScalarZoneInputsAreReadForTheGridsNodeWhenAGridIsGiven)
{
    CValuesUnstructredSolution first({1, 2, 3, 4});
    CValuesUnstructredSolution second({10, 20, 30, 40});
    auto solution = Make({&first, &second}, Formula("<A> + <B>"));
    CGridCGNS zoneGrid;
    IGrid *grid = &zoneGrid;
    for (qint64 node = 0; node < 4; ++node) {
        EXPECT_EQ(solution->GetValue(node), 11.0 * (node + 1));
        EXPECT_EQ(solution->GetValueForNode(node, nullptr), 11.0 * (node + 1));
        // The inputs answer with negated values once a grid is passed, so -11 at node 0 shows that
        // it reached both; if one were read without it, the sum would be 9 or -9.
        EXPECT_EQ(solution->GetValueForNode(node, grid), -11.0 * (node + 1));
        EXPECT_EQ(solution->GetVector(node), (DVector3D{11.0, 11.0, 11.0} * double(node + 1)));
    }
    solution.reset();
    EXPECT_EQ(first.disposals, 1);
    EXPECT_EQ(second.disposals, 1);
}

TEST_F(UnstructredSolutionVariableTest, TheNodeCountIsTheSmallestOfTheInputs)
{
    CValuesUnstructredSolution larger(std::vector<double>(9, 1.0), 0);
    CValuesUnstructredSolution smaller(std::vector<double>(4, 1.0), 0);
    // No nodes, but precision 1: the count skips this input and gives 9, while the precision still
    // takes the larger value, 1.
    CValuesUnstructredSolution empty(std::vector<double>{}, 1);
    const qint64 sum = Formula("<A> + <B>");
    const struct
    {
        const char *name;
        QVector<ISolution *> inputs;
        qint64 nodes;
        qint32 precision;
    } cases[] = {
        {"two counts", {&larger, &smaller}, 4, 0},
        {"an empty input", {&empty, &larger}, 9, 1},
        {"no inputs", {}, 0, 0},
    };
    for (const auto &c : cases) {
        auto solution = Make(c.inputs, sum);
        EXPECT_EQ(solution->GetNodeCount(), c.nodes) << c.name;
        EXPECT_EQ(solution->GetPrecision(), c.precision) << c.name;
    }
}

TEST_F(UnstructredSolutionVariableTest, RangesAreComputedOnceForAllComponentsFromFiniteValues)
{
    CValuesUnstructredSolution values({4, -1, 9, 0});
    // The roots are 2, NaN, 3 and 0, which gives 0 to 3 without the NaN. The request with true for
    // component 1 also fills component 2, so false is enough afterwards.
    auto root = Make({&values}, Formula("sqrt(<A>)"));
    EXPECT_TRUE(IsUnsetSolutionRange(root->GetValueRange(0, false)));
    EXPECT_EQ(root->GetValueRange(1, true), (SolutionRange{0.0, 3.0}));
    EXPECT_EQ(root->GetValueRange(2, false), (SolutionRange{0.0, 3.0}));

    CValuesUnstructredSolution negative({-4, -1});
    auto nowhere = Make({&negative}, Formula("sqrt(<A>)"));
    // With no finite value the computed range is 0 to 0, no longer the unset one.
    EXPECT_EQ(nowhere->GetValueRange(0, true), (SolutionRange{0.0, 0.0}));
}

TEST_F(UnstructredSolutionVariableTest, AGradientFieldMustCoverTheZone)
{
    const qint64 n = lattice.NodeCount();
    const qint64 slope = Formula("mag(grad(<A>))");
    // Fewer input nodes than the field has are fine, as each still finds its gradient; more would
    // reach past its end. An input count of 0 sets no limit, and the field's n is used.
    const struct
    {
        const char *name;
        qint64 inputNodes;
        bool usable;
    } cases[] = {
        {"the zone's nodes", n, true},
        {"fewer nodes than the field", n - 2, true},
        {"more nodes than the field", n + 3, false},
        {"no count: the field's", 0, true},
    };
    for (const auto &c : cases) {
        CValuesUnstructredSolution input(std::vector<double>(static_cast<size_t>(c.inputNodes), 1.0));
        CCapturedMessages messages;
        auto solution = Make({&input}, slope);
        EXPECT_EQ(solution->IsUsable(), c.usable) << c.name;
        // A refused formula keeps reporting its input's count, n + 3.
        EXPECT_EQ(solution->GetNodeCount(), c.inputNodes > 0 ? c.inputNodes : n) << c.name;
        if (c.usable) {
            // The inputs that have nodes hold 1.0 throughout, which would give a slope of 0. The
            // sqrt(10) shows that the gradient comes from the scene's variable A.
            EXPECT_NEAR(solution->GetValue(0), std::sqrt(10.0), 1e-9) << c.name;
        } else {
            EXPECT_TRUE(messages.AnyContains(QString("CUnstructredSolutionVariable: gradient field has %1 nodes but "
                                                     "the solution spans %2 - formula disabled for item 1")
                                                 .arg(n)
                                                 .arg(n + 3)))
                << c.name;
        }
    }
}

} // namespace
