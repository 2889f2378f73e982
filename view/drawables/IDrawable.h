#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

// A display object of a 3D view, registered in the drawable manager under
// its view id and simulation id. It shows a selectable with a scalar, a
// vector and a threshold variable (-1 for none) and rebuilds its arrays at
// the next paint once invalidated.
class IDrawable
{
public:
    virtual ~IDrawable() = default;

    virtual qint64 GetViewId() const = 0;
    virtual qint64 GetSimulationId() const = 0;
    // The corners of the drawable's box; null when it has none.
    virtual const DVector3D *GetBoundingBoxMin() const = 0;
    virtual const DVector3D *GetBoundingBoxMax() const = 0;

    // Marks geometry, scalars, threshold, vectors and colours for rebuilding.
    virtual void InvalidateAll() = 0;

    virtual qint64 GetScalarVariable() const = 0;
    virtual void SetScalarVariable(qint64 variableId) = 0;
    virtual qint64 GetVectorVariable() const = 0;
    virtual void SetVectorVariable(qint64 variableId) = 0;
    virtual qint64 GetThresholdVariable() const = 0;
    virtual void SetThresholdVariable(qint64 variableId) = 0;
};
