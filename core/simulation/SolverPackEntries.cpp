/*
 * Reads and edits the numbered entries of a CDataPack through dotted text keys. Callers name an
 * entry by its position; each call looks up the id at that position with GetChildIds and builds
 * the key from the id, so positions and ids must not be mixed up. The Output, Log, Table and
 * Material functions mostly pass their list name to the shared entry functions. No state is held
 * here: everything lives in the pack. An entry's parameter list and scope list belong together by
 * index, so an edit that adds, drops or reorders one must do the same to the other.
 */
#include "core/simulation/SolverPackEntries.h"

#include "foundation/pack/CDataPack.h"

#include <algorithm>

namespace {

const QString kOutput = QStringLiteral("Output");
const QString kLog = QStringLiteral("Log");
const QString kTable = QStringLiteral("Table");
const QString kMaterial = QStringLiteral("Material");
const QString kJunk = QStringLiteral("Junk");

// Gives "Output.3.Name" for the list "Output", id 3 and name "Name". The arg calls run one after
// another, and each fills the lowest marker left, so a list name must not itself contain a marker
// such as %2.
QString EntryKey(const QString &list, qint64 id, const char *name)
{
    return QStringLiteral("%1.%2.%3").arg(list).arg(id).arg(QLatin1String(name));
}

} // namespace

QString GetEntryKey(const CDataPack &pack, const QString &list, qint64 position, const char *name)
{
    // The -1 that GetEntryId returns outside the list becomes an empty key here, which the callers
    // below test before they touch the pack.
    const qint64 id = GetEntryId(pack, list, position);
    return id < 0 ? QString() : EntryKey(list, id, name);
}

QStringList GetEntryParameterList(const CDataPack &pack, const QString &list, qint64 position)
{
    const QString key = GetEntryKey(pack, list, position, "ParameterList");
    return key.isEmpty() ? QStringList() : pack.GetStringList(key, {});
}

void SetEntryParameterList(CDataPack &pack, const QString &list, qint64 position, const QStringList &value)
{
    // Outside the list the value is dropped without a sign to the caller; check the position
    // against GetEntryCount first where that matters.
    const QString key = GetEntryKey(pack, list, position, "ParameterList");
    if (!key.isEmpty())
        pack.SetStringList(key, value, {});
}

qint64 GetEntryCount(const CDataPack &pack, const QString &list)
{
    return pack.GetChildIds(list).size();
}

qint64 GetEntryId(const CDataPack &pack, const QString &list, qint64 position)
{
    // The ids come in stored order and may have gaps: with ids 0, 2 and 5, position 1 gives id 2
    // and position 3 gives -1.
    const QVector<qint64> ids = pack.GetChildIds(list);
    if (position < 0 || position >= ids.size())
        return -1;
    return ids.at(int(position));
}

qint64 AddEntry(CDataPack &pack, const QString &list, const char *placeholder)
{
    const QVector<qint64> ids = pack.GetChildIds(list);
    const qint64 count = ids.size();
    // With ids 0, 1 and 4 the new id is 5 and the returned position 3. With ids 3, 1 and 2 the
    // last plus one is 3, which is taken, so the highest id decides and the new one is 4. Without
    // that check the placeholder would be written into an existing entry and no new one would
    // appear.
    qint64 id = ids.isEmpty() ? 0 : ids.last() + 1;
    // Ids out of order (from a file) may already hold the next one.
    if (ids.contains(id))
        id = *std::max_element(ids.begin(), ids.end()) + 1;
    // An entry exists only through the keys below its id, so one value has to be stored for
    // GetChildIds to list it.
    pack.SetString(EntryKey(list, id, placeholder), kJunk, QString());
    // The count was taken before the write, so it is the position of the new entry as long as the
    // pack lists new ids last.
    return count;
}

qint64 GetOutputCount(const CDataPack &pack) { return GetEntryCount(pack, kOutput); }
qint64 GetLogCount(const CDataPack &pack) { return GetEntryCount(pack, kLog); }
qint64 GetOutputId(const CDataPack &pack, qint64 position) { return GetEntryId(pack, kOutput, position); }
qint64 GetLogId(const CDataPack &pack, qint64 position) { return GetEntryId(pack, kLog, position); }

QString GetOutputName(const CDataPack &pack, qint64 position)
{
    // This uses EntryKey directly, so a position outside the list asks for "Output.-1.Name" rather
    // than stopping early, and the default comes back when nothing is stored there. The log, table
    // and material names work the same way.
    return pack.GetString(EntryKey(kOutput, GetOutputId(pack, position), "Name"), QStringLiteral("NONAME"));
}

QStringList GetOutputParameterList(const CDataPack &pack, qint64 position)
{
    return GetEntryParameterList(pack, kOutput, position);
}

void SetOutputParameterList(CDataPack &pack, qint64 position, const QStringList &list)
{
    SetEntryParameterList(pack, kOutput, position, list);
}

QStringList GetLogParameterList(const CDataPack &pack, qint64 position)
{
    return GetEntryParameterList(pack, kLog, position);
}

void SetLogParameterList(CDataPack &pack, qint64 position, const QStringList &list)
{
    SetEntryParameterList(pack, kLog, position, list);
}

qint64 AddLogEntry(CDataPack &pack) { return AddEntry(pack, kLog); }

// The wildcard works from both sides, so matching does not carry over: (1, 5, 999999) matches both
// (1, 5, 7) and (1, 5, 8), though those two do not match each other. Don't use this as an equality
// test for grouping or for finding duplicates.
bool SolverScopesMatch(const IVector3D &a, const IVector3D &b)
{
    const auto match = [](qint64 x, qint64 y) { return x == y || x == kAnyScope || y == kAnyScope; };
    return match(a.i, b.i) && match(a.j, b.j) && match(a.k, b.k);
}

qint64 GetTableCount(const CDataPack &pack) { return GetEntryCount(pack, kTable); }
qint64 GetMaterialCount(const CDataPack &pack) { return GetEntryCount(pack, kMaterial); }
qint64 GetTableId(const CDataPack &pack, qint64 position) { return GetEntryId(pack, kTable, position); }
qint64 GetMaterialId(const CDataPack &pack, qint64 position) { return GetEntryId(pack, kMaterial, position); }

QString GetLogName(const CDataPack &pack, qint64 position)
{
    return pack.GetString(EntryKey(kLog, GetLogId(pack, position), "Name"), QStringLiteral("NONAME"));
}

QString GetTableName(const CDataPack &pack, qint64 position)
{
    return pack.GetString(EntryKey(kTable, GetTableId(pack, position), "Name"), QStringLiteral("NONAME"));
}

QString GetMaterialName(const CDataPack &pack, qint64 position)
{
    return pack.GetString(EntryKey(kMaterial, GetMaterialId(pack, position), "Name"), QString());
}

QStringList GetTableParameterList(const CDataPack &pack, qint64 position)
{
    return GetEntryParameterList(pack, kTable, position);
}

void SetTableParameterList(CDataPack &pack, qint64 position, const QStringList &list)
{
    SetEntryParameterList(pack, kTable, position, list);
}

QVector<IVector3D> GetEntryScopeInfoList(const CDataPack &pack, const QString &list, qint64 position)
{
    const QString key = GetEntryKey(pack, list, position, "ScopeInfoList");
    // The pack holds the triples as one flat list of integers; ToIVector3D rebuilds them here, and
    // SetEntryScopeInfoList flattens them again.
    return key.isEmpty() ? QVector<IVector3D>() : pack.ToIVector3D(pack.GetIntList(key, {}));
}

void SetEntryScopeInfoList(CDataPack &pack, const QString &list, qint64 position, const QVector<IVector3D> &value)
{
    const QString key = GetEntryKey(pack, list, position, "ScopeInfoList");
    if (!key.isEmpty())
        pack.SetIntList(key, pack.FlattenIVector3D(value), {});
}

QVector<IVector3D> GetLogScopeInfoList(const CDataPack &pack, qint64 position)
{
    return GetEntryScopeInfoList(pack, kLog, position);
}
QVector<IVector3D> GetOutputScopeInfoList(const CDataPack &pack, qint64 position)
{
    return GetEntryScopeInfoList(pack, kOutput, position);
}
QVector<IVector3D> GetTableScopeInfoList(const CDataPack &pack, qint64 position)
{
    return GetEntryScopeInfoList(pack, kTable, position);
}
void SetLogScopeInfoList(CDataPack &pack, qint64 position, const QVector<IVector3D> &list)
{
    SetEntryScopeInfoList(pack, kLog, position, list);
}
void SetOutputScopeInfoList(CDataPack &pack, qint64 position, const QVector<IVector3D> &list)
{
    SetEntryScopeInfoList(pack, kOutput, position, list);
}
void SetTableScopeInfoList(CDataPack &pack, qint64 position, const QVector<IVector3D> &list)
{
    SetEntryScopeInfoList(pack, kTable, position, list);
}

QStringList GetEntryParametersInScope(const CDataPack &pack, const QString &list, qint64 position,
                                      const IVector3D &scope)
{
    const QStringList parameters = GetEntryParameterList(pack, list, position);
    const QVector<IVector3D> scopes = GetEntryScopeInfoList(pack, list, position);
    QStringList inScope;
    // The loop stops at the shorter list, so a parameter without a scope is left out rather than
    // treated as matching everything. With parameters a, b, c and two scopes, c is not returned
    // for any scope.
    for (int n = 0; n < parameters.size() && n < scopes.size(); ++n) {
        if (SolverScopesMatch(scopes.at(n), scope))
            inScope.append(parameters.at(n));
    }
    return inScope;
}

QStringList GetLogParametersInScope(const CDataPack &pack, qint64 position, const IVector3D &scope)
{
    return GetEntryParametersInScope(pack, kLog, position, scope);
}
QStringList GetOutputParametersInScope(const CDataPack &pack, qint64 position, const IVector3D &scope)
{
    return GetEntryParametersInScope(pack, kOutput, position, scope);
}
QStringList GetTableParametersInScope(const CDataPack &pack, qint64 position, const IVector3D &scope)
{
    return GetEntryParametersInScope(pack, kTable, position, scope);
}

void RemoveEntryParameters(CDataPack &pack, const QString &list, qint64 position,
                           const std::function<bool(const IVector3D &)> &drop)
{
    // Works on copies of both lists and writes them back at the end. Outside the list both copies
    // are empty, nothing counts as changed and the pack stays untouched.
    QStringList parameters = GetEntryParameterList(pack, list, position);
    QVector<IVector3D> scopes = GetEntryScopeInfoList(pack, list, position);
    // Unequal lengths already count as a change, so the cut is stored even when the predicate
    // accepts no scope.
    bool changed = parameters.size() != scopes.size();
    while (parameters.size() > scopes.size())
        parameters.removeLast();
    while (scopes.size() > parameters.size())
        scopes.removeLast();
    // Going from the end keeps the indexes still to be visited valid, since a removal only shifts
    // the pairs behind it.
    for (int n = scopes.size() - 1; n >= 0; --n) {
        if (drop(scopes.at(n))) {
            parameters.removeAt(n);
            scopes.removeAt(n);
            changed = true;
        }
    }
    if (!changed)
        return;
    // Both lists are stored together; writing just one would pair the remaining parameters with
    // the wrong scopes.
    SetEntryParameterList(pack, list, position, parameters);
    SetEntryScopeInfoList(pack, list, position, scopes);
}

void RemoveLogScopes(CDataPack &pack, qint64 position, const IVector3D &scope)
{
    // A stored scope with kAnyScope in a part also matches a narrower request: removing (1, 5, 7)
    // drops a pair stored as (1, 5, 999999) too.
    RemoveEntryParameters(pack, kLog, position, [&scope](const IVector3D &s) { return SolverScopesMatch(s, scope); });
}

void RemoveOutputScopes(CDataPack &pack, qint64 position, const IVector3D &scope)
{
    RemoveEntryParameters(pack, kOutput, position,
                          [&scope](const IVector3D &s) { return SolverScopesMatch(s, scope); });
}

qint64 AddOutputEntry(CDataPack &pack) { return AddEntry(pack, kOutput); }
qint64 AddTableEntry(CDataPack &pack) { return AddEntry(pack, kTable); }
// The placeholder key differs from that of the other lists only in case; the stored value is the
// same.
qint64 AddMaterialEntry(CDataPack &pack) { return AddEntry(pack, kMaterial, "junk"); }

QVector<qint64> GetMaterialBlockList(const CDataPack &pack, qint64 position)
{
    // The blocks are kept as a plain integer list under the material's id, with the same empty-key
    // rule as the parameter lists.
    const QString key = GetEntryKey(pack, kMaterial, position, "BlockList");
    return key.isEmpty() ? QVector<qint64>() : pack.GetIntList(key, {});
}

void SetMaterialBlockList(CDataPack &pack, qint64 position, const QVector<qint64> &blocks)
{
    const QString key = GetEntryKey(pack, kMaterial, position, "BlockList");
    if (!key.isEmpty())
        pack.SetIntList(key, blocks, {});
}

// The result serves as a list name in its own right, which lets the shared entry functions handle
// a list nested in an entry. For the material with id 7 it is "Material.7.AblationComponent", and
// that list's component 0 has keys starting "Material.7.AblationComponent.0.".
QString GetMaterialComponentList(const CDataPack &pack, qint64 materialPosition)
{
    return QStringLiteral("Material.%1.AblationComponent").arg(GetMaterialId(pack, materialPosition));
}

qint64 GetMaterialAblationComponentCount(const CDataPack &pack, qint64 materialPosition)
{
    return GetEntryCount(pack, GetMaterialComponentList(pack, materialPosition));
}

// Two lookups take place: the material position gives the id inside the list name, then the
// component position is resolved within that list.
qint64 GetMaterialAblationComponentId(const CDataPack &pack, qint64 materialPosition, qint64 componentPosition)
{
    return GetEntryId(pack, GetMaterialComponentList(pack, materialPosition), componentPosition);
}

// Component ids are counted separately for each material, so the first component of a material
// gets id 0 and position 0 whatever the other materials hold.
qint64 AddMaterialAblationComponent(CDataPack &pack, qint64 materialPosition)
{
    return AddEntry(pack, GetMaterialComponentList(pack, materialPosition), "junk");
}
