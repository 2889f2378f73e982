/*
 * Keeps one list of owned variables and three lookups beside it: by id, by name and from an input
 * id to the variables that use it. Add fills them all, and a later change of a listed variable's
 * name or inputs has to be reported through ReindexName or ReindexInputs, or the lookups go stale.
 * Removal follows the dependents lookup, takes the whole group out of the lookups and the list,
 * and only then deletes it. A change takes the same path to the dependents, but re-sets their
 * formulas and refreshes them instead.
 */
#include "data/variables/CVariableManager.h"

#include "core/startup/CManagerSingletons.h"
#include "core/startup/CWidgetManager.h"
#include "data/solution/ISolutionLookup.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVariableSimulations.h"
#include "data/variables/IVariable.h"

#include <algorithm>

CVariableManager *CVariableManager::Instance()
{
    // Built at the first call. Static objects are destroyed in the reverse order of their
    // completion, so a singleton completed while this constructor runs outlives the registry.
    static CVariableManager instance;
    return &instance;
}

CVariableManager::CVariableManager()
{
    // Variables deleted at exit reach the drawables and the views, whose
    // registries must outlive this one.
    CManagerSingletons::CreateBefore(ManagerRank_e::Variable);
}

CVariableManager::~CVariableManager()
{
    // The list and lookups are emptied before the first delete, so a destructor that calls Unlist
    // finds its variable not listed and returns, and no lookup can give out a variable already
    // deleted.
    const QVector<IVariable *> variables = std::move(m_Variables);
    m_Variables.clear();
    m_ById.clear();
    m_Dependents.clear();
    m_ByName.clear();
    for (IVariable *variable : variables)
        delete variable;
}

qint64 CVariableManager::Add(IVariable *variable)
{
    if (!variable)
        return -1;
    // The pointer is compared, not just the id: a variable that carries an id it was not given
    // here counts as new and gets the next one.
    if (m_ById.value(variable->GetId()) == variable)
        return variable->GetId();
    // An id removed earlier may still be held by data filters or display
    // settings, so it is never handed out again. Ids are given out here
    // only, so the list is in the order of its ids.
    const qint64 id = ++m_nLastId;
    variable->SetId(id);
    m_Variables.append(variable);
    m_ById.insert(id, variable);
    IndexInputs(variable, variable->GetInputs(), true);
    m_ByName.insert(variable->GetName(), variable);
    return id;
}

int CVariableManager::IndexOf(qint64 id) const
{
    if (!m_ById.contains(id))
        return -1;
    for (int i = m_Variables.size() - 1; i >= 0; --i) {
        if (m_Variables.at(i)->GetId() == id)
            return i;
    }
    return -1;
}

IVariable *CVariableManager::FindVariable(qint64 id) const
{
    return id == -1 ? nullptr : m_ById.value(id, nullptr);
}

void CVariableManager::IndexInputs(const IVariable *variable, const QVector<SVariableInput> &inputs, bool add)
{
    // An input named twice does no harm: the set holds the variable once, and the second removal
    // finds nothing to take out. Sets that become empty are erased, so a key stays only while some
    // listed variable uses that input.
    for (const SVariableInput &input : inputs) {
        const qint64 inputId = qint64(input.id);
        if (add) {
            m_Dependents[inputId].insert(variable);
            continue;
        }
        const auto listed = m_Dependents.find(inputId);
        if (listed == m_Dependents.end())
            continue;
        listed->remove(variable);
        if (listed->isEmpty())
            m_Dependents.erase(listed);
    }
}

void CVariableManager::ReindexInputs(const IVariable *variable, const QVector<SVariableInput> &before)
{
    if (!variable || m_ById.value(variable->GetId()) != variable)
        return;
    // The old inputs go first. With inputs {3, 5} changed to {5, 7}, this leaves entries under 5
    // and 7; adding first and removing afterwards would lose the one under 5.
    IndexInputs(variable, before, false);
    IndexInputs(variable, variable->GetInputs(), true);
}

void CVariableManager::ReindexName(const IVariable *variable, const QString &before)
{
    // Names are not unique across simulations and locations, so the entry is removed by name and
    // variable together; the namesakes stay.
    if (!variable || m_ById.value(variable->GetId()) != variable || variable->GetName() == before)
        return;
    m_ByName.remove(before, variable);
    m_ByName.insert(variable->GetName(), variable);
}

qint64 CVariableManager::FirstNamed(const QString &name, const std::function<bool(const IVariable &)> &matches) const
{
    // Ids grow along the list: the first listed has the lowest.
    qint64 first = -1;
    // The hash keeps entries of the same name in no order of id, so all of them are visited and
    // the lowest matching id wins. The predicate runs only for an id lower than the best so far.
    for (auto named = m_ByName.constFind(name); named != m_ByName.constEnd() && named.key() == name; ++named) {
        const qint64 id = (*named)->GetId();
        if ((first == -1 || id < first) && matches(**named))
            first = id;
    }
    return first;
}

void CVariableManager::Unindex(const IVariable *variable)
{
    if (m_ById.value(variable->GetId()) != variable)
        return;
    // The entries are found through the variable's present inputs and name, so these must still be
    // the ones that were indexed.
    IndexInputs(variable, variable->GetInputs(), false);
    m_ByName.remove(variable->GetName(), variable);
    m_ById.remove(variable->GetId());
}

void CVariableManager::CollectDependents(qint64 id, bool recursive, QSet<qint64> &found, QVector<qint64> &ids) const
{
    // An explicit stack replaces recursion, so a long chain cannot exhaust the call stack. The
    // found set also ends cycles: callers put the starting id into it, so a loop back to the start
    // neither lists it nor walks it again.
    QVector<qint64> pending{id};
    while (!pending.isEmpty()) {
        const auto dependents = m_Dependents.constFind(pending.takeLast());
        if (dependents == m_Dependents.constEnd())
            continue;
        for (const IVariable *dependent : *dependents) {
            const qint64 dependentId = dependent->GetId();
            if (found.contains(dependentId))
                continue;
            found.insert(dependentId);
            ids.append(dependentId);
            if (recursive)
                pending.append(dependentId);
        }
    }
}

QVector<qint64> CVariableManager::DependentIds(qint64 id, bool recursive) const
{
    QVector<qint64> ids;
    if (id == -1)
        return ids;
    QSet<qint64> found{id};
    CollectDependents(id, recursive, found, ids);
    // The sets are walked in no fixed order; sorting by id gives the registry order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool CVariableManager::HasDependent(qint64 id, qint64 candidateId) const
{
    if (id == -1 || candidateId == -1 || id == candidateId || !m_ById.contains(candidateId))
        return false;
    QSet<qint64> found{id};
    QVector<qint64> ids;
    CollectDependents(id, true, found, ids);
    return found.contains(candidateId);
}

qint64 CVariableManager::FindByName(qint64 simulationId, const QString &name, qint32 dataLocation) const
{
    return FirstNamed(name, [&](const IVariable &variable) {
        return variable.GetSimulationId() == simulationId && variable.GetDataLocation() == dataLocation;
    });
}

qint64 CVariableManager::FindByNameAtAnyLocation(qint64 simulationId, const QString &name) const
{
    qint64 id = -1;
    for (qint32 location = 0; location <= 2 && !name.isEmpty() && id == -1; ++location)
        id = FindByName(simulationId, name, location);
    return id;
}

qint64 CVariableManager::FindBySignature(const QByteArray &signature) const
{
    if (signature.isEmpty())
        return -1;
    for (const IVariable *variable : m_Variables) {
        if (variable->MatchesSignature(signature))
            return variable->GetId();
    }
    return -1;
}

qint64 CVariableManager::FindBySignature(const QByteArray &signature, qint64 simulationId) const
{
    // An exact match in any simulation goes before a loose match in the given one. The loose
    // search shares one CVariableSimulations across its loop, so inputs common to several
    // variables are resolved once.
    const qint64 exact = FindBySignature(signature);
    if (exact != -1 || signature.isEmpty() || simulationId == -1)
        return exact;
    CVariableSimulations simulations;
    for (const IVariable *variable : m_Variables) {
        if (simulations.Of(*variable).contains(simulationId) && variable->MatchesSignature(signature, false))
            return variable->GetId();
    }
    return -1;
}

IVariable *CVariableManager::FindBlankingVariable(qint64 simulationId, qint32 dataLocation) const
{
    for (IVariable *variable : m_Variables) {
        if (variable->IsBlanking() && variable->GetSimulationId() == simulationId
            && variable->GetDataLocation() == dataLocation)
            return variable;
    }
    return nullptr;
}

QVector<qint64> CVariableManager::CollectSimulationVariables(qint64 simulationId, bool includeShared) const
{
    QVector<qint64> primary;
    QVector<qint64> derived;
    CVariableSimulations simulations;
    for (const IVariable *variable : m_Variables) {
        const QVector<qint64> &ids = simulations.Of(*variable);
        // A variable that spans simulations 4 and 7 gets -1 here, as does one with none. It is
        // therefore listed when asked for -1, and when asked for 4 only if shared ones are
        // included.
        const qint64 only = ids.size() == 1 ? ids.first() : -1;
        if (simulationId != only && !(includeShared && ids.contains(simulationId)))
            continue;
        (variable->IsPrimary() ? primary : derived).append(variable->GetId());
    }
    return primary + derived;
}

bool CVariableManager::IsNameAllowed(const QString &name)
{
    if (name.isEmpty())
        return false;
    // The angle brackets enclose a variable's name in a formula, so a name that held one could not
    // be told from its delimiters.
    for (const QChar forbidden : {QChar(' '), QChar('.'), QChar('<'), QChar('>'), QChar('@')}) {
        if (name.contains(forbidden))
            return false;
    }
    return true;
}

bool CVariableManager::IsNameAvailable(qint64 variableId, const QString &name, qint64 simulationId,
                                       qint32 dataLocation) const
{
    if (!IsNameAllowed(name))
        return false;
    if (variableId != -1) {
        // For a listed variable its own simulation and location replace the ones passed in, which
        // count only for a new variable or an unknown id.
        if (const IVariable *edited = FindVariable(variableId)) {
            simulationId = edited->GetSimulationId();
            dataLocation = edited->GetDataLocation();
        }
    }
    return FirstNamed(name, [&](const IVariable &variable) {
               const qint32 location = variable.GetDataLocation();
               // Location 0 clashes with every location: P at 1 and P at 2 may stand side by side,
               // but neither may join a P at 0 of the same simulation.
               return variable.GetId() != variableId && variable.GetSimulationId() == simulationId &&
                      (location == dataLocation || location == 0 || dataLocation == 0);
           }) == -1;
}

void CVariableManager::Remove(qint64 id)
{
    RemoveWithDependents({id});
}

void CVariableManager::RemoveWithDependents(const QVector<qint64> &ids)
{
    QSet<qint64> scheduled;
    QVector<qint64> order;
    for (qint64 id : ids) {
        if (scheduled.contains(id) || !FindVariable(id))
            continue;
        // The dependents of a scheduled variable are scheduled with it, so
        // the search stops at them.
        scheduled.insert(id);
        QVector<qint64> dependents;
        // If 5 uses 3 and 8 uses 5, the ids {3, 5} give the order 8, 5, 3: the walk from 3
        // schedules 5 and 8, and the later 5 is skipped. The ids {5, 3} give the same order.
        CollectDependents(id, true, scheduled, dependents);
        std::sort(dependents.begin(), dependents.end(), std::greater<qint64>());
        order += dependents;
        order.append(id);
    }
    if (order.isEmpty())
        return;
    // The order is split only to fit the parameters; the fields of the whole group are dropped in
    // one call, before any variable is deleted.
    DropCachedFields(order.last(), order.mid(0, order.size() - 1));
    QVector<IVariable *> removed;
    removed.reserve(order.size());
    for (qint64 removedId : order) {
        // Looked up anew at each step, so an id that has left the registry since the order was
        // made is skipped.
        IVariable *variable = FindVariable(removedId);
        if (!variable)
            continue;
        variable->DetachFromDrawables();
        Unindex(variable);
        removed.append(variable);
    }
    // Deleting waits until the whole group is out of the lookups and the list, so no destructor
    // can find a removed variable through the registry. The set lets a single pass clear the list.
    const QSet<IVariable *> gone(removed.begin(), removed.end());
    m_Variables.erase(std::remove_if(m_Variables.begin(), m_Variables.end(),
                                     [&gone](IVariable *variable) { return gone.contains(variable); }),
                      m_Variables.end());
    for (IVariable *variable : removed)
        delete variable;
}

void CVariableManager::RemoveSimulationVariables(qint64 simulationId)
{
    RemoveWithDependents(CollectSimulationVariables(simulationId, true));
}

void CVariableManager::PruneUnusedPrimary(qint64 simulationId)
{
    // Taken out together: the list is walked once, not once per variable.
    QVector<qint64> unused;
    for (qint64 id : CollectSimulationVariables(simulationId, false)) {
        const IVariable *variable = FindVariable(id);
        if (variable && variable->IsPrimary() && !ISolutionLookup::Instance().HasSolution(id, simulationId))
            unused.append(id);
    }
    RemoveWithDependents(unused);
}

void CVariableManager::DropCachedFields(qint64 id, const QVector<qint64> &dependents) const
{
    QVector<qint64> ids = dependents;
    ids.append(id);
    ISolutionLookup::Instance().DropGradientFields(ids);
}

void CVariableManager::NotifyVariableChanged(qint64 id)
{
    if (m_bNotifying)
        return;
    m_bNotifying = true;
    const IVariable *changed = FindVariable(id);
    const QVector<qint64> dependents = changed ? changed->GetDependentIds(true) : QVector<qint64>();
    DropCachedFields(id, dependents);
    for (qint64 dependentId : dependents) {
        IVariable *dependent = FindVariable(dependentId);
        if (!dependent)
            continue;
        // Setting the display form again under the same flags compiles the formula against the
        // present names and inputs. Other kinds of dependents have only their cache emptied and
        // drawables refreshed, in that order, so that a refresh does not meet old values.
        if (auto *formula = dynamic_cast<CExpressionVariable *>(dependent))
            formula->SetFormula(formula->GetFormula(formula->GetSimulationCompare(), formula->GetTimeCompare()),
                                formula->GetSimulationCompare(), formula->GetTimeCompare());
        dependent->InvalidateCache();
        dependent->RefreshDrawables();
    }
    m_bNotifying = false;
}

void CVariableManager::Unlist(IVariable *variable)
{
    if (!variable || m_ById.value(variable->GetId()) != variable)
        return;
    // Unindexing reads the id, name and inputs of the variable, so a destructor must call this
    // while they still exist. Dependents stay listed and keep the id as an input, for which
    // FindVariable then gives null.
    Unindex(variable);
    m_Variables.removeOne(variable);
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Variable,
                                                            [] { CVariableManager::Instance(); });
} // namespace
