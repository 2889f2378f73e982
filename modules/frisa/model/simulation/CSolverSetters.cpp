/*
 * Writes single solver keys for callers that manage the edit bracket themselves. The setters for
 * output data go through one helper, which resolves two positions to ids and skips the write when
 * either names nothing. The default passed to a setter decides which value is represented by an
 * absent key.
 */
#include "modules/frisa/model/simulation/CSolver.h"

#include "core/simulation/SolverPackEntries.h"

namespace
{
constexpr double kUnset = 999999.0;

// "Output.<output id>.Data.<entry id>.<name>", empty when either position
// names no entry.
QString OutputDataKey(const CSolver &solver, qint64 outputPosition, qint64 entryPosition, const char *name)
{
    // Ids can differ from positions: with outputs 0 and 2 stored, position 1 and an entry with id
    // 0 give "Output.2.Data.0.Type".
    const qint64 outputId = GetOutputId(solver, outputPosition);
    const qint64 entryId = solver.GetOutputDataId(outputPosition, entryPosition);
    if (outputId < 0 || entryId < 0)
        return QString();
    return QStringLiteral("Output.%1.Data.%2.%3").arg(outputId).arg(entryId).arg(QLatin1String(name));
}

void SetOutputDataInt(CSolver &solver, qint64 outputPosition, qint64 entryPosition, const char *name, qint64 value,
                      qint64 defaultValue)
{
    const QString key = OutputDataKey(solver, outputPosition, entryPosition, name);
    // Writing under a missing id would create a child pack, and with it a record nobody added.
    if (!key.isEmpty())
        solver.SetInt(key, value, defaultValue);
}
} // namespace

void CSolver::SetDominantComponent(qint64 component)
{
    // The index is stored as given, without consulting the active components; SetComponentActive
    // is what keeps the two in step.
    SetInt(QStringLiteral("Vrek.DominantComponent"), component, 0);
}

void CSolver::SetLogScopeIdList(qint64 logPosition, const QVector<qint64> &ids)
{
    const qint64 logId = GetLogId(*this, logPosition);
    if (logId >= 0)
        SetIntList(QStringLiteral("Log.%1.ScopeIdList").arg(logId), ids, {});
}

void CSolver::SetOutputDataBCType(qint64 outputPosition, qint64 entryPosition, qint64 value)
{
    SetOutputDataInt(*this, outputPosition, entryPosition, "BCType", value, 0);
}

void CSolver::SetOutputDataScopeId(qint64 outputPosition, qint64 entryPosition, qint64 value)
{
    // The default -1 matches what the record walkers assume for a missing key.
    SetOutputDataInt(*this, outputPosition, entryPosition, "ScopeId", value, -1);
}

void CSolver::SetOutputDataType(qint64 outputPosition, qint64 entryPosition, qint64 value)
{
    SetOutputDataInt(*this, outputPosition, entryPosition, "Type", value, 0);
}

void CSolver::SetRefPoint(const DVector3D &point)
{
    // The unusual default keeps a reference point at the origin as an explicit entry.
    SetDVector3D(QStringLiteral("Reference.RefPoint"), point, DVector3D::Set(kUnset, kUnset, kUnset));
}

void CSolver::SetFlowUVW(int component, double value)
{
    SetDouble(QStringLiteral("Flow.UVW%1").arg(component), value, 0.0);
}
