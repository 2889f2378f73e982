#pragma once

#include <QVector>
#include <QtGlobal>

#include <functional>

class CSelectable;
class QMimeData;

// What the items that take dropped surfaces share: finding a shown
// selectable and picking from a drag the surfaces an item takes.

// The selectable of the serial among the shown ones (-1 for any view or
// simulation), null for another kind or none.
const CSelectable *FindShownSelectable(qint64 viewId, qint64 simulationId, qint64 serial);
// The serials of a drag of selectable rows, of any source, that accepts
// takes, in the drag's order; empty for another drag.
QVector<qint64> AcceptedDroppedSurfaces(const QMimeData *data, const std::function<bool(const CSelectable &)> &accepts);
