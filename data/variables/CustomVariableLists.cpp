/*
 * Moves formula variables between the registry, the parallel lists of the settings and a binary
 * record. Most of the work is done on one struct per variable: Entries reads the lists into
 * structs, RegistryEntries makes them from live variables, and Lists writes them back. Restoring
 * goes the other way and creates variables, each after the ones it uses, with CSimulationNames
 * answering which names exist so far. References are held by name, so an entry can be resolved in
 * another simulation than the one it came from.
 */
#include "data/variables/CustomVariableLists.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVariableSimulations.h"
#include "foundation/pack/CCheckedStreamReader.h"

#include <QDataStream>
#include <QHash>
#include <QSet>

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

// The lists run in parallel but may differ in length, and the shortest decides. The used names do
// not count, as an entry without them gets an empty list.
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
        // A position that is no number or lies outside 0 to 2 becomes -1. The entry stays in the
        // lists, but a restore passes over it and it is reported as missing.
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

// The variables of one simulation by name, in registry order, kept up to
// date with the variables a restore makes: the registry's lookups by name,
// each a walk of the whole list, asked once per entry and used name.
class CSimulationNames
{
public:
    // Holds plain pointers to variables owned elsewhere, so a variable in the map must not be
    // removed while the map is in use.
    explicit CSimulationNames(qint64 simulationId)
    {
        for (const IVariable *variable : CVariableManager::Instance()->GetVariables()) {
            if (variable->GetSimulationId() == simulationId)
                Add(*variable);
        }
    }

    void Add(const IVariable &variable) { m_ByName[variable.GetName()].append(&variable); }

    // As CVariableManager::FindByName.
    qint64 Find(const QString &name, qint32 location) const
    {
        // With several variables of the name at the location, the first in registry order wins.
        for (const IVariable *variable : m_ByName.value(name)) {
            if (variable->GetDataLocation() == location)
                return variable->GetId();
        }
        return -1;
    }

    // As CVariableManager::IsNameAvailable for a new variable.
    bool IsAvailable(const QString &name, qint32 location) const
    {
        if (!CVariableManager::IsNameAllowed(name))
            return false;
        for (const IVariable *variable : m_ByName.value(name)) {
            const qint32 taken = variable->GetDataLocation();
            // A constant, at location 0, clashes with the name at every location and the other way
            // round, while locations 1 and 2 may share a name.
            if (taken == location || taken == 0 || location == 0)
                return false;
        }
        return true;
    }

private:
    QHash<QString, QVector<const IVariable *>> m_ByName;
};

// The id a used name refers to at the entry's location, else a constant of
// the name; -1 when there is neither.
qint64 FindUsed(const CSimulationNames &names, const QString &name, qint32 location)
{
    const qint64 id = names.Find(name, location);
    return id != -1 ? id : names.Find(name, 0);
}

// The ids of the used names in the simulation; false when one is missing.
bool ResolveUsed(const SStoredVariable &entry, const CSimulationNames &names, QVector<qint64> &ids)
{
    // After a false return the list holds just the ids found before the missing name, so it must
    // not be used.
    ids.clear();
    for (const QString &name : entry.used) {
        const qint64 id = FindUsed(names, name, entry.location);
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
    CVariableSimulations simulations;
    // An open simulation comes first among its own variables' simulations,
    // which then need no walk.
    const bool open = simulationId != -1 && CSimulationManager::Instance()->FindSimulation(simulationId);
    for (IVariable *listed : registry->GetVariables()) {
        const auto *variable = dynamic_cast<const CExpressionVariable *>(listed);
        if (!variable || !IsCustomVariable(*variable))
            continue;
        const bool own = open && variable->GetSimulationId() == simulationId;
        if (simulationId != -1 && !own && !simulations.Of(*variable).contains(simulationId))
            continue;
        SStoredVariable entry{QString::number(variable->GetId()), variable->GetName(),
                              variable->GetFormula(false, false), variable->GetDataLocation(), {}};
        // A dependency that the registry no longer has leaves no name in the list.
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
    // Entries of all simulations are merged, so of two with the same name and location the later
    // in registry order stays. Stored A and B with a registry of B and C give A, the registry's B,
    // then C.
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

QVector<qint64> RestoreCustomVariables(const SCustomVariableLists &lists, qint64 simulationId,
                                       QStringList *circular)
{
    CVariableManager *registry = CVariableManager::Instance();
    QVector<SStoredVariable> entries;
    for (const SStoredVariable &entry : Entries(lists)) {
        // Entries without a usable location drop out here, so the indices below count the filtered
        // entries and not the positions in the lists.
        if (entry.location >= 0)
            entries.append(entry);
    }
    CSimulationNames names(simulationId);
    QHash<QString, QVector<int>> entriesByName;
    for (int i = 0; i < entries.size(); ++i)
        entriesByName[entries.at(i).name].append(i);
    // The entry a used name waits for: one of the name at the location, else
    // a constant of the name; -1 when the simulation has the name already.
    auto provider = [&](const QString &name, qint32 location) {
        // An existing variable goes before an entry of the same name, so nothing is waited for.
        // This is asked anew for each used name, as the map grows during the walk.
        if (FindUsed(names, name, location) != -1)
            return -1;
        int constant = -1;
        for (int i : entriesByName.value(name)) {
            // A match at the location ends the search, while a constant is only remembered. For an
            // entry at location 1 that uses k, entries of k at 0 and 2 give the one at 0.
            if (entries.at(i).location == location)
                return i;
            if (entries.at(i).location == 0 && constant == -1)
                constant = i;
        }
        return constant;
    };
    // Creates one variable and gives its id, or -1 with nothing left behind. The plain -1 is cast
    // because all returns of the lambda must have one type.
    auto make = [&](const SStoredVariable &entry) {
        QVector<qint64> used;
        if (!names.IsAvailable(entry.name, entry.location) || !ResolveUsed(entry, names, used))
            return qint64(-1);
        auto *variable = new CExpressionVariable(simulationId, true);
        variable->SetName(entry.name);
        variable->SetUsedVariables(used);
        // A formula that compiles but lands at another location than the stored one is refused
        // too, as the entry stands for a name at that location.
        if (variable->SetFormula(entry.formula, false, false) && variable->GetDataLocation() == entry.location) {
            // Entered only after success, so a variable that is removed again never gets into the
            // map and later entries can find this one.
            names.Add(*variable);
            return variable->GetId();
        }
        registry->Remove(variable->GetId());
        return qint64(-1);
    };

    // Each entry is made after the entries whose names it uses, in the
    // lists' order otherwise; depth first without recursion, as a chain of
    // entries may be long. An entry met again while its walk is open closes
    // a circle, whose entries are not made.
    enum EState { Untouched, Open, Done };
    QVector<EState> state(entries.size(), Untouched);
    QSet<int> inCircle;
    QVector<qint64> created;
    struct SFrame
    {
        int entry;
        // The used name to look at next, kept in the frame so that an entry goes on where it
        // stopped once the one it waited for is finished.
        int next = 0;
    };
    QVector<SFrame> stack;
    for (int first = 0; first < entries.size(); ++first) {
        if (state.at(first) != Untouched)
            continue;
        state[first] = Open;
        stack.append(SFrame{first});
        while (!stack.isEmpty()) {
            SFrame &top = stack.last();
            const SStoredVariable &entry = entries.at(top.entry);
            if (top.next < entry.used.size()) {
                // The index moves on before the wait, so the name is not looked at a second time
                // when the walk returns to this entry.
                const int waited = provider(entry.used.at(top.next++), entry.location);
                // Done includes entries that could not be made. Waiting again would not help, and
                // make then refuses this entry for the missing name.
                if (waited == -1 || state.at(waited) == Done)
                    continue;
                if (state.at(waited) == Open) {
                    // From the top of the stack down to the waited entry lies the circle, and
                    // entries further down merely lead into it. With a, b, c on the stack and c
                    // using b, c and b are marked. a is not, but fails later because b is missing.
                    // An entry that uses itself marks itself alone.
                    for (int i = stack.size() - 1; i >= 0; --i) {
                        inCircle.insert(stack.at(i).entry);
                        if (stack.at(i).entry == waited)
                            break;
                    }
                    continue;
                }
                state[waited] = Open;
                // Appending can move the stack's storage, so top must not be touched after this
                // and the loop starts over.
                stack.append(SFrame{waited});
                continue;
            }
            // Reached when the used names are all dealt with. If a uses b, b was pushed on top and
            // finished first, so the created ids are b, then a.
            const qint64 id = inCircle.contains(top.entry) ? -1 : make(entry);
            if (id != -1)
                created.append(id);
            state[top.entry] = Done;
            stack.removeLast();
        }
    }
    if (circular) {
        circular->clear();
        for (int i = 0; i < entries.size(); ++i) {
            if (inCircle.contains(i))
                circular->append(entries.at(i).name);
        }
    }
    return created;
}

QStringList MissingCustomVariables(const SCustomVariableLists &lists, qint64 simulationId,
                                   const QSet<QString> &leftOut)
{
    QStringList missing;
    const CSimulationNames names(simulationId);
    for (const SStoredVariable &entry : Entries(lists)) {
        // An entry without a usable location counts as missing even if its name exists, since no
        // variable can be matched to it.
        if ((entry.location < 0 || names.Find(entry.name, entry.location) == -1) && !leftOut.contains(entry.name))
            missing.append(QStringLiteral("%1 (%2)").arg(entry.name, entry.formula));
    }
    return missing;
}

void WriteCustomVariables(QDataStream &out, const SCustomVariableLists &lists)
{
    // The round trip cuts the lists to one length, which the reader insists on. The ids are not
    // written.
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
    // Lists of different lengths mean a damaged record, as the writer makes them equal.
    if (read.Formulas.size() != read.Names.size() || read.Positions.size() != read.Names.size()
        || read.UsedVariables.size() != read.Names.size())
        return false;
    // Empty ids stand in for those not recorded. Without them the shortest list would have length
    // 0 and the entries would vanish.
    for (int i = 0; i < read.Names.size(); ++i)
        read.Ids.append(QString());
    // Assigned only after the checks, so a failed read leaves the caller's lists as they were.
    lists = read;
    return true;
}
