#pragma once

#include "view/drawables/IPlaneCutSource.h"

#include <vector>

// A plane-cut source whose cuts the test sets, one per subject; it counts
// the recomputations it is asked for.
class CFakeCutSource : public IPlaneCutSource
{
public:
    struct SSubject
    {
        qint64 serial;
        qint64 itemId;
        SGridCutOutput cut;
    };

    int GetCutCount() const override { return int(subjects.size()); }
    qint64 GetCutSerial(int position) const override { return subjects[size_t(position)].serial; }
    qint64 GetCutItemId(int position) const override { return subjects[size_t(position)].itemId; }
    const SGridCutOutput &GetCut(int position) const override { return subjects[size_t(position)].cut; }
    DVector3D GetPlaneNormal() const override { return normal; }
    qint64 CountStaleSubjects() const override { return stale; }
    void IntersectAllSubjects() override
    {
        ++intersections;
        stale = 0;
    }

    std::vector<SSubject> subjects;
    DVector3D normal{0.0, 0.0, 2.0};
    qint64 stale = 0;
    int intersections = 0;
};
