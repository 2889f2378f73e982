#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QJsonArray>

// An index triple as the JSON array [i, j, k].
QJsonArray IVector3DToJson(const IVector3D &v);
// Each number truncated toward zero; (0, 0, 0) when the array has fewer
// than three elements, and elements after the third are ignored.
IVector3D IVector3DFromJson(const QJsonArray &array);
