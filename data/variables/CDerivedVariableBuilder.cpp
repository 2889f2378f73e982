/*
 * Creates or redefines the derived variables of one simulation in the shared variable registry.
 * Build runs the usual sequence for a formula: look it up by name and data location, create it
 * when missing, then name it, then define it. Vectors and gradient scalars have their own
 * find-or-create paths, and the seeding methods turn gas and free-stream values into constant
 * formulas. The builder itself keeps just the simulation and its id; variables are passed around
 * as ids, where -1 means not found.
 */
#include "data/variables/CDerivedVariableBuilder.h"

#include "core/simulation/ISimulation.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CGradientScalarVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVectorVariable.h"
#include "foundation/CDebugLog.h"

namespace {

const char *const DefaultGasToolTip =
    "Seeded with a standard dry-air gas property because the solver did not report a valid one for this run. "
    "Edit this constant if you know the actual value.";
const char *const AssumedFreeStreamToolTip =
    "Seeded with an assumed free-stream reference value because the solver setup did not report a valid one "
    "for this run. Edit this constant if you know the actual value.";

// Pairs the last part of a variable's name with the kind number given to CGradientScalarVariable.
// The two must stay matched, since a rebuild finds the variable by its name and configures it with
// the kind.
struct SGradientRow
{
    const char *baseName;
    qint32 kind;
};

const SGradientRow GradientRows[] = {
    {"Q-criterion[Q]", 0}, {"Lambda2[Q]", 1},  {"Vorticity", 2},
    {"VorticityMag[Q]", 3}, {"Helicity[Q]", 4}, {"HelicityNorm[Q]", 5},
};

CVariableManager *Registry()
{
    return CVariableManager::Instance();
}

} // namespace

CDerivedVariableBuilder::CDerivedVariableBuilder(ISimulation &simulation)
    : m_Simulation(simulation)
    , m_nSimulationId(simulation.GetSimulationId())
{
}

qint64 CDerivedVariableBuilder::Find(const QString &name, qint32 dataLocation) const
{
    return Registry()->FindByName(m_nSimulationId, name, dataLocation);
}

QString CDerivedVariableBuilder::NameOf(qint64 id) const
{
    const IVariable *variable = Registry()->FindVariable(id);
    // An id the registry does not know gives an empty name.
    return variable ? variable->GetName() : QString();
}

qint64 CDerivedVariableBuilder::FindOrCreateFormula(const QString &name, qint32 dataLocation)
{
    const qint64 found = Find(name, dataLocation);
    // The new variable does not get the name here, so the caller has to follow with Name, or a
    // later lookup by that name cannot find it.
    if (found == -1)
        return (new CExpressionVariable(m_nSimulationId, true))->GetId();
    if (!Registry()->FindVariable(found)->IsExpressionVariable()) {
        DebugLog(QStringLiteral("ISimulation: '%1' already exists and is not a formula variable - the derived "
                                "variable is not redefined for simulation %2")
                     .arg(name)
                     .arg(m_nSimulationId));
    }
    return found;
}

void CDerivedVariableBuilder::Name(qint64 id, const QString &name)
{
    IVariable *variable = Registry()->FindVariable(id);
    // Build also comes here with the id of a non-formula variable that already holds the name;
    // this check and the cast in Define leave such a variable untouched.
    if (!variable || !variable->IsExpressionVariable())
        return;
    variable->SetName(name);
    variable->SetUserDefined(false);
}

void CDerivedVariableBuilder::Define(qint64 id, const QVector<qint64> &used, const QString &formula)
{
    auto *variable = dynamic_cast<CExpressionVariable *>(Registry()->FindVariable(id));
    if (!variable)
        return;
    // The used variables must come first: SetFormula builds its name table from them, so the
    // reverse order would resolve the formula against the previous list.
    variable->SetUsedVariables(used);
    variable->SetFormula(formula, false, false);
}

qint64 CDerivedVariableBuilder::Build(const QString &name, qint32 dataLocation, const QVector<qint64> &used,
                                      const QString &formula)
{
    const qint64 id = FindOrCreateFormula(name, dataLocation);
    Name(id, name);
    Define(id, used, formula);
    return id;
}

qint64 CDerivedVariableBuilder::FindOrCreateVector(const QString &name, qint32 dataLocation,
                                                   const IVector3D &componentIds)
{
    IVariable *vector = Registry()->FindVariable(Find(name, dataLocation));
    if (!vector)
        vector = new CVectorVariable(m_nSimulationId, componentIds, true);
    vector->SetName(name);
    return vector->GetId();
}

void CDerivedVariableBuilder::CreateGradientVariables(const QString &prefix, qint32 dataLocation,
                                                      const IVector3D &componentIds)
{
    if (!m_Simulation.SupportsDerivedVariables() || dataLocation != 1)
        return;
    for (const SGradientRow &row : GradientRows) {
        // With the prefix "Rel " the third row gives "Rel Vorticity". Both places are filled in
        // one call, so a percent sign and digit inside the prefix is not taken for a place.
        const QString name = QStringLiteral("%1%2").arg(prefix, QLatin1String(row.baseName));
        IVariable *found = Registry()->FindVariable(Find(name, dataLocation));
        // The cast also fails for a null pointer, so a missing variable falls through to the last
        // branch, which creates it.
        if (auto *gradient = dynamic_cast<CGradientScalarVariable *>(found)) {
            gradient->Configure(row.kind, componentIds);
            gradient->SetName(name);
        } else if (found) {
            DebugLog(QStringLiteral("ISimulation: '%1' already exists and is not a gradient scalar - the derived "
                                    "%2 variable is not created for simulation %3")
                         .arg(name, QLatin1String(row.baseName))
                         .arg(m_nSimulationId));
        } else {
            (new CGradientScalarVariable(m_nSimulationId, row.kind, componentIds, true))->SetName(name);
        }
    }
}

void CDerivedVariableBuilder::SeedGasConstants()
{
    // Both constants share the tool tip, which is empty when the simulation does not use default
    // gas properties.
    const QString toolTip = m_Simulation.UsesDefaultGasProperties() ? QString::fromLatin1(DefaultGasToolTip)
                                                                     : QString();
    AddConstantVariable(*Registry(), m_nSimulationId, QStringLiteral("gamma"), m_Simulation.GetGamma(), toolTip);
    AddConstantVariable(*Registry(), m_nSimulationId, QStringLiteral("Rgas"), m_Simulation.GetGasConstant(),
                        toolTip);
}

void CDerivedVariableBuilder::SeedFreeStreamConstants()
{
    const double pressure = m_Simulation.GetFreeStreamPressure();
    const double density = m_Simulation.GetFreeStreamDensity();
    const double velocity = m_Simulation.GetFreeStreamVelocity();
    const QString toolTip = m_Simulation.UsesAssumedFreeStream() ? QString::fromLatin1(AssumedFreeStreamToolTip)
                                                                  : QString();
    AddConstantVariable(*Registry(), m_nSimulationId, QStringLiteral("Pinf"), pressure, toolTip);
    AddConstantVariable(*Registry(), m_nSimulationId, QStringLiteral("Rhoinf"), density, toolTip);
    AddConstantVariable(*Registry(), m_nSimulationId, QStringLiteral("Vinf"), velocity, toolTip);
}

QString CDerivedVariableBuilder::FillTemplate(const QString &pattern, const QStringList &arguments)
{
    QString text;
    // Inserted arguments are not scanned again. The pattern "%1*%2" with the arguments "a" and
    // "%1" gives "a*%1", where chained replacement could fill the inserted "%1" too. Just one
    // digit is read, so "%10" is the first argument followed by a 0.
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            const int number = pattern.at(i + 1).digitValue();
            // "%0" or a number above the argument count is copied as it stands: with two arguments
            // "%3" stays "%3".
            if (number >= 1 && number <= arguments.size()) {
                text += arguments.at(number - 1);
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

void AddConstantVariable(CVariableManager &manager, qint64 simulationId, const QString &name, double value,
                         const QString &toolTip)
{
    // The tool tips invite the user to edit these constants, so a rebuild must not overwrite one
    // that exists.
    if (manager.FindByName(simulationId, name, 0) != -1)
        return;
    auto *constant = new CExpressionVariable(simulationId, true);
    constant->SetName(name);
    // Twelve digits turn 1.4 into "1.4" and one third into "0.333333333333". A plain number has no
    // inputs, so SetFormula sets the data location to 0, where the lookup above searches.
    constant->SetFormula(QString::number(value, 'g', 12), false, false);
    constant->SetToolTip(toolTip);
}
