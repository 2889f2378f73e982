/*
 * Sets up one flow simulation per test and resolves its variables by name and location through the
 * variable manager. SetUp has to run before the other methods, since they register and look up
 * under the id it stores; the base fixture's TearDown empties the registries afterwards.
 */
#include "FlowCatalogueFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

void FlowCatalogueTest::SetUp()
{
    m_pSimulation = new CFlowTestSimulation();
    m_nSimulation = CSimulationManager::Instance()->AddSimulation(m_pSimulation, 1);
}

void FlowCatalogueTest::Fields(const QStringList &names, qint32 location)
{
    for (const QString &name : names)
        MakeField(m_nSimulation, name, location);
}

IVariable *FlowCatalogueTest::Find(const QString &name, qint32 location) const
{
    CVariableManager *registry = CVariableManager::Instance();
    return registry->FindVariable(registry->FindByName(m_nSimulation, name, location));
}

QString FlowCatalogueTest::Formula(const QString &name, qint32 location) const
{
    const IVariable *variable = Find(name, location);
    return variable ? variable->GetFormula(false, false) : QStringLiteral("(missing)");
}

QStringList FlowCatalogueTest::InputNames(const QString &name, qint32 location) const
{
    // A missing variable and one without inputs both give an empty list.
    QStringList names;
    const IVariable *variable = Find(name, location);
    if (!variable)
        return names;
    for (const SVariableInput &input : variable->GetInputs()) {
        // An input whose id finds no variable still adds an empty name, so positions match the
        // inputs.
        const IVariable *component = CVariableManager::Instance()->FindVariable(qint64(input.id));
        names.append(component ? component->GetName() : QString());
    }
    return names;
}
