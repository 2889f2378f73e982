/*
 * Checks how a vector variable spreads its input values over x, y and z. A missing component
 * leaves no gap in the values, so a value's position can differ from its component, and the tests
 * follow that shift through masks such as "x-z". The fixture supplies the constants 2, 3 and 5,
 * all different so that a misplaced value shows.
 */
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVectorVariable.h"

#include "support/data/VariableBuilders.h"

#include <gtest/gtest.h>

namespace
{

class VectorVariableTest : public VariableTest
{
protected:
    void SetUp() override
    {
        // Constants, so that the constant evaluation has values to assemble.
        m_Ids[0] = MakeFormula(-1, "x", {}, "2")->GetId();
        m_Ids[1] = MakeFormula(-1, "y", {}, "3")->GetId();
        m_Ids[2] = MakeFormula(-1, "z", {}, "5")->GetId();
    }

    // The component ids, -1 where the mask leaves one out.
    IVector3D Components(const char *mask) const
    {
        // The mask must have three characters, and only "-" has a meaning; the letters are for the
        // reader. "x-z" gives the id of x, -1 and the id of z.
        qint64 ids[3];
        for (int c = 0; c < 3; ++c)
            ids[c] = mask[c] == '-' ? -1 : m_Ids[c];
        return IVector3D{ids[0], ids[1], ids[2]};
    }

    qint64 m_Ids[3] = {-1, -1, -1};
};

TEST_F(VectorVariableTest, EveryValueLandsOnItsComponent)
{
    struct SCase
    {
        const char *mask;
        // Where each component sits among the inputs, -1 if it has none. For "x-z" the z value is
        // the second input, hence position 1.
        int positions[3];
        DVector3D plain;    // values 10, 20, 30 as far as there are inputs
        DVector3D triple;   // values 10, 20, 30 at the start of each triple
        DVector3D constant; // from the constants 2, 3, 5
        bool valid;
    };
    // The last row has no inputs at all: the vector is invalid, yet evaluating it still has to
    // give zeros.
    const SCase cases[] = {
        {"xyz", {0, 1, 2}, {10, 20, 30}, {10, 20, 30}, {2, 3, 5}, true},
        {"x-z", {0, -1, 1}, {10, 0, 20}, {10, 0, 20}, {2, 0, 5}, true},
        {"-yz", {-1, 0, 1}, {0, 10, 20}, {0, 10, 20}, {0, 3, 5}, true},
        {"xy-", {0, 1, -1}, {10, 20, 0}, {10, 20, 0}, {2, 3, 0}, true},
        {"--z", {-1, -1, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 5}, true},
        {"---", {-1, -1, -1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
    };
    const double plain[] = {10, 20, 30};
    // The ones are filler that must never be picked up. For "x-z" the values lie at indexes 0 and
    // 3, giving 10 and 20; a step of one would put a 1 into z.
    const double triple[] = {10, 1, 1, 20, 1, 1, 30, 1, 1};
    for (const SCase &c : cases) {
        CVectorVariable vector(-1, Components(c.mask), false);
        // Counts inputs, not array elements, also for the triples. With "--z" it is 1, so only the
        // 10 is used and lands on z.
        const qint64 count = vector.GetInputs().size();
        EXPECT_EQ(vector.IsValid(), c.valid) << c.mask;
        EXPECT_EQ(vector.GetValueKind(), 1) << c.mask;
        EXPECT_FALSE(vector.IsPrimary()) << c.mask;
        for (int component = 0; component < 3; ++component)
            EXPECT_EQ(vector.GetComponentPosition(component), c.positions[component]) << c.mask;
        for (const auto &[result, expected] :
             {std::make_pair(vector.EvaluateVector(plain, count, false), c.plain),
              std::make_pair(vector.EvaluateVector(triple, count, true), c.triple),
              std::make_pair(vector.EvaluateConstantVector(), c.constant)}) {
            EXPECT_EQ(result.x, expected.x) << c.mask;
            EXPECT_EQ(result.y, expected.y) << c.mask;
            EXPECT_EQ(result.z, expected.z) << c.mask;
        }
    }
}

TEST_F(VectorVariableTest, InputsAndLocationComeFromTheExistingComponents)
{
    IVariable *u = MakeField(-1, "u", 2);
    IVariable *w = MakeField(-1, "w", 1);
    // Id 999 belongs to no variable, so it yields no input and w moves up to second place. Of the
    // locations 2 and 1 the vector takes 2.
    CVectorVariable vector(-1, IVector3D{u->GetId(), 999, w->GetId()}, false);
    EXPECT_EQ(vector.GetInputs(), (QVector<SVariableInput>{{double(u->GetId()), -1}, {double(w->GetId()), -1}}));
    EXPECT_EQ(vector.GetDataLocation(), 2);
    EXPECT_EQ(vector.GetFormula(false, false), "");

    // With no component to take a location from, it falls back to 1.
    CVectorVariable empty(-1, IVector3D{-1, -1, -1}, false);
    EXPECT_EQ(empty.GetDataLocation(), 1);
}

TEST_F(VectorVariableTest, ScalarIsTheFirstValue)
{
    CVectorVariable vector(-1, Components("x-z"), false);
    const double values[] = {7, 8};
    EXPECT_EQ(vector.EvaluateScalar(values, 2, true), 7.0);
    // A count of 0 means there is nothing to read: the result is 0 although the array starts with
    // 7.
    EXPECT_EQ(vector.EvaluateScalar(values, 0, false), 0.0);
    // The first input is the constant x, hence 2.
    EXPECT_EQ(vector.EvaluateConstantScalar(), 2.0);
}

} // namespace
