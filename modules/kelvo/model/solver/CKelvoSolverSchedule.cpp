/*
 * Reads the CFL schedule, the names of output, log and table entries and the component fractions
 * from the solver's stored parameters. The CFL getters share one gate: a stored value counts only
 * while the CFL preset is kCustomPreset, otherwise a fixed default is returned. The three name
 * getters turn an index into an id and leave the lookup to EntryName.
 */
#include "modules/kelvo/model/solver/CKelvoSolver.h"

namespace
{
constexpr qint64 kCustomPreset = 3;

QString EntryName(const CKelvoSolver &solver, const QString &list, qint64 id)
{
    // A negative id gives the same "NONAME" as an entry without a stored name. Id 4 of list
    // "Output" reads the key "Output.4.Name".
    if (id < 0)
        return "NONAME";
    return solver.GetString(QString("%1.%2.Name").arg(list).arg(id), "NONAME");
}
} // namespace

double CKelvoSolver::GetMFInitialCFL() const
{
    // Another preset hides the stored value without erasing it here. The default stands twice and
    // has to stay equal in both places.
    return GetCflPreset() == kCustomPreset ? GetDouble("CFL.MFInitialCFL", 1.0) : 1.0;
}

qint64 CKelvoSolver::GetMFGrowthMethod() const
{
    return GetCflPreset() == kCustomPreset ? GetInt("CFL.MFGrowthMethod", 1) : 1;
}

qint64 CKelvoSolver::GetMFGrowthSteps() const
{
    return GetCflPreset() == kCustomPreset ? GetInt("CFL.MFGrowthSteps", 50) : 50;
}

double CKelvoSolver::GetTurbInitialCFL() const
{
    return GetCflPreset() == kCustomPreset ? GetDouble("CFL.TurbInitialCFL", 1.0) : 1.0;
}

qint64 CKelvoSolver::GetTurbGrowthMethod() const
{
    return GetCflPreset() == kCustomPreset ? GetInt("CFL.TurbGrowthMethod", 1) : 1;
}

qint64 CKelvoSolver::GetTurbGrowthSteps() const
{
    return GetCflPreset() == kCustomPreset ? GetInt("CFL.TurbGrowthSteps", 50) : 50;
}

QString CKelvoSolver::GetOutputName(qint64 index) const
{
    return EntryName(*this, "Output", GetOutputId(index));
}
QString CKelvoSolver::GetLogName(qint64 index) const
{
    return EntryName(*this, "Log", GetLogId(index));
}
QString CKelvoSolver::GetTableName(qint64 index) const
{
    return EntryName(*this, "Table", GetTableId(index));
}

double CKelvoSolver::GetComponentFraction(qint64 component) const
{
    return GetDouble(QString("Equillibrium.ComponentFraction.%1.data").arg(component), 0.0);
}

void CKelvoSolver::SetComponentFraction(qint64 component, double fraction)
{
    // The last argument repeats the 0.0 that the getter falls back to, so the two have to change
    // together.
    SetDouble(QString("Equillibrium.ComponentFraction.%1.data").arg(component), fraction, 0.0);
}
