#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QtGlobal>

// The value storage that the PLOT3D solution reader fills: one variable of
// one block, in single or double precision.
class IPlot3DSolutionTarget
{
public:
    virtual ~IPlot3DSolutionTarget() = default;

    // 1 double, 0 single precision.
    virtual qint32 GetPrecision() const = 0;
    virtual IVector3D GetNodeDims() const = 0;
    // False when out of memory.
    virtual bool AllocateValues(qint64 count) = 0;
    // The allocated values: doubles or floats by precision.
    virtual void *GetValues() = 0;
    // Stores count integers as the values.
    virtual void SetValues(const qint32 *values, qint64 count) = 0;
    // Frees whatever was allocated.
    virtual void Unload() = 0;
    // Why the read of the named field failed, as the user reads it; kept
    // by a target that tells the user.
    virtual void Refuse(const QString &field, const QString &reason)
    {
        Q_UNUSED(field);
        Q_UNUSED(reason);
    }
};
