#pragma once

#include "io/cgns/history/SCgnsConvergenceHistory.h"

#include <QVector>
#include <QtGlobal>

class ISimulation;

// Brings the simulation's convergence items of the type in step with the
// histories. When it has some, each takes the history at its
// "HistoryIndex" (an index outside the list leaves its table as it was);
// none is made or removed. Otherwise one item is made per history, named
// after it and shown in every view.
void SyncCgnsConvergenceItems(ISimulation &simulation, qint64 itemType,
                              const QVector<SCgnsConvergenceHistory> &histories);
