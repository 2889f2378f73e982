// The solver part of the input file: its frame for each part, the whole
// default part, the refusal of settings that break lines, and the
// execution, flow-condition and numerical-scheme sections.
#include "modules/frisa/files/FrisaSolverSections.h"

#include "modules/frisa/model/simulation/CSolver.h"
#include "support/modules/frisa/CFrisaSectionsFixture.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// What LineStartingWith gives when no line begins with the prefix.
const char *const kNoLine = "<no line>";

// Adds one helper to the shared fixture, which narrows the matching lines to a single string. The
// tables can then state one whole line for a case, with kNoLine for a setting that must write
// nothing.
class FrisaSolverSectionsTest : public CFrisaSectionsFixture
{
protected:
    // The first line of the file that begins with the prefix.
    QString LineStartingWith(const QString &prefix)
    {
        // The prefix need not end at the end of a word: "-solve dq.mom" finds "-solve
        // dq.mom.factor 0.5". Where several lines match, their order in the file decides which one
        // a case sees.
        const QStringList lines = LinesStartingWith(prefix);
        // first() needs a list that is not empty, so the empty case is answered before it. The
        // marker makes a missing line fail as an ordinary mismatch, and keeps it apart from a line
        // that is there without a value, such as "-solve order ".
        return lines.isEmpty() ? QString::fromLatin1(kNoLine) : lines.first();
    }
};

// The banner of the part, then three sections. Each section brings its own leading newline, which
// makes the blank line after the last setting before it. The detect tolerance is the double
// nearest to 1e-08 at twenty significant digits, while the other reals are short, as 0.4 is. The
// comparison is exact, so a changed default, blank or newline fails the test.
const char *const kDefaultSolverPart = "\n\n"
                                       "############################################\n"
                                       "#            Solver Section                #\n"
                                       "############################################\n"
                                       "\n\n"
                                       "\n#---------------#\n#   Execution   #\n#---------------#\n\n"
                                       "-sim detect.tolerance 1.0000000000000000209e-08\n"
                                       "-sim detect yes\n"
                                       "-sim bc noslip\n"
                                       "\n#--------------------#\n#   Flow Condition   #\n#--------------------#\n\n"
                                       "-solve mach 0.4\n"
                                       "-solve alpha 0\n"
                                       "-solve beta 0\n"
                                       "-solve p 101325\n"
                                       "-solve T 288\n"
                                       "\n#----------------------#\n#   Numerical Scheme   #\n#----------------------#\n\n"
                                       "-solve equationset turbulent\n"
                                       "-solve scheme lgs\n"
                                       "-solve order uw3\n"
                                       "-solve limiter vanalbada\n"
                                       "-solve convrhs hllc.davis\n"
                                       "-solve convjacs hllc\n";

// These follow the three sections above without a part banner of their own. By default the Cutoff
// section has no settings, yet its banner is still expected.
const char *const kLaterSections = "\n#----------------------#\n#      Turbulence      #\n#----------------------#\n\n"
                                   "-solve model.tu tnt\n"
                                   "-solve visgrad thin.metrics\n"
                                   "\n#----------------------#\n#  Steps & Iterations  #\n#----------------------#\n\n"
                                   "-solve iters 500\n"
                                   "-sim backup 1 ./backup/\n"
                                   "-sim save.overwrite 100 ./restart/\n"
                                   "\n#----------------------#\n#         CFL          #\n#----------------------#\n\n"
                                   "-solve cfl 1\n"
                                   "-solve cfl.tu finite\n"
                                   "\n#----------------------#\n#       Cutoff         #\n#----------------------#\n\n";

// Kept apart because it is used twice: alone it is the whole geometry part, and in the whole input
// it stands between kLaterSections and kClosingSections. The tabs and the double blanks after
// "cell" and "node" belong to the expected text.
const char *const kOutputAndLogFiles = "\n#----------------------#\n#     Output Files     #\n#----------------------#\n\n"
                                       "-p3d global_c cell  MORVA.ERR combined.fn\n"
                                       "\tglobal\n"
                                       "do end\n"
                                       "-p3d global_n node  xyzb combined.fn\n"
                                       "\tglobal\n"
                                       "do end\n"
                                       "\n"
                                       "#----------------------#\n#      Log Files       #\n#----------------------#\n\n"
                                       "-log global per.iter\n"
                                       "\tdefault\n"
                                       "\tITIME@global\n"
                                       "\tSTIME@global\n";

// Not joined to kLaterSections, since the whole input puts the output and log files between the
// two. Reference Values is expected as a bare banner, like Cutoff.
const char *const kClosingSections = "\n#----------------------#\n#   Reference Values   #\n#----------------------#\n\n"
                                     "\n#----------------------#\n#        Chimera       #\n#----------------------#\n\n"
                                     "-sim chimera surface.cut far\n";

// Compares complete texts, so it catches what the tables of single lines cannot: the order of the
// sections, the banners, the blank lines and any extra line. The settings come from the fixture as
// it stands, with nothing arranged here.
TEST_F(FrisaSolverSectionsTest, ADefaultPackWritesTheSectionsOfThePart)
{
    struct Case
    {
        int part;
        QString text;
    };
    // Each sum begins with a QString because two plain character pointers cannot be added; the
    // pointers that follow are then appended from left to right. The whole input is the solver
    // text with the file sections put in before the closing ones, not the solver and geometry
    // texts set end to end.
    const Case cases[] = {
        {kFrisaSolverInput, QString::fromLatin1(kDefaultSolverPart) + kLaterSections + kClosingSections},
        {kFrisaWholeInput,
         QString::fromLatin1(kDefaultSolverPart) + kLaterSections + kOutputAndLogFiles + kClosingSections},
        {kFrisaGeometryInput, QString::fromLatin1(kOutputAndLogFiles)},
    };
    for (const Case &c : cases) {
        // The number of the part goes into the failure message, as the checks below look the same
        // for all three.
        SCOPED_TRACE(c.part);
        // Starts as false, so the check for true passes only if the call has set it.
        bool written = false;
        // As std::string, googletest prints a mismatch as readable text, which matters for strings
        // of this length.
        EXPECT_EQ(Written(c.part, &written).toStdString(), c.text.toStdString());
        EXPECT_TRUE(written);
    }
}

// A pack whose simulation cannot be found must give neither text nor success, whichever part is
// asked for. Even the banners, which need no setting, must be absent.
TEST_F(FrisaSolverSectionsTest, APackOfNoRegisteredSimulationWritesNothing)
{
    // One above the id of the fixture's simulation, so that the pack no longer points at it. The
    // settings themselves stay as they were, which leaves the id as the only cause of the refusal.
    Solver().SetSimulationId(m_pSimulation->GetSimulationId() + 1);
    for (int part : {kFrisaWholeInput, kFrisaGeometryInput, kFrisaSolverInput}) {
        SCOPED_TRACE(part);
        // Starts as true, the opposite of the expected result, so a call that leaves the flag
        // alone fails the check.
        bool written = true;
        EXPECT_EQ(Written(part, &written), "");
        EXPECT_FALSE(written);
    }
}

// Each case changes a few settings and checks one line of the text. Besides plain values, the
// table fixes three kinds of rule: numbers beyond a list fall back to a word or to no line, some
// settings count only together with another, and some values, such as a relaxation of 2.5, leave
// the line out.
TEST_F(FrisaSolverSectionsTest, SettingsWriteTheirLines)
{
    struct Case
    {
        const char *name;
        // A std::function, because the steps come from different lambdas, each with a type of its
        // own, and must fit in one table.
        std::function<void(CSolver &)> arrange;
        // A trailing blank narrows the match where words share a beginning: "-sim detect " passes
        // over "-sim detect.tolerance", and "-solve v " passes over "-solve vel" and "-solve
        // visgrad".
        const char *prefix;
        // The complete line, trailing blanks included, or kNoLine when no line may begin with the
        // prefix.
        const char *line;
    };
    // Gives back a step instead of acting at once, since the table is built before the first case
    // clears the solver.
    auto set = [](const char *key, double value) {
        // Only the pointer to the key is captured, which holds because the table passes string
        // literals. The third argument, -12345.0, differs from every value the table sets this
        // way.
        return [key, value](CSolver &s) { s.SetDouble(QLatin1String(key), value, -12345.0); };
    };
    // The same for whole numbers, mostly places in a list of words. Values past the end, such as 9
    // for the wall function or 12 for the implicit scheme, are set on purpose to reach the
    // fallback.
    auto setInt = [](const char *key, qint64 value) {
        return [key, value](CSolver &s) { s.SetInt(QLatin1String(key), value, -12345); };
    };
    // Runs a and then b on the same solver. As the result is a step again, calls can be nested for
    // three settings or more: the hybrid blending case sets its function, its central order and
    // its sigma in this way.
    auto both = [](std::function<void(CSolver &)> a, std::function<void(CSolver &)> b) {
        // The steps are captured by value, because the parameters are gone by the time the step
        // runs.
        return [a, b](CSolver &s) {
            a(s);
            b(s);
        };
    };
    // Turns on the standard atmosphere at a height in metres with a temperature offset. At 11000
    // the expected T is 288.15 - 0.0065 * 11000 = 216.65. Above that T stays constant and only p
    // falls, exponentially: 22630.6 at 11 km becomes 12043.8 at 15 km. The 50 km case still
    // follows this one layer.
    auto isa = [](double height, qint64 offset) {
        return [height, offset](CSolver &s) {
            s.SetBool(QStringLiteral("Flow.UseISA"), true, false);
            s.SetDouble(QStringLiteral("Flow.Height"), height, 0.0);
            // The offset is added to the temperature: 10 at height 0 gives 288.15 + 10 = 298.15.
            // It also shows in the comment line of the section, as ISA10.
            s.SetInt(QStringLiteral("Flow.ISA"), offset, 0);
        };
    };
    const char *const none = kNoLine;
    // The calibrated airspeed is scaled by the state of the air. With the atmosphere on at sea
    // level 100 stays 100, but at the default 288 K it becomes 100 * sqrt(288 / 288.15) = 99.974.
    // The sweep order is read from its last digit, with 1 as i, 2 as j and any other digit as k:
    // 213 gives 3, 1, 2 and so kij, while 1904 gives 4, 0, 9, 1 and so kkki. A negative number
    // puts a dot in front, as -132 does with .jki.
    const Case cases[] = {
        // Execution.
        {"no gas constants", [](CSolver &) {}, "-solve gas.", none},
        {"chimera tolerance", set("Exec.ChimeraTolerance", 1e-6), "-sim chimera.tolerance",
         "-sim chimera.tolerance 9.9999999999999995475e-07"},
        {"no detect tolerance", set("Exec.DetectTolerance", 999999), "-sim detect.tolerance", none},
        {"inviscid detection", setInt("Numerical.EquationSet", 0), "-sim bc", "-sim bc impermeable"},
        {"equation set 7 is inviscid", setInt("Numerical.EquationSet", 7), "-sim bc", "-sim bc impermeable"},
        {"equation set 7 writes inviscid", setInt("Numerical.EquationSet", 7), "-solve equationset",
         "-solve equationset inviscid"},
        {"laminar", setInt("Numerical.EquationSet", 1), "-solve equationset", "-solve equationset laminar"},
        {"automatic wall function", setInt("Exec.WallFunction", 1), "-sim bc",
         "-sim bc noslip automatic.wall.func.incompressible"},
        {"nichols wall function", both(setInt("Exec.BCDetect", 1), setInt("Exec.WallFunction", 3)), "-sim bc",
         "-sim bc noslip nichols.wall.func"},
        {"a wall function beyond the list", setInt("Exec.WallFunction", 9), "-sim bc", "-sim bc noslip"},
        {"detect no-slip even inviscid", both(setInt("Exec.BCDetect", 1), setInt("Numerical.EquationSet", 0)),
         "-sim bc", "-sim bc noslip"},
        {"detect impermeable", setInt("Exec.BCDetect", 2), "-sim bc", "-sim bc impermeable"},
        {"no detection", setInt("Exec.BCDetect", 3), "-sim detect ", "-sim detect no"},
        {"no detection, no wall", setInt("Exec.BCDetect", 3), "-sim bc", none},
        {"unknown detection", setInt("Exec.BCDetect", 5), "-sim detect ", none},
        {"thread limit", setInt("Exec.ThreadLimit", 4), "-sim load.threads", "-sim load.threads 4"},
        // Flow condition.
        {"ISA at 11 km: T", isa(11000, 0), "-solve T", "-solve T 216.65"},
        {"ISA at 11 km: p", isa(11000, 0), "-solve p", "-solve p 22630.6"},
        {"ISA comment", isa(11000, 0), "# Calculation", "# Calculation for ISA0 , Height 11000 [m]"},
        {"ISA at 15 km: T", isa(15000, 0), "-solve T", "-solve T 216.65"},
        {"ISA at 15 km: isothermal p", isa(15000, 0), "-solve p", "-solve p 12043.8"},
        {"ISA at 50 km: isothermal p", isa(50000, 0), "-solve p", "-solve p 48.2893"},
        {"ISA offset", isa(0, 10), "# Calculation", "# Calculation for ISA10 , Height 0 [m]"},
        {"ISA offset T", isa(0, 10), "-solve T", "-solve T 298.15"},
        {"true airspeed", both(setInt("Flow.Entry", 1), set("Flow.Velocity", 100)), "-solve vel",
         "-solve vel 100"},
        {"calibrated airspeed with ISA at sea level",
         both(isa(0, 0), both(setInt("Flow.Entry", 2), set("Flow.Velocity", 100))), "-solve vel", "-solve vel 100"},
        {"calibrated airspeed at 288 K", both(setInt("Flow.Entry", 2), set("Flow.Velocity", 100)), "-solve vel",
         "-solve vel 99.974"},
        {"airspeed without mach", both(setInt("Flow.Entry", 1), set("Flow.Velocity", 100)), "-solve mach", none},
        {"velocity components", both(setInt("Flow.Entry", 3), set("Flow.UVW1", 2.5)), "-solve v ", "-solve v 2.5"},
        {"unknown entry", setInt("Flow.Entry", 4), "-solve alpha", none},
        {"angle of attack", set("Flow.Alpha", 3.5), "-solve alpha", "-solve alpha 3.5"},
        {"gamma", set("Flow.Gamma", 1.3), "-solve gas.gamma", "-solve gas.gamma 1.3"},
        {"gas constant", set("Flow.R", 300), "-solve gas.constant", "-solve gas.constant 300"},
        {"pelta gas", both(setInt("Numerical.IsRunningPelta", 1),
                           [](CSolver &s) {
                               // SolveGas has an effect here because the other half of the step
                               // sets IsRunningPelta. The case after this one sets SolveGas alone
                               // and expects no gas line.
                               s.SetBool(QStringLiteral("Flow.SolveGas"), true, false);
                               s.SetDouble(QStringLiteral("Flow.GasFraction"), 0.1, 0.0);
                           }),
         "-solve pg", "-solve pg 0.1"},
        {"gas without pelta", [](CSolver &s) { s.SetBool(QStringLiteral("Flow.SolveGas"), true, false); },
         "-solve gas", none},
        // Numerical scheme.
        {"pelta prefix", setInt("Numerical.IsRunningPelta", 1), "-solve equationset",
         "-solve equationset spg.turbulent"},
        {"GEOS prefix", setInt("Numerical.PhysicalModel", 2), "-solve equationset",
         "-solve equationset geos.turbulent"},
        {"explicit RK3.TVD", both(setInt("Numerical.Method", 0), setInt("Numerical.ExplicitNumericalScheme", 3)),
         "-solve scheme", "-solve scheme rk3.tvd"},
        {"DDADII with sub-iterations",
         both(setInt("Numerical.ImplicitNumericalScheme", 4), setInt("Numerical.SubIterAmount", 3)), "-solve scheme",
         "-solve scheme ddadii 3"},
        {"a scheme beyond the list", setInt("Numerical.ImplicitNumericalScheme", 12), "-solve scheme",
         "-solve scheme lgs"},
        {"B2", setInt("Numerical.Method", 2), "-solve b2", "-solve b2"},
        {"MP5 takes no epsilon", both(setInt("Numerical.SpatialOrder", 5), set("Numerical.SpatialOrderEpsilon", 0.1)),
         "-solve mp5.epsilon", none},
        {"MP5 order", both(setInt("Numerical.SpatialOrder", 5), set("Numerical.SpatialOrderEpsilon", 0.1)),
         "-solve order", "-solve order mp5.char"},
        {"MP4 epsilon", both(setInt("Numerical.SpatialOrder", 4), set("Numerical.SpatialOrderEpsilon", 0.1)),
         "-solve mp4.epsilon", "-solve mp4.epsilon 0.1"},
        {"WENO5 epsilon", both(setInt("Numerical.SpatialOrder", 6), set("Numerical.SpatialOrderEpsilon", 0.25)),
         "-solve weno5.epsilon", "-solve weno5.epsilon 0.25"},
        {"WENO5 primitive", both(setInt("Numerical.SpatialOrder", 6), setInt("Numerical.SpatialOrderSubType", 1)),
         "-solve order", "-solve order weno5.prim"},
        {"spatial order Default has no word", setInt("Numerical.SpatialOrder", 3), "-solve order",
         "-solve order "},
        {"a spatial order beyond the list reads as 1st", setInt("Numerical.SpatialOrder", 9), "-solve order",
         "-solve order 1st"},
        {"limiter none", setInt("Numerical.Limiter", 0), "-solve limiter", "-solve limiter none"},
        {"first order has no limiter", setInt("Numerical.SpatialOrder", 0), "-solve limiter", none},
        {"limiter parameter", both(setInt("Numerical.Limiter", 2), set("Numerical.LimiterParameter", 0.3)),
         "-solve limiter", "-solve limiter koren 0.3"},
        {"1st limiter takes no parameter", both(setInt("Numerical.Limiter", 1), set("Numerical.LimiterParameter", 0.3)),
         "-solve limiter", "-solve limiter 1st"},
        {"MAPS delta", both(setInt("Numerical.ConvectionFlux", 3), set("Numerical.ConvectionFluxDelta", 0.2)),
         "-solve convrhs", "-solve convrhs maps delta=0.2"},
        {"MAPS without a positive delta",
         both(setInt("Numerical.ConvectionFlux", 3), set("Numerical.ConvectionFluxDelta", 0)), "-solve convrhs",
         "-solve convrhs maps"},
        {"a delta of another flux", both(setInt("Numerical.ConvectionFlux", 2), set("Numerical.ConvectionFluxDelta", 0.2)),
         "-solve convrhs", "-solve convrhs ausm.up"},
        {"AUFSR.JCAM13", setInt("Numerical.ConvectionFlux", 11), "-solve convrhs", "-solve convrhs aufsr+.jcam13"},
        {"MAPS jacobian delta",
         both(setInt("Numerical.ConvectionJacobian", 4), set("Numerical.ConvectionJacobianDelta", 1.5)),
         "-solve convjacs", "-solve convjacs maps delta=1.5"},
        {"MAPS jacobian unset delta", setInt("Numerical.ConvectionJacobian", 4), "-solve convjacs",
         "-solve convjacs maps"},
        {"mean-flow relaxation", set("Numerical.MFSOR", 1.2), "-solve sor.mf", "-solve sor.mf 1.2"},
        {"relaxation above 2", set("Numerical.MFSOR", 2.5), "-solve sor.mf", none},
        {"explicit has no relaxation", both(setInt("Numerical.Method", 0), set("Numerical.MFSOR", 1.2)),
         "-solve sor.mf", none},
        {"turbulent relaxation", set("Numerical.TurbSOR", 0.8), "-solve sor.tu", "-solve sor.tu 0.8"},
        {"laminar has no turbulent relaxation", both(setInt("Numerical.EquationSet", 1), set("Numerical.TurbSOR", 0.8)),
         "-solve sor.tu", none},
        {"MCG relaxation", both(setInt("Numerical.PhysicalModel", 4), set("Numerical.NEQSOR", 0.5)), "-solve sor.neq",
         "-solve sor.neq 0.5"},
        {"hybrid blending", both(setInt("Numerical.HybridBlendFunction", 2),
                                 both(setInt("Numerical.HybridCentralOrder", 1), set("Numerical.HybridSigma0", 0.5))),
         "-solve hybrid", "-solve hybrid.central.upwind ducros.4th 0.5"},
        {"hybrid Default", setInt("Numerical.HybridBlendFunction", 6), "-solve hybrid",
         "-solve hybrid.central.upwind .2nd"},
        {"a central order beyond the list",
         both(setInt("Numerical.HybridBlendFunction", 1), setInt("Numerical.HybridCentralOrder", 5)), "-solve hybrid",
         "-solve hybrid.central.upwind des.2nd"},
        {"no hybrid blending", [](CSolver &) {}, "-solve hybrid", none},
        {"axisymmetric", [](CSolver &s) { s.SetBool(QStringLiteral("Numerical.AxisymmetricMode"), true, false); },
         "-solve axisymmetric", "-solve axisymmetric uniform.dt"},
        {"axisymmetric angle", [](CSolver &s) {
             s.SetBool(QStringLiteral("Numerical.AxisymmetricMode"), true, false);
             // With UniformDT left alone the case above gets "uniform.dt", so it must be switched
             // off here for the angle to be the only word after the setting.
             s.SetBool(QStringLiteral("Numerical.UniformDT"), false, true);
             // The third argument is 999999, the same number that leaves out the detect tolerance
             // line when it is set as that value.
             s.SetDouble(QStringLiteral("Numerical.AxisymmetricAngleDeg"), 5, 999999);
         },
         "-solve axisymmetric", "-solve axisymmetric angle.deg 5"},
        {"preconditioning",
         [](CSolver &s) { s.SetBool(QStringLiteral("Numerical.LowMachPreconditioning"), true, false); },
         "-solve precondition", "-solve precondition"},
        {"no preconditioning for MCG", [](CSolver &s) {
             // The same switch writes its line in the case before. Only the physical model
             // differs, so this pair pins the exception for the multi-component gas.
             s.SetBool(QStringLiteral("Numerical.LowMachPreconditioning"), true, false);
             s.SetInt(QStringLiteral("Numerical.PhysicalModel"), 4, 0);
         },
         "-solve precondition", none},
        {"momentum update factor", set("Numerical.DeltaQMom", 0.5), "-solve dq.mom", "-solve dq.mom.factor 0.5"},
        {"phi factor without pelta", set("Numerical.DeltaQPhi", 0.5), "-solve dq.phi", none},
        {"phi factor with pelta", both(setInt("Numerical.IsRunningPelta", 1), set("Numerical.DeltaQPhi", 0.5)),
         "-solve dq.phi", "-solve dq.phi.factor 0.5"},
        {"sweep -132", setInt("Numerical.SweepOrder", -132), "-solve sweep", "-solve sweep .jki"},
        {"sweep 321", setInt("Numerical.SweepOrder", 321), "-solve sweep", "-solve sweep ijk"},
        {"sweep 213 from its last digit", setInt("Numerical.SweepOrder", 213), "-solve sweep", "-solve sweep kij"},
        {"sweep with other digits", setInt("Numerical.SweepOrder", 1904), "-solve sweep", "-solve sweep kkki"},
        {"default sweep", [](CSolver &) {}, "-solve sweep", none},
        {"multigrid 3", setInt("Numerical.MultigridLevel", 3), "-solve multigrid", "-solve multigrid 3 2 6 3 "},
        {"multigrid damped", both(setInt("Numerical.MultigridLevel", 3),
                                  [](CSolver &s) { s.SetBool(QStringLiteral("Numerical.MultigridDamp"), true, false); }),
         "-solve multigrid", "-solve multigrid 3 2 6 3  damp"},
        {"multigrid defect", both(setInt("Numerical.MultigridLevel", 2),
                                  setInt("Numerical.MultigridDefectIterations", 4)),
         "-solve multigrid", "-solve multigrid 2 2 4 6 3 "},
        {"multigrid init", both(setInt("Numerical.MultigridLevel", 3), setInt("Numerical.MultigridInitIterations", 5)),
         "-solve multigrid.init", "-solve multigrid.init 3 5"},
        {"no multigrid.init line", setInt("Numerical.MultigridLevel", 3), "-solve multigrid.init", none},
        {"one level", setInt("Numerical.MultigridLevel", 1), "-solve multigrid", none},
        {"no time step along j",
         [](CSolver &s) { s.SetBool(QStringLiteral("Numerical.ExcludedTimeStepCalculation1"), true, false); },
         "-solve no.dt.sweep", "-solve no.dt.sweep j"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one solver, so a setting left behind would reach the next one. "first
        // order has no limiter" sets the spatial order to 0, and with that still in place the
        // limiter parameter case after it would find no limiter line.
        ClearSolver();
        c.arrange(Solver());
        // The prefix only picks the line; the comparison covers all of it. That is how the blank
        // at the end of "-solve multigrid 3 2 6 3 " and the double blank before "damp" are held
        // fixed.
        EXPECT_EQ(LineStartingWith(QString::fromLatin1(c.prefix)), QString::fromLatin1(c.line));
    }
}
} // namespace

namespace
{
// A text setting goes into the file as it is, so a line break inside it would start a line of its
// own, such as "-sim detect no". The writer must refuse the part, and only a part that writes the
// setting: the same bad value leaves the other parts writable.
TEST_F(FrisaSolverSectionsTest, AWordThatBreaksItsLineRefusesThePart)
{
    struct Case
    {
        const char *name;
        std::function<void(CSolver &)> arrange;
        // The setting the message must name. It is empty in the two cases that no part refuses,
        // where it is not read.
        QString key;
        // The whole input is in both lists below, since it holds the solver sections as well as
        // the output and log files.
        QVector<int> refusedParts;
    };
    auto setString = [](const QString &key, const QString &value) {
        return [key, value](CSolver &s) { s.SetString(key, value, QString()); };
    };
    // Switches to the multi-component gas, without which the Vrek paths are not written. The ideal
    // air case shows the other side: a line feed in TovanDBPath is accepted there by all three
    // parts.
    auto gas = [](std::function<void(CSolver &)> rest) {
        return [rest](CSolver &s) {
            s.SetInt(QStringLiteral("Numerical.PhysicalModel"), 4, 0);
            rest(s);
        };
    };
    const QVector<int> solverParts{kFrisaWholeInput, kFrisaSolverInput};
    const QVector<int> fileParts{kFrisaWholeInput, kFrisaGeometryInput};
    // The bad characters differ in kind, so a test for line feeds alone would not do. Tab and
    // carriage return lie below 0x20, 0x7f is a control character above that range, and U+2028 is
    // a line separator that Unicode does not class as a control character. A plain blank is
    // allowed, as in "run data".
    const Case cases[] = {
        {"a reactions file over two lines",
         gas(setString(QStringLiteral("Vrek.ReactionFile"), QStringLiteral("r.dat\n-sim detect no"))),
         "Vrek.ReactionFile", solverParts},
        {"a database with a carriage return", gas(setString(QStringLiteral("Vrek.CanteraDBFile"), "air\r.yaml")),
         "Vrek.CanteraDBFile", solverParts},
        {"a tabulation folder with a tab", gas(setString(QStringLiteral("Vrek.TovanDBPath"), "/db\tx")),
         "Vrek.TovanDBPath", solverParts},
        {"gas paths of ideal air are not written",
         setString(QStringLiteral("Vrek.TovanDBPath"), "/db\nx"), "", {}},
        {"a wall-distance folder", setString(QStringLiteral("Chimera.WallDistanceLoad"), "a\nb"),
         "Chimera.WallDistanceLoad", solverParts},
        {"a chimera folder with a line separator",
         setString(QStringLiteral("Chimera.ChimeraSave"), QString::fromUtf8("a\u2028b")), "Chimera.ChimeraSave",
         solverParts},
        {"an output name", setString(QStringLiteral("Output.1.Name"), "global_n\n-sim detect no"), "Output.1.Name",
         fileParts},
        {"a log name", setString(QStringLiteral("Log.0.Name"), QString("global") + QChar(0x7f)), "Log.0.Name",
         fileParts},
        {"blanks are words of their own", setString(QStringLiteral("Chimera.ChimeraSave"), "run data"), "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int part : {kFrisaWholeInput, kFrisaGeometryInput, kFrisaSolverInput}) {
            SCOPED_TRACE(part);
            // Done for each part and not just for each case, so that every writing starts from the
            // same settings, whatever the one before has done.
            ClearSolver();
            Solver().SetDefaults();
            // The bad value is set after the defaults, so it is the last word on its key.
            c.arrange(Solver());
            // Made anew for each part and before the writing, so the count below covers the
            // prompts of a single call. One shared by the loop would hold the messages of earlier
            // refusals too.
            CScriptedPromptService prompts;
            bool written = false;
            const QString text = Written(part, &written);
            const bool refused = c.refusedParts.contains(part);
            // Checked both ways: a part on the list must fail and a part off the list must
            // succeed, so refusing too much is caught as well.
            EXPECT_EQ(written, !refused);
            if (!refused)
                continue;
            // No partial text may be handed back, even when the bad setting belongs to a late
            // section such as Chimera.
            EXPECT_EQ(text, "");
            // An assertion and not an expectation, because first() below needs an entry. Exactly
            // one is asked for, so a refusal may not be reported twice.
            ASSERT_EQ(prompts.Prompts().size(), 1);
            EXPECT_EQ(prompts.Prompts().first().kind, "critical");
            EXPECT_EQ(prompts.Prompts().first().title, "Input Error");
            // The key takes the place of %1, so the message has to name the setting at fault and
            // not just report a failure.
            EXPECT_EQ(prompts.Prompts().first().text,
                      QStringLiteral("The setting %1 must be one line without control characters").arg(c.key));
        }
    }
}
} // namespace
