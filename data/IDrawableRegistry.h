#pragma once

#include "foundation/TInstalledRegistry.h"
#include "foundation/geometry/DVector3D.h"

#include <QVector>
#include <QtGlobal>

#include <utility>

// What variables and readers need of the drawables of the 3D views, which the
// drawable manager provides once installed.
class IDrawableRegistry : public TInstalledRegistry<IDrawableRegistry>
{
public:
    virtual ~IDrawableRegistry() { Forget(this); }

    // Drawables whose scalar or vector variable is the id: with detach, every
    // use of the variable (scalar, vector, threshold) is cleared, else the
    // drawable is marked for rebuilding. Appends the views touched, each once.
    virtual void UpdateVariableDrawables(qint64 variableId, bool detach, QVector<qint64> &views) = 0;

    // The corners of the boxes of the view's drawables that have one; with a
    // simulation id other than -1 only those of that simulation.
    virtual QVector<std::pair<DVector3D, DVector3D>> GetBoundingBoxes(qint64 viewId, qint64 simulationId) const = 0;
};
