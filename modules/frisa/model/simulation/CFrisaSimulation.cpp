/*
 * Starts a simulation with usable solver settings and answers for its flow constants from the
 * solver pack. Each constant is checked when it is read, and a value out of range is replaced in
 * the answer while the pack stays as it is. The matching query repeats the same test, so callers
 * can tell when a replacement is in use.
 */
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/files/FrisaResourceLoaders.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/simulation/FrisaPreferences.h"

namespace
{
constexpr double kDefaultGamma = 1.4;
constexpr double kDefaultGasConstant = 287.22;
constexpr double kAssumedMach = 1.0;

const QString kGamma = QStringLiteral("Flow.Gamma");
const QString kGasConstant = QStringLiteral("Flow.R");
const QString kMach = QStringLiteral("Flow.Mach");

bool Within(double value, double low, double high)
{
    // Both bounds are exclusive, and NaN fails both comparisons, so it counts as out of range.
    return value > low && value < high;
}
} // namespace

CFrisaSimulation::CFrisaSimulation() : ISimulation(kSimulationType)
{
    // The solver's defaults name components of the species table.
    LoadFrisaComponents();
    m_Solver.SetDefaults();
    SetName(QStringLiteral("FRISA"));
    SetString(QStringLiteral("Run.SolverPath"), GetDefaultFrisaExec(), QString());
}

qint64 CFrisaSimulation::NextItemOrdinal(int index)
{
    if (index < 0 || index >= m_ItemOrdinals.size())
        return -1;
    // The counter moves on after its value is taken: at 0 it returns 0 and holds 1.
    return m_ItemOrdinals[index]++;
}

void CFrisaSimulation::SetItemOrdinal(int index, qint64 value)
{
    if (index >= 0 && index < m_ItemOrdinals.size())
        m_ItemOrdinals[index] = value;
}

void CFrisaSimulation::SetSimulationId(qint64 id)
{
    ISimulation::SetSimulationId(id);
    m_Solver.SetSimulationId(id);
}

QIcon CFrisaSimulation::GetIcon() const
{
    return QIcon(IsSetUp() ? QStringLiteral(":/Icons/edit.png") : QStringLiteral(":/Icons/analyze.png"));
}

QString CFrisaSimulation::GetCloseWarning() const
{
    return IsSetUp() ? GetRunCloseWarning() : QString();
}

double CFrisaSimulation::GetGamma() const
{
    const double gamma = m_Solver.GetDouble(kGamma, kDefaultGamma);
    return Within(gamma, 1.0, 100.0) ? gamma : kDefaultGamma;
}

double CFrisaSimulation::GetGasConstant() const
{
    const double r = m_Solver.GetDouble(kGasConstant, kDefaultGasConstant);
    return Within(r, 0.0, 100000.0) ? r : kDefaultGasConstant;
}

bool CFrisaSimulation::UsesDefaultGasProperties() const
{
    // A missing key reads as its default and passes, so only a stored value out of range gives
    // true.
    return !Within(m_Solver.GetDouble(kGamma, kDefaultGamma), 1.0, 100.0) ||
           !Within(m_Solver.GetDouble(kGasConstant, kDefaultGasConstant), 0.0, 100000.0);
}

double CFrisaSimulation::GetFreeStreamMach() const
{
    // There are two fallbacks: a missing key gives 0.4, while a stored 0 or 150 gives 1.0.
    const double mach = m_Solver.GetDouble(kMach, 0.4);
    return Within(mach, 0.0, 100.0) ? mach : kAssumedMach;
}

bool CFrisaSimulation::UsesAssumedFreeStream() const
{
    // The fallback and range must match those of GetFreeStreamMach, or this answer would disagree
    // with the value it returns.
    return !Within(m_Solver.GetDouble(kMach, 0.4), 0.0, 100.0);
}
