#pragma once

#include <QVector>

class ISelectable;
class ISimulation;

// The delete and item-selection steps the simulations' selection commands
// share.
class CSelectionDeletion
{
public:
    // The selected selectables of the view and simulation whose own mask
    // lies within the mask.
    static QVector<ISelectable *> SelectedWithin(qint64 viewId, qint64 simulationId, qint64 mask);
    // Asks "Delete Items" with the number of item selectables; on Yes
    // deletes the items behind them, category by category in the order
    // given, and redraws the simulation's views. False when the user said
    // No.
    static bool DeleteItemsOf(ISimulation &simulation, const QVector<ISelectable *> &items,
                              const QVector<qint64> &categoryOrder);
    // Removes every selected selectable of the view and simulation, the
    // view's updates suspended meanwhile, then redraws the view.
    static void RemoveSelected(qint64 viewId, qint64 simulationId);
};
