#pragma once

#include "foundation/geometry/STransformMatrix.h"

// transform <- R(angle in radians about the coordinate axis: 0 x, 1 y, 2 z)
// · transform, copies and identity flag refreshed; any other axis changes
// nothing.
void PreRotateAboutAxis(STransformMatrix &transform, double angle, int axis);
