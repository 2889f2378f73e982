#pragma once

#include "data/grid/cuts/SGridCutOutput.h"
#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

// What a drawable of a plane cut reads of the object that cuts its
// subjects: one cut per subject position, in subject order, with the
// subject's serial (-1 for an emptied entry) and item id, the plane's
// normal as stored, and the recomputation of stale cuts. The plane
// intersector implements it.
class IPlaneCutSource
{
public:
    virtual ~IPlaneCutSource() = default;

    virtual int GetCutCount() const = 0;
    virtual qint64 GetCutSerial(int position) const = 0;
    // -1 when the subject's selectable is gone.
    virtual qint64 GetCutItemId(int position) const = 0;
    virtual const SGridCutOutput &GetCut(int position) const = 0;
    virtual DVector3D GetPlaneNormal() const = 0;
    // Subjects whose cut is stale.
    virtual qint64 CountStaleSubjects() const = 0;
    // Recomputes the stale cuts on the calling thread.
    virtual void IntersectAllSubjects() = 0;
};
