#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

// The spatial derivatives d/dx, d/dy and d/dz of one or more node-based
// scalar fields at every node of one structured block or unstructured zone.
// A field is filled once and only read afterwards, by any number of threads.
class IGradientField
{
public:
    virtual ~IGradientField() = default;

    virtual bool IsValid() const = 0;
    virtual qint64 GetNodeCount() const = 0;
    // The number of differentiated scalar fields.
    virtual int GetFieldCount() const = 0;
    // (d/dx, d/dy, d/dz) of the field at the node; zeros outside the field.
    virtual DVector3D GetGradient(qint64 node, int field) const = 0;
    // The derivatives of the field along direction 0 (x), 1 (y) or 2 (z)
    // for every node; null when there is no such array.
    virtual const double *GetGradientArray(int field, int direction) const = 0;
    virtual qint64 GetMemoryBytes() const = 0;
};
