/*
 * Checks scalars derived from a velocity gradient on a tetrahedral zone, such as the Q criterion,
 * lambda2 and the curl, against a rotation whose values are known in closed form. The gradient
 * field is found through the variable ids and the item, while the inputs supply the velocity for
 * the products with the curl and can set the node count. The tests cover how these two sources
 * must fit together and what is read when the field is missing or NaN. Solutions are made with new
 * and end with Dispose, which also disposes their inputs.
 */
#include "data/managers/CSolutionManager.h"
#include "data/solution/derived/CUnstructredGradientScalarSolution.h"
#include "support/CapturedMessages.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/CValuesUnstructredSolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kTolerance = 1e-7;
const DVector3D kOmega{-0.5, 0.2, 0.9};

// Moves each lattice point by at most 0.1 per axis, so that the cells differ in shape and a
// correct gradient can't be owed to a regular grid.
DVector3D Wavy(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{i + 0.1 * std::sin(1.0 * j), j + 0.1 * std::sin(1.3 * k), k + 0.1 * std::sin(0.7 * i)};
}

// Linear in p, so the exact gradient is the same everywhere and tight tolerances make sense. The
// curl is 2 kOmega; the constant term keeps the velocity from being perpendicular to it.
DVector3D Velocity(const DVector3D &p)
{
    return kOmega.Cross(p) + DVector3D{0.2, 0.0, 0.0};
}

// A tetrahedral zone carrying a rotation, and an item without grid.
class UnstructredGradientScalarSolutionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        u = scene.AddVariable("U", [](const DVector3D &p) { return Velocity(p).x; });
        v = scene.AddVariable("V", [](const DVector3D &p) { return Velocity(p).y; });
        w = scene.AddVariable("W", [](const DVector3D &p) { return Velocity(p).z; });
        scene.AddZone(1, lattice);
    }

    QVector<ISolution *> Inputs()
    {
        QVector<ISolution *> inputs;
        for (qint64 id : {u, v, w})
            inputs.append(CSolutionManager::Instance().GetSolution(id, scene.SimulationId(), 1, -1.0,
                                                                   CSolutionManager::WholeWindowMin(),
                                                                   CSolutionManager::WholeWindowMax()));
        return inputs;
    }
    CUnstructredGradientScalarSolution *Make(const QVector<ISolution *> &inputs, qint32 kind, qint64 item = 1)
    {
        // u, v and w choose the gradient field whatever the inputs hold, so tests can pass other
        // inputs, or none, and keep the same gradient.
        return new CUnstructredGradientScalarSolution(inputs, scene.SimulationId(), item, -1.0, u, v, w, kind);
    }

    const STetrahedralLattice lattice = MakeTetrahedralLattice({3, 2, 2}, Wavy);
    CDerivedDataScene scene;
    qint64 u = -1, v = -1, w = -1;
};

TEST_F(UnstructredGradientScalarSolutionTest, ARotationGivesItsAnalyticQuantitiesAtEveryNode)
{
    const DVector3D curl = kOmega * 2.0;
    for (qint32 kind = 0; kind <= 5; ++kind) {
        // Inputs are fetched again for each kind, because Dispose at the end of the pass disposes
        // them.
        auto *solution = Make(Inputs(), kind);
        ASSERT_TRUE(solution->HasField()) << kind;
        EXPECT_EQ(solution->GetNodeCount(), lattice.NodeCount());
        for (qint64 node = 0; node < lattice.NodeCount(); ++node) {
            const DVector3D velocity = Velocity(lattice.nodes[static_cast<size_t>(node)]);
            // A rotation has no strain, so Q is 0.25 + 0.04 + 0.81 = 1.1 and lambda2, the middle
            // eigenvalue of the squared spin tensor, is -1.1. The curl (-1, 0.4, 1.8) is
            // perpendicular to the rotating part of the velocity, so their product is -1 * 0.2 =
            // -0.2 at each node. The velocity is therefore never zero and the last division is
            // defined.
            const double expected[] = {kOmega.Dot(kOmega),
                                       -kOmega.Dot(kOmega),
                                       curl.Length(),
                                       curl.Length(),
                                       curl.Dot(velocity),
                                       curl.Dot(velocity) / (curl.Length() * velocity.Length())};
            EXPECT_NEAR(solution->GetValue(node), expected[kind], kTolerance) << kind << " node " << node;
            EXPECT_NEAR(solution->GetValueForNode(node, nullptr), expected[kind], kTolerance) << kind;
            const DVector3D vector = solution->GetVector(node);
            // Two kinds share the curl's length as their scalar, but GradientCurl gives the curl
            // itself as vector; the others repeat the scalar.
            const DVector3D wanted =
                kind == GradientCurl ? curl : DVector3D{expected[kind], expected[kind], expected[kind]};
            EXPECT_NEAR(vector.x, wanted.x, kTolerance) << kind;
            EXPECT_NEAR(vector.y, wanted.y, kTolerance) << kind;
            EXPECT_NEAR(vector.z, wanted.z, kTolerance) << kind;
        }
        solution->Dispose();
    }
}

TEST_F(UnstructredGradientScalarSolutionTest, TheRangeIsComputedOnRequestForAllComponents)
{
    auto *solution = Make(Inputs(), GradientCurl);
    // With false the call reports only a range that is already known. The request for component 1
    // with true fills component 2 as well, so the later false call finds 1.8.
    EXPECT_TRUE(IsUnsetSolutionRange(solution->GetValueRange(1, false)));
    const SolutionRange y = solution->GetValueRange(1, true);
    EXPECT_NEAR(y.first, 2 * kOmega.y, kTolerance);
    EXPECT_NEAR(y.second, 2 * kOmega.y, kTolerance);
    const SolutionRange z = solution->GetValueRange(2, false);
    EXPECT_NEAR(z.first, 2 * kOmega.z, kTolerance);
    EXPECT_NEAR(z.second, 2 * kOmega.z, kTolerance);
    solution->Dispose();
}

TEST_F(UnstructredGradientScalarSolutionTest, NodeCountsComeFromTheInputsAndFieldsMustCoverThem)
{
    const qint64 n = lattice.NodeCount();
    // An input without nodes is left out of the minimum: n + 5, 0 and n - 3 give n - 3. Fewer
    // nodes than the field has are accepted; more are not, since the extra ones would have no
    // tensor.
    const struct
    {
        const char *name;
        std::vector<qint64> inputCounts;
        qint64 nodeCount;
        bool kept;
    } cases[] = {
        {"no inputs", {}, n, true},
        {"the smallest positive count", {n + 5, 0, n - 3}, n - 3, true},
        {"inputs larger than the field", {n + 1}, n + 1, false},
    };
    for (const auto &c : cases) {
        std::vector<std::unique_ptr<CValuesUnstructredSolution>> owned;
        QVector<ISolution *> inputs;
        for (qint64 count : c.inputCounts) {
            owned.push_back(std::make_unique<CValuesUnstructredSolution>(std::vector<double>(count, 1.0)));
            inputs.append(owned.back().get());
        }
        // Must exist before the solution, whose complaint about a mismatch comes before any value
        // is read.
        CCapturedMessages messages;
        auto *solution = Make(inputs, GradientQCriterion);
        EXPECT_EQ(solution->GetNodeCount(), c.nodeCount) << c.name;
        EXPECT_EQ(solution->HasField(), c.kept) << c.name;
        if (!c.kept) {
            EXPECT_TRUE(messages.AnyContains(QStringLiteral("CUnstructredGradientScalarSolution: tensor field has %1 "
                                                            "nodes but the solution spans %2 - gradient scalars "
                                                            "disabled for item 1")
                                                 .arg(n)
                                                 .arg(n + 1)))
                << c.name;
        }
        solution->Dispose();
        // A solution that gave up its field still has to dispose each input exactly once.
        for (const auto &input : owned)
            EXPECT_EQ(input->disposals, 1) << c.name;
    }
}

TEST_F(UnstructredGradientScalarSolutionTest, DotAndCosineReadTheComponentsThereAre)
{
    // Two components only: w counts as 0.
    CValuesUnstructredSolution x(std::vector<double>(lattice.NodeCount(), 1.0));
    CValuesUnstructredSolution y(std::vector<double>(lattice.NodeCount(), 2.0));
    auto *dot = Make({&x, &y}, GradientDotCurl);
    const DVector3D curl = kOmega * 2.0;
    // The velocity (1, 2, 0) comes from the inputs, not from u, v and w: -1 + 2 * 0.4 = -0.2. It
    // is the same at each node, so the range below has equal ends.
    EXPECT_NEAR(dot->GetValue(3), curl.x + 2 * curl.y, kTolerance);
    const SolutionRange range = dot->GetValueRange(0, true);
    EXPECT_NEAR(range.first, curl.x + 2 * curl.y, kTolerance);
    EXPECT_NEAR(range.second, curl.x + 2 * curl.y, kTolerance);
    dot->Dispose();
}

TEST_F(UnstructredGradientScalarSolutionTest, ValuesThatAreAllNaNLeaveTheRangeUnset)
{
    const qint64 nan = scene.AddVariable("N", [](const DVector3D &) { return std::nan(""); });
    scene.AddZone(2, lattice);
    // Without inputs the node count is the field's, so the range scan meets real nodes, all of
    // them NaN.
    auto *solution =
        new CUnstructredGradientScalarSolution({}, scene.SimulationId(), 2, -1.0, nan, nan, nan, GradientLambda2);
    ASSERT_TRUE(solution->HasField());
    EXPECT_TRUE(std::isnan(solution->GetValue(0)));
    // The second request makes sure that a scan without a usable value doesn't leave a range
    // behind for the next call.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_TRUE(IsUnsetSolutionRange(solution->GetValueRange(0, true))) << attempt;
    solution->Dispose();
}

TEST_F(UnstructredGradientScalarSolutionTest, WithoutAFieldEveryValueIsZero)
{
    CCapturedMessages messages;
    // The scene has no zone for item 8, so no gradient can be found. Values then read 0, but the
    // range stays unset, which lets callers tell this from a field of zeros.
    auto *solution = Make({}, GradientCurl, 8);
    EXPECT_FALSE(solution->HasField());
    EXPECT_TRUE(messages.AnyContains("CUnstructredGradientScalarSolution: no velocity-gradient field for item 8 at "
                                     "time -1 - gradient scalars unavailable"));
    EXPECT_EQ(solution->GetValue(0), 0.0);
    EXPECT_EQ(solution->GetVector(0), DVector3D{});
    EXPECT_TRUE(IsUnsetSolutionRange(solution->GetValueRange(0, true)));
    solution->Dispose();
}

} // namespace
