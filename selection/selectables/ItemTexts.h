#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>

// The item-panel text of a module item's selectable: below the column count,
// column 0 the item's display name and column 1 its description; " " in
// every other case (also for a missing simulation or item).
QString ItemColumnText(qint64 simulationId, qint64 itemId, qint64 column, qint64 columnCount);
// "<item type name>: <display name>" for the status bar; empty when the
// simulation or item is missing.
QString ItemStatusText(qint64 simulationId, qint64 itemId);
// The item's display name; the fallback for a missing simulation or item.
QString ItemDisplayName(qint64 simulationId, qint64 itemId, const QString &fallback);
// The item's node dimensions; the fallback for a missing simulation or item.
IVector3D ItemNodeDimensions(qint64 simulationId, qint64 itemId, const IVector3D &fallback);
