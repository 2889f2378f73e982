/*
 * Checks the complete solution object that offers gradient scalars of a velocity as if they were
 * loaded values. The velocity is a solid-body rotation plus a constant drift on a sheared block,
 * so each quantity has a formula to compare with at every node. The tests go through the scalar
 * and vector reads, the ranges, the box taken from the inputs and the cases where no gradient
 * field fits. Each solution takes over its inputs and is ended with Dispose, which also disposes
 * them, so fresh inputs are fetched for each one.
 */
#include "data/managers/CSolutionManager.h"
#include "data/solution/derived/CGradientScalarSolution.h"
#include "support/CapturedMessages.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/CFunctionSolution.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTolerance = 1e-7;
const DVector3D kOmega{0.3, -0.4, 1.2};
// A rotation's velocity is at right angles to its axis, so without the drift the dot product with
// the curl would be 0 everywhere. The drift makes it 2 * 1.2 * 0.7 = 1.68 and also keeps the
// velocity from being zero, which the cosine divides by.
const DVector3D kDrift{0.0, 0.0, 0.7};
const IVector3D kDims{4, 3, 3};

DVector3D Sheared(qint64 i, qint64 j, qint64 k)
{
    // The grid lines are not parallel to the axes, so index differences must be converted to x, y
    // and z derivatives correctly. The map is linear, which keeps those derivatives exact apart
    // from rounding.
    return DVector3D{i + 0.5 * j + 0.25 * k, j + 0.4 * k - 0.1 * i, 1.5 * k + 0.2 * i};
}

// The solid-body rotation about the origin with a constant drift.
DVector3D Velocity(const DVector3D &p)
{
    return kOmega.Cross(p) + kDrift;
}

// The analytic value of the kind at a point, and the curl.
double Expected(qint32 kind, const DVector3D &p)
{
    const DVector3D curl = kOmega * 2.0;
    const DVector3D v = Velocity(p);
    // Q and lambda2 are plus and minus 1.69, the squared length of kOmega. The default stands for
    // kind 5, the cosine.
    switch (kind) {
    case GradientQCriterion:
        return kOmega.Dot(kOmega);
    case GradientLambda2:
        return -kOmega.Dot(kOmega);
    case GradientCurl:
    case GradientCurlMagnitude:
        return curl.Length();
    case GradientDotCurl:
        return curl.Dot(v);
    default:
        return curl.Dot(v) / (curl.Length() * v.Length());
    }
}

// A sheared block carrying the rotation as three velocity components.
class GradientScalarSolutionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        u = scene.AddVariable("U", [](const DVector3D &p) { return Velocity(p).x; });
        v = scene.AddVariable("V", [](const DVector3D &p) { return Velocity(p).y; });
        w = scene.AddVariable("W", [](const DVector3D &p) { return Velocity(p).z; });
        scene.AddBlock(1, kDims, Sheared);
    }

    // Fetched in the order u, v, w, matching the ids the constructor receives. An item other than
    // 1 has no block in this scene.
    QVector<CSolution *> Inputs(qint64 item = 1)
    {
        QVector<CSolution *> inputs;
        for (qint64 id : {u, v, w})
            inputs.append(dynamic_cast<CSolution *>(CSolutionManager::Instance().GetSolution(
                id, scene.SimulationId(), item, -1.0, CSolutionManager::WholeWindowMin(),
                CSolutionManager::WholeWindowMax())));
        return inputs;
    }

    CDerivedDataScene scene;
    qint64 u = -1, v = -1, w = -1;
};

TEST_F(GradientScalarSolutionTest, ARotationGivesItsAnalyticQuantitiesAtEveryNodeAndEveryRead)
{
    for (qint32 kind = 0; kind <= 5; ++kind) {
        CGradientScalarSolution *solution =
            new CGradientScalarSolution(Inputs(), scene.SimulationId(), 1, -1.0, u, v, w, kind);
        ASSERT_TRUE(solution->HasField()) << kind;
        for (qint64 k = 1; k <= kDims.k; ++k)
            for (qint64 j = 1; j <= kDims.j; ++j)
                for (qint64 i = 1; i <= kDims.i; ++i) {
                    // Sheared is called with the node's indices counted from 1, as the scene does
                    // when it builds the block, so both speak of the same point.
                    const double expected = Expected(kind, Sheared(i, j, k));
                    const qint64 index = solution->GetLinearIndex(i, j, k);
                    DVector3D vector;
                    // The last read returns the scalar and fills vector, which the vector checks
                    // below depend on.
                    const double reads[] = {solution->GetValue(index), solution->GetValueAt(i, j, k),
                                            solution->GetValueAtIJK({i, j, k}), solution->GetValueAtIJK2({i, j, k}),
                                            solution->GetVectorInto(index, vector)};
                    for (double read : reads)
                        EXPECT_NEAR(read, expected, kTolerance) << kind << " at " << i << j << k;
                    // The curl's vector reads give the curl, the others the value three times.
                    const DVector3D expectedVector =
                        kind == GradientCurl ? kOmega * 2.0 : DVector3D{expected, expected, expected};
                    for (const DVector3D &got : {vector, solution->GetVector(index), solution->GetVectorAt(i, j, k),
                                                 solution->GetVectorAtIJK({i, j, k})}) {
                        EXPECT_NEAR(got.x, expectedVector.x, kTolerance) << kind;
                        EXPECT_NEAR(got.y, expectedVector.y, kTolerance) << kind;
                        EXPECT_NEAR(got.z, expectedVector.z, kTolerance) << kind;
                    }
                }
        solution->Dispose();
    }
}

TEST_F(GradientScalarSolutionTest, RangesCoverTheScalarOrEachCurlComponent)
{
    CGradientScalarSolution *curl = new CGradientScalarSolution(Inputs(), scene.SimulationId(), 1, -1.0, u, v, w,
                                                                GradientCurl);
    // The curl is the same at every node, so each component's minimum and maximum coincide: 0.6,
    // -0.8 and 2.4. Mixing up components would show at once.
    const double expected[3] = {2 * kOmega.x, 2 * kOmega.y, 2 * kOmega.z};
    for (int c = 0; c < 3; ++c) {
        const SolutionRange range = curl->GetValueRange(c, true);
        EXPECT_NEAR(range.first, expected[c], kTolerance) << c;
        EXPECT_NEAR(range.second, expected[c], kTolerance) << c;
    }
    curl->Dispose();

    CGradientScalarSolution *dot = new CGradientScalarSolution(Inputs(), scene.SimulationId(), 1, -1.0, u, v, w,
                                                               GradientDotCurl);
    // Started beyond any value that occurs, then narrowed to the analytic extremes over all 36
    // nodes. Both end near 1.68, since the rotation adds nothing along the curl.
    double low = 1e300, high = -1e300;
    for (qint64 k = 1; k <= kDims.k; ++k)
        for (qint64 j = 1; j <= kDims.j; ++j)
            for (qint64 i = 1; i <= kDims.i; ++i) {
                low = std::min(low, Expected(GradientDotCurl, Sheared(i, j, k)));
                high = std::max(high, Expected(GradientDotCurl, Sheared(i, j, k)));
            }
    const SolutionRange range = dot->GetValueRange(0, true);
    EXPECT_NEAR(range.first, low, kTolerance);
    EXPECT_NEAR(range.second, high, kTolerance);
    dot->Dispose();
}

TEST_F(GradientScalarSolutionTest, TheBoxIsTheIntersectionOfTheInputsAndTheDataTheirs)
{
    CGradientScalarSolution *solution =
        new CGradientScalarSolution(Inputs(), scene.SimulationId(), 1, -1.0, u, v, w, GradientQCriterion);
    EXPECT_EQ(solution->GetNodeDims(), kDims);
    EXPECT_EQ(solution->GetOrigin(), (IVector3D{1, 1, 1}));
    EXPECT_EQ(solution->GetWindowMax(), kDims);
    EXPECT_TRUE(solution->IsAvailable());
    EXPECT_EQ(solution->GetPrecision(), 1);
    EXPECT_TRUE(solution->IsNodeValid(4, 3, 3));
    // The block has 4 nodes in i, so 5 is the first index outside.
    EXPECT_FALSE(solution->IsNodeValid(5, 3, 3));
    // One part for each of the three velocity inputs.
    EXPECT_EQ(solution->GetPartList().size(), 3u);
    solution->Dispose();

    // Without inputs: a box of 2 x 2 x 2.
    CGradientScalarSolution *empty =
        new CGradientScalarSolution({}, scene.SimulationId(), 1, -1.0, u, v, w, GradientQCriterion);
    EXPECT_EQ(empty->GetNodeDims(), (IVector3D{2, 2, 2}));
    empty->Dispose();
}

TEST_F(GradientScalarSolutionTest, WithoutAFittingFieldTheSolutionHoldsNoneAndSaysWhy)
{
    // The input holds 1.0 everywhere, so the zeros read below cannot have come from it.
    const auto value = CFunctionSolution::Scalar([](qint64, qint64, qint64) { return 1.0; });
    const struct
    {
        const char *name;
        qint64 item;
        IVector3D inputDims;
        QString message;
    } cases[] = {
        {"no grid", 9, kDims,
         "CGradientScalarSolution: no velocity-gradient field for item 9 at time -1 - gradient scalars "
         "unavailable"},
        {"another box", 1, {2, 3, 3},
         "CGradientScalarSolution: tensor field has 36 nodes but the solution spans 18 - gradient scalars disabled "
         "for item 1"},
    };
    for (const auto &c : cases) {
        // Lives on the stack and outlasts the solution. It counts its Dispose calls, which shows
        // below that the solution passes the call on exactly once, even when it has no field.
        CFunctionSolution input(c.inputDims, {1, 1, 1}, value);
        // Has to exist before the solution, because the message is issued while the solution is
        // constructed.
        CCapturedMessages messages;
        auto *solution =
            new CGradientScalarSolution({&input}, scene.SimulationId(), c.item, -1.0, u, v, w, GradientCurl);
        // Item 9 has no grid to differentiate on. In the second case a field of 4 * 3 * 3 = 36
        // nodes exists but the input's box has 2 * 3 * 3 = 18; using it would pair nodes with the
        // wrong gradients, so it is given up.
        EXPECT_FALSE(solution->HasField()) << c.name;
        EXPECT_TRUE(messages.AnyContains(c.message)) << c.name << "\n" << messages.Warnings().join('\n').toStdString();
        // Reads remain allowed without a field and give zeros, so callers that must tell this from
        // a real 0 have to ask HasField.
        EXPECT_EQ(solution->GetValue(0), 0.0) << c.name;
        EXPECT_EQ(solution->GetVector(0), DVector3D{}) << c.name;
        solution->Dispose();
        EXPECT_EQ(input.disposeCount, 1) << c.name;
    }
}

} // namespace
