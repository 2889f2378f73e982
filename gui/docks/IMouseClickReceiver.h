#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

// Takes the next point picked in the active 3D view: its coordinates and the
// index triple of the picked node.
class IMouseClickReceiver
{
public:
    virtual ~IMouseClickReceiver() = default;

    virtual void ReceivePoint(DVector3D point, IVector3D ijk) = 0;
};
