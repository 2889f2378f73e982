#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

// What a simulation sets up on a force filter that is made for it: the ids
// of the variables that give pressure, the velocity components u, v, w,
// temperature and the cell factor (-1 where the simulation has none), and
// for distributions the direction onto which forces are projected.
class IForceFilterSetup
{
public:
    enum FilterType_e
    {
        ForceDistribution = 4,
        ForceIntegration = 5,
    };

    virtual ~IForceFilterSetup() = default;

    virtual qint64 GetForceFilterType() const = 0;
    virtual void SetForceVariables(const QVector<qint64> &variableIds) = 0;
    // The "Value" of the "ProjectDirection" property, with the change told
    // when the property asks for it.
    virtual void SetProjectDirection(const DVector3D &direction) = 0;
};
