/*
 * Provides Frisa items and a simulation that tests can fill directly, without the module's dialogs
 * or files. Items are named first and then adopted by the simulation under its next free id.
 */
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include "core/simulation/CSimulationManager.h"

#include <QTextStream>

CFrisaTestItem::CFrisaTestItem(qint64 itemType) { SetItemType(itemType); }

bool CFrisaTestItem::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    out << GetSolverName(-1) << "\n";
    // The base class writes before the failure flag is looked at, so a failing item still leaves
    // its children's blocks in the output.
    return CFrisaItem::WriteInput(out, excludedIds) && !m_bFails;
}

CFrisaTestSimulation *CFrisaTestSimulation::Added(qint64 viewId)
{
    auto *simulation = new CFrisaTestSimulation();
    CSimulationManager::Instance()->AddSimulation(simulation, viewId);
    return simulation;
}

qint64 CFrisaTestSimulation::Add(CFrisaItem *item, const QString &name, const QString &position)
{
    item->SetName(name, 0);
    item->SetPositionName(position);
    return AdoptItem(item, -1, NextItemId(), 0, false);
}

CFrisaTestItem *CFrisaTestSimulation::AddTestItem(qint64 itemType, const QString &name)
{
    auto *item = new CFrisaTestItem(itemType);
    Add(item, name);
    return item;
}
