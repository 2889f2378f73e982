#pragma once

#include "foundation/TUnsetAllocator.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

#include <vector>

// The extracted iso-surface of one grid: three consecutive vertices per
// triangle and, per vertex, the ends of the grid edge it lies on (an index
// triple, or the node index in i) and the weight w of the first end, so a
// node field f is w f(first) + (1 - w) f(second) there. Growing the lists
// by resize() leaves the new entries unset, for the extraction to write once.
struct SIsoSurfaceResult
{
    TUnsetVector<DVector3D> vertices;
    TUnsetVector<IVector3D> firstNodes;
    TUnsetVector<IVector3D> secondNodes;
    TUnsetVector<double> weights;

    void Clear()
    {
        vertices.clear();
        firstNodes.clear();
        secondNodes.clear();
        weights.clear();
    }
};

// What an iso-surface drawable reads of the object that extracts its
// surface: one result per grid subject, in subject order, with the
// subject's item id (-1 for an emptied entry), the subjects still to be
// extracted and their extraction. The iso-surface selectable implements it.
class IIsoSurfaceSource
{
public:
    virtual ~IIsoSurfaceSource() = default;

    virtual int GetGridSubjectCount() const = 0;
    virtual qint64 GetGridSubjectItem(int index) const = 0;
    virtual const SIsoSurfaceResult &GetSubjectResult(int index) const = 0;
    // Grid subjects whose result is out of date.
    virtual qint64 CountStaleSubjects() const = 0;
    // Extracts exactly the out-of-date subjects, on the calling thread.
    virtual void UpdateStaleSubjects() = 0;
    // Marks every grid subject out of date.
    virtual void MarkAllSubjectsStale() = 0;
};
