#pragma once

#include "foundation/geometry/DVector3D.h"

// What a selectable tells the colour legend of its drawables about the kind
// of object it is. Selectables that do not implement it are told apart by
// their class.
class ILegendSubject
{
public:
    enum class Kind { Other, ComputationalSurface, CoordinateSurface, IsoSurface, Streamline, ExtremePoint,
                      CellPack, PolygonPack };

    virtual ~ILegendSubject() = default;

    virtual Kind GetLegendKind() const = 0;
    // The cutting plane of a coordinate surface; false without one.
    virtual bool GetLegendPlane(DVector3D &normal, double &value) const
    {
        (void)normal;
        (void)value;
        return false;
    }
};
