#pragma once

#include <QSet>
#include <QVector>

class CPlot3DSimulation;
class ISelectable;

// The derived objects of one view of a structured simulation, as the
// display state and display files restore them.
namespace Plot3DViewSelectables
{
// The selectables of the mask, in the selectable manager's order.
QVector<ISelectable *> OfMask(const CPlot3DSimulation &simulation, qint64 viewId, qint64 mask);
// The registered selectable of the serial in the view (any simulation), else null.
ISelectable *BySerial(qint64 viewId, qint64 serial);
// Removes (and deletes) the selectables of the mask whose serial was not noted.
void RemoveUnnoted(const CPlot3DSimulation &simulation, qint64 viewId, qint64 mask, const QSet<qint64> &noted);
} // namespace Plot3DViewSelectables
