#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

#include <utility>

// The pressure and viscous forces and moments over one segment of a
// selectable's surface at one time. The projected area and moment are the
// area vector and its moment, for the reference-pressure correction.
struct SForceIntegral
{
    DVector3D projectedArea;
    DVector3D projectedMoment;
    DVector3D pressureForce;
    DVector3D pressureMoment;
    DVector3D viscousForce;
    DVector3D viscousMoment;
    // The area-weighted mean of the face centres.
    DVector3D centroid;
    double area = 0.0;
    // Left 0 by the integration; the calling filter stores its sample time.
    double time = 0.0;
    // Serial of the selectable that integrated.
    qint64 subject = -1;
};

// What a force integration asks for: count - 1 segments between the planes
// direction . x + v_k = 0 with v_k spread evenly over the range (a zero
// direction and count 2: one record of the whole surface), moments about
// the pivot, and the variables (-1 for none) at the time.
struct SForceRequest
{
    DVector3D direction;
    std::pair<double, double> range{0.0, 0.0};
    qint64 count = 2;
    DVector3D pivot;
    qint64 pressureId = -1;
    qint64 vxId = -1;
    qint64 vyId = -1;
    qint64 vzId = -1;
    qint64 temperatureId = -1;
    qint64 factorId = -1;
    double time = 0.0;
};
