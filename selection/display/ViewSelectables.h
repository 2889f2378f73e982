#pragma once

#include <QSet>
#include <QVector>

class ISelectable;
class ISimulation;

// The derived objects of one view of a simulation, as the display states
// and display files restore them.
namespace ViewSelectables
{
// The selectables of the mask, in the selectable manager's order.
QVector<ISelectable *> OfMask(const ISimulation &simulation, qint64 viewId, qint64 mask);
// The registered selectable of the serial in the view (any simulation), else null.
ISelectable *BySerial(qint64 viewId, qint64 serial);
// Removes (and deletes) the selectables of the mask whose serial was not noted.
void RemoveUnnoted(const ISimulation &simulation, qint64 viewId, qint64 mask, const QSet<qint64> &noted);
} // namespace ViewSelectables
