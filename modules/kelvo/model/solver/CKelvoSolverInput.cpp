/*
 * Turns the solver's stored settings into the text input of the flow solver, as banner-headed
 * sections of dash-prefixed keys. WriteInputSections drives the output in a fixed section order
 * and computes the free-stream state once, handing that same state to the equation of state and
 * solve sections. InputRefusal checks the state and the user-supplied names and paths without
 * writing, and WriteInputSections does not repeat those checks, so a caller that wants them has to
 * ask first. The equation-of-state code, the numerical method and WritesTurbulence decide which
 * sections and keys appear. Settings equal to 999999 count as not set and mostly lead to an
 * omitted key or a built-in default.
 */
#include "modules/kelvo/model/solver/CKelvoSolver.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/FreeStreamRelations.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/solver/CKelvoScopeOutputs.h"
#include "modules/kelvo/model/solver/KelvoInputText.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"

#include <QTextStream>

#include <cmath>

namespace
{
// Marks a numeric setting the user has left empty. The value is a whole number that a double holds
// exactly, so the plain comparison in IsSet is reliable for it; a result computed to be merely
// close would count as set, and so would NaN.
constexpr double kNotSet = 999999.0;

bool IsSet(double value)
{
    return value != kNotSet;
}

QString Num(double value)
{
    return KelvoInputNumber(value);
}

// Spaces are removed so that the name is one token in the input. Both the -name line of the
// equation of state section and the -eos line of the solve section use this function, which keeps
// the reference and the definition identical.
QString EosName(qint64 eos)
{
    return KelvoKeyword(KelvoEosNames(), eos).remove(QLatin1Char(' '));
}

// Start values used for every CFL preset except 3, where WriteSystem reads the initial value,
// method and step count from the settings. The final value is taken from the solver's getters
// under all presets.
struct SCflSettings {
    double initial = 1.0;
    double final = 50.0;
    qint64 growthMethod = 1;
    qint64 growthSteps = 50;
};

// Picks the keyword that carries the limiter constant: codes 0 and 2 use mlp.k, every other code
// venka.k.
QString LimiterWord(qint64 code)
{
    return code == 0 || code == 2 ? QStringLiteral("mlp.k") : QStringLiteral("venka.k");
}

// These addresses and option lists are copied into the generated text as help for whoever edits
// it. The two lists bring their own leading tab, exclamation mark and trailing newline, so they
// must be streamed directly after a finished line.
const char *const kKspAddress = "https://petsc.org/release/manualpages/KSP/";
const char *const kPcAddress = "https://petsc.org/release/manualpages/PC/";
const char *const kKspTypes =
    "\t! available options: cg groppcg pipecg pipecgrr pipelcg pipeprcg pipecg2 cgne nash stcg gltr richardson "
    "chebyshev gmres tcqmr fcg pipefcg bcgs ibcgs fbcgs pipebcgs fbcgsr bcgsl cgs tfqmr cr pipecr lsqr preonly qcg "
    "bicg fgmres pipefgmres minres symmlq lgmres lcd gcr pipegcr pgmres dgmres tsirm cgls fetidp\n";
const char *const kPcTypes =
    "\t! available options: none jacobi pbjacobi vpbjacobi bjacobi sor lu shell mg eisenstat ilu icc cholesky asm "
    "gasm ksp composite redundant nn mat fieldsplit galerkin exotic cp lsc redistribute svd gamg kaczmarz telescope "
    "patch hmg hypre pfmg syspfmg tfs bddc lmvm deflation\n";
} // namespace

// Builds the state from either the ISA functions or the typed temperature and pressure. Gas
// constant and gamma fall back to 287.04 and 1.4 when not set, so the densities can be computed
// even though WriteEquationOfState then leaves out the -R and -gamma lines.
SKelvoFreeStream CKelvoSolver::GetInputFreeStream() const
{
    SKelvoFreeStream state;
    if (GetBool("Flow.UseISA", false)) {
        const qint64 offset = GetInt("Flow.ISA", 0);
        const double height = GetDouble("Flow.Height", 0.0);
        state.T = IsaTemperature(offset, height);
        state.p = IsaPressure(offset, height);
        // The reference temperature is taken at height zero but keeps the chosen ISA offset. In
        // the other branch it uses offset 0, whatever offset is stored.
        state.T0 = IsaTemperature(offset, 0.0);
    } else {
        state.T = GetDouble("Flow.Temperature", 288.0);
        state.p = GetDouble("Flow.Pressure", 101325.0);
        state.T0 = IsaTemperature(0, 0.0);
    }
    const double r = GetDouble("Flow.R", kNotSet);
    const double gamma = GetDouble("Flow.Gamma", kNotSet);
    state.R = IsSet(r) ? r : 287.04;
    state.gamma = IsSet(gamma) ? gamma : 1.4;
    state.rho = RatioOfProduct(state.p, state.R, state.T);
    // The reference density pairs the fixed pressure 101325 Pa with T0, so an ISA offset changes
    // it through the temperature alone.
    state.rho0 = RatioOfProduct(101325.0, state.R, state.T0);
    return state;
}

// Returns the first reason found for not writing the input, or an empty string when there is none.
// The order is free-stream state, list names, table boundary names, then paths, so fixing one
// entry may bring up the next.
QString CKelvoSolver::InputRefusal() const
{
    const SKelvoFreeStream state = GetInputFreeStream();
    for (const double value : {state.T, state.p}) {
        // The finite test is needed besides the sign test because a NaN compares false with <= 0
        // and would otherwise pass.
        if (!std::isfinite(value) || value <= 0.0)
            return QStringLiteral("the free-stream temperature %1 K and pressure "
                                  "%2 Pa must be finite and positive.")
                .arg(Num(state.T), Num(state.p));
    }
    // Each row ties a settings prefix to the member functions that count its entries and map a
    // position to an id, so one loop serves all three lists. A further named list needs just
    // another row.
    const struct {
        const char *list;
        qint64 (CKelvoSolver::*count)() const;
        qint64 (CKelvoSolver::*id)(qint64) const;
        const char *what;
    } lists[] = {{"Output", &CKelvoSolver::GetOutputCount, &CKelvoSolver::GetOutputId, "plot name"},
                 {"Log", &CKelvoSolver::GetLogCount, &CKelvoSolver::GetLogId, "log name"},
                 {"Table", &CKelvoSolver::GetTableCount, &CKelvoSolver::GetTableId, "table name"}};
    for (const auto &entries : lists) {
        for (qint64 n = 0; n < (this->*entries.count)(); ++n) {
            // The key uses the entry's id, not its position: if position 0 has id 7 in the plot
            // list, the key is Output.7.Name. The NONAME default is the same one the writers use,
            // so the text checked here is the text they print.
            const QString key =
                QStringLiteral("%1.%2.Name").arg(QLatin1String(entries.list)).arg((this->*entries.id)(n));
            const QString refusal = KelvoTokenRefusal(GetString(key, QStringLiteral("NONAME")), KelvoToken_e::Name,
                                                      QLatin1String(entries.what));
            if (!refusal.isEmpty())
                return refusal;
        }
    }
    // The boundary name is checked for every table, including tables of a type for which
    // WriteTables does not print it.
    for (qint64 n = 0; n < GetTableCount(); ++n) {
        const QString refusal =
            KelvoTokenRefusal(GetString(QStringLiteral("Table.%1.BCName").arg(GetTableId(n)), QString()),
                              KelvoToken_e::Name, QStringLiteral("table boundary condition"));
        if (!refusal.isEmpty())
            return refusal;
    }
    // Paths are checked as Word, unlike the names above, and the settings key itself serves as the
    // label for the refusal. They are checked whatever equation of state is selected, even if the
    // chosen one never prints them.
    const QStringList paths = {"Equillibrium.CanteraDatabase", "Equillibrium.TransportDatabase",
                               "Equillibrium.ThermoDatabase",  "Equillibrium.ReactionDatabase",
                               "Equillibrium.TablePath",       "Steps.SaveDirectory"};
    for (const QString &key : paths) {
        const QString refusal = KelvoTokenRefusal(GetString(key, QString()), KelvoToken_e::Word, key);
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

bool CKelvoSolver::WriteInputSections(QTextStream &out) const
{
    // The lookup comes before any output, so a false return leaves the stream untouched.
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetInt("#SimulationId", -1));
    if (!simulation)
        return false;
    const SKelvoFreeStream state = GetInputFreeStream();
    WriteEquationOfState(out, state);
    WriteKelvoBanner(out, QStringLiteral("Molecular"));
    WriteGasModel(out);
    WritePlots(out);
    WriteLogs(out);
    WriteTables(out);
    WriteKelvoBanner(out, QStringLiteral("MF System"));
    WriteSystem(out, false);
    // The same condition guards the turbulence lines in WriteSolve and the sys_trb_ options in
    // WriteKrylov, so the three parts appear or disappear together.
    if (WritesTurbulence()) {
        WriteKelvoBanner(out, QStringLiteral("Turbulence System"));
        WriteSystem(out, true);
    }
    WriteSolve(out, state);
    // Method 0 is the one case that gets the PETSc options. The performance balance belongs to the
    // simulation, not to this solver's own settings, which is why the simulation object is needed
    // at all.
    if (GetInt("Numerical.Method", 0) == 0)
        WriteKrylov(out, simulation->GetInt("Run.PerformanceBalance", 1));
    return true;
}

void CKelvoSolver::WriteEquationOfState(QTextStream &out, const SKelvoFreeStream &state) const
{
    const qint64 eos = GetEos();
    WriteKelvoBanner(out, QStringLiteral("Equation Of State"));
    out << "--equation.of.state\n";
    out << "\t-name " << EosName(eos) << "\n";
    // Codes 2 and 1 have fixed type words here, while the remaining codes are looked up in the
    // keyword table.
    const QString type = eos == 2   ? QStringLiteral("eos.mcg")
                         : eos == 1 ? QStringLiteral("eos.table")
                                    : KelvoKeyword(KelvoEosKeywords(), eos);
    out << "\t-type " << type << "\n";
    // The test reads the raw setting because state.R has already been replaced by its default and
    // no longer shows whether the user gave a value. The same goes for gamma.
    if (IsSet(GetDouble("Flow.R", kNotSet)))
        out << "\t-R " << Num(state.R) << "\n";
    if (IsSet(GetDouble("Flow.Gamma", kNotSet)))
        out << "\t-gamma " << Num(state.gamma) << "\n";
    if (IsSet(GetRefLength()))
        out << "\t-ref.length " << Num(GetRefLength()) << "\n";
    out << "\t-ref.p " << Num(state.p) << "\n";
    out << "\t-ref.T " << Num(state.T) << "\n";
}

// Builds one complete line including its newline, or an empty string without active components, so
// the caller can stream the result unconditionally. With components A and B and molar amounts the
// line reads: -composition molar A=x, B=y composition.end. Without molar amounts the first word is
// simply empty.
QString CKelvoSolver::CompositionLine() const
{
    const QString amount = GetBool("Equillibrium.Molar", false) ? QStringLiteral("molar") : QString();
    QStringList items;
    for (const qint64 component : GetChildIds(QStringLiteral("Equillibrium.Active"))) {
        const double fraction = GetDouble(QStringLiteral("Equillibrium.ComponentFraction.%1.data").arg(component), 0.0);
        items.append(KelvoComponentNames().value(int(component)) + QLatin1Char('=') + Num(fraction));
    }
    if (items.isEmpty())
        return QString();
    // Passing both strings to a single arg call substitutes them in one pass, so a percent
    // sequence inside a component name is not taken for a placeholder.
    return QStringLiteral("\t-composition %1 %2 composition.end\n").arg(amount, items.join(QStringLiteral(", ")));
}

// Applies to equation of state 1 (tabulated) and 2 (multi-component) and writes nothing for
// others. Both share the gas description; 2 adds kinetics and the reaction database and stops
// there, while 1 goes on to the tabulate section.
void CKelvoSolver::WriteGasModel(QTextStream &out) const
{
    const qint64 eos = GetEos();
    if (eos != 1 && eos != 2)
        return;
    WriteKelvoBanner(out, QStringLiteral("Multi Component Gas"));
    out << "--multi.component.gas\n\t-name mcg\n" << CompositionLine();
    // When no model is stored, the first entry of the matching value list is the default, so
    // reordering that list changes what untouched cases write. The transport, kinetics and
    // distribution lines follow the same pattern.
    out << "\t-thrm "
        << KelvoKeyword(KelvoThermodynamicsModelKeywords(),
                        GetInt("Equillibrium.ThermodynamicsModel", KelvoThermodynamicsModelValues().value(0)))
        << "\n";
    out << "\t-trns "
        << KelvoKeyword(KelvoTransportModelKeywords(),
                        GetInt("Equillibrium.TransportModel", KelvoTransportModelValues().value(0)))
        << "\n";
    if (eos == 2) {
        out << "\t-kinetics "
            << KelvoKeyword(KelvoKineticsModelKeywords(),
                            GetInt("Equillibrium.KineticsModel", KelvoKineticsModelValues().value(0)))
            << "\n";
        out << (GetInt("Equillibrium.ReverseReactions", 0) == 1 ? "\t-eqconst gibbs\n" : "\t-eqconst arrhenius\n");
    }
    if (!GetCanteraDatabase().isEmpty())
        out << "\t-cantera.db " << GetCanteraDatabase() << "\n";
    if (IsSet(GetSchmidtValue()))
        out << "\t-Sc " << Num(GetSchmidtValue()) << "\n";
    if (IsSet(GetTurbSchmidtValue()))
        out << "\t-Sc.trb " << Num(GetTurbSchmidtValue()) << "\n";
    if (!GetTransportDatabase().isEmpty())
        out << "\t-trns.db " << GetTransportDatabase() << "\n";
    if (!GetThermoDatabase().isEmpty())
        out << "\t-thrm.db " << GetThermoDatabase() << "\n";
    if (eos == 2) {
        if (!GetReactionDatabase().isEmpty())
            out << "\t-react.db " << GetReactionDatabase() << "\n";
        if (GetBool("Kinetics.TimeSplit", false))
            out << "\t-coupling time.split\n";
        // Ends the section for code 2, so everything below belongs to code 1.
        return;
    }
    const bool create = GetBool("Equillibrium.CreateTable", false);
    WriteKelvoBanner(out, QStringLiteral("Tabulate"));
    out << "--tabulate\n\t-name table\n";
    out << "\t-type " << (create ? "create" : "read.kelvo") << "\n";
    if (!GetTablePath().isEmpty())
        out << "\t-key " << GetTablePath() << "\n";
    out << "\t-distribution "
        << KelvoKeyword(KelvoDistributionKeywords(),
                        GetInt("Equillibrium.DistributionType", KelvoDistributionValues().value(0)))
        << "\n";
    // Without ranges the section ends after the distribution line, and the -pT.chemistry header is
    // left out along with the two ranges it introduces.
    if (!WritesTableRanges())
        return;
    out << "\t-pT.chemistry\n";
    // Formats one axis of the table. The point count is read as a double and formatted like the
    // limits; any missing value becomes 0.
    const auto range = [this](const char *name, const char *count, const char *min, const char *max) {
        return QStringLiteral("\t< -name %1 -n %2 -min %3 -max %4 > \n")
            .arg(QLatin1String(name), Num(GetDouble(QLatin1String(count), 0.0)),
                 Num(GetDouble(QLatin1String(min), 0.0)), Num(GetDouble(QLatin1String(max), 0.0)));
    };
    out << range("p", "Equillibrium.NumberOfPointsPressure", "Equillibrium.MinPressure", "Equillibrium.MaxPressure");
    out << range("T", "Equillibrium.NumberOfPointsTemperture", "Equillibrium.MinTemperture",
                 "Equillibrium.MaxTemperture");
}

// Writes one --plot block per output, with a blank line between blocks but not before the first.
// The ${PATHPLOT} text is written literally and not replaced here, as are the path variables in
// the log and table blocks.
void CKelvoSolver::WritePlots(QTextStream &out) const
{
    WriteKelvoBanner(out, QStringLiteral("Plot"));
    for (qint64 n = 0; n < GetOutputCount(); ++n) {
        const QString key = QStringLiteral("Output.%1.").arg(GetOutputId(n));
        const QString name = GetString(key + "Name", QStringLiteral("NONAME"));
        if (n > 0)
            out << "\n";
        out << "--plot\n\t-name " << name << "\n\t-prefix ${PATHPLOT}/" << name << "\n";
        out << "\t-interval " << GetInt(key + "WriteInterval", 200) << "\n";
        out << "\t-" << KelvoKeyword(KelvoPositionStampKeywords(), GetInt(key + "PositionStamp", 1)) << "\n";
        out << "\t-" << KelvoKeyword(KelvoOutputFormatKeywords(), GetInt(key + "Type", 0)) << "\n";
    }
}

void CKelvoSolver::WriteLogs(QTextStream &out) const
{
    WriteKelvoBanner(out, QStringLiteral("Logs"));
    for (qint64 n = 0; n < GetLogCount(); ++n) {
        const QString key = QStringLiteral("Log.%1.").arg(GetLogId(n));
        const QString name = GetString(key + "Name", QStringLiteral("NONAME"));
        if (n > 0)
            out << "\n";
        out << "--log\n\t-name " << name << "\n\t-prefix ${PATHLOG}/" << name << "\n";
        out << "\t-per " << KelvoKeyword(KelvoLogFrequencyKeywords(), GetInt(key + "WriteInterval", 0)) << "\n";
        if (GetBool(key + "WriteToScreen", false))
            out << "\t-screen\n";
    }
}

// Follows the layout of the plot blocks, but each one ends in a line whose operands depend on the
// table type: type 0 takes points, 1 takes points and then a boundary name, 2 takes a boundary
// name.
void CKelvoSolver::WriteTables(QTextStream &out) const
{
    WriteKelvoBanner(out, QStringLiteral("Table"));
    for (qint64 n = 0; n < GetTableCount(); ++n) {
        const QString key = QStringLiteral("Table.%1.").arg(GetTableId(n));
        const QString name = GetString(key + "Name", QStringLiteral("NONAME"));
        if (n > 0)
            out << "\n";
        out << "--table\n\t-name " << name << "\n\t-prefix ${PATHTABLE}/" << name << "\n";
        out << "\t-interval " << GetInt(key + "WriteInterval", 200) << "\n";
        out << "\t-" << KelvoKeyword(KelvoPositionStampKeywords(), GetInt(key + "PositionStamp", 1)) << "\n";
        out << "\t-" << KelvoKeyword(KelvoTableShapeKeywords(), GetInt(key + "Shape", 0)) << "\n";
        // The stored number is a row in the choice list and is converted to a code first. With
        // code -1 neither points nor a boundary name follow the keyword.
        const qint64 type = KelvoCodeAtRow(CodeListZeroToTwo(), int(GetInt(key + "Type", 0)), -1);
        out << "\t-" << KelvoKeyword(KelvoTableTypeKeywords(), type) << " ";
        if (type == 0 || type == 1)
            WriteTablePoints(n, out);
        if (type == 1 || type == 2)
            out << GetString(key + "BCName", QString()) << " ";
        out << "\n";
    }
}

// Appends the start and end point to the line WriteTables has begun, so it writes trailing spaces
// and no newline. The argument is the table's position, which is mapped to its id here; passing an
// id would address another table.
void CKelvoSolver::WriteTablePoints(qint64 index, QTextStream &out) const
{
    const QString key = QStringLiteral("Table.%1.").arg(GetTableId(index));
    for (const QString &point : {QStringLiteral("StartingPoint"), QStringLiteral("EndPoint")}) {
        const QString flag = key + "Exist" + point;
        // A point is printed when all three of its coordinates are flagged as present, since a
        // partial one would shift the numbers that follow. For id 7 the flag is
        // Table.7.ExistStartingPointX and the value Table.7.StartingPointX.
        if (!GetBool(flag + "X", false) || !GetBool(flag + "Y", false) || !GetBool(flag + "Z", false))
            continue;
        out << Num(GetDouble(key + point + "X", 0.0)) << " " << Num(GetDouble(key + point + "Y", 0.0)) << " "
            << Num(GetDouble(key + point + "Z", 0.0)) << " ";
    }
}

// Uses the held writer if there is one and otherwise builds a temporary from this solver for the
// single call. Scopes start with 2 for the solve section, 3 for the mean flow system and 4 for the
// turbulence system.
void CKelvoSolver::WriteScopeOutputs(const IVector3D &scope, QTextStream &out) const
{
    if (m_pHeldScopeOutputs)
        m_pHeldScopeOutputs->Write(scope, out);
    else
        CKelvoScopeOutputs(*this).Write(scope, out);
}

// Stores the bare pointer without taking ownership. The object must outlive every write made while
// it is held, and passing null returns WriteScopeOutputs to its temporary.
void CKelvoSolver::HoldScopeOutputs(const CKelvoScopeOutputs *outputs) const
{
    m_pHeldScopeOutputs = outputs;
}

// Writes one --system block; the flag selects the turbulence equations instead of the mean flow,
// and with them the CFL keys, limiter rules and output scope.
void CKelvoSolver::WriteSystem(QTextStream &out, bool turbulence) const
{
    const qint64 eos = GetEos();
    const qint64 regime = GetInt("Physical.FlowRegime", 2);
    const qint64 model = GetInt("Turb.Model", 0);
    const QString turbulenceWord = model == 2 ? QStringLiteral("sst.sas") : model == 1 ? "sst" : "tnt";
    // The mean flow type joins gas and regime words. Code 2 with regime 2 and model 1 gives
    // mcg.sst, and an ideal gas with regime 0 gives ideal.gas.mf.inviscid. In a turbulent regime
    // the model word takes the regime's place.
    const QString regimeWord = regime == 0 ? QStringLiteral("inviscid") : regime == 1 ? "viscous" : turbulenceWord;
    const QString gasWord = eos == 2 ? QStringLiteral("mcg") : eos == 1 ? "eqb" : "ideal.gas.mf";

    SCflSettings cfl;
    const qint64 preset = GetCflPreset();
    // Prefix for the preset 3 keys, for example CFL.MFInitialCFL or CFL.TurbInitialCFL.
    const QString prefix = turbulence ? QStringLiteral("CFL.Turb") : QStringLiteral("CFL.MF");
    if (preset == 3) {
        cfl.initial = GetDouble(prefix + "InitialCFL", 1.0);
        cfl.growthMethod = GetInt(prefix + "GrowthMethod", 1);
        cfl.growthSteps = GetInt(prefix + "GrowthSteps", 50);
    }
    cfl.final = turbulence ? GetFinalTurbulenceCfl() : GetFinalMeanFlowCfl();

    out << "--system\n";
    if (turbulence)
        out << "\t-name trb\n\t-type turbulent.kw." << turbulenceWord << "\n";
    else
        out << "\t-name meanflow\n\t-type " << gasWord << "." << regimeWord << "\n";
    // The order is fixed: initial CFL, number of growth steps, growth keyword, final CFL. Under
    // presets other than 3 the first two are 1 and 50.
    out << "\t-time.step " << Num(cfl.initial) << " " << cfl.growthSteps << " "
        << KelvoKeyword(KelvoCflGrowthKeywords(), cfl.growthMethod) << " " << Num(cfl.final) << "\n";
    out << "\t-cell.gradient "
        << KelvoKeyword(KelvoCellGradientKeywords(), GetInt("Numerical.CellGradientEstimation", 0)) << "\n";
    out << "\t-face.gradient "
        << KelvoKeyword(KelvoFaceGradientKeywords(), GetInt("Numerical.FaceGradientEstimation", 0)) << "\n";
    if (WritesLimiter()) {
        // The turbulence system follows the user's limiter only when Turb.Order is 1; at the
        // default of 2 it uses code 4, and the constant below is then left out. The mean flow
        // prints a constant for every limiter.
        const qint64 limiter = !turbulence || GetInt("Turb.Order", 2) == 1 ? GetLimiter() : 4;
        const qint64 parameter = GetLimiterParameter();
        out << "\t-limiter " << KelvoKeyword(KelvoLimiterKeywords(), limiter) << "\n";
        if (!turbulence || limiter != 4)
            out << "\t-" << LimiterWord(limiter) << " "
                << Num(parameter != 999999 ? double(parameter)
                       : turbulence        ? 0.5
                                           : 5.0)
                << "\n";
    }
    out << "\t-relax " << Num(GetDouble("Numerical.Relaxation", 0.6)) << "\n";
    // The setting is stored as a positive number of orders and the minus sign is added as text, so
    // a stored 6 comes out as -6.
    if (IsSet(GetResConverge()))
        out << "\t-iteration.convergence -" << Num(GetResConverge()) << "\n";
    WriteScopeOutputs(IVector3D::Set(turbulence ? 4 : 3, 999999, 999999), out);
}

// Writes the run control block: free stream, reference values, time marching, fluxes, step counts
// and saving. Many lines depend on the entry mode, the method or the time marching, so a new code
// for one of these needs a look at each branch that tests it.
void CKelvoSolver::WriteSolve(QTextStream &out, const SKelvoFreeStream &state) const
{
    const qint64 eos = GetEos();
    const bool turbulent = WritesTurbulence();
    WriteKelvoBanner(out, QStringLiteral("Solve"));
    out << "--solve\n\t-eos " << EosName(eos) << "\n\t-line.search iters 1\n";
    out << "\t-T " << Num(state.T) << "\n\t-p " << Num(state.p) << "\n";
    const qint64 entry = GetInt("Flow.Entry", 0);
    // Modes 0 to 2 give a Mach number or speed plus the two angles, and mode 3 gives velocity
    // components, which already hold the direction. Any other mode writes no speed at all.
    if (entry >= 0 && entry <= 2) {
        if (entry == 0) {
            out << "\t-Mach " << Num(GetDouble("Flow.Mach", 0.4)) << "\n";
        } else {
            double speed = GetDouble("Flow.Velocity", 0.0);
            // Mode 2 converts the entered speed with the help of both the free-stream and the
            // reference state. This is the one use here of T0, rho and rho0.
            if (entry == 2)
                speed = SolveFreeStreamCubic(speed, state.gamma, state.R, state.p, 101325.0, state.T, state.T0,
                                             state.rho, state.rho0);
            out << "\t-velocity.magnitude " << Num(speed) << "\n";
        }
        out << "\t-alpha " << Num(GetAlpha()) << "\n\t-beta " << Num(GetBeta()) << "\n";
    } else if (entry == 3) {
        out << "\t-u " << Num(GetDouble("Flow.U", 0.0)) << "\n\t-v " << Num(GetDouble("Flow.V", 0.0)) << "\n\t-w "
            << Num(GetDouble("Flow.W", 0.0)) << "\n";
    }
    if (turbulent) {
        const double ratio = GetDouble("Turb.ViscosityRatio", kNotSet);
        // The intensity is stored as an integer in steps of 0.001, so the default 1 is written as
        // 0.001 and 5 as 0.005.
        out << "\t-trb.intensity " << Num(double(GetInt("Turb.Intensity", 1)) * 0.001) << "\n";
        out << "\t-trb.mt " << Num(IsSet(ratio) ? ratio : 0.01) << "\n";
    }
    if (IsSet(GetRefVelocity())) {
        out << "\t-reference.velocity " << Num(GetRefVelocity()) << "\n";
        if (turbulent)
            out << "\t-reference.velocity.trb " << Num(GetRefVelocity()) << "\n";
    }
    if (IsSet(GetRefLength()))
        out << "\t-reference.longitudinal " << Num(GetRefLength()) << "\n";
    if (IsSet(GetRefArea()))
        out << "\t-reference.area " << Num(GetRefArea()) << "\n";
    const DVector3D notSet{kNotSet, kNotSet, kNotSet};
    if (!(GetRefMomentLength() == notSet))
        out << "\t-reference.len " << GetRefMomentLength().Join(QStringLiteral(" ")) << "\n";
    if (!(GetRefMomentPoint() == notSet))
        out << "\t-reference.point " << GetRefMomentPoint().Join(QStringLiteral(" ")) << "\n";

    const qint64 method = GetInt("Numerical.Method", 0);
    if (method != 2) {
        // The keyword is assembled from the word implicit, a stage suffix and a method suffix, so
        // the suffix tables have to bring any separator themselves.
        out << "\t-time.march implicit"
            << KelvoKeyword(KelvoImplicitStageSuffixes(), GetInt("Numerical.ImplicitMultiStage", 0))
            << KelvoKeyword(KelvoTimeMarchSuffixes(), method) << "\n";
    } else if (GetExplicitMultiStage() != -1) {
        out << "\t-time.march explicit." << KelvoKeyword(KelvoExplicitStageKeywords(), GetExplicitMultiStage()) << "\n";
    }
    // The flux and Jacobian keyword lists differ between ideal and other gases, so the same stored
    // code can stand for different schemes.
    const bool ideal = IsKelvoIdealGas(eos);
    out << "\t-convection.flux "
        << KelvoKeyword(KelvoConvectionFluxKeywords(ideal), GetInt("Numerical.ConvectionFlux", 0)) << "\n";
    out << "\t-convection.jacobian "
        << KelvoKeyword(KelvoConvectionJacobianKeywords(ideal), GetInt("Numerical.ConvectionJacobian", 0)) << "\n";
    // The setting is a choice index, not the order: 0 is written as 1, and anything else,
    // including the default 1, as 2.
    out << "\t-spatial.order " << (GetInt("Numerical.SpatialOrder", 1) == 0 ? "1" : "2") << "\n";
    // Marching 0 writes iterations alone, 1 adds the dual time step count and size, and 2 writes
    // the explicit time-accurate lines without iterations.
    const qint64 marching = GetTimeMarching();
    const qint64 iterations = GetInt("Steps.IterationCount", 5000);
    if (marching == 0 || marching == 1)
        out << "\t-iterations " << iterations << "\n";
    if (marching == 1)
        out << "\t-dual.time " << GetStepCount() << " " << Num(GetTimeStep()) << "\n";
    if (marching == 2)
        out << "\t-time.accurate.explicit " << GetStepCount() << " " << Num(GetTimeStep()) << "\n\t-time.march "
            << GetStepCount() << " \n";
    out << "\t-save " << GetInt("Steps.SaveCheckPointEvery", 200) << "\n";
    if (method == 1)
        out << "\t-sweeps " << GetInt("Numerical.Sweeps", 10) << "\n";
    const qint64 preset = GetCflPreset();
    // Preset 0 uses a reduction of 6, preset 3 the user's value with 4 as default, and the others
    // 4.
    const qint64 reduction = preset == 0 ? 6 : preset == 3 ? GetInt("CFL.TimeStepReduction", 4) : 4;
    out << "\t-time.step.reduction " << Num(double(reduction)) << "\n";
    out << "\t-wall.distance "
        << KelvoKeyword(KelvoWallDistanceKeywords(), GetInt("Numerical.WallDistanceEstimation", 0)) << "\n";
    const QString saveDirectory = GetString("Steps.SaveDirectory", QString());
    out << "\t-save.path " << (saveDirectory.isEmpty() ? QStringLiteral("${PATHSAVE}/") : saveDirectory) << "\n";
    WriteScopeOutputs(IVector3D::Set(2, 999999, 999999), out);
}

// Writes the PETSc options, first for the unprefixed solver and then, with turbulence, again under
// the sys_trb_ prefix. Both share the restart length and ILU level but differ in relative
// tolerance, 2e-2 against 1e-3.
void CKelvoSolver::WriteKrylov(QTextStream &out, qint64 performanceBalance) const
{
    // Balance 0 gives restart 20 and ILU level 0, 1 gives 30 and 1, and any other value 100 and 2.
    // Higher values of both keep more data in memory in exchange for stronger convergence per
    // iteration.
    const int restart = performanceBalance == 0 ? 20 : performanceBalance == 1 ? 30 : 100;
    const int level = performanceBalance == 0 ? 0 : performanceBalance == 1 ? 1 : 2;
    WriteKelvoBanner(out, QStringLiteral("Krylov"));
    out << "--petsc\n"
        << "\t!ksp_view                       ! activate to view internal krylov solver iterations\n"
        << "\t!ksp_monitor_true_residual      ! activate to monitor true (unpreconditioned) residual\n"
        << "\t-ksp_norm_type unpreconditioned ! select type of norm used to determine convergence of krylov "
           "solver <none,preconditioned,unpreconditioned,natural>\n"
        << "\t-ksp_max_it 100\t\t\t! maximum number of krylov solver iterations\n"
        << "\t-ksp_rtol 2e-2\t\t\t! relative tolerance threshold for convergence (reduction in orders of "
           "magnitude)\n"
        << "\t-ksp_atol 1e-30\t\t\t! absolute tolerance threshold for convergence (absolute size of residual, use "
           "when residuals approach machine accuracy)\n"
        << "\t-ksp_type fgmres\t\t! select krylov solver (" << kKspAddress << ")\n"
        << kKspTypes << "\t-ksp_gmres_restart " << restart
        << "\t\t! select gmres restart length (increase to improve convergence on account of memory and cpu "
           "time, default: 30)\n"
        << "\t-pc_type asm \t\t\t! select preconditioner (" << kPcAddress << ")\n"
        << kPcTypes
        << "\t-sub_pc_type ilu\t\t! select method used to invert the sub-domains created by the additive "
           "schwartz preconditioner\n"
        << "\t-sub_pc_factor_levels " << level << " \t! ILU (1)\n"
        << "\t-sub_pc_factor_fill " << level << "\n"
        << "\t-sub_ksp_type preonly\t\t! disable krylov solver in computing inverse of asm sub-domains\n";
    // Without a turbulence system there is no second solver to configure, so the prefixed options
    // are skipped.
    if (!WritesTurbulence())
        return;
    out << "\t!sys_trb_ksp_view                       ! activate to view internal krylov solver iterations\n"
        << "\t!sys_trb_ksp_monitor_true_residual      ! activate to monitor true (unpreconditioned) residual\n"
        << "\t-sys_trb_ksp_norm_type unpreconditioned ! select type of norm used to determine convergence of "
           "krylov solver <none,preconditioned,unpreconditioned,natural>\n"
        << "\t-sys_trb_ksp_max_it 100                  ! maximum number of krylov solver iterations\n"
        << "\t-sys_trb_ksp_rtol 1e-3                  ! relative tolerance threshold for convergence (reduction "
           "in orders of magnitude)\n"
        << "\t-sys_trb_ksp_atol 1e-30                 ! absolute tolerance threshold for convergence (absolute "
           "size of residual, use when residuals approach machine accuracy)\n"
        << "\t-sys_trb_ksp_type fgmres                ! select krylov solver (" << kKspAddress << ")\n"
        << kKspTypes << "\t-sys_trb_ksp_gmres_restart " << restart
        << "           ! select gmres restart length (increase to improve convergence on account of memory and "
           "cpu time, default: 30)\n"
        << "\t-sys_trb_pc_type asm                    ! select preconditioner (" << kPcAddress << ")\n"
        << kPcTypes
        << "\t-sys_trb_sub_pc_type ilu                ! select method used to invert the sub-domains created by "
           "the additive schwartz preconditioner\n"
        << "\t-sys_trb_sub_pc_factor_levels " << level << "         ! ILU (2)\n"
        << "\t-sys_trb_sub_pc_factor_fill " << level << "\n"
        << "\t-sys_trb_sub_ksp_type preonly           ! disable krylov solver in computing inverse of asm "
           "sub-domains\n";
}
