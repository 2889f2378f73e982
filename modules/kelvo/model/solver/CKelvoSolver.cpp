/*
 * Stores and edits the three lists of requested outputs, fills them with defaults and works out
 * the final CFL numbers. The public Output, Log and Table methods are thin and pass their list
 * name to shared code, which reaches an entry by its position through the pack helpers. A
 * parameter and its scope triple are tied only by having the same position in two separate lists,
 * so code that adds or removes one must do the same to the other. Removal by scope and removal by
 * item both run through RemoveParameters.
 */
#include "modules/kelvo/model/solver/CKelvoSolver.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/solver/KelvoScopes.h"

namespace
{
const QString kOutput = QStringLiteral("Output");
const QString kLog = QStringLiteral("Log");
const QString kTable = QStringLiteral("Table");
// Returned for a moment vector whose key is absent; callers get an ordinary vector and no separate
// flag, so they have to compare with it.
const DVector3D kNotSetVector{999999.0, 999999.0, 999999.0};

// Kinds held in the first integer of a scope triple; for these two, RemoveItemScopes reads the
// second integer as a block item's id.
enum BlockScope_e
{
    BlockScope = 0,
    BCScope = 1
};
} // namespace

QVector<IVector3D> CKelvoSolver::GetIVector3DList(const QString &key, const QVector<IVector3D> &defaultValue) const
{
    // Triples are kept in the pack as a plain integer list, so two triples make six integers, and
    // the default has to be flattened alike.
    return ToIVector3D(GetIntList(key, FlattenIVector3D(defaultValue)));
}

void CKelvoSolver::SetIVector3DList(const QString &key, const QVector<IVector3D> &value,
                                    const QVector<IVector3D> &defaultValue)
{
    SetIntList(key, FlattenIVector3D(value), FlattenIVector3D(defaultValue));
}

QVector<IVector3D> CKelvoSolver::GetScopeInfoList(const QString &list, qint64 index) const
{
    const QString key = GetEntryKey(*this, list, index, "ScopeInfoList");
    // An empty key means that the position has no entry; reading then gives an empty list and the
    // setter below writes nothing.
    return key.isEmpty() ? QVector<IVector3D>() : GetIVector3DList(key, {});
}

void CKelvoSolver::SetScopeInfoList(const QString &list, qint64 index, const QVector<IVector3D> &value)
{
    const QString key = GetEntryKey(*this, list, index, "ScopeInfoList");
    if (!key.isEmpty())
        SetIVector3DList(key, value, {});
}

QStringList CKelvoSolver::GetParametersInScope(const QString &list, qint64 index, const IVector3D &scope) const
{
    const QStringList parameters = GetEntryParameterList(*this, list, index);
    const QVector<IVector3D> scopes = GetScopeInfoList(list, index);
    QStringList inScope;
    // Stops at the shorter list, so a parameter without a triple belongs to no scope.
    for (int n = 0; n < parameters.size() && n < scopes.size(); ++n) {
        if (KelvoScopesMatch(scopes.at(n), scope))
            inScope.append(parameters.at(n));
    }
    return inScope;
}

void CKelvoSolver::RemoveParameters(const QString &list, qint64 index,
                                    const std::function<bool(const IVector3D &)> &drop)
{
    QStringList parameters = GetEntryParameterList(*this, list, index);
    QVector<IVector3D> scopes = GetScopeInfoList(list, index);
    // Unequal lengths count as a change by themselves. With 5 parameters and 3 triples the last
    // two parameters go, with 3 and 5 the resize cuts the last two triples, and both lists are
    // stored even if the predicate drops nothing.
    bool changed = parameters.size() != scopes.size();
    while (parameters.size() > scopes.size())
        parameters.removeLast();
    scopes.resize(parameters.size());
    // Runs backwards, since a removal shifts the later positions and a forward loop would skip the
    // one that moves up.
    for (int n = scopes.size() - 1; n >= 0; --n) {
        if (drop(scopes.at(n))) {
            parameters.removeAt(n);
            scopes.remove(n);
            changed = true;
        }
    }
    if (!changed)
        return;
    SetEntryParameterList(*this, list, index, parameters);
    SetScopeInfoList(list, index, scopes);
}

void CKelvoSolver::RemoveItemScopes(qint64 itemId)
{
    // Only the scopes that name the item: a wildcard block stands for every
    // block and stays.
    const auto namesItem = [itemId](const IVector3D &scope) {
        // The first integer is tested as well, because for other kinds an equal number in the
        // second need not be an item id.
        return (scope.i == BlockScope || scope.i == BCScope) && scope.j == itemId;
    };
    for (const QString &list : {kLog, kOutput}) {
        const qint64 count = GetEntryCount(*this, list);
        for (qint64 index = 0; index < count; ++index)
            RemoveParameters(list, index, namesItem);
    }
}

void CKelvoSolver::AddDefaultEntry(const QString &list, const QString &name, const QVector<SCandidate> &candidates,
                                   QStringList &(*known)(qint64))
{
    const qint64 index = AddEntry(*this, list);
    SetString(GetEntryKey(*this, list, index, "Name"), name, QString());
    QStringList parameters;
    QVector<IVector3D> scopes;
    for (const SCandidate &candidate : candidates) {
        // Asked per scope: if cfl is known for scope 3 but not for 4, only the first of its two
        // candidates is kept.
        if (!known(candidate.scope).contains(QLatin1String(candidate.name)))
            continue;
        parameters.append(QLatin1String(candidate.name));
        scopes.append(KelvoWholeScope(candidate.scope));
    }
    SetEntryParameterList(*this, list, index, parameters);
    SetScopeInfoList(list, index, scopes);
}

void CKelvoSolver::SetDefaults()
{
    // Adds to whatever the lists already hold: a second call would leave two entries named plot.
    AddDefaultEntry(kOutput, QStringLiteral("plot"), {{"velocity", 3}, {"p", 3}, {"mach", 3}, {"mt", 4}},
                    KelvoPlotParameterNames);
    AddDefaultEntry(kLog, QStringLiteral("convergence"),
                    {{"cfl", 3},
                     {"residual", 3},
                     {"log.residual", 3},
                     {"iter", 2},
                     {"exec.time", 2},
                     {"cfl", 4},
                     {"residual", 4},
                     {"log.residual", 4},
                     {"max(mt)", 4}},
                    KelvoLogParameterNames);
    // AddDefaultEntry returns no position, but it has just appended its entry, so the last one is
    // convergence; a Log entry added in between would get the flag instead.
    SetBool(GetEntryKey(*this, kLog, GetLogCount() - 1, "WriteToScreen"), true, false);
    const qint64 table = AddTableEntry();
    SetString(GetEntryKey(*this, kTable, table, "Name"), QStringLiteral("table"), QString());
}

qint64 CKelvoSolver::GetOutputCount() const { return GetEntryCount(*this, kOutput); }
qint64 CKelvoSolver::GetOutputId(qint64 index) const { return GetEntryId(*this, kOutput, index); }
QStringList CKelvoSolver::GetOutputParameterList(qint64 index) const
{
    return GetEntryParameterList(*this, kOutput, index);
}
QVector<IVector3D> CKelvoSolver::GetOutputScopeInfoList(qint64 index) const { return GetScopeInfoList(kOutput, index); }
void CKelvoSolver::SetOutputParameterList(qint64 index, const QStringList &list)
{
    SetEntryParameterList(*this, kOutput, index, list);
}
void CKelvoSolver::SetOutputScopeInfoList(qint64 index, const QVector<IVector3D> &list)
{
    SetScopeInfoList(kOutput, index, list);
}
QStringList CKelvoSolver::GetOutputParametersInScope(qint64 index, const IVector3D &scope) const
{
    return GetParametersInScope(kOutput, index, scope);
}
qint64 CKelvoSolver::AddOutputEntry() { return AddEntry(*this, kOutput); }
void CKelvoSolver::RemoveOutputParametersInScope(qint64 index, const IVector3D &scope)
{
    // Tests for a match, not for equality, so unlike in RemoveItemScopes a stored wildcard triple
    // that covers the scope is dropped too. Capturing by reference is enough, as the predicate is
    // used only during this call.
    RemoveParameters(kOutput, index, [&scope](const IVector3D &stored) { return KelvoScopesMatch(stored, scope); });
}

qint64 CKelvoSolver::GetLogCount() const { return GetEntryCount(*this, kLog); }
qint64 CKelvoSolver::GetLogId(qint64 index) const { return GetEntryId(*this, kLog, index); }
QStringList CKelvoSolver::GetLogParameterList(qint64 index) const { return GetEntryParameterList(*this, kLog, index); }
QVector<IVector3D> CKelvoSolver::GetLogScopeInfoList(qint64 index) const { return GetScopeInfoList(kLog, index); }
void CKelvoSolver::SetLogParameterList(qint64 index, const QStringList &list)
{
    SetEntryParameterList(*this, kLog, index, list);
}
void CKelvoSolver::SetLogScopeInfoList(qint64 index, const QVector<IVector3D> &list)
{
    SetScopeInfoList(kLog, index, list);
}
QStringList CKelvoSolver::GetLogParametersInScope(qint64 index, const IVector3D &scope) const
{
    return GetParametersInScope(kLog, index, scope);
}
qint64 CKelvoSolver::AddLogEntry() { return AddEntry(*this, kLog); }
void CKelvoSolver::RemoveLogParametersInScope(qint64 index, const IVector3D &scope)
{
    RemoveParameters(kLog, index, [&scope](const IVector3D &stored) { return KelvoScopesMatch(stored, scope); });
}

qint64 CKelvoSolver::GetTableCount() const { return GetEntryCount(*this, kTable); }
qint64 CKelvoSolver::GetTableId(qint64 index) const { return GetEntryId(*this, kTable, index); }
QStringList CKelvoSolver::GetTableParameterList(qint64 index) const
{
    return GetEntryParameterList(*this, kTable, index);
}
QVector<IVector3D> CKelvoSolver::GetTableScopeInfoList(qint64 index) const { return GetScopeInfoList(kTable, index); }
void CKelvoSolver::SetTableParameterList(qint64 index, const QStringList &list)
{
    SetEntryParameterList(*this, kTable, index, list);
}
void CKelvoSolver::SetTableScopeInfoList(qint64 index, const QVector<IVector3D> &list)
{
    SetScopeInfoList(kTable, index, list);
}
QStringList CKelvoSolver::GetTableParametersInScope(qint64 index, const IVector3D &scope) const
{
    return GetParametersInScope(kTable, index, scope);
}
qint64 CKelvoSolver::AddTableEntry() { return AddEntry(*this, kTable); }

double CKelvoSolver::GetFinalMeanFlowCfl() const
{
    // Preset 1 and codes outside 0 to 3 share the default branch. The stored CFL.MFFinalCFL is
    // read for preset 3 alone, so a value of 80 left there under preset 2 still gives 100.
    switch (GetCflPreset()) {
    case 0:
        return 20.0;
    case 2:
        return 100.0;
    case 3:
        return GetDouble("CFL.MFFinalCFL", 50.0);
    default:
        return 50.0;
    }
}

double CKelvoSolver::GetFinalTurbulenceCfl() const
{
    // Parts from the mean flow value for preset 2, with 500 against 100, and for preset 3, which
    // reads a key of its own; a new preset code needs a case in both switches.
    switch (GetCflPreset()) {
    case 0:
        return 20.0;
    case 2:
        return 500.0;
    case 3:
        return GetDouble("CFL.TurbFinalCFL", 50.0);
    default:
        return 50.0;
    }
}

DVector3D CKelvoSolver::GetRefMomentLength() const { return GetDVector3D("Ref.MomentLength", kNotSetVector); }
DVector3D CKelvoSolver::GetRefMomentPoint() const { return GetDVector3D("Ref.MomentPoint", kNotSetVector); }
