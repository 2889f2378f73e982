/*
 * Checks the part of a formula solution that finds the grad() requests in its expression, obtains
 * a gradient field for each and hands out the gradient at a node. The calls go in a fixed order:
 * Bind takes the formula, PrepareGradients gets the fields for a simulation, item and time, and
 * only then are gradients read or the formula evaluated. The scene's fields are linear in
 * position, so the expected gradients are constants known exactly. A last test covers the flags
 * that tell vector inputs from scalar ones.
 */
#include "data/solution/derived/CFieldExprCore.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVectorVariable.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/VariableBuilders.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kTolerance = 1e-9;
// Prefilled into output arrays. It equals no expected gradient entry, so an entry still holding it
// was not written.
constexpr double kSentinel = -12345.0;
const DVector3D kOmega{0.3, -0.4, 1.2};

class FieldExprCoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The gradient of F is (2, 0, -1) everywhere. U, V and W are the components of a
        // solid-body rotation, whose gradient tensor holds only zeros and plus or minus the
        // components of kOmega.
        f = scene.AddVariable("F", [](const DVector3D &p) { return 2 * p.x - p.z; });
        u = scene.AddVariable("U", [](const DVector3D &p) { return kOmega.Cross(p).x; });
        v = scene.AddVariable("V", [](const DVector3D &p) { return kOmega.Cross(p).y; });
        w = scene.AddVariable("W", [](const DVector3D &p) { return kOmega.Cross(p).z; });
        velocity = new CVectorVariable(scene.SimulationId(), IVector3D{u, v, w}, true);
        velocity->SetName("Vel");
        scene.AddBlock(1, {3, 3, 3}, Lattice(0.5));
    }
    CExpressionVariable *Formula(const QString &text)
    {
        // Both ids are given in this order whatever the text uses, so F comes before the vector in
        // the input list.
        return MakeFormula(scene.SimulationId(), text, {f, velocity->GetId()}, text);
    }

    CDerivedDataScene scene;
    qint64 f = -1, u = -1, v = -1, w = -1;
    CVectorVariable *velocity = nullptr;
};

TEST_F(FieldExprCoreTest, GradientsOfScalarsFillThreeRegistersAndOfVectorsNine)
{
    const struct
    {
        const char *formula;
        std::vector<double> expected;
    } cases[] = {
        {"mag(grad(<F>))", {2, 0, -1, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel}},
        {"q(grad(<Vel>))", {0, -kOmega.z, kOmega.y, kOmega.z, 0, -kOmega.x, -kOmega.y, kOmega.x, 0}},
    };
    for (const auto &c : cases) {
        CFieldExprCore core;
        core.Bind("test", Formula(c.formula));
        // With no input keys the gradients are looked up under the solution's own key, here item 1
        // at time -1.
        core.PrepareGradients(scene.SimulationId(), 1, -1.0, {});
        ASSERT_TRUE(core.AreGradientsUsable()) << c.formula;
        EXPECT_EQ(core.GetGradientNodeCount(), 27) << c.formula;
        std::vector<double> out(9, kSentinel);
        // Node 13 is the centre of the 27: 1 + 3 + 9. A scalar's gradient takes 3 entries and must
        // leave the other 6 alone; a vector's takes 9, one row per component, such as (0, -z, y)
        // of kOmega for U.
        core.GetGradientAt(0, 13, out.data());
        for (size_t e = 0; e < 9; ++e)
            EXPECT_NEAR(out[e], c.expected[e], kTolerance) << c.formula << " entry " << e;

        // Requests the formula does not have write nothing; nodes outside
        // the field give zeros.
        std::vector<double> untouched(9, kSentinel);
        core.GetGradientAt(1, 13, untouched.data());
        core.GetGradientAt(-1, 13, untouched.data());
        EXPECT_EQ(untouched, std::vector<double>(9, kSentinel)) << c.formula;
        // Node 27 is the first past the end. This read writes zeros into the same array, so it has
        // to follow the check that the array is untouched.
        core.GetGradientAt(0, 27, untouched.data());
        EXPECT_EQ(untouched[0], 0.0) << c.formula;
    }
}

TEST_F(FieldExprCoreTest, AFormulaWithoutGradientsNeedsNone)
{
    CFieldExprCore core;
    core.Bind("test", Formula("<F> * 2"));
    core.PrepareGradients(scene.SimulationId(), 1, -1.0, {});
    EXPECT_FALSE(core.HasGradientRequests());
    // False here means only that there are no gradients. IsUsable is the one to ask before
    // evaluating, and it stays true because nothing is lacking.
    EXPECT_FALSE(core.AreGradientsUsable());
    EXPECT_TRUE(core.IsUsable());
    EXPECT_EQ(core.GetGradientNodeCount(), 0);
    // A scalar input is passed as a vector with its value in all three components; 3 * 2 gives 6.
    const DVector3D input{3, 3, 3};
    EXPECT_EQ(core.EvaluateScalar(&input, 1, 0), 6.0);
}

TEST_F(FieldExprCoreTest, RequestsTakeTheKeyOfTheirInputAndDisablingGivesEveryFieldUp)
{
    CFieldExprCore core;
    core.Bind("test", Formula("mag(grad(<F>))"));
    // The input's key names the block although the solution's own does not.
    core.PrepareGradients(scene.SimulationId(), 77, -1.0, {SSolutionInputKey{scene.SimulationId(), 1, -1.0}});
    ASSERT_TRUE(core.AreGradientsUsable());
    // From here the request still exists but has no field. That makes the whole formula unusable,
    // unlike one that never asked for a gradient, and a read now writes three zeros over the
    // sentinels.
    core.DisableGradients(77, 8);
    EXPECT_FALSE(core.AreGradientsUsable());
    EXPECT_FALSE(core.IsUsable());
    EXPECT_EQ(core.GetGradientNodeCount(), 0);
    std::vector<double> out(3, kSentinel);
    core.GetGradientAt(0, 13, out.data());
    EXPECT_EQ(out, std::vector<double>(3, 0.0));
}

TEST_F(FieldExprCoreTest, VectorFlagsMarkTheVectorInputsOfAMatchingInputList)
{
    CExpressionVariable *mixed = Formula("<F> + mag(<Vel>)");
    const struct
    {
        const char *name;
        const IVariable *variable;
        qint64 count;
        QByteArray flags;
    } cases[] = {
        {"scalar then vector", mixed, 2, QByteArray("\x00\x01", 2)},
        {"too few inputs given", mixed, 1, QByteArray(1, 0)},
        {"too many inputs given", mixed, 3, QByteArray(3, 0)},
        {"no variable", nullptr, 2, QByteArray(2, 0)},
        {"components are scalars", velocity, 3, QByteArray(3, 0)},
    };
    // One byte comes back for each input given, 1 for a vector. If the count differs from the
    // formula's own inputs, positions cannot be matched and all flags stay 0. The expected bytes
    // carry an explicit length because the first is a zero, which would end a plain string.
    for (const auto &c : cases)
        EXPECT_EQ(BuildInputVectorFlags(c.variable, c.count), c.flags) << c.name;
}

} // namespace
