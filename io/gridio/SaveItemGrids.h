#pragma once

#include <QString>
#include <QVector>

// Writes the grids of the simulation's items, in the given order, at the
// time (transformed when asked) into one multi-block grid file of the type
// code; items without a grid are left out. True when the file was written.
bool SaveItemGrids(qint64 simulationId, const QString &path, const QVector<qint64> &itemIds, quint32 typeCode,
                   double time, bool transformed);
