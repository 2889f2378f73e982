/*
 * Turns a solver pack into the text sections of the solver's input file. WriteSolverSections fixes
 * their order: equation of state, outputs, logs, tables, systems, materials, solve and Krylov. The
 * section writers keep no state; they read the pack by key with a default and append to one shared
 * stream. Values equal to CTarnoSolver::kNotSet count as missing, and the WriteIfSet helpers leave
 * their lines out. Plots, logs and tables are defined by name first, and WriteScopeParameterLines
 * later refers to those names inside the systems and the solve section.
 */
#include "modules/tarno/files/TarnoInputSections.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/SolverPackEntries.h"
#include "foundation/FreeStreamRelations.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"
#include "modules/tarno/model/CTarnoSolver.h"
#include "modules/tarno/model/TarnoVocabulary.h"

#include <QTextStream>

namespace
{
// Marks a value as not set. It is passed as the default on reading and compared exactly
// afterwards, which works because it comes back unchanged. Integer entries use it cast to qint64
// in both places.
constexpr double U = CTarnoSolver::kNotSet;

// Looks up a keyword by a stored number. A number outside the list gives an empty string instead
// of an access past its end.
QString Row(const QStringList &list, qint64 row)
{
    return row >= 0 && row < list.size() ? list.at(int(row)) : QString();
}

QString Key(const CDataPack &pack, const QString &list, qint64 index, const char *name)
{
    return GetEntryKey(pack, list, index, name);
}

// Writes one option line, or nothing for an unset value: "porosity" with 0.5 gives "-porosity 0.5"
// after a tab.
void WriteIfSet(QTextStream &out, const char *keyword, double value)
{
    if (value != U)
        out << "\t-" << keyword << " " << TarnoInputNumber(value) << "\n";
}

// Whole numbers are written in full. TarnoInputNumber would shorten 1234567 to 1.23457e+06.
void WriteIfSet(QTextStream &out, const char *keyword, qint64 value)
{
    if (value != qint64(U))
        out << "\t-" << keyword << " " << value << "\n";
}

// One set component is enough for the line to be written, and it then carries all three.
void WriteVectorIfSet(QTextStream &out, const char *keyword, const DVector3D &v)
{
    if (v.x != U || v.y != U || v.z != U)
        out << "\t-" << keyword << " " << TarnoInputNumber(v.x) << " " << TarnoInputNumber(v.y) << " "
            << TarnoInputNumber(v.z) << "\n";
}

// Spaces are removed so that the name stays one word: "Ideal Gas" would become "IdealGas". The
// equation of state section defines this name and the solve section refers to it, so both must get
// it from here.
QString EosName(const CDataPack &pack)
{
    return Row(TarnoEOSNames(), pack.GetInt("Physical.EOS", 0)).remove(QLatin1Char(' '));
}

void WriteOutputs(const CDataPack &pack, QTextStream &out)
{
    WriteTarnoBanner(out, 6, "Plot");
    const qint64 count = GetOutputCount(pack);
    for (qint64 n = 0; n < count; ++n) {
        // Separates the entries with an empty line, with none before the first or after the last.
        if (n > 0)
            out << "\n";
        const QString name = GetOutputName(pack, n);
        out << "--plot\n\t-name " << name << "\n\t-prefix ./plot/" << name << "\n";
        // The defaults on reading, 200 for the interval, 1 for the position stamp and 0 for the
        // type, decide what is written for an output whose settings were never stored.
        out << "\t-interval " << pack.GetInt(Key(pack, "Output", n, "WriteInterval"), 200) << "\n";
        out << "\t-" << Row(KelvoPositionStampKeywords(), pack.GetInt(Key(pack, "Output", n, "PositionStamp"), 1))
            << "\n";
        out << "\t-" << Row(TarnoOutputFormatKeywords(), pack.GetInt(Key(pack, "Output", n, "Type"), 0)) << "\n";
    }
}

// Logs give a frequency keyword where plots and tables give a numeric interval, and they have no
// position stamp or format.
void WriteLogs(const CDataPack &pack, QTextStream &out)
{
    WriteTarnoBanner(out, 6, "Logs");
    const qint64 count = GetLogCount(pack);
    for (qint64 n = 0; n < count; ++n) {
        if (n > 0)
            out << "\n";
        const QString name = GetLogName(pack, n);
        out << "--log\n\t-name " << name << "\n\t-prefix ./log/" << name << "\n";
        out << "\t-per " << Row(KelvoLogFrequencyKeywords(), pack.GetInt(Key(pack, "Log", n, "WriteInterval"), 0))
            << "\n";
        if (pack.GetBool(Key(pack, "Log", n, "WriteToScreen"), false))
            out << "\t-screen\n";
    }
}

void WriteTables(const CDataPack &pack, QTextStream &out)
{
    WriteTarnoBanner(out, 7, "Table");
    const qint64 count = GetTableCount(pack);
    for (qint64 n = 0; n < count; ++n) {
        if (n > 0)
            out << "\n";
        const QString name = GetTableName(pack, n);
        out << "--table\n\t-name " << name << "\n\t-prefix ./table/" << name << "\n";
        out << "\t-interval " << pack.GetInt(Key(pack, "Table", n, "WriteInterval"), 200) << "\n";
        out << "\t-" << Row(KelvoPositionStampKeywords(), pack.GetInt(Key(pack, "Table", n, "PositionStamp"), 1))
            << "\n";
        out << "\t-" << Row(KelvoTableShapeKeywords(), pack.GetInt(Key(pack, "Table", n, "Shape"), 0)) << "\n";
        const qint64 type = pack.GetInt(Key(pack, "Table", n, "Type"), 0);
        out << "\t-" << Row(KelvoTableTypeKeywords(), type) << " ";
        // The type decides what follows its keyword on the same line: 0 writes points, 1 writes
        // points and then the BCName text, 2 writes that text alone. Other types end the line
        // after the keyword.
        if (type == 0 || type == 1)
            WriteTablePoints(pack, n, out);
        if (type == 1 || type == 2)
            out << pack.GetString(Key(pack, "Table", n, "BCName"), QString()) << " ";
        out << "\n";
    }
}

// Writes one equation system. bar is the banner's number of percent signs, and scope selects the
// plot, table and log parameters listed under this system. The two flags add the heat transfer and
// relaxation lines, which not all systems take.
void WriteSystem(const CDataPack &pack, QTextStream &out, int bar, const char *name, const char *type, qint64 scope,
                 bool heatTransfer, bool relax)
{
    WriteTarnoBanner(out, bar, "Ablation System");
    out << "--system\n\t-name " << name << "\n\t-type " << type << "\n";
    WriteScopeParameterLines(pack, IVector3D{scope, kAnyScope, kAnyScope}, out);
    if (heatTransfer) {
        WriteIfSet(out, "kappa", pack.GetInt("HeatTransfer.Kappa", qint64(U)));
        WriteIfSet(out, "rcp", pack.GetInt("HeatTransfer.Rcp", qint64(U)));
        WriteIfSet(out, "vol.source", pack.GetInt("HeatTransfer.VolSource", qint64(U)));
    }
    if (relax)
        WriteIfSet(out, "relax", pack.GetDouble("Numerical.Relaxation", U));
    // The minus sign is part of the written text, so the entry holds a positive number: the
    // default 6 gives "-iteration.convergence -6". An unset drop leaves the line out.
    const double drop = pack.GetDouble("Steps.ResConverge", 6);
    if (drop != U)
        out << "\t-iteration.convergence -" << TarnoInputNumber(drop) << "\n";
}

void WriteMaterials(const CDataPack &pack, const ISimulation &simulation, QTextStream &out)
{
    // The words stand in the order of the texts in a component's parameter list, which is also the
    // column order of the dock's component table. Changing one order without the others would put
    // values under wrong words.
    const char *const componentWords[] = {"rv", "rc", "A", "T", "psi", "T.react", "gamma"};
    const qint64 count = GetMaterialCount(pack);
    for (qint64 n = 0; n < count; ++n) {
        WriteTarnoBanner(out, 10, "Material");
        out << "--material\n\t-name " << GetMaterialName(pack, n) << "\n";
        for (const qint64 blockId : GetMaterialBlockList(pack, n)) {
            // A block id whose item no longer exists is passed over, so the file names only blocks
            // that can be found.
            if (const CItem *block = simulation.FindItem(blockId, -1))
                out << "\t-uns " << block->GetName(0) << "\n";
        }
        const QString bTable = pack.GetString(Key(pack, "Material", n, "BTable"), QString());
        if (!bTable.isEmpty())
            out << "\t-Btable " << bTable << "\n";
        const QString components = GetMaterialComponentList(pack, n);
        const qint64 componentCount = GetMaterialAblationComponentCount(pack, n);
        for (qint64 c = 0; c < componentCount; ++c) {
            const QStringList texts = pack.GetStringList(
                QStringLiteral("%1.%2.ParameterList").arg(components).arg(GetMaterialAblationComponentId(pack, n, c)),
                {});
            // The loop below reads texts 0 to 6, so a shorter list is skipped as a whole.
            if (texts.size() < 7)
                continue;
            out << "\t-component ";
            for (int t = 0; t < 7; ++t) {
                // Empty texts drop out together with their word. The texts "300", "", "1e4" and
                // four empty ones give "-component rv 300 A 1e4 component.end".
                if (!texts.at(t).isEmpty())
                    out << componentWords[t] << " " << texts.at(t) << " ";
            }
            out << "component.end\n";
        }
        // Pairs each pack field with its keyword in the file. A table without a path gets no line.
        for (const auto &[field, keyword] : {std::pair<const char *, const char *>{"VirginTable", "virgin"},
                                             {"CharTable", "char"},
                                             {"GasTable", "gas"}}) {
            const QString path = pack.GetString(Key(pack, "Material", n, field), QString());
            if (!path.isEmpty())
                out << "\t-" << keyword << " " << path << "\n";
        }
        WriteIfSet(out, "perm.v", pack.GetDouble(Key(pack, "Material", n, "PermV"), U));
        WriteIfSet(out, "perm.c", pack.GetDouble(Key(pack, "Material", n, "PermC"), U));
        WriteIfSet(out, "porosity", pack.GetDouble(Key(pack, "Material", n, "Porosity"), U));
    }
}

void WriteSolve(const CDataPack &pack, QTextStream &out, bool ablation)
{
    WriteTarnoBanner(out, 7, "Solve");
    out << "--solve\n\t-eos " << EosName(pack) << "\n";
    double temperature = pack.GetDouble("Flow.Temperature", 288);
    double pressure = pack.GetDouble("Flow.Pressure", 101325);
    // With this switch on, the temperature and pressure computed from offset and height replace
    // the stored ones, which stay in the pack unused.
    if (pack.GetBool("Flow.UseISA", false)) {
        const qint64 offset = pack.GetInt("Flow.ISA", 0);
        const double height = pack.GetDouble("Flow.Height", 0);
        temperature = IsaTemperature(offset, height);
        pressure = IsaPressure(offset, height);
    }
    out << "\t-Ts " << TarnoInputNumber(temperature) << "\n\t-Pg " << TarnoInputNumber(pressure) << "\n";
    WriteIfSet(out, "reference.velocity", pack.GetDouble("Ref.Velocity", U));
    WriteIfSet(out, "reference.longitudinal", pack.GetDouble("Ref.Length", U));
    WriteIfSet(out, "reference.area", pack.GetDouble("Ref.Area", U));
    const DVector3D unset{U, U, U};
    WriteVectorIfSet(out, "reference.len", pack.GetDVector3D("Ref.MomentLength", unset));
    WriteVectorIfSet(out, "reference.point", pack.GetDVector3D("Ref.MomentPoint", unset));
    const qint64 method = pack.GetInt("Numerical.Method", 0);
    // Only method 1 is written as explicit. The method's own keyword follows directly, with no
    // space put in between.
    out << "\t-time.march " << (method == 1 ? "explicit" : "implicit") << Row(TarnoMethodKeywords(), method) << "\n";
    const qint64 marching = pack.GetInt("Numerical.TimeMarching", 0);
    // Marching 0 writes the iteration count alone. Marching 1 also writes the number of steps and
    // the step size, with the defaults "-unsteady 1000 0.1". Other values write neither line.
    if (marching == 0 || marching == 1)
        out << "\t-iterations " << pack.GetInt("Steps.IterationCount", 1000) << "\n";
    if (marching == 1)
        out << "\t-unsteady " << pack.GetInt("Steps.StepCount", 1000) << " "
            << TarnoInputNumber(pack.GetDouble("Steps.TimeStep", 0.1)) << "\n";
    out << "\t-save " << pack.GetInt("Steps.SaveCheckPointEvery", 200) << "\n";
    const QString saveDirectory = pack.GetString("Steps.SaveDirectory", QString());
    out << "\t-save.path " << (saveDirectory.isEmpty() ? QStringLiteral("./save/") : saveDirectory) << "\n";
    // Recession needs both ablation and its own switch. This is the counterpart of the test in
    // WriteSolverSections that adds the grid movement system, and the two must agree.
    if (!ablation || !pack.GetBool("Physical.SurfaceRecession", true))
        out << "\t-no.recession\n";
    WriteScopeParameterLines(pack, IVector3D{2, kAnyScope, kAnyScope}, out);
}

void WriteKrylov(const CDataPack &pack, QTextStream &out, bool ablation)
{
    if (!TarnoWritesKrylov(pack))
        return;
    WriteTarnoBanner(out, 8, "Krylov");
    out << "--petsc\n";
    struct SSystem {
        const char *key;
        const char *option;
        bool energy;
    };
    // The pack keys and the file's options spell the systems differently, such as
    // "Ablation_energy_eq" and "ablation_energy_eq", so both spellings are listed.
    const SSystem systems[] = {{"Ablation_decomposition", "ablation_decomposition", false},
                               {"Ablation_energy_eq", "ablation_energy_eq", true},
                               {"Ablation_gas_typeI", "ablation_gas_typeI", false},
                               {"Ablation_grid_movement", "ablation_grid_movement", false}};
    const auto &solver = static_cast<const CDataPack &>(pack);
    for (const SSystem &system : systems) {
        // The option name is completed on each line below, giving for example
        // "-sys_ablation_energy_eq_ksp_rtol 0.001".
        const QString prefix = QStringLiteral("\t-sys_%1_").arg(QLatin1String(system.option));
        const QString key = QStringLiteral("Numerical.%1.").arg(QLatin1String(system.key));
        const QString kspType = solver.GetString(key + "KspTyp", QString());
        const QString pcType = solver.GetString(key + "PcType", QString());
        const double rtol = solver.GetDouble(key + "Rtol", U);
        // The dock stores the iteration limit as a real number, so it is read as one here. A limit
        // of 5000 still prints as "5000".
        const double maxIter = solver.GetDouble(key + "MaxIter", U);
        if (!kspType.isEmpty())
            out << prefix << "ksp_type " << kspType << "\n";
        if (!pcType.isEmpty())
            out << prefix << "pc_type " << pcType << "\n";
        if (rtol != U)
            out << prefix << "ksp_rtol " << TarnoInputNumber(rtol) << "\n";
        if (maxIter != U)
            out << prefix << "ksp_max_it " << TarnoInputNumber(maxIter) << "\n";
        // Without ablation only the energy system gets this line; with it all four do. The
        // tolerance is so small that in practice the relative tolerance or the iteration limit
        // ends the solve.
        if (system.energy || ablation)
            out << prefix << "ksp_atol " << TarnoInputNumber(1e-100) << "\n";
    }
}
} // namespace

// Method 0 alone uses the Krylov settings, and it is also what a pack without a stored method
// counts as.
bool TarnoWritesKrylov(const CDataPack &pack)
{
    return pack.GetInt("Numerical.Method", 0) == 0;
}

// Keeps six significant digits: 101325 and 0.1 come out unchanged, while 1234567 becomes
// 1.23457e+06.
QString TarnoInputNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// Writes the title between two bars. The bar's length is the caller's choice and is not derived
// from the title: "Plot" with 6 signs gives bars as wide as the line "! Plot !".
void WriteTarnoBanner(QTextStream &out, int percentSigns, const char *title)
{
    const QString bar = QStringLiteral("!%1!\n").arg(QString(percentSigns, QLatin1Char('%')));
    out << "\n\n" << bar << "! " << title << " !\n" << bar;
}

// Lists, for one scope, which parameters each plot, table and log records. The three kinds differ
// only in their access functions, so a table of function pointers lets one loop serve them all. A
// plot named P1 with parameters a and b gives "-plot P1 a b".
void WriteScopeParameterLines(const CDataPack &pack, const IVector3D &scope, QTextStream &out)
{
    struct SGroup {
        const char *word;
        qint64 (*count)(const CDataPack &);
        QStringList (*inScope)(const CDataPack &, qint64, const IVector3D &);
        const char *list;
    };
    const SGroup groups[] = {{"plot", &GetOutputCount, &GetOutputParametersInScope, "Output"},
                             {"table", &GetTableCount, &GetTableParametersInScope, "Table"},
                             {"log", &GetLogCount, &GetLogParametersInScope, "Log"}};
    for (const SGroup &group : groups) {
        bool wrote = false;
        const qint64 count = group.count(pack);
        for (qint64 n = 0; n < count; ++n) {
            const QStringList parameters = group.inScope(pack, n, scope);
            // An entry with no parameter in this scope gets no line, as a bare name would ask for
            // nothing.
            if (parameters.isEmpty())
                continue;
            out << "\t-" << group.word << " "
                << pack.GetString(Key(pack, QLatin1String(group.list), n, "Name"), QStringLiteral("NONAME"));
            for (const QString &parameter : parameters)
                out << " " << parameter;
            out << "\n";
            wrote = true;
        }
        // The closing empty line is written only after a group that produced lines, so empty
        // groups leave no gap.
        if (wrote)
            out << "\n";
    }
}

// Writes the start and end point of a table onto the current line, so the caller has to end that
// line.
void WriteTablePoints(const CDataPack &pack, qint64 tableIndex, QTextStream &out)
{
    for (const char *point : {"StartingPoint", "EndPoint"}) {
        bool all = true;
        QStringList values;
        for (const char *axis : {"X", "Y", "Z"}) {
            const QByteArray field = QByteArray(point) + axis;
            const QByteArray flag = "Exist" + field;
            // Each coordinate has its own flag, such as "ExistStartingPointX" for
            // "StartingPointX". One missing flag drops the whole point, because two numbers could
            // not be told apart from a complete point.
            all = all && pack.GetBool(Key(pack, "Table", tableIndex, flag.constData()), false);
            values.append(TarnoInputNumber(pack.GetDouble(Key(pack, "Table", tableIndex, field.constData()), 0)));
        }
        // The space at the end separates the point from the next one or from the BCName text that
        // WriteTables may add.
        if (all)
            out << values.join(QLatin1Char(' ')) << " ";
    }
}

bool WriteSolverSections(const CDataPack &pack, QTextStream &out)
{
    // The pack names its simulation by id, and the materials section needs it to look up block
    // names. The search comes before any output, so a false result leaves the stream untouched.
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(pack.GetInt("#SimulationId", -1));
    if (!simulation)
        return false;
    WriteTarnoBanner(out, 19, "Equation Of State");
    out << "--equation.of.state\n\t-name " << EosName(pack) << "\n\t-type "
        << Row(TarnoEOSKeywords(), pack.GetInt("Physical.EOS", 0)) << "\n";
    WriteOutputs(pack, out);
    WriteLogs(pack, out);
    WriteTables(pack, out);
    // Simulation type 1 stands for ablation here. The energy system is written in any case, while
    // composition, gas and grid movement need ablation, and grid movement also needs surface
    // recession, which counts as on when not stored.
    const bool ablation = pack.GetInt("Physical.SimulationType", 0) == 1;
    WriteSystem(pack, out, 11, "energy.eq", "ablation.energy.eq", 3, true, true);
    if (ablation) {
        WriteSystem(pack, out, 19, "composition", "ablation.decomposition", 5, false, true);
        WriteSystem(pack, out, 19, "gas.eq", "ablation.gas", 4, false, true);
        if (pack.GetBool("Physical.SurfaceRecession", true))
            WriteSystem(pack, out, 19, "grid.movement", "ablation.grid.movement", 6, false, false);
    }
    WriteMaterials(pack, *simulation, out);
    WriteSolve(pack, out, ablation);
    WriteKrylov(pack, out, ablation);
    return true;
}
