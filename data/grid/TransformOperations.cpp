/*
 * Turns points about a coordinate axis through the origin, by a rotation matrix for a free angle
 * or by swapping and negating components for a quarter turn, which brings in no rounding.
 */
#include "data/grid/TransformOperations.h"

#include "foundation/geometry/DMatrix4x4.h"

DVector3D RotatePointAboutAxis(double angle, int axis, const DVector3D &point)
{
    if (axis < 0 || axis > 2)
        return point;
    DMatrix4x4 rotation;
    rotation.Rotation(angle, DVector3D{axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0});
    return rotation.MapPoint(point);
}

DVector3D RotateQuarterTurn(int axis, const DVector3D &v)
{
    switch (axis) {
    case 0:
        return DVector3D{v.x, -v.z, v.y};
    // Takes z onto x and x onto -z.
    case 1:
        return DVector3D{v.z, v.y, -v.x};
    case 2:
        return DVector3D{-v.y, v.x, v.z};
    default:
        return v;
    }
}
