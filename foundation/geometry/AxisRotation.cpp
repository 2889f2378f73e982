/*
 * Rotates a transform's matrix about one coordinate axis, then refreshes the state kept beside the
 * matrix.
 */
#include "foundation/geometry/AxisRotation.h"

void PreRotateAboutAxis(STransformMatrix &transform, double angle, int axis)
{
    if (axis < 0 || axis > 2)
        return;
    DVector3D direction;
    (axis == 0 ? direction.x : axis == 1 ? direction.y : direction.z) = 1.0;
    transform.matrix.Rotation(angle, direction);
    transform.Refresh();
}
