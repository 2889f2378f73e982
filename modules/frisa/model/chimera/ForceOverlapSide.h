#pragma once

#include "foundation/geometry/IVector3D.h"

class ISelectable;
class ISimulation;

// One side of a force overlap: a zone's face over an index range.
struct SForceOverlapSide {
    qint64 zoneId = -1;
    qint32 face = -1;
    IVector3D start;
    IVector3D end;
};

// The side a selected zone (face Kmin), zone face, boundary condition or
// surface on a zone boundary gives; false for any other selectable, a
// surface inside its zone or a zone the simulation does not hold.
bool ForceOverlapSideOf(const ISimulation &simulation, const ISelectable &selectable, SForceOverlapSide &side);
