// The later sections of the solver part: steps and iterations with their
// restart, backup and assembly folders, CFL schedules, cutoffs, reference
// values and the overset assembly.
#include "modules/frisa/files/FrisaSolverSections.h"

#include "foundation/geometry/DVector3D.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/modules/frisa/CFrisaSectionsFixture.h"
#include "support/modules/frisa/SolverSettingSteps.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Arrange = SolverStep;
// These names build steps and do not touch a solver themselves; a step takes effect when it is run
// on one. Taking the address into an auto variable works only while the function has a single
// overload.
const auto SetInt = &SetSolverInt;
const auto SetDouble = &SetSolverDouble;
const auto SetBool = &SetSolverBool;
const auto SetString = &SetSolverString;
// Combines several steps into one. With an empty list it changes nothing, which is how a case asks
// for the default settings.
const auto All = &SolverSteps;

// The variable number picks the quantity: in the cases 0 is written as p, 1 as T, 3 as pg and 5 as
// cY. The bounds travel as a point, lower in x and upper in y, and kUnset in either leaves that
// side open.
Arrange SetCutoff(int variable, double lower, double upper)
{
    // The step runs after this function has returned, so the values are captured by copy.
    return [=](CSolver &s) {
        s.SetPointF(QStringLiteral("Cutoff.%1").arg(variable), QPointF(lower, upper), QPointF(-1, -1));
    };
}

// Kind 0 is the mean-flow schedule, 1 turbulence and 2 chemistry. A segment holds its growth law
// (0 linear, 1 exponential, 2 tangential), its iterations and the CFL number it ends on. From an
// initial CFL of 1, {0, 100, 5.0} and {1, 400, 50.0} are written as "1 100 linear 5 400
// exponential 50".
Arrange SetSchedule(int kind, const QVector<CFLSegment> &segments)
{
    return [=](CSolver &s) { s.SetCFLSchedule(kind, segments); };
}

// Marks a number as not set. A cutoff of {50, kUnset} writes "T > 50" and no upper bound. For MCG
// an unset mass-fraction bound is replaced by its default: {kUnset, 50} gives "cY > 0 cY < 50".
constexpr double kUnset = 999999.0;

class FrisaRunControlSectionsTest : public CFrisaSectionsFixture
{
};

// Every case names its settings, the beginning of the lines it looks at, and those lines in their
// order. The beginning must be chosen with care: "-solve cfl " ends in a blank so that it does not
// also take in "-solve cfl.tu finite", which the defaults write as well.
TEST_F(FrisaRunControlSectionsTest, SettingsWriteTheirLines)
{
    using Case = SLinesCase;
    // Expected where a setting must suppress its line altogether, as with a backup amount of 0.
    const QStringList none;
    // The physical model the cases call MCG. It switches on the chemistry CFL line and writes
    // mass-fraction cutoffs even when none are set; ideal air, the default, does neither.
    const Arrange gas = SetInt("Numerical.PhysicalModel", 4);
    // Time marching decides which lines exist: steady, the default, and dual time both write
    // "-solve iters", while unsteady writes "-sim unsteady" and drops the iterations and the whole
    // CFL section.
    const Arrange unsteady = SetInt("Numerical.TimeMarching", 2);
    const Arrange dualTime = SetInt("Numerical.TimeMarching", 1);
    // Most "auto." lines hang on this switch: AutoEnclave without it writes nothing. Automatic
    // forcing and logical interpolation have switches of their own.
    const Arrange autoOverlap = SetBool("Chimera.AutoOverlap", true);
    // The six weights at the default priority, in the order written. Priority 4 raises max.diag
    // from 1 to 1e+10, and priority 5 takes the weights from the SuitabilityValue settings:
    // SuitabilityValue4 = 2 gives "live 2", the fifth line, since the values count from 0.
    const QStringList normalWeights{
        "-sim chimera auto.suitability.distance 0", "-sim chimera auto.suitability.volume 0",
        "-sim chimera auto.suitability.max.diag 1", "-sim chimera auto.suitability.min.diag 0",
        "-sim chimera auto.suitability.live 0",     "-sim chimera auto.suitability.constant 0"};
    // A choice beyond its list has no common fallback, so each is pinned on its own: temporal
    // order 7 is written as first order, surface cut 9 as "no", while Interpolation 9 and
    // Trilinear 9 write no line at all. Tolerances are printed to 20 significant digits, which is
    // why 0.001 appears as 0.0010000000000000000208 there but as plain 0.001 for the dual time
    // step.
    const Case cases[] = {
        // Steps and iterations.
        {"steady iterations", All({}), "-solve iters", {"-solve iters 500"}},
        {"backups", All({}), "-sim backup", {"-sim backup 1 ./backup/"}},
        {"no backups", SetInt("Steps.BackupAmount", 0), "-sim backup", none},
        {"restart overwritten", All({}), "-sim save", {"-sim save.overwrite 100 ./restart/"}},
        {"restart kept",
         All({SetBool("Steps.SaveOverwrite", false), SetInt("Steps.SaveEvery", 20)}),
         "-sim save",
         {"-sim save 20 ./restart/"}},
        {"dual time", dualTime, "-sim dualtime", {"-sim dualtime 0.001 500"}},
        {"dual time iterations", dualTime, "-solve iters", {"-solve iters 500"}},
        {"dual time, first order",
         All({dualTime, SetInt("Numerical.TemporalOrder", 1)}),
         "-sim dualtime",
         {"-sim dualtime.1st 0.001 500"}},
        {"a temporal order beyond the list",
         All({dualTime, SetInt("Numerical.TemporalOrder", 7)}),
         "-sim dualtime",
         {"-sim dualtime.1st 0.001 500"}},
        {"unsteady: time step before steps",
         All({unsteady, SetDouble("Steps.TimeStep", 0.5), SetInt("Steps.Steps", 20)}),
         "-sim unsteady",
         {"-sim unsteady 0.5 20"}},
        {"unsteady has no iterations", unsteady, "-solve iters", none},
        {"unsteady has no CFL section", unsteady, "#         CFL", none},
        {"residual drop", SetBool("Steps.UseNSResDrop", true), "-solve convstop", {"-solve convstop LOG(NS) < -6"}},
        {"a folder with a blank",
         SetString("Chimera.WallDistanceSave", "C:/run data"),
         "-sim wall.distance",
         {"-sim wall.distance save C:/run?data/"}},
        {"folders in their order",
         All({SetString("Chimera.ChimeraLoad", "c/"), SetString("Chimera.WallDistanceLoad", "w"),
              SetString("Chimera.ChimeraSave", "s")}),
         "-sim ",
         {"-sim detect.tolerance 1.0000000000000000209e-08", "-sim detect yes", "-sim bc noslip",
          "-sim backup 1 ./backup/", "-sim save.overwrite 100 ./restart/", "-sim wall.distance load w/",
          "-sim chimera save s/", "-sim chimera load c/", "-sim chimera surface.cut far"}},
        // CFL.
        {"initial CFL", All({}), "-solve cfl ", {"-solve cfl 1"}},
        {"a mean-flow schedule",
         SetSchedule(0, {{0, 100, 5.0}, {1, 400, 50.0}}),
         "-solve cfl ",
         {"-solve cfl 1 100 linear 5 400 exponential 50"}},
        {"tangential growth",
         All({SetDouble("CFL.InitialMFCFL", 0.5), SetSchedule(0, {{2, 10, 2.0}})}),
         "-solve cfl ",
         {"-solve cfl 0.5 10 tangential 2"}},
        {"finite turbulence CFL", All({}), "-solve cfl.tu", {"-solve cfl.tu finite"}},
        {"infinite turbulence CFL", SetInt("CFL.TurbCFL", 0), "-solve cfl.tu", {"-solve cfl.tu infinite"}},
        {"a turbulence schedule",
         All({SetInt("CFL.TurbCFL", 2), SetDouble("CFL.InitialTurbCFL", 3), SetSchedule(1, {{0, 50, 10.0}})}),
         "-solve cfl.tu",
         {"-solve cfl.tu 3 50 linear 10"}},
        {"laminar has no turbulence CFL", SetInt("Numerical.EquationSet", 1), "-solve cfl.tu", none},
        {"no chemistry CFL for ideal air", All({}), "-solve cfl.neq", none},
        {"finite chemistry CFL", gas, "-solve cfl.neq", {"-solve cfl.neq finite"}},
        {"a chemistry schedule",
         All({gas, SetInt("CFL.NeqCFL", 5), SetSchedule(2, {{1, 20, 4.0}})}),
         "-solve cfl.neq",
         {"-solve cfl.neq 1 20 exponential 4"}},
        // Cutoffs.
        {"the cutoff banner always", All({}), "#       Cutoff", {"#       Cutoff         #"}},
        {"MCG without cutoffs", gas, "-solve cutoffs", {"-solve cutoffs cY > 0 cY < 100"}},
        {"ideal air without cutoffs", All({}), "-solve cutoffs", none},
        {"a pressure range", SetCutoff(0, 100, 10000000), "-solve cutoffs", {"-solve cutoffs p > 100 p < 10000000"}},
        {"a lower bound alone", SetCutoff(1, 50, kUnset), "-solve cutoffs", {"-solve cutoffs T > 50"}},
        {"ideal air has no gas fraction", SetCutoff(3, 0, 1), "-solve cutoffs", none},
        {"GEOS has a gas fraction",
         All({SetInt("Numerical.PhysicalModel", 2), SetCutoff(3, 0, 1)}),
         "-solve cutoffs",
         {"-solve cutoffs pg > 0 pg < 1"}},
        {"MCG keeps a set mass-fraction bound",
         All({gas, SetCutoff(5, kUnset, 50)}),
         "-solve cutoffs",
         {"-solve cutoffs cY > 0 cY < 50"}},
        // Reference values.
        {"a reference point with x alone",
         [](CSolver &s) {
             // One coordinate that is set is enough for the line to be written, and the other two
             // then appear as the literal 999999. With all three unset, as in the case that
             // follows, there is no line.
             s.SetDVector3D(QStringLiteral("Reference.RefPoint"), DVector3D::Set(1.5, kUnset, kUnset),
                            DVector3D::Set(kUnset, kUnset, kUnset));
         },
         "-solve refpoint",
         {"-solve refpoint 1.5 999999 999999"}},
        {"no reference point", All({}), "-solve ref", none},
        {"reference lengths and area",
         All({SetDouble("Reference.ReynoldsLength", 2), SetDouble("Reference.RefArea", 0.25)}),
         "-solve ref",
         {"-solve reflong 2", "-solve refarea 0.25"}},
        {"turbulence velocity", SetDouble("Reference.TurbVelocity", 30), "-solve refvel.trb", {"-solve refvel.trb 30"}},
        {"no turbulence velocity when laminar",
         All({SetInt("Numerical.EquationSet", 1), SetDouble("Reference.TurbVelocity", 30)}), "-solve refvel.trb", none},
        {"free-stream pressure for forces",
         SetDouble("Reference.ForceSummationPressure", 90000),
         "-solve force",
         {"-solve force.freestream.pressure 90000"}},
        // Chimera.
        {"the surface cut", All({}), "-sim chimera surface.cut", {"-sim chimera surface.cut far"}},
        {"a surface cut beyond the list",
         SetInt("Chimera.SurfaceCut", 9),
         "-sim chimera surface.cut",
         {"-sim chimera surface.cut no"}},
        {"nothing else by default", All({}), "-sim chimera ", {"-sim chimera surface.cut far"}},
        {"one layer takes no single-layer switch",
         All({SetInt("Chimera.Layers", 1), SetBool("Chimera.AllowSingleLayer", true)}),
         "-sim chimera ",
         {"-sim chimera layers 1", "-sim chimera surface.cut far"}},
        {"minimum points, layers, switches",
         All({SetInt("Chimera.MinInterpPoints", 4), SetInt("Chimera.Layers", 2),
              SetBool("Chimera.AllowSingleLayer", true), SetBool("Chimera.DisableInterpolation", true),
              SetBool("Chimera.AllowInnerInterp", true)}),
         "-sim chimera ",
         {"-sim chimera minimum 4", "-sim chimera layers 2", "-sim chimera allow.1st",
          "-sim chimera allow.inner.interpolation", "-sim chimera disable.interpolation",
          "-sim chimera surface.cut far"}},
        {"weighting and trilinear",
         All({SetInt("Chimera.Interpolation", 2), SetInt("Chimera.Trilinear", 2)}),
         "-sim chimera ",
         {"-sim chimera microsphere1", "-sim chimera tri.linear.or.logical", "-sim chimera surface.cut far"}},
        {"weighting and trilinear beyond their lists",
         All({SetInt("Chimera.Interpolation", 9), SetInt("Chimera.Trilinear", 9)}),
         "-sim chimera ",
         {"-sim chimera surface.cut far"}},
        {"exact wall distance",
         SetBool("Chimera.ExactWallDistance", true),
         "-solve exact",
         {"-solve exact.wall.distance"}},
        {"auto overlap at priority 2", autoOverlap, "-sim chimera auto.suitability", normalWeights},
        {"auto overlap with the front tree", autoOverlap, "-sim chimera auto.",
         [&] {
             // A lambda called on the spot, because the expected list is joined from two parts
             // inside the table. The front tree, the default algorithm, adds its leaf size as a
             // third line of its own.
             QStringList lines{"-sim chimera auto.overlap.minimization", "-sim chimera auto.alg.front.tree",
                               "-sim chimera auto.leaf.size 3"};
             // The weights come last, after the algorithm lines, which makes nine lines in all.
             return lines + normalWeights;
         }()},
        {"the global algorithm takes no leaf size", All({autoOverlap, SetInt("Chimera.CuttingAlgorithm", 0)}),
         "-sim chimera auto.",
         [&] {
             // Algorithm 0 has no tree and so no leaf size, leaving two lines before the six
             // weights.
             return QStringList{"-sim chimera auto.overlap.minimization", "-sim chimera auto.alg.global"} +
                    normalWeights;
         }()},
        {"all enclaves: differ, then match",
         All({autoOverlap, SetInt("Chimera.AutoEnclave", 3)}),
         "-sim chimera auto.enclave",
         {"-sim chimera auto.enclave.differ", "-sim chimera auto.enclave.match"}},
        {"enclaves only with auto overlap", SetInt("Chimera.AutoEnclave", 3), "-sim chimera auto.enclave", none},
        {"the lowest priority",
         All({autoOverlap, SetInt("Chimera.MinimizationPriority", 4)}),
         "-sim chimera auto.suitability.max",
         {"-sim chimera auto.suitability.max.diag 1e+10"}},
        {"custom weights",
         All({autoOverlap, SetInt("Chimera.MinimizationPriority", 5), SetDouble("Chimera.SuitabilityValue4", 2)}),
         "-sim chimera auto.suitability.l",
         {"-sim chimera auto.suitability.live 2"}},
        {"automatic forcing with tolerances",
         All({SetBool("Chimera.AutoForce", true), SetDouble("Chimera.SurfaceDistanceTolerance", 0.001),
              SetDouble("Chimera.SurfaceAngleTolerance", 10), SetInt("Chimera.SurfacePriority", 2)}),
         "-sim chimera auto.",
         {"-sim chimera auto.force.overlapping formatted",
          "-sim chimera auto.length.tolerance 0.0010000000000000000208", "-sim chimera auto.angle.tolerance.deg 10",
          "-sim chimera auto.force.index"}},
        {"logical interpolation with a forcing mode",
         All({SetBool("Chimera.AutoLogi", true), SetInt("Chimera.SurfacePriority", 1)}),
         "-sim chimera auto.",
         {"-sim chimera auto.logical.interpolation", "-sim chimera auto.force.surface"}},
        {"a forcing mode alone", SetInt("Chimera.SurfacePriority", 1), "-sim chimera auto.", none},
    };
    // The table counts on every case starting from default settings: "no backups" sets the amount
    // to 0, yet a later case expects "-sim backup 1 ./backup/" again.
    for (const Case &c : cases)
        CheckLines(c);
}

} // namespace
