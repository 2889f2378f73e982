#pragma once

#include "foundation/DVector3D.h"

#include <QtGlobal>

// A display object of a 3D view, registered in the drawable manager under
// its view id and simulation id.
class IDrawable
{
public:
    virtual ~IDrawable() = default;

    virtual qint64 GetViewId() const = 0;
    virtual qint64 GetSimulationId() const = 0;
    // The corners of the drawable's box; null when it has none.
    virtual const DVector3D *GetBoundingBoxMin() const = 0;
    virtual const DVector3D *GetBoundingBoxMax() const = 0;
};
