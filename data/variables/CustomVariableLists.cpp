#include "data/variables/CustomVariableLists.h"

#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVariableManager.h"
#include "foundation/pack/CCheckedStreamReader.h"

#include <QDataStream>

#include <algorithm>

namespace {

struct SStoredVariable
{
    QString id;
    QString name;
    QString formula;
    qint32 location = -1;
    QStringList used;
};

int EntryCount(const SCustomVariableLists &lists)
{
    return std::min({lists.Ids.size(), lists.Names.size(), lists.Formulas.size(), lists.Positions.size()});
}

QVector<SStoredVariable> Entries(const SCustomVariableLists &lists)
{
    QVector<SStoredVariable> entries;
    const int count = EntryCount(lists);
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const int location = lists.Positions.at(i).toInt(&ok);
        entries.append(SStoredVariable{lists.Ids.at(i), lists.Names.at(i), lists.Formulas.at(i),
                                       ok && location >= 0 && location <= 2 ? location : -1,
                                       lists.UsedVariables.value(i)});
    }
    return entries;
}

SCustomVariableLists Lists(const QVector<SStoredVariable> &entries)
{
    SCustomVariableLists lists;
    for (const SStoredVariable &entry : entries) {
        lists.Ids.append(entry.id);
        lists.Names.append(entry.name);
        lists.Formulas.append(entry.formula);
        lists.Positions.append(QString::number(entry.location));
        lists.UsedVariables.append(entry.used);
    }
    return lists;
}

bool IsCustomVariable(const CExpressionVariable &variable)
{
    return variable.IsUserDefined() && variable.IsValid() && !variable.GetSimulationCompare()
           && !variable.GetTimeCompare() && !variable.GetInputs().isEmpty();
}

// The ids of the used names in the simulation; false when one is missing.
bool ResolveUsed(const SStoredVariable &entry, qint64 simulationId, QVector<qint64> &ids)
{
    const CVariableManager *registry = CVariableManager::Instance();
    ids.clear();
    for (const QString &name : entry.used) {
        qint64 id = registry->FindByName(simulationId, name, entry.location);
        if (id == -1)
            id = registry->FindByName(simulationId, name, 0);
        if (id == -1)
            return false;
        ids.append(id);
    }
    return true;
}

// The registry's custom variables, of one simulation or (-1) of all.
QVector<SStoredVariable> RegistryEntries(qint64 simulationId)
{
    QVector<SStoredVariable> entries;
    const CVariableManager *registry = CVariableManager::Instance();
    for (IVariable *listed : registry->GetVariables()) {
        const auto *variable = dynamic_cast<const CExpressionVariable *>(listed);
        if (!variable || !IsCustomVariable(*variable)
            || (simulationId != -1 && !variable->GetSimulationIds().contains(simulationId)))
            continue;
        SStoredVariable entry{QString::number(variable->GetId()), variable->GetName(),
                              variable->GetFormula(false, false), variable->GetDataLocation(), {}};
        for (qint64 id : variable->GetDependencyIds(false)) {
            if (const IVariable *input = registry->FindVariable(id))
                entry.used.append(input->GetName());
        }
        entries.append(entry);
    }
    return entries;
}

} // namespace

SCustomVariableLists SimulationCustomVariables(qint64 simulationId)
{
    return Lists(RegistryEntries(simulationId));
}

SCustomVariableLists StoreCustomVariables(const SCustomVariableLists &stored)
{
    QVector<SStoredVariable> entries = Entries(stored);
    for (const SStoredVariable &entry : RegistryEntries(-1)) {
        auto same = std::find_if(entries.begin(), entries.end(), [&entry](const SStoredVariable &e) {
            return e.name == entry.name && e.location == entry.location;
        });
        if (same == entries.end())
            entries.append(entry);
        else
            *same = entry;
    }
    return Lists(entries);
}

void ForgetCustomVariable(SCustomVariableLists &lists, const QString &name, qint32 dataLocation)
{
    QVector<SStoredVariable> entries = Entries(lists);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const SStoredVariable &e) { return e.name == name && e.location == dataLocation; }),
                  entries.end());
    lists = Lists(entries);
}

QVector<qint64> RestoreCustomVariables(const SCustomVariableLists &lists, qint64 simulationId)
{
    CVariableManager *registry = CVariableManager::Instance();
    QVector<SStoredVariable> pending;
    for (const SStoredVariable &entry : Entries(lists)) {
        if (entry.location >= 0)
            pending.append(entry);
    }
    // A variable may refer to one stored after it, so passes repeat while
    // they restore something.
    QVector<qint64> created;
    bool progress = true;
    while (progress && !pending.isEmpty()) {
        progress = false;
        for (int i = 0; i < pending.size(); ++i) {
            const SStoredVariable &entry = pending.at(i);
            QVector<qint64> used;
            if (!registry->IsNameAvailable(-1, entry.name, simulationId, entry.location)) {
                pending.removeAt(i--);
                continue;
            }
            if (!ResolveUsed(entry, simulationId, used))
                continue;
            auto *variable = new CExpressionVariable(simulationId, true);
            variable->SetName(entry.name);
            variable->SetUsedVariables(used);
            if (variable->SetFormula(entry.formula, false, false) && variable->GetDataLocation() == entry.location)
                created.append(variable->GetId());
            else
                registry->Remove(variable->GetId());
            pending.removeAt(i--);
            progress = true;
        }
    }
    return created;
}

QStringList MissingCustomVariables(const SCustomVariableLists &lists, qint64 simulationId)
{
    QStringList missing;
    const CVariableManager *registry = CVariableManager::Instance();
    for (const SStoredVariable &entry : Entries(lists)) {
        if (entry.location < 0 || registry->FindByName(simulationId, entry.name, entry.location) == -1)
            missing.append(QStringLiteral("%1 (%2)").arg(entry.name, entry.formula));
    }
    return missing;
}

void WriteCustomVariables(QDataStream &out, const SCustomVariableLists &lists)
{
    const SCustomVariableLists kept = Lists(Entries(lists));
    out << kept.Names << kept.Formulas << kept.Positions << qint32(kept.UsedVariables.size());
    for (const QStringList &used : kept.UsedVariables)
        out << used;
}

bool ReadCustomVariables(CCheckedStreamReader &in, SCustomVariableLists &lists)
{
    SCustomVariableLists read;
    qint64 count = 0;
    // Each used list takes at least its 4-byte count.
    if (!in.ReadStringList(read.Names) || !in.ReadStringList(read.Formulas) || !in.ReadStringList(read.Positions)
        || !in.ReadCount(count, 4))
        return false;
    for (qint64 i = 0; i < count; ++i) {
        QStringList used;
        if (!in.ReadStringList(used))
            return false;
        read.UsedVariables.append(used);
    }
    if (read.Formulas.size() != read.Names.size() || read.Positions.size() != read.Names.size()
        || read.UsedVariables.size() != read.Names.size())
        return false;
    for (int i = 0; i < read.Names.size(); ++i)
        read.Ids.append(QString());
    lists = read;
    return true;
}
