// The Kelvo input file compared line by line with files written out by
// hand, and its export.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/InputExportSteps.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>

#include <clocale>
#include <functional>
#include <limits>

namespace
{
QDateTime FixedClock()
{
    return QDateTime(QDate(2026, 3, 5), QTime(14, 7));
}

// The rule holds two more percent signs than the title has characters, which makes it as wide as
// the framed title line: "Plot" gives six percent signs between two exclamation marks, eight
// characters like "! Plot !". The two leading line breaks leave two blank lines after a section
// that ended its own last line.
QString Banner(const QString &title)
{
    const QString rule = "!" + QString(title.size() + 2, '%') + "!\n";
    return "\n\n" + rule + "! " + title + " !\n" + rule;
}

// The header and kParallel are also what is left of the file when the solver's simulation cannot
// be found, so that test compares against these two constants alone.
const QString kHeader = "!MORVA Version 0.1\n"
                        "!Created on 05.03.26 14:07\n"
                        "!Simulation Name: Kelvo\n"
                        "\n"
                        "--def PATH .\n"
                        "--def PATHPLOT ${PATH}/plot\n"
                        "--def PATHLOG ${PATH}/log\n"
                        "--def PATHTABLE ${PATH}/table\n"
                        "--def PATHSAVE ${PATH}/save\n";
const QString kParallel = Banner("Parallel") + "--parallel\n\t-all.ranks -threads 1\n\t-parts 1\n";
// The name IdealAir appears again in kSolve as the -eos option, and the reference pressure and
// temperature reappear there as -p and -T. A row that changes one of them has to edit both parts.
const QString kEquationOfState = Banner("Equation Of State") + "--equation.of.state\n"
                                                               "\t-name IdealAir\n"
                                                               "\t-type eos.ideal.gas\n"
                                                               "\t-ref.p 101325\n"
                                                               "\t-ref.T 288\n";
// Starts with the Molecular banner because SExpected::Text() cuts exactly that many characters off
// the front to insert the gas section. Rows edit only what follows it.
const QString kOutputs = Banner("Molecular") + Banner("Plot") + Banner("Logs") + Banner("Table");
// Rows for another gas model or regime replace just the -type value; the remaining lines are
// expected unchanged for each of them.
const QString kMeanFlow = Banner("MF System") + "--system\n"
                                                "\t-name meanflow\n"
                                                "\t-type ideal.gas.mf.tnt\n"
                                                "\t-time.step 1 50 cfl.exponential 50\n"
                                                "\t-cell.gradient green.gauss.node\n"
                                                "\t-face.gradient diamond\n"
                                                "\t-limiter mlp.3d\n"
                                                "\t-mlp.k 5\n"
                                                "\t-relax 0.6\n"
                                                "\t-iteration.convergence -6\n";
const QString kTurbulence = Banner("Turbulence System") + "--system\n"
                                                          "\t-name trb\n"
                                                          "\t-type turbulent.kw.tnt\n"
                                                          "\t-time.step 1 50 cfl.exponential 50\n"
                                                          "\t-cell.gradient green.gauss.node\n"
                                                          "\t-face.gradient diamond\n"
                                                          "\t-limiter 1st\n"
                                                          "\t-relax 0.6\n"
                                                          "\t-iteration.convergence -6\n";
// The expected solver section for default settings. Order and tabs count, since the comparison
// goes line by line and rows search for several adjacent lines at once, such as the -T and -p
// pair.
const QString kSolve = Banner("Solve") + "--solve\n"
                                         "\t-eos IdealAir\n"
                                         "\t-line.search iters 1\n"
                                         "\t-T 288\n"
                                         "\t-p 101325\n"
                                         "\t-Mach 0.4\n"
                                         "\t-alpha 0\n"
                                         "\t-beta 0\n"
                                         "\t-trb.intensity 0.001\n"
                                         "\t-trb.mt 0.01\n"
                                         "\t-time.march implicit.petsc\n"
                                         "\t-convection.flux hllc.roe\n"
                                         "\t-convection.jacobian hllc.roe\n"
                                         "\t-spatial.order 2\n"
                                         "\t-iterations 5000\n"
                                         "\t-save 200\n"
                                         "\t-time.step.reduction 4\n"
                                         "\t-wall.distance exact\n"
                                         "\t-save.path ${PATHSAVE}/\n";
// Used in both Krylov blocks. Constants at namespace scope in one source file are initialised in
// the order of their definition, so this list and kPcTypes have to stay above the two constants
// that append them; otherwise those would be built from strings not yet constructed.
const QString kKspTypes = "\t! available options: cg groppcg pipecg pipecgrr pipelcg pipeprcg pipecg2 cgne nash stcg "
                          "gltr richardson chebyshev gmres tcqmr fcg pipefcg bcgs ibcgs fbcgs pipebcgs fbcgsr bcgsl "
                          "cgs tfqmr cr pipecr lsqr preonly qcg bicg fgmres pipefgmres minres symmlq lgmres lcd gcr "
                          "pipegcr pgmres dgmres tsirm cgls fetidp\n";
const QString kPcTypes = "\t! available options: none jacobi pbjacobi vpbjacobi bjacobi sor lu shell mg eisenstat ilu "
                         "icc cholesky asm gasm ksp composite redundant nn mat fieldsplit galerkin exotic cp lsc "
                         "redistribute svd gamg kaczmarz telescope patch hmg hypre pfmg syspfmg tfs bddc lmvm "
                         "deflation\n";
// The mix of tabs and blanks before the remarks is part of the expected text, so realigning them
// here makes the comparison fail. The whole block is absent from the file when the PGS scheme is
// selected.
const QString kKrylov =
    Banner("Krylov") +
    "--petsc\n"
    "\t!ksp_view                       ! activate to view internal krylov solver iterations\n"
    "\t!ksp_monitor_true_residual      ! activate to monitor true (unpreconditioned) residual\n"
    "\t-ksp_norm_type unpreconditioned ! select type of norm used to determine convergence of "
    "krylov solver <none,preconditioned,unpreconditioned,natural>\n"
    "\t-ksp_max_it 100\t\t\t! maximum number of krylov solver iterations\n"
    "\t-ksp_rtol 2e-2\t\t\t! relative tolerance threshold for convergence (reduction in orders "
    "of magnitude)\n"
    "\t-ksp_atol 1e-30\t\t\t! absolute tolerance threshold for convergence (absolute size of "
    "residual, use when residuals approach machine accuracy)\n"
    "\t-ksp_type fgmres\t\t! select krylov solver (https://petsc.org/release/manualpages/KSP/)\n" +
    kKspTypes +
    "\t-ksp_gmres_restart 30\t\t! select gmres restart length (increase to improve convergence on account of "
    "memory and cpu time, default: 30)\n"
    "\t-pc_type asm \t\t\t! select preconditioner (https://petsc.org/release/manualpages/PC/)\n" +
    kPcTypes +
    "\t-sub_pc_type ilu\t\t! select method used to invert the sub-domains created by the additive schwartz "
    "preconditioner\n"
    "\t-sub_pc_factor_levels 1 \t! ILU (1)\n"
    "\t-sub_pc_factor_fill 1\n"
    "\t-sub_ksp_type preonly\t\t! disable krylov solver in computing inverse of asm sub-domains\n";
// The same options for the turbulence system, told apart by the sys_trb_ prefix. It has no banner
// and follows directly on kKrylov. It is spelled out rather than derived from kKrylov because the
// values and spacing differ: the relative tolerance is 1e-3 here and 2e-2 there.
const QString kKrylovTurbulence =
    "\t!sys_trb_ksp_view                       ! activate to view internal krylov solver iterations\n"
    "\t!sys_trb_ksp_monitor_true_residual      ! activate to monitor true (unpreconditioned) residual\n"
    "\t-sys_trb_ksp_norm_type unpreconditioned ! select type of norm used to determine convergence of krylov "
    "solver <none,preconditioned,unpreconditioned,natural>\n"
    "\t-sys_trb_ksp_max_it 100                  ! maximum number of krylov solver iterations\n"
    "\t-sys_trb_ksp_rtol 1e-3                  ! relative tolerance threshold for convergence (reduction in "
    "orders of magnitude)\n"
    "\t-sys_trb_ksp_atol 1e-30                 ! absolute tolerance threshold for convergence (absolute size of "
    "residual, use when residuals approach machine accuracy)\n"
    "\t-sys_trb_ksp_type fgmres                ! select krylov solver "
    "(https://petsc.org/release/manualpages/KSP/)\n" +
    kKspTypes +
    "\t-sys_trb_ksp_gmres_restart 30           ! select gmres restart length (increase to improve convergence on "
    "account of memory and cpu time, default: 30)\n"
    "\t-sys_trb_pc_type asm                    ! select preconditioner "
    "(https://petsc.org/release/manualpages/PC/)\n" +
    kPcTypes +
    "\t-sys_trb_sub_pc_type ilu                ! select method used to invert the sub-domains created by the "
    "additive schwartz preconditioner\n"
    "\t-sys_trb_sub_pc_factor_levels 1         ! ILU (2)\n"
    "\t-sys_trb_sub_pc_factor_fill 1\n"
    "\t-sys_trb_sub_ksp_type preonly           ! disable krylov solver in computing inverse of asm sub-domains\n";

// The parts of an expected file, each edited by a row before they are joined.
struct SExpected {
    QString header = kHeader;
    QString parallel = kParallel;
    QString equationOfState = kEquationOfState;
    // Empty for the ideal gas, which leaves the Molecular banner followed directly by the Plot
    // banner. The real-gas rows put their multi-component gas section, and the table section if
    // there is one, here.
    QString gas;
    QString outputs = kOutputs;
    QString meanFlow = kMeanFlow;
    QString turbulence = kTurbulence;
    QString solve = kSolve;
    // Both blocks by default. The inviscid row keeps just the first, and the PGS row clears them
    // both.
    QString krylov = kKrylov + kKrylovTurbulence;

    // Joins the parts in file order. The gas section belongs between the first two banners of
    // outputs, so the Molecular banner is written on its own, then gas, then outputs without its
    // leading banner: Molecular, Plot, Logs, Table becomes Molecular, gas, Plot, Logs, Table. An
    // edit that changed the front of outputs would make the cut fall in the wrong place.
    QString Text() const
    {
        return header + parallel + equationOfState + Banner("Molecular") + gas +
               outputs.mid(Banner("Molecular").size()) + meanFlow + turbulence + solve + krylov;
    }
};

// Fails the test when the text to replace is absent, since QString::replace would otherwise change
// nothing and hide an outdated row. The assertion returns from this helper only; the row carries
// on with its other edits. Each occurrence in the part is replaced, so the search text has to be
// specific enough, which is why many rows include the tab and the line break.
void Replace(QString &part, const QString &from, const QString &to)
{
    ASSERT_TRUE(part.contains(from)) << from.toStdString();
    part.replace(from, to);
}

// One case of the table test: set changes the simulation or its solver settings, and expect makes
// the matching edit to a default SExpected. A row therefore states only its difference from the
// defaults, and name identifies it in failure messages.
struct SRow {
    const char *name;
    std::function<void(CKelvoSimulation &, CKelvoSolver &)> set;
    std::function<void(SExpected &)> expect;
};

// Without a turbulence model the file loses everything that refers to one: the second system, the
// two -trb lines of the solve section and the sys_trb_ options. The mean-flow type changes with
// them.
void Inviscid(SExpected &e)
{
    Replace(e.meanFlow, "ideal.gas.mf.tnt", "ideal.gas.mf.inviscid");
    e.turbulence.clear();
    Replace(e.solve, "\t-trb.intensity 0.001\n\t-trb.mt 0.01\n", "");
    e.krylov = kKrylov;
}

// What the settings of SetAir have to produce: components 0 and 1 are written as N2 and O2, and
// the molar flag as the word after -composition.
const QString kAir = "\t-composition molar N2=0.78, O2=0.22 composition.end\n";

// A component needs its Active flag as well as its fraction. The call is shared by the equilibrium
// and nonequilibrium rows, which both expect kAir in the gas section.
void SetAir(CKelvoSolver &s)
{
    s.SetBool("Equillibrium.Molar", true, false);
    s.SetBool("Equillibrium.Active.0.data", true, false);
    s.SetBool("Equillibrium.Active.1.data", true, false);
    s.SetDouble("Equillibrium.ComponentFraction.0.data", 0.78, 0.0);
    s.SetDouble("Equillibrium.ComponentFraction.1.data", 0.22, 0.0);
}

// Covers the edits that the real-gas rows share: the gas name at its definition and at its use in
// the solve section, and the flux pair, which goes from hllc.roe to ausm with a steger jacobian.
// The -type of the equation of state and of the mean flow differs from row to row, so callers
// replace those themselves.
void RealGasSolve(SExpected &e, const QString &eosName)
{
    Replace(e.equationOfState, "\t-name IdealAir\n", "\t-name " + eosName + "\n");
    Replace(e.solve, "\t-eos IdealAir\n", "\t-eos " + eosName + "\n");
    Replace(e.solve, "\t-convection.flux hllc.roe\n\t-convection.jacobian hllc.roe\n",
            "\t-convection.flux ausm\n\t-convection.jacobian steger\n");
}

// Each row runs on a renewed simulation, so rows do not build on one another. The position of the
// last row matters: the German locale test picks it by index because it holds a small fraction and
// a large pressure. Add new rows before it.
const SRow kRows[] = {
    {"all defaults", [](CKelvoSimulation &, CKelvoSolver &) {}, [](SExpected &) {}},
    {"hyphens leave the name; parallel threads",
     [](CKelvoSimulation &k, CKelvoSolver &) {
         k.SetName("wing-body-1");
         k.SetInt("Run.ParallelMethod", 2, 0);
         k.SetInt("Run.ThreadPerRank", 6, 1);
     },
     [](SExpected &e) {
         // The name "wing-body-1" is written as "wingbody1", with just the hyphens dropped and not
         // replaced.
         Replace(e.header, "Name: Kelvo", "Name: wingbody1");
         // The thread count is expected twice: 6 threads per rank give -threads 6 and also -parts
         // 6.
         Replace(e.parallel, "-threads 1\n\t-parts 1", "-threads 6\n\t-parts 6");
     }},
    {"inviscid", [](CKelvoSimulation &, CKelvoSolver &s) { s.SetInt("Physical.FlowRegime", 0, 2); }, Inviscid},
    {"equilibrium gas with its table",
     [](CKelvoSimulation &, CKelvoSolver &s) {
         s.SetInt("Physical.EOS", 1, 0);
         SetAir(s);
         s.SetBool("Equillibrium.CreateTable", true, false);
         s.SetString("Equillibrium.TablePath", "air.tab", QString());
         s.SetDouble("Equillibrium.NumberOfPointsPressure", 40, 0);
         s.SetDouble("Equillibrium.MinPressure", 100, 0);
         // Shows the rounding to six significant digits: 1234567 is expected as 1.23457e+06, while
         // 100 and 5000 stay plain.
         s.SetDouble("Equillibrium.MaxPressure", 1234567, 0);
         s.SetDouble("Equillibrium.NumberOfPointsTemperture", 20, 0);
         s.SetDouble("Equillibrium.MinTemperture", 200, 0);
         s.SetDouble("Equillibrium.MaxTemperture", 5000, 0);
     },
     [](SExpected &e) {
         RealGasSolve(e, "EquilibriumGas");
         Replace(e.equationOfState, "eos.ideal.gas", "eos.table");
         Replace(e.meanFlow, "ideal.gas.mf.tnt", "eqb.tnt");
         // The tabulate section follows the gas section inside the same part, since both stand
         // before the Plot banner. The blank after each closing angle bracket belongs to the line
         // and is compared too.
         e.gas = Banner("Multi Component Gas") + "--multi.component.gas\n\t-name mcg\n" + kAir +
                 "\t-thrm nasa\n\t-trns wilke\n" + Banner("Tabulate") +
                 "--tabulate\n\t-name table\n\t-type create\n\t-key air.tab\n\t-distribution tanh\n"
                 "\t-pT.chemistry\n\t< -name p -n 40 -min 100 -max 1.23457e+06 > \n"
                 "\t< -name T -n 20 -min 200 -max 5000 > \n";
     }},
    {"nonequilibrium gas",
     [](CKelvoSimulation &, CKelvoSolver &s) {
         s.SetInt("Physical.EOS", 2, 0);
         SetAir(s);
         // Selects "-eqconst gibbs"; the last row leaves this setting alone and expects "-eqconst
         // arrhenius". In the same way the -react.db and -coupling lines are expected here because
         // their settings are filled, and are missing there.
         s.SetInt("Equillibrium.ReverseReactions", 1, 0);
         s.SetString("Equillibrium.ReactionDatabase", "air5.react", QString());
         s.SetBool("Kinetics.TimeSplit", true, false);
     },
     [](SExpected &e) {
         RealGasSolve(e, "NonequilibriumGas");
         Replace(e.equationOfState, "eos.ideal.gas", "eos.mcg");
         Replace(e.meanFlow, "ideal.gas.mf.tnt", "mcg.tnt");
         e.gas = Banner("Multi Component Gas") + "--multi.component.gas\n\t-name mcg\n" + kAir +
                 "\t-thrm nasa\n\t-trns wilke\n\t-kinetics laminar\n\t-eqconst gibbs\n"
                 "\t-react.db air5.react\n\t-coupling time.split\n";
     }},
    {"PGS with a three-stage scheme",
     [](CKelvoSimulation &, CKelvoSolver &s) {
         s.SetInt("Numerical.Method", 1, 0);
         s.SetInt("Numerical.ImplicitMultiStage", 1, 0);
     },
     [](SExpected &e) {
         // The two settings meet in one -time.march value, implicit.rk3.R.pgs. This scheme also
         // adds a -sweeps line after -save and needs none of the --petsc options, so the Krylov
         // part is emptied.
         Replace(e.solve, "implicit.petsc", "implicit.rk3.R.pgs");
         Replace(e.solve, "\t-save 200\n", "\t-save 200\n\t-sweeps 10\n");
         e.krylov.clear();
     }},
    {"explicit unsteady marching",
     [](CKelvoSimulation &, CKelvoSolver &s) {
         s.SetInt("Numerical.TimeMarching", 2, 0);
         s.SetInt("Steps.StepCount", 300, 1000);
         // A step of 0.00001 is expected as 1e-05: the general number format turns to an exponent
         // once the decimal exponent is below -4.
         s.SetDouble("Steps.TimeStep", 0.00001, 0.1);
     },
     [](SExpected &e) {
         // The single -iterations line gives way to two lines that both carry the step count of
         // 300. The second ends in a blank that has to stay.
         Replace(e.solve, "\t-iterations 5000\n", "\t-time.accurate.explicit 300 1e-05\n\t-time.march 300 \n");
     }},
    {"calibrated airspeed at sea level",
     [](CKelvoSimulation &, CKelvoSolver &s) {
         s.SetInt("Flow.Entry", 2, 0);
         s.SetDouble("Flow.Velocity", 100, 0);
         s.SetDouble("Flow.Pressure", 101325, 101325);
         // The entered 100 is a calibrated airspeed, which refers to a sea-level standard of
         // 288.15 K. The pressure here equals the standard one, so only the speed of sound
         // differs: 100 * sqrt(288 / 288.15) = 99.974, written as -velocity.magnitude in place of
         // -Mach.
         s.SetDouble("Flow.Temperature", 288, 288);
     },
     [](SExpected &e) { Replace(e.solve, "\t-Mach 0.4\n", "\t-velocity.magnitude 99.974\n"); }},
    {"standard atmosphere at 11000 m",
     [](CKelvoSimulation &, CKelvoSolver &s) {
         s.SetBool("Flow.UseISA", true, false);
         // The standard atmosphere falls by 6.5 K per 1000 m up to this height, so 288.15 - 71.5 =
         // 216.65 K. Temperature and pressure are expected both as the reference of the gas and as
         // the flow state in the solve section.
         s.SetDouble("Flow.Height", 11000, 0);
     },
     [](SExpected &e) {
         Replace(e.equationOfState, "\t-ref.p 101325\n\t-ref.T 288\n", "\t-ref.p 22630.6\n\t-ref.T 216.65\n");
         Replace(e.solve, "\t-T 288\n\t-p 101325\n", "\t-T 216.65\n\t-p 22630.6\n");
     }},
    {"a ray and a boundary-condition table",
     [](CKelvoSimulation &, CKelvoSolver &s) {
         for (int n = 0; n < 2; ++n) {
             // The settings of an entry are stored under its id, which GetTableId looks up from
             // the value AddTableEntry returned; that returned value is not used as the key
             // itself.
             const qint64 id = s.GetTableId(s.AddTableEntry());
             const QString key = QString("Table.%1.").arg(id);
             s.SetString(key + "Name", n == 0 ? "ray1" : "wall1", "NONAME");
             // Type 0 is expected as a -ray line and type 2 as a -bc line. Both entries get the
             // end point and the WALL name, so the row also shows that the type decides which of
             // the two is written.
             s.SetInt(key + "Type", n == 0 ? 0 : 2, 0);
             s.SetString(key + "BCName", "WALL", QString());
             for (const char *axis : {"X", "Y", "Z"}) {
                 s.SetBool(key + "ExistStartingPoint" + axis, true, false);
                 // The start coordinates are flagged as present but given no value, and the
                 // expected ray begins at 0 0 0.
                 s.SetBool(key + "ExistEndPoint" + axis, true, false);
                 s.SetDouble(key + "EndPoint" + axis, 0.5, 0.0);
             }
         }
     },
     [](SExpected &e) {
         // The banner is replaced by itself plus the entries. The first --table follows the banner
         // directly, and the second is set off by one blank line.
         Replace(e.outputs, Banner("Table"),
                 Banner("Table") + "--table\n\t-name ray1\n\t-prefix ${PATHTABLE}/ray1\n\t-interval 200\n"
                                   "\t-overwrite\n\t-vertical\n\t-ray 0 0 0 0.5 0.5 0.5 \n"
                                   "\n--table\n\t-name wall1\n\t-prefix ${PATHTABLE}/wall1\n\t-interval 200\n"
                                   "\t-overwrite\n\t-vertical\n\t-bc WALL \n");
     }},
    {"a plot and a log entry with scoped parameters",
     [](CKelvoSimulation &, CKelvoSolver &s) {
         // The list setters take the value returned here, while the settings key needs the id from
         // GetOutputId. The log entry below works the same way with GetLogId.
         const qint64 plot = s.AddOutputEntry();
         s.SetString(QString("Output.%1.Name").arg(s.GetOutputId(plot)), "flow", "NONAME");
         s.SetOutputParameterList(plot, {"p", "T", "k"});
         // Scopes pair with parameters by position. p has 3 and is expected in the mean-flow
         // section only; k has 4 and goes to the turbulence section; T has 999999 throughout and
         // appears in the mean-flow, turbulence and solve sections.
         s.SetOutputScopeInfoList(plot, {IVector3D::Set(3, 999999, 999999), IVector3D::Set(999999, 999999, 999999),
                                         IVector3D::Set(4, 999999, 999999)});
         const qint64 log = s.AddLogEntry();
         s.SetString(QString("Log.%1.Name").arg(s.GetLogId(log)), "res", "NONAME");
         s.SetBool(QString("Log.%1.WriteToScreen").arg(s.GetLogId(log)), true, false);
         s.SetLogParameterList(log, {"residual"});
         s.SetLogScopeInfoList(log, {IVector3D::Set(2, 999999, 999999)});
     },
     [](SExpected &e) {
         Replace(e.outputs, Banner("Plot"),
                 Banner("Plot") + "--plot\n\t-name flow\n\t-prefix ${PATHPLOT}/flow\n\t-interval 200\n"
                                  "\t-overwrite\n\t-cgns\n");
         Replace(e.outputs, Banner("Logs"),
                 Banner("Logs") + "--log\n\t-name res\n\t-prefix ${PATHLOG}/res\n\t-per iter\n\t-screen\n");
         // The -plot and -log lines come at the end of each section, so they are appended rather
         // than replaced into it. With these entries the solve section also ends in an extra blank
         // line.
         e.meanFlow += "\t-plot flow p T\n";
         e.turbulence += "\t-plot flow T k\n";
         e.solve += "\t-plot flow T\n\t-log res residual\n\n";
     }},
    {"fractions and large numbers in the general format",
     [](CKelvoSimulation &, CKelvoSolver &s) {
         s.SetInt("Physical.EOS", 2, 0);
         s.SetBool("Equillibrium.Active.0.data", true, false);
         // Only one component is active and the molar flag is not set, so the word after
         // -composition is empty and two blanks remain before "N2=1e-05".
         s.SetDouble("Equillibrium.ComponentFraction.0.data", 0.00001, 0.0);
         s.SetDouble("Flow.Pressure", 1234567, 101325);
     },
     [](SExpected &e) {
         RealGasSolve(e, "NonequilibriumGas");
         Replace(e.equationOfState, "eos.ideal.gas", "eos.mcg");
         Replace(e.equationOfState, "\t-ref.p 101325\n", "\t-ref.p 1.23457e+06\n");
         Replace(e.solve, "\t-p 101325\n", "\t-p 1.23457e+06\n");
         Replace(e.meanFlow, "ideal.gas.mf.tnt", "mcg.tnt");
         e.gas = Banner("Multi Component Gas") +
                 "--multi.component.gas\n\t-name mcg\n\t-composition  N2=1e-05 composition.end\n"
                 "\t-thrm nasa\n\t-trns wilke\n\t-kinetics laminar\n\t-eqconst arrhenius\n";
     }},
};

// Runs the writer on the simulation that the base scene provides, and reads back both the text and
// the message boxes that the simulation raised.
class CKelvoInputFileTest : public CKelvoSourceScene
{
protected:
    // The base has to run first, because the lines below it already use m_pSimulation.
    void SetUp() override
    {
        CKelvoSourceScene::SetUp();
        LoadKelvoComponents();
        CKelvoSimulation::SetInputFileClock(&FixedClock);
        // The entry lists start empty here; rows add what they compare.
        for (const char *list : {"Output", "Log", "Table"})
            m_pSimulation->GetSolverSettings().RemoveChild(list);
    }
    // The clock is set through a static function and so outlives the simulation of one test.
    // Taking it out here keeps the fixed date from reaching other tests in the same process.
    void TearDown() override
    {
        CKelvoSimulation::SetInputFileClock(nullptr);
        CKelvoSourceScene::TearDown();
    }

    // Captures the input file as a string without touching the disk. The return value of
    // WriteInputFile goes to result when a pointer is given, so callers that expect a failure can
    // check the flag and the partial text together.
    QString Written(bool *result = nullptr) const
    {
        QByteArray bytes;
        QTextStream out(&bytes, QIODevice::WriteOnly);
        const bool written = m_pSimulation->WriteInputFile(out);
        if (result)
            *result = written;
        // QTextStream buffers its output, so without the flush the byte array could still lack the
        // end of the file, or all of it, when it is converted.
        out.flush();
        return QString::fromLocal8Bit(bytes);
    }
};

// Stops at the first differing line, because one extra or missing line shifts all those after it
// and would report each of them. The assertion leaves just this helper, so the loop over the rows
// goes on to the next row.
void ExpectSameLines(const QString &written, const QString &expected, const char *row)
{
    const QStringList got = written.split('\n');
    const QStringList want = expected.split('\n');
    // Goes only as far as the shorter text; with 3 lines written and 5 expected, three are
    // compared and the size check below reports the rest. A missing final line break is found as
    // well, as split() then yields one element less.
    for (int n = 0; n < qMin(got.size(), want.size()); ++n)
        ASSERT_EQ(got.at(n), want.at(n)) << row << ", line " << n + 1;
    EXPECT_EQ(got.size(), want.size()) << row;
}
} // namespace

TEST_F(CKelvoInputFileTest, TheFileEqualsTheExpectedFileLineByLine)
{
    for (const SRow &row : kRows) {
        // The entry lists that SetUp removed are removed again after the renewal, so that a row's
        // expected sections contain just the entries it adds itself.
        Renew();
        for (const char *list : {"Output", "Log", "Table"})
            m_pSimulation->GetSolverSettings().RemoveChild(list);
        row.set(*m_pSimulation, m_pSimulation->GetSolverSettings());
        // Starts from the defaults for each row, so edits made by an earlier row do not remain.
        SExpected expected;
        row.expect(expected);
        ExpectSameLines(Written(), expected.Text(), row.name);
    }
}

// Both the Qt default locale and the C library's numeric locale are switched, since either could
// turn 1.23457e+06 into 1,23457e+06 depending on how a number is formatted. The expected text is
// the same as without the switch.
TEST_F(CKelvoInputFileTest, NumbersStayInTheCLocaleUnderAGermanLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a std::string because the pointer that setlocale returns may be overwritten by
    // the next call, and the name is needed to restore the locale.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // The number of rows minus one is the index of the last row, the one with the very small and
    // the very large number.
    const SRow &row = kRows[sizeof(kRows) / sizeof(kRows[0]) - 1];
    row.set(*m_pSimulation, m_pSimulation->GetSolverSettings());
    SExpected expected;
    row.expect(expected);
    const QString written = Written();
    // Both locales are put back once the text is written and before it is compared, so a mismatch
    // does not leave them switched for later tests.
    std::setlocale(LC_NUMERIC, numeric.c_str());
    QLocale::setDefault(previous);
    ExpectSameLines(written, expected.Text(), row.name);
}

// The lookup of the simulation fails only after the header and the parallel section are out, so
// the writer returns false and leaves those two in the stream. Settings that are refused, as in
// the next test, leave nothing at all.
TEST_F(CKelvoInputFileTest, WithoutItsSimulationTheBodyIsLeftOut)
{
    m_pSimulation->GetSolverSettings().SetInt("#SimulationId", 9999, -1);
    bool result = true;
    const QString written = Written(&result);
    EXPECT_FALSE(result);
    EXPECT_EQ(written, kHeader + kParallel);
}

// These values are refused before the first character is written: the stream stays empty, the
// result is false and one message box names the setting. Names and paths are refused when they
// would not read as a single value in the file, for instance through a blank, a line break, a
// leading hyphen or a leading exclamation mark.
TEST_F(CKelvoInputFileTest, SettingsThatCannotStandInALineWriteNothing)
{
    const struct {
        const char *name;
        std::function<void(CKelvoSolver &)> set;
        // The part of the message that has to name the offending setting and its value. It is
        // searched for within the box text, so the rest of the wording is not fixed by it.
        const char *named;
    } cases[] = {
        {"plot name with a blank",
         [](CKelvoSolver &s) {
             s.SetString(QString("Output.%1.Name").arg(s.GetOutputId(s.AddOutputEntry())), "a b", "NONAME");
         },
         "the plot name \"a b\""},
        {"log name with a path",
         [](CKelvoSolver &s) {
             s.SetString(QString("Log.%1.Name").arg(s.GetLogId(s.AddLogEntry())), "../x", "NONAME");
         },
         "the log name \"../x\""},
        {"table boundary condition as an option",
         [](CKelvoSolver &s) {
             s.SetString(QString("Table.%1.BCName").arg(s.GetTableId(s.AddTableEntry())), "-save", QString());
         },
         "the table boundary condition \"-save\""},
        {"database path with a line break",
         [](CKelvoSolver &s) { s.SetString("Equillibrium.ThermoDatabase", "a\n--solve", QString()); },
         "the Equillibrium.ThermoDatabase \"a\n--solve\""},
        {"save directory as a comment", [](CKelvoSolver &s) { s.SetString("Steps.SaveDirectory", "!x", QString()); },
         "the Steps.SaveDirectory \"!x\""},
        {"a pressure that is not positive", [](CKelvoSolver &s) { s.SetDouble("Flow.Pressure", -5, 101325); },
         "pressure -5 Pa"},
        {"standard atmosphere beyond its pressure",
         [](CKelvoSolver &s) {
             s.SetBool("Flow.UseISA", true, false);
             s.SetDouble("Flow.Height", 60000, 0);
             s.SetInt("Flow.ISA", -400, 0);
         },
         "must be finite and positive"},
        {"a negative Mach number", [](CKelvoSolver &s) { s.SetDouble("Flow.Mach", -1, 0.4); },
         "the Mach number of the solver is -1, which must not be below 0"},
        {"an infinite angle of attack",
         [](CKelvoSolver &s) { s.SetDouble("Flow.Alpha", std::numeric_limits<double>::infinity(), 0); },
         "the angle of attack of the solver is inf, which must be a finite number"},
        {"a custom CFL of 0",
         [](CKelvoSolver &s) {
             s.SetInt("CFL.Preset", 3, 1);
             s.SetDouble("CFL.MFInitialCFL", 0, 1);
         },
         "the initial mean-flow CFL of the solver is 0, which must be above 0"},
    };
    for (const auto &c : cases) {
        Renew();
        c.set(m_pSimulation->GetSolverSettings());
        // Counted after the setting is made and before the write, so the check below sees the
        // boxes of the write alone: exactly one more.
        const int boxes = Boxes().size();
        bool result = true;
        EXPECT_TRUE(Written(&result).isEmpty()) << c.name;
        EXPECT_FALSE(result) << c.name;
        // An assertion rather than an expectation, because the lines below read the last box and
        // need at least one to exist.
        ASSERT_EQ(Boxes().size(), boxes + 1) << c.name;
        EXPECT_TRUE(Boxes().last().startsWith("Input File: The input file was not written: ")) << c.name;
        EXPECT_TRUE(Boxes().last().contains(c.named)) << c.name << ": " << Boxes().last().toStdString();
    }
}

// The names of boundary conditions are kept in the blocks and not in the solver settings, so this
// case needs a block of its own. The blank in "inlet 2" is refused just as it is in a plot name.
TEST_F(CKelvoInputFileTest, ABoundaryConditionNameOfABlockIsCheckedToo)
{
    const qint64 blockId = m_pSimulation->CreateItem(CKelvoSimulation::BlockItemType, 0, false, -1, -1, 0);
    auto *block = dynamic_cast<CUnsBlock *>(m_pSimulation->FindItem(blockId, 0));
    // dynamic_cast gives null when the item is missing or is not an unstructured block, so the
    // test ends here before the pointer is used.
    ASSERT_NE(block, nullptr);
    block->AddBC("inlet 2", 0, false);
    bool result = true;
    EXPECT_TRUE(Written(&result).isEmpty());
    EXPECT_FALSE(result);
    EXPECT_TRUE(Boxes().last().contains("the boundary condition name \"inlet 2\""));
}

// The limits differ by quantity: a pressure and a grid scale have to be above 0, so a scale of 0
// is refused, while a Mach number is refused only below 0.
TEST_F(CKelvoInputFileTest, ABoundaryConditionOrBlockValueOutOfRangeIsRefused)
{
    const struct {
        const char *key;
        double value;
        const char *named;
    } cases[] = {
        {"BC.%1.Parameter.Pressure", -1, "the pressure of block \"wing\", boundary condition \"inlet\" is -1, which "
                                         "must be above 0"},
        {"BC.%1.Parameter.Mach", -0.5, "the Mach number of block \"wing\", boundary condition \"inlet\" is -0.5, "
                                       "which must not be below 0"},
        {"Grid.Scale", 0, "the grid scale of block \"wing\" is 0, which must be above 0"},
    };
    for (const auto &c : cases) {
        // Adds the key to each failure inside this pass, as the expectations below carry no row
        // name of their own.
        SCOPED_TRACE(c.key);
        Renew();
        const qint64 blockId = m_pSimulation->CreateItem(CKelvoSimulation::BlockItemType, 0, false, -1, -1, 0);
        auto *block = dynamic_cast<CUnsBlock *>(m_pSimulation->FindItem(blockId, 0));
        ASSERT_NE(block, nullptr);
        // The names given to the block and its boundary condition are quoted in the message, which
        // is compared here as a whole.
        block->SetName("wing", 0);
        const qint64 bcId = block->AddBC("inlet", 0, false);
        const QString key = c.key;
        // Boundary-condition keys contain the id that AddBC returned; the grid scale belongs to
        // the block and has no placeholder to fill.
        block->SetDouble(key.contains("%1") ? key.arg(bcId) : key, c.value, 999999);
        bool result = true;
        EXPECT_TRUE(Written(&result).isEmpty());
        EXPECT_FALSE(result);
        EXPECT_EQ(Boxes().last().toStdString(),
                  (QString("Input File: The input file was not written: ") + c.named).toStdString());
    }
}

// With an empty file name and a known directory, the export picks the name kelvo_input in that
// directory by itself. The content has to equal the default expected file, fixed date included.
TEST_F(CKelvoInputFileTest, ExportWritesIntoTheDirectoryAndConfirms)
{
    m_pSimulation->SetDirectory(m_Folder.path());
    ASSERT_TRUE(m_pSimulation->ExportInputFile(QString(), true));
    const QString path = Path("kelvo_input");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(file.readAll()), SExpected().Text());
    // Without a block the file holds the settings only, and the box says so.
    EXPECT_EQ(Boxes(),
              QStringList{"Export Input File: The input file was exported successfully " + path + "\n" + NoBlockExportNote()});
}

// With neither a file name nor a directory the export asks once for a save name. The empty answer
// acts as the cancel, and the call returns false.
TEST_F(CKelvoInputFileTest, ExportWithoutDirectoryAsksAndACancelWritesNothing)
{
    m_pPrompts->Answer(QString());
    EXPECT_FALSE(m_pSimulation->ExportInputFile(QString(), true));
    ASSERT_EQ(m_pPrompts->Prompts().size(), 1);
    EXPECT_EQ(m_pPrompts->Prompts().at(0).kind, "save");
    EXPECT_EQ(m_pPrompts->Prompts().at(0).text, "Export Input File Name");
}

// Uses the failure that leaves a header and a parallel section in the stream, and checks that this
// partial text does not replace what the target held before.
TEST_F(CKelvoInputFileTest, AFailedExportKeepsTheOldFile)
{
    const QString path = Path("kelvo_input");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content\n");
    // Closing writes the buffered content to disk before the export starts, and lets the same
    // QFile be opened again for reading afterwards.
    old.close();
    m_pSimulation->GetSolverSettings().SetInt("#SimulationId", 9999, -1);
    EXPECT_FALSE(m_pSimulation->ExportInputFile(path, true));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old content\n");
    EXPECT_EQ(Boxes(), QStringList{"Write File: Failed to write input file " + path});
}

// The folder "missing" does not exist, and opening a file does not create its folder. The message
// therefore speaks of opening, unlike the one for a failed write.
TEST_F(CKelvoInputFileTest, AnExportTargetThatCannotBeOpenedIsReported)
{
    const QString path = Path("missing/kelvo_input");
    EXPECT_FALSE(m_pSimulation->ExportInputFile(path, true));
    EXPECT_EQ(Boxes(), QStringList{"Write File: Failed to open input file " + path + " for writing"});
}
