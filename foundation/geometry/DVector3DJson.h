#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QJsonArray>

// A vector as the JSON array [x, y, z].
QJsonArray DVector3DToJson(const DVector3D &v);
// The zero vector when the array has fewer than three elements; an element
// that is not a number reads as 0.
DVector3D DVector3DFromJson(const QJsonArray &array);
