// The marked number fields of the open Frisa docks, as the export asks for them.
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/docks/zones/CBCDataDock.h"
#include "modules/frisa/docks/zones/CZoneDataDock.h"

#include <QApplication>

namespace
{
// The simulation a Frisa dock with number fields shows; -1 for any other widget.
qint64 DockSimulationId(const QWidget &widget)
{
    if (const auto *solver = qobject_cast<const CSolverDataDock *>(&widget))
        return solver->GetSimulationId();
    if (const auto *bc = qobject_cast<const CBCDataDock *>(&widget))
        return bc->GetCurrentSimulationId();
    if (const auto *zone = qobject_cast<const CZoneDataDock *>(&widget))
        return zone->GetCurrentSimulationId();
    return -1;
}

QString FindInOpenDocks(qint64 simulationId)
{
    for (const QWidget *widget : QApplication::allWidgets()) {
        if (simulationId < 0 || !widget->isVisible() || DockSimulationId(*widget) != simulationId)
            continue;
        const QString marked = MarkedFrisaField(*widget);
        if (!marked.isEmpty())
            return marked;
    }
    return QString();
}

const struct SFinderInstallation {
    SFinderInstallation() { InstallFrisaMarkedFieldFinder(FindInOpenDocks); }
} kInstallation;
} // namespace
