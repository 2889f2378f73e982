#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

// Where a scalar takes its least and greatest value over a selectable.
// The owners name who holds each extreme: the serial the search started
// with, or that of the child (or part) that supplied it.
struct SScalarExtreme
{
    double minValue = 0.0;
    double maxValue = 0.0;
    DVector3D minPoint;
    DVector3D maxPoint;
    IVector3D minIJK;
    IVector3D maxIJK;
    // Linear node index on an unstructured grid, -1 when not set.
    qint64 minNode = -1;
    qint64 maxNode = -1;
    qint64 minOwner = -1;
    qint64 maxOwner = -1;

    // Minimum +DBL_MAX, maximum -DBL_MAX, zero points and indices, no
    // nodes, both owners the given serial.
    static SScalarExtreme Init(qint64 ownerSerial);
    // The maximum is not below the minimum.
    bool IsValid() const { return maxValue >= minValue; }
    // Takes each side of other that is strictly more extreme, naming owner
    // as its holder; an invalid other changes nothing.
    void MergeFrom(const SScalarExtreme &other, qint64 owner);
};

inline SScalarExtreme InitScalarExtreme(qint64 ownerSerial)
{
    return SScalarExtreme::Init(ownerSerial);
}
