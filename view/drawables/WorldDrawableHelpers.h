#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QMatrix4x4>
#include <QString>
#include <QVector>

class CGLItem;
class CGLPoint;

// The pick read-out of a drawable whose points are in world coordinates: the
// position the primitive carries (a line's or triangle's first vertex), the
// index triple (0, 0, 0), no variable and no value (the largest double).
void DescribeWorldPick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                       double &value, QString &valueText);

// Starts the read-out of a picked point: no variable, no text and no value
// (the largest double), and the point's position. The point, or null for any
// other primitive (the position then stays).
const CGLPoint *BeginPointPick(const CGLItem *primitive, DVector3D &position, QString &variable, double &value,
                               QString &valueText);

// The position a picked primitive carries (a line's or triangle's first
// vertex); the fallback for a null primitive.
DVector3D PickedPosition(const CGLItem *primitive, const DVector3D &fallback);

// Widens the box by the point mapped through the matrix.
void ExtendByMappedPoint(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix, const DVector3D &point);
// Widens the box by every point mapped through the matrix.
void ExtendByMappedPoints(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix,
                          const QVector<DVector3D> &points);
