/*
 * Turns a kind number and three component ids into a variable whose inputs are the components
 * found in the registry. Configure derives the value kind, inputs, validity and data location from
 * them, and ReplaceInputId keeps the stored component ids in step with the inputs. The display
 * formula needs a vector variable built from the same components, so that one is looked up when
 * the formula is asked for, and its id is remembered.
 */
#include "data/variables/CGradientScalarVariable.h"

#include "data/variables/CVariableManager.h"

CGradientScalarVariable::CGradientScalarVariable(qint64 simulationId, qint32 kind, const IVector3D &componentIds,
                                                 bool registerVariable)
    : IVariable(simulationId, false)
    , m_nKind(kind)
    , m_ComponentIds(componentIds)
{
    SetPrimary(false);
    Configure(kind, componentIds);
    if (registerVariable)
        Register();
}

void CGradientScalarVariable::Configure(qint32 kind, const IVector3D &componentIds)
{
    m_nKind = kind;
    m_ComponentIds = componentIds;
    const qint32 valueKind = kind == 2 ? 1 : 0;
    SetValueKind(valueKind);
    SetAuxKind(valueKind);
    ClearInputs();
    const qint64 ids[3] = {componentIds.i, componentIds.j, componentIds.k};
    const IVariable *existing[3] = {nullptr, nullptr, nullptr};
    for (int c = 0; c < 3; ++c) {
        // A component that depends on this variable would close a loop; it
        // counts as missing.
        if (ids[c] == -1 || WouldFormCycle(ids[c]))
            continue;
        existing[c] = CVariableManager::Instance()->FindVariable(ids[c]);
        if (existing[c])
            AppendInput(SVariableInput{double(ids[c]), -1.0});
    }
    // The third component may be missing, as for a vector in two dimensions; the first two are
    // required. With ids {4, 6, -1}, both found, the variable is valid and has two inputs.
    SetValid(existing[0] && existing[1]);
    const IVariable *first = existing[0] ? existing[0] : existing[1] ? existing[1] : existing[2];
    SetDataLocation(first ? first->GetDataLocation() : 1);
}

QString CGradientScalarVariable::FindVectorName() const
{
    QVector<qint64> components;
    for (qint64 id : {m_ComponentIds.i, m_ComponentIds.j, m_ComponentIds.k}) {
        if (id != -1)
            components.append(id);
    }
    const CVariableManager *manager = CVariableManager::Instance();
    // The remembered id is only a hint: it is checked on each call, since the vector may have been
    // removed or given other inputs. At -1 the lookup gives null, which does not match.
    if (const IVariable *cached = manager->FindVariable(m_nVectorId); IsMatchingVector(cached, components))
        return cached->GetName();
    for (qint64 id : manager->CollectSimulationVariables(GetSimulationId(), false)) {
        const IVariable *candidate = manager->FindVariable(id);
        if (IsMatchingVector(candidate, components)) {
            m_nVectorId = id;
            return candidate->GetName();
        }
    }
    return QString();
}

bool CGradientScalarVariable::IsMatchingVector(const IVariable *candidate, const QVector<qint64> &components) const
{
    // A curl of the same components is vector-valued too, so gradient variables are ruled out. The
    // order counts: {4, 6} does not match {6, 4}.
    return candidate && candidate->GetValueKind() == 1 && candidate != this && !candidate->IsGradientVariable()
           && candidate->GetDependencyIds(false) == components;
}

QString CGradientScalarVariable::GetFormula(bool, bool) const
{
    const QString name = FindVectorName();
    if (name.isEmpty())
        return QString();
    const QString vector = QStringLiteral("<%1>").arg(name);
    switch (m_nKind) {
    case 0:
        return QStringLiteral("q(grad(%1))").arg(vector);
    case 1:
        return QStringLiteral("lambda2(grad(%1))").arg(vector);
    case 2:
        return QStringLiteral("curl(%1)").arg(vector);
    case 3:
        return QStringLiteral("mag(curl(%1))").arg(vector);
    case 4:
        return QStringLiteral("dot(%1, curl(%1))").arg(vector);
    case 5:
        return QStringLiteral("cosangle(%1, curl(%1))").arg(vector);
    default:
        return QString();
    }
}

void CGradientScalarVariable::ReplaceInputId(qint64 oldId, qint64 newId)
{
    // A refused replacement leaves both the inputs and the component ids as they were.
    if (WouldFormCycle(newId))
        return;
    IVariable::ReplaceInputId(oldId, newId);
    if (m_ComponentIds.i == oldId)
        m_ComponentIds.i = newId;
    if (m_ComponentIds.j == oldId)
        m_ComponentIds.j = newId;
    if (m_ComponentIds.k == oldId)
        m_ComponentIds.k = newId;
}
