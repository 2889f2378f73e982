#pragma once

#include "core/items/SFluxResult.h"
#include "core/items/SForceIntegral.h"
#include "foundation/geometry/IVector3D.h"

#include <QVector>

// A block surface to integrate over: the nodes at the constant index along
// the constant direction, between the range start and end along the two
// others, of one item's structured grid.
struct SSurfacePatch
{
    qint64 simulationId = -1;
    qint64 itemId = -1;
    qint64 serial = -1;
    qint32 direction = 0;
    qint64 index = 1;
    IVector3D rangeStart;
    IVector3D rangeEnd;
};

// Area, scalar-weighted normal and flux of (vx, vy, vz) over the faces of
// the patch at the time; faces touching a blanked node are left out and
// cell data is read on the unblanked side. Zero sums, with the requested
// time, when the scalar, the grid or its solution is missing.
SFluxResult IntegrateSurfaceFlux(const SSurfacePatch &patch, qint64 scalarId, qint64 vxId, qint64 vyId, qint64 vzId,
                                 double time);
// Pressure and viscous forces with the normal pointing from the wall into
// the block; a face whose first layer has no thickness adds no viscous force.
QVector<SForceIntegral> IntegrateSurfaceForce(const SSurfacePatch &patch, const SForceRequest &request);
