#include "data/variables/CVariableManager.h"

#include "core/startup/CManagerSingletons.h"
#include "core/startup/CWidgetManager.h"
#include "data/solution/ISolutionLookup.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/IVariable.h"

#include <algorithm>

CVariableManager *CVariableManager::Instance()
{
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
    const QVector<IVariable *> variables = std::move(m_Variables);
    m_Variables.clear();
    for (IVariable *variable : variables)
        delete variable;
}

qint64 CVariableManager::Add(IVariable *variable)
{
    if (!variable)
        return -1;
    if (m_Variables.contains(variable))
        return variable->GetId();
    // An id removed earlier may still be held by data filters or display
    // settings, so it is never handed out again.
    qint64 id = m_nLastId;
    for (const IVariable *listed : m_Variables)
        id = std::max(id, listed->GetId());
    ++id;
    m_nLastId = id;
    variable->SetId(id);
    m_Variables.append(variable);
    return id;
}

int CVariableManager::IndexOf(qint64 id) const
{
    for (int i = m_Variables.size() - 1; i >= 0; --i) {
        if (m_Variables.at(i)->GetId() == id)
            return i;
    }
    return -1;
}

IVariable *CVariableManager::FindVariable(qint64 id) const
{
    if (id == -1)
        return nullptr;
    const int index = IndexOf(id);
    return index < 0 ? nullptr : m_Variables.at(index);
}

qint64 CVariableManager::FindByName(qint64 simulationId, const QString &name, qint32 dataLocation) const
{
    for (const IVariable *variable : m_Variables) {
        if (variable->GetSimulationId() == simulationId && variable->GetName() == name
            && variable->GetDataLocation() == dataLocation)
            return variable->GetId();
    }
    return -1;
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
    const qint64 exact = FindBySignature(signature);
    if (exact != -1 || signature.isEmpty() || simulationId == -1)
        return exact;
    for (const IVariable *variable : m_Variables) {
        if (variable->GetSimulationIds().contains(simulationId) && variable->MatchesSignature(signature, false))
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
    for (const IVariable *variable : m_Variables) {
        const QVector<qint64> ids = variable->GetSimulationIds();
        const qint64 only = ids.size() == 1 ? ids.first() : -1;
        if (simulationId != only && !(includeShared && ids.contains(simulationId)))
            continue;
        (variable->IsPrimary() ? primary : derived).append(variable->GetId());
    }
    return primary + derived;
}

bool CVariableManager::IsNameAvailable(qint64 variableId, const QString &name, qint64 simulationId,
                                       qint32 dataLocation) const
{
    if (name.isEmpty())
        return false;
    for (const QChar forbidden : {QChar(' '), QChar('.'), QChar('<'), QChar('>'), QChar('@')}) {
        if (name.contains(forbidden))
            return false;
    }
    if (variableId != -1) {
        if (const IVariable *edited = FindVariable(variableId)) {
            simulationId = edited->GetSimulationId();
            dataLocation = edited->GetDataLocation();
        }
    }
    for (const IVariable *variable : m_Variables) {
        if (variable->GetId() == variableId || variable->GetSimulationId() != simulationId
            || variable->GetName() != name)
            continue;
        const qint32 location = variable->GetDataLocation();
        if (location == dataLocation || location == 0 || dataLocation == 0)
            return false;
    }
    return true;
}

void CVariableManager::Remove(qint64 id)
{
    IVariable *variable = FindVariable(id);
    if (!variable)
        return;
    const QVector<qint64> dependents = variable->GetDependentIds(true);
    DropCachedFields(id, dependents);
    QVector<qint64> order;
    for (int i = dependents.size() - 1; i >= 0; --i)
        order.append(dependents.at(i));
    order.append(id);
    for (qint64 removedId : order) {
        IVariable *removed = FindVariable(removedId);
        if (!removed)
            continue;
        removed->DetachFromDrawables();
        m_Variables.removeOne(removed);
        delete removed;
    }
}

void CVariableManager::RemoveSimulationVariables(qint64 simulationId)
{
    for (qint64 id : CollectSimulationVariables(simulationId, true))
        Remove(id);
}

void CVariableManager::PruneUnusedPrimary(qint64 simulationId)
{
    for (qint64 id : CollectSimulationVariables(simulationId, false)) {
        const IVariable *variable = FindVariable(id);
        if (variable && variable->IsPrimary() && !ISolutionLookup::Instance().HasSolution(id, simulationId))
            Remove(id);
    }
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
    m_Variables.removeOne(variable);
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Variable,
                                                            [] { CVariableManager::Instance(); });
} // namespace
