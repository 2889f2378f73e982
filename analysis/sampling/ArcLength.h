#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

// Length of the polyline through the positions, restarting at 0 wherever the
// group key changes (an empty key list: one group). Empty when there are no
// positions or the key list has another length.
QVector<double> AccumulateArcLength(const QVector<DVector3D> &positions, const QVector<qint64> &groupKeys);
