#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QMatrix4x4>

// Whether the box, mapped through the first two rows of the matrix, meets
// the orthographic window; depth is not tested. An inverted box always does.
bool BoxOverlapsWindow(const DVector3D &minimum, const DVector3D &maximum, const QMatrix4x4 &matrix, double left,
                       double right, double bottom, double top);

// The scale bar's unit and tick count for a half width of the view in world
// units. False, and no bar, when the half width is 0 or not finite.
bool ComputeScaleBarUnit(double half, double &unit, int &count);
