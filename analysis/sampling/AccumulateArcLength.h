#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

// The running length of the polyline through the positions, restarting at 0
// wherever the group key differs from the previous position's. Positions
// past the end of the key list belong to the last group.
QVector<double> AccumulateArcLength(const QVector<DVector3D> &positions, const QVector<qint64> &groups);
