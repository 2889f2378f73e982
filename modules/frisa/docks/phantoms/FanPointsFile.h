#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

class QTextStream;

// Reads a fan points file: the point count N (more than 3) on the first
// line, then one point per line as three numbers split by blanks. Lines
// that are not three words are skipped. False, with no points, when the
// count is no integer above 3, a three-word line holds a part that is no
// number, there are more than N point lines, or one or two points only (a
// fan needs three); no point lines at all give true and no points.
bool ReadFanPoints(QTextStream &in, QVector<DVector3D> &points);
