#pragma once

#include "core/items/SForceIntegral.h"
#include "foundation/geometry/DVector3D.h"

#include <QString>

// The force and moment columns of the force filters: ids 3, 7, 11 (total,
// pressure, viscous force) and 23, 27, 31 (the moments), each plus a
// direction index 0 to 2 in the integration filter.
struct SForceColumn
{
    bool moment = false;
    // 0 total, 1 pressure, 2 viscous.
    int part = 0;
    int direction = 0;
};

// False for an id that is no force or moment column; ids 3..5, 7..9 and so
// on carry their direction when withDirections is set.
bool DecodeForceColumn(qint64 id, bool withDirections, SForceColumn &column);
// The part of the record with the static pressure acting on its area
// vector (or area moment) in the total and pressure parts.
DVector3D ForcePart(const SForceIntegral &record, const SForceColumn &column, double staticPressure);
// "Total", "Pressure" or "Viscous".
QString ForcePartName(int part);
