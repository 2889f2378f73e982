// The marked number fields of the open Frisa docks, as the export asks for them.
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/docks/zones/CBCDataDock.h"
#include "modules/frisa/docks/zones/CZoneDataDock.h"

#include <QApplication>
#include <QComboBox>

namespace
{
QString ItemName(qint64 simulationId, qint64 itemId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    const CItem *item = simulation ? simulation->FindItem(itemId, -1) : nullptr;
    return item ? item->GetDisplayName() : QString();
}

// The simulation a Frisa dock with number fields shows, and what it shows
// as its fields' owner; -1 for any other widget.
qint64 DockSimulationId(const QWidget &widget, QString &owner)
{
    if (const auto *solver = qobject_cast<const CSolverDataDock *>(&widget))
        return solver->GetSimulationId();
    if (const auto *bc = qobject_cast<const CBCDataDock *>(&widget)) {
        const CBCDataDock::BCSelection &selection = bc->GetSelection();
        const auto *type = bc->findChild<QComboBox *>(QStringLiteral("m_pTypeCB"));
        if (selection.size() == 1 && type)
            owner = QStringLiteral("boundary condition '%1 %2'")
                        .arg(ItemName(bc->GetCurrentSimulationId(), selection.first().first), type->currentText());
        else
            owner = QStringLiteral("the selected boundary conditions");
        return bc->GetCurrentSimulationId();
    }
    if (const auto *zone = qobject_cast<const CZoneDataDock *>(&widget)) {
        const QVector<qint64> &zones = zone->GetCurrentSelection();
        owner = zones.size() == 1
                    ? QStringLiteral("zone '%1'").arg(ItemName(zone->GetCurrentSimulationId(), zones.first()))
                    : QStringLiteral("the selected zones");
        return zone->GetCurrentSimulationId();
    }
    return -1;
}

QString FindInOpenDocks(qint64 simulationId)
{
    for (const QWidget *widget : QApplication::allWidgets()) {
        QString owner;
        if (simulationId < 0 || !widget->isVisible() || DockSimulationId(*widget, owner) != simulationId)
            continue;
        const QString marked = MarkedFrisaField(*widget, owner);
        if (!marked.isEmpty())
            return marked;
    }
    return QString();
}

const struct SFinderInstallation {
    SFinderInstallation() { InstallFrisaMarkedFieldFinder(FindInOpenDocks); }
} kInstallation;
} // namespace
