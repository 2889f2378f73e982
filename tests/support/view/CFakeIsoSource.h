#pragma once

#include "view/drawables/iso/IIsoSurfaceSource.h"

#include <vector>

// An iso-surface source whose results the test sets, one per grid subject;
// it counts the extractions and stale markings it is asked for.
class CFakeIsoSource : public IIsoSurfaceSource
{
public:
    struct SSubject
    {
        qint64 itemId;
        SIsoSurfaceResult result;
    };

    int GetGridSubjectCount() const override { return int(subjects.size()); }
    qint64 GetGridSubjectItem(int index) const override { return subjects[size_t(index)].itemId; }
    const SIsoSurfaceResult &GetSubjectResult(int index) const override { return subjects[size_t(index)].result; }
    qint64 CountStaleSubjects() const override { return stale; }
    void UpdateStaleSubjects() override
    {
        ++extractions;
        stale = 0;
    }
    void MarkAllSubjectsStale() override
    {
        ++staleMarks;
        stale = qint64(subjects.size());
    }

    // A vertex on the edge from first to second with the weight of first.
    static void AddVertex(SIsoSurfaceResult &result, const DVector3D &position, const IVector3D &first,
                          const IVector3D &second, double weight)
    {
        result.vertices.push_back(position);
        result.firstNodes.push_back(first);
        result.secondNodes.push_back(second);
        result.weights.push_back(weight);
    }

    std::vector<SSubject> subjects;
    qint64 stale = 0;
    int extractions = 0;
    int staleMarks = 0;
};
