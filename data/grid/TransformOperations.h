#pragma once

#include "foundation/geometry/DVector3D.h"

// The point rotated by the angle (radians, right-hand rule) about coordinate
// axis 0, 1 or 2 through the origin; any other axis leaves it unchanged.
DVector3D RotatePointAboutAxis(double angle, int axis, const DVector3D &point);

// v turned by an exact quarter turn about coordinate axis 0, 1 or 2; any
// other axis leaves it unchanged.
DVector3D RotateQuarterTurn(int axis, const DVector3D &v);
