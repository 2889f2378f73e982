// The solver's reference values from the global log.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
// Serves as the fallback of the reads and as the default handed to the setters, so an entry equal
// to it and a missing entry look the same to this test.
constexpr double kUnset = 999999.0;

struct SReferenceCase {
    const char *name;
    const char *line;
    const char *key;
    QVector<double> value; // one number or a triple; empty: unchanged
};

class CFrisaSimulationReferenceTest : public CGlobalLogFixture, public ::testing::WithParamInterface<SReferenceCase>
{
};

TEST_P(CFrisaSimulationReferenceTest, StoresTheLabelsValue)
{
    const SReferenceCase &c = GetParam();
    CSolver &solver = m_pSimulation->GetSolver();
    // Two entries get values of their own before the read. This separates a line that is ignored,
    // which leaves 7,7,7 in place, from one that removes its entry, which turns the 5 into 999999.
    solver.SetDouble("Reference.ForceSummationPressure", 5.0, kUnset);
    solver.SetDVector3D("Reference.DynamicPressureVelocity", DVector3D{7.0, 7.0, 7.0},
                        DVector3D{kUnset, kUnset, kUnset});
    // An empty expected value does not tell whether the key holds a number or a triple, so the old
    // state is noted in both forms and both are compared afterwards.
    const double oldDouble = solver.GetDouble(c.key, kUnset);
    const DVector3D oldVector = solver.GetDVector3D(c.key, DVector3D{kUnset, kUnset, kUnset});
    CFrisaRunWriter run;
    run.Zone("z", {2, 2, 2}).Section("## Global Reference Values", {c.line});
    ASSERT_TRUE(ReadRun(run));
    ASSERT_TRUE(m_pSimulation->ReadReferenceValuesSection());
    if (c.value.size() == 1) {
        EXPECT_DOUBLE_EQ(solver.GetDouble(c.key, kUnset), c.value[0]);
    } else if (c.value.size() == 3) {
        // The fallback is a zero triple, which differs from the expected values in the table, so a
        // missing entry cannot pass.
        EXPECT_EQ(solver.GetDVector3D(c.key, DVector3D{}), (DVector3D{c.value[0], c.value[1], c.value[2]}));
    } else {
        EXPECT_DOUBLE_EQ(solver.GetDouble(c.key, kUnset), oldDouble);
        EXPECT_EQ(solver.GetDVector3D(c.key, DVector3D{kUnset, kUnset, kUnset}), oldVector);
    }
}

// Units after the number are ignored, so "3 m2" gives 3. Labels are matched with their capitals,
// which leaves "# area: 3" without effect. A triple is taken whole or not at all: neither the
// single number 250 nor "(1, x, 3)" changes anything.
INSTANTIATE_TEST_SUITE_P(
    Labels, CFrisaSimulationReferenceTest,
    ::testing::Values(
        SReferenceCase{"MomentsAbout", "# Moments About: (1, 2, 3) m", "Reference.RefPoint", {1.0, 2.0, 3.0}},
        SReferenceCase{"LengthWithUnit", "#  Longitudinal length : 2.5 m", "Reference.ReynoldsLength", {2.5}},
        SReferenceCase{"VelocityNeedsThree", "# Velocity: 250 m/s", "Reference.DynamicPressureVelocity", {}},
        SReferenceCase{
            "DefaultRemovesTheEntry", "# Free-Stream Pressure: 999999", "Reference.ForceSummationPressure", {kUnset}},
        SReferenceCase{"CapitalsDiffer", "# area: 3", "Reference.RefArea", {}},
        SReferenceCase{"SecondComponentNoNumber", "# Moments Ref. Length: (1, x, 3)", "Reference.MomentsLength", {}},
        SReferenceCase{"Area", "# Area: 3 m2", "Reference.RefArea", {3.0}}),
    [](const ::testing::TestParamInfo<SReferenceCase> &info) { return std::string(info.param.name); });
} // namespace
