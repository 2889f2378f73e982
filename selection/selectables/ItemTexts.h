#pragma once

#include <QString>

// The item-panel text of a module item's selectable: below the column count,
// column 0 the item's display name and column 1 its description; " " in
// every other case (also for a missing simulation or item).
QString ItemColumnText(qint64 simulationId, qint64 itemId, qint64 column, qint64 columnCount);
// "<item type name>: <display name>" for the status bar; empty when the
// simulation or item is missing.
QString ItemStatusText(qint64 simulationId, qint64 itemId);
