// Steps, CFL schedules and multigrid of a run read back from
// "## Step / Iteration" and "## Multigrid".
#include "support/modules/frisa/CSolverSectionFixture.h"

namespace
{
// Boolean entries need a QVariant of type bool; a plain 0 would make an integer, as in the entry
// for zone:1D.MultigridDamp. This one is expected when coarsening is switched off along an axis.
const QVariant kFalse(false);
// Expected when the log states a residual drop: "< -5" sets the flag Steps.UseNSResDrop and stores
// the drop without its sign, as 5.0.
const QVariant kTrue(true);

// A case gives log lines, entries expected, keys that must be absent and entries set beforehand.
// Segment lengths count both ends: from 100 to 300 is 300 - 100 + 1 = 201. The unreadable end "x"
// keeps 100 as the next start, so 201 again, but the end 50 becomes the start although it adds no
// segment: 300 - 50 + 1 = 251. A "const" line or the word "Linear" adds nothing and moves no end,
// so the next segment is counted from the beginning. Without a section an old schedule is removed,
// and "Steps: 0" keeps the earlier 20.
INSTANTIATE_TEST_SUITE_P(
    StepIteration, CSolverSectionTest,
    ::testing::ValuesIn(SolverSectionCases(
        "## Step / Iteration", &CFrisaSimulation::ReadStepIterationSection,
        {SSolverSectionCase{"SegmentsCountBothEnds",
                            {"# CFL(MF):", "# [1] -> 100 [5] linear", "# [5] -> 300 [10] exponential"},
                            {{"CFL.List0.0.Growth", 0},
                             {"CFL.List0.0.Iteration", 100},
                             {"CFL.List0.0.CFL", 5.0},
                             {"CFL.List0.1.Growth", 1},
                             {"CFL.List0.1.Iteration", 201},
                             {"CFL.List0.1.CFL", 10.0},
                             {"CFL.TurbCFL", 2},
                             {"CFL.NeqCFL", 2}},
                            {"CFL.InitialMFCFL", "CFL.List0.2.Iteration"}},
         SSolverSectionCase{"ConstLineSetsOnlyTheStart",
                            {"# CFL(MF):", "# [3] -> 100 [3] const", "# [4] -> 200 [8] linear"},
                            {{"CFL.InitialMFCFL", 4.0}, {"CFL.List0.0.Iteration", 200}},
                            {"CFL.List0.1.Iteration"}},
         SSolverSectionCase{"CapitalGrowthWordAddsNothing",
                            {"# CFL(MF):", "# [1] -> 100 [5] Linear", "# [5] -> 300 [10] linear"},
                            {{"CFL.List0.0.Iteration", 300}},
                            {"CFL.List0.1.Iteration"}},
         SSolverSectionCase{
             "UnreadableEndKeepsThePreviousEnd",
             {"# CFL(MF):", "# [1] -> 100 [5] linear", "# [5] -> x [7] linear", "# [7] -> 300 [10] linear"},
             {{"CFL.List0.0.Iteration", 100}, {"CFL.List0.1.Iteration", 201}},
             {"CFL.List0.2.Iteration"}},
         SSolverSectionCase{
             "EndThatDoesNotGrowAddsNoSegment",
             {"# CFL(MF):", "# [1] -> 100 [5] linear", "# [5] -> 50 [7] linear", "# [7] -> 300 [10] linear"},
             {{"CFL.List0.0.Iteration", 100}, {"CFL.List0.1.Iteration", 251}},
             {"CFL.List0.2.Iteration"}},
         SSolverSectionCase{"NoSectionStoresEmptySchedulesAndOwnModes",
                            {},
                            {{"CFL.TurbCFL", 2}, {"CFL.NeqCFL", 2}},
                            {"CFL.List0.0.Iteration"},
                            {{"CFL.List0.0.Iteration", 40}}},
         SSolverSectionCase{"TurbulenceModes",
                            {"# CFL(TRB):", "# = CFL(MF)", "# CFL(NEQ):", "# Infinite"},
                            {{"CFL.NeqCFL", 0}},
                            {"CFL.TurbCFL"}},
         SSolverSectionCase{"ModeWordsInsideTheMeanFlowBlock",
                            {"# CFL(MF):", "# Infinite [2] -> 10 [3] linear"},
                            {{"CFL.InitialMFCFL", 2.0}, {"CFL.List0.0.Iteration", 10}, {"CFL.TurbCFL", 2}}},
         SSolverSectionCase{"ScheduleBeforeAnyBlock", {"# [1] -> 100 [5] linear"}, {}, {"CFL.List0.0.Iteration"}},
         SSolverSectionCase{"ResidualDropAbsolute",
                            {"# Convergence criteria for virtual time: LOG(NS)@global < -5"},
                            {{"Steps.UseNSResDrop", kTrue}, {"Steps.NSResDrop", 5.0}}},
         SSolverSectionCase{"IterationsAndSteps",
                            {"# Iterations: 800", "# Steps: 0"},
                            {{"Steps.Iterations", 800}, {"Steps.Steps", 20}},
                            {},
                            {{"Steps.Steps", 20}}},
         SSolverSectionCase{
             "ZoneCflFactor", {"# z1: cfl factor: 0.5", "# z2: cfl factor -1"}, {{"zone:1D.CFLFactor", 0.5}}},
         SSolverSectionCase{"ZoneCflFactorOfOneGoes",
                            {"# z1: cfl factor 1"},
                            {},
                            {"zone:1D.CFLFactor"},
                            {{"zone:1D.CFLFactor", 0.5}}}})),
    SolverSectionCaseName);

// Unlike the steps, an absent section leaves the earlier level 3 in place. A zone's level count is
// its highest "~" number plus one: ~2, ~0 and ~1 in any order give 3, and a bare "z1" counts as
// level 0 and gives 1. "Main Cycles" needs all three values; with "1, 5" none is stored. Damping
// is taken from level 0 only. "do.no.coarse.in.k" writes false for k and no entry for i and j. A
// zone name that is not known closes the block before it, so its "Damp: No" does not reach z1,
// while "Levels: 2" after it is still read.
INSTANTIATE_TEST_SUITE_P(
    Multigrid, CSolverSectionTest,
    ::testing::ValuesIn(SolverSectionCases(
        "## Multigrid", &CFrisaSimulation::ReadMultigridSection,
        {SSolverSectionCase{
             "NoSectionChangesNothing", {}, {{"Numerical.MultigridLevel", 3}}, {}, {{"Numerical.MultigridLevel", 3}}},
         SSolverSectionCase{
             "Counts",
             {"# Levels: 3", "# Init Cycle: 4 cycles", "# Main Cycles: 1, 5, 2", "# Defect correction: 7"},
             {{"Numerical.MultigridLevel", 3},
              {"Numerical.MultigridInitIterations", 4},
              {"Numerical.MultigridFineToCoarseIterations", 1},
              {"Numerical.MultigridCoarsestIterations", 5},
              {"Numerical.MultigridCoarseToFineIterations", 2},
              {"Numerical.MultigridDefectIterations", 7}}},
         SSolverSectionCase{"MainCyclesWithTwoValues",
                            {"# Main Cycles: 1, 5"},
                            {},
                            {"Numerical.MultigridFineToCoarseIterations", "Numerical.MultigridCoarsestIterations"}},
         SSolverSectionCase{
             "ZoneLevelsInAnyOrder", {"# zone z1~2", "# zone z1~0", "# zone z1~1"}, {{"zone:1D.MultigridLevel", 3}}},
         SSolverSectionCase{"ZoneWithoutLevelIsLevelZero",
                            {"# zone z1", "# Damp: No"},
                            {{"zone:1D.MultigridLevel", 1}, {"zone:1D.MultigridDamp", 0}}},
         SSolverSectionCase{"DampAboveLevelZeroIgnored", {"# zone z1~1", "# Damp: yes"}, {}, {"zone:1D.MultigridDamp"}},
         SSolverSectionCase{"CoarseningClearsOnlyK",
                            {"# zone z1~1", "# Coarsening: do.no.coarse.in.k"},
                            {{"zone:1D.MultigridCoarse2_2", kFalse}},
                            {"zone:1D.MultigridCoarse0_2", "zone:1D.MultigridCoarse1_2"}},
         SSolverSectionCase{"UnknownZoneEndsTheBlock",
                            {"# zone z1", "# zone other", "# Damp: No", "# Levels: 2"},
                            {{"Numerical.MultigridLevel", 2}},
                            {"zone:1D.MultigridDamp"}}})),
    SolverSectionCaseName);
} // namespace
