/*
 * Reads solver settings from a data pack, fills a new pack with its starting entries and clears a
 * deleted item out of it. The getters for a linear system share one key builder, and a missing
 * setting comes back as an empty text or as the not-set marker. When the defaults are made, each
 * entry has to be added before its values are set, because the returned index is part of their
 * keys.
 */
#include "modules/tarno/model/CTarnoSolver.h"

#include "core/simulation/SolverPackEntries.h"

namespace
{
// The system name is the middle part of the key: the tolerance of "Ablation_energy_eq" lies under
// "Numerical.Ablation_energy_eq.Rtol".
QString SystemKey(const QString &system, const char *name)
{
    return QStringLiteral("Numerical.%1.%2").arg(system, QLatin1String(name));
}

const DVector3D kUnsetVector{CTarnoSolver::kNotSet, CTarnoSolver::kNotSet, CTarnoSolver::kNotSet};
} // namespace

QString CTarnoSolver::GetKspType(const QString &system) const
{
    // The stored key is "KspTyp", without a final "e", unlike "PcType". Respelling it would make
    // settings saved under this key read as empty.
    return GetString(SystemKey(system, "KspTyp"), {});
}
QString CTarnoSolver::GetPcType(const QString &system) const
{
    return GetString(SystemKey(system, "PcType"), {});
}
double CTarnoSolver::GetRtol(const QString &system) const
{
    return GetDouble(SystemKey(system, "Rtol"), kNotSet);
}
double CTarnoSolver::GetMaxIter(const QString &system) const
{
    return GetDouble(SystemKey(system, "MaxIter"), kNotSet);
}
DVector3D CTarnoSolver::GetRefMomentLength() const
{
    return GetDVector3D("Ref.MomentLength", kUnsetVector);
}
DVector3D CTarnoSolver::GetRefMomentPoint() const
{
    return GetDVector3D("Ref.MomentPoint", kUnsetVector);
}

void AddDefaultSolverEntries(CDataPack &pack)
{
    // One list serves both the output and the log, so a change here alters both. The table gets no
    // scopes.
    const QVector<IVector3D> systemScopes = {{2, kAnyScope, kAnyScope},
                                             {4, kAnyScope, kAnyScope},
                                             {5, kAnyScope, kAnyScope},
                                             {3, kAnyScope, kAnyScope},
                                             {6, kAnyScope, kAnyScope}};
    const qint64 material = AddMaterialEntry(pack);
    pack.SetString(GetEntryKey(pack, "Material", material, "Name"), QStringLiteral("Material 1"), QString());
    const qint64 output = AddOutputEntry(pack);
    pack.SetString(GetEntryKey(pack, "Output", output, "Name"), QStringLiteral("plot"), QStringLiteral("NONAME"));
    SetOutputParameterList(pack, output, {});
    SetOutputScopeInfoList(pack, output, systemScopes);
    const qint64 log = AddLogEntry(pack);
    pack.SetString(GetEntryKey(pack, "Log", log, "Name"), QStringLiteral("convergence"), QStringLiteral("NONAME"));
    pack.SetBool(GetEntryKey(pack, "Log", log, "WriteToScreen"), true, false);
    SetLogParameterList(pack, log, {});
    SetLogScopeInfoList(pack, log, systemScopes);
    const qint64 table = AddTableEntry(pack);
    pack.SetString(GetEntryKey(pack, "Table", table, "Name"), QStringLiteral("table"), QStringLiteral("NONAME"));
}

void RemoveItemScopes(CDataPack &pack, qint64 itemId)
{
    // Only the triples naming the item: a block part of 999999 is meant for
    // every block and stays.
    const auto namesItem = [itemId](const IVector3D &scope) {
        // For item 7, scopes starting {0, 7} or {1, 7} match, whatever their third part. A scope
        // starting {2, 7} stays, because its first part is neither 0 nor 1.
        return (scope.i == 0 || scope.i == 1) && scope.j == itemId;
    };
    for (const QString &list : {QStringLiteral("Log"), QStringLiteral("Output"), QStringLiteral("Table")}) {
        const qint64 count = GetEntryCount(pack, list);
        // Only parameters are removed, not the entry itself, so the count taken before the loop
        // stays right.
        for (qint64 index = 0; index < count; ++index)
            RemoveEntryParameters(pack, list, index, namesItem);
    }
    // A later block may take the id again.
    const qint64 materials = GetMaterialCount(pack);
    for (qint64 index = 0; index < materials; ++index) {
        QVector<qint64> blocks = GetMaterialBlockList(pack, index);
        // The list is written back only if the item was in it. Removing 7 from 7, 3, 7 drops both
        // and leaves 3.
        if (blocks.removeAll(itemId) > 0)
            SetMaterialBlockList(pack, index, blocks);
    }
}
