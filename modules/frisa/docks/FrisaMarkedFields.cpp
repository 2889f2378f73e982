// The marked number and path fields of the open Frisa docks, as the export
// and the save ask for them.
#include "modules/frisa/docks/FrisaMarkedFields.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/FieldMarks.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/UnstoredValues.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/docks/chimera/CForcingDataDock.h"
#include "modules/frisa/docks/chimera/CFormationDataDock.h"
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

// The simulation of a dock of selected items, and its fields' owner: the
// item by its name, or the selected items of the kind.
template <class TDock>
qint64 SelectionSimulationId(const TDock &dock, const QString &kind, const QString &kinds, QString &owner)
{
    const QVector<qint64> &items = dock.GetCurrentSelection();
    owner = items.size() == 1
                ? QStringLiteral("%1 '%2'").arg(kind, ItemName(dock.GetCurrentSimulationId(), items.first()))
                : QStringLiteral("the selected %1").arg(kinds);
    return dock.GetCurrentSimulationId();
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
    if (const auto *zone = qobject_cast<const CZoneDataDock *>(&widget))
        return SelectionSimulationId(*zone, QStringLiteral("zone"), QStringLiteral("zones"), owner);
    if (const auto *formation = qobject_cast<const CFormationDataDock *>(&widget))
        return SelectionSimulationId(*formation, QStringLiteral("formation"), QStringLiteral("formations"), owner);
    if (const auto *forcing = qobject_cast<const CForcingDataDock *>(&widget))
        return SelectionSimulationId(*forcing, QStringLiteral("forcing"), QStringLiteral("forcings"), owner);
    return -1;
}

// The dock's marked number fields and, of the solver dock, its marked path fields.
QVector<SUnstoredValue> MarkedDockFields(const QWidget &dock, const QString &owner, bool whileTaken)
{
    QVector<SUnstoredValue> marked = MarkedFrisaFields(dock, owner, whileTaken);
    if (const auto *solver = qobject_cast<const CSolverDataDock *>(&dock))
        marked += solver->MarkedPathFields(whileTaken);
    return marked;
}

QVector<SUnstoredValue> FindInOpenDocks(qint64 simulationId, bool whileTaken)
{
    QVector<SUnstoredValue> marked;
    for (const QWidget *widget : QApplication::allWidgets()) {
        QString owner;
        if (simulationId >= 0 && widget->isVisible() && DockSimulationId(*widget, owner) == simulationId)
            marked += MarkedDockFields(*widget, owner, whileTaken);
    }
    return marked;
}

const struct SSourceInstallation {
    SSourceInstallation() { FieldMarks::InstallSource(FindInOpenDocks); }
} kInstallation;
} // namespace

void TellDroppedFrisaValues(QWidget &dock)
{
    QString owner;
    const qint64 simulationId = DockSimulationId(dock, owner);
    if (!dock.isVisible() || simulationId < 0)
        return;
    // The dock's kind, as its title names it.
    QString title = QStringLiteral("Solver");
    if (qobject_cast<const CBCDataDock *>(&dock))
        title = QStringLiteral("Boundary");
    else if (qobject_cast<const CZoneDataDock *>(&dock))
        title = QStringLiteral("Zone");
    else if (qobject_cast<const CFormationDataDock *>(&dock))
        title = QStringLiteral("Formation");
    else if (qobject_cast<const CForcingDataDock *>(&dock))
        title = QStringLiteral("Forcing");
    // Greyed or not, every marked text goes.
    QStringList faults;
    for (const SUnstoredValue &value : MarkedDockFields(dock, owner, false))
        faults.append(value.fault);
    TellUnstoredValues(&dock, title, faults, simulationId);
}
