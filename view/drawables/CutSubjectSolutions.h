#pragma once

#include "data/memory/TDisposeHandle.h"
#include "data/solution/ISolution.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

#include <vector>

class IPlaneCutSource;

// The solutions of one variable for every subject of a plane cut at one
// time, held for one build and disposed of with it; a subject without one
// has none. Values at a cut point are interpolated along its grid edge:
// weight x value(A) + (1 - weight) x value(B), read by index triple from a
// structured solution and by node index (the triple's i) otherwise.
class CCutSubjectSolutions
{
public:
    // Nothing is fetched for variable -1 or a subject whose serial is -1.
    CCutSubjectSolutions(const IPlaneCutSource *source, qint64 variableId, qint64 simulationId, double time);
    // One subject per item id; -1 entries get none.
    CCutSubjectSolutions(const std::vector<qint64> &itemIds, qint64 variableId, qint64 simulationId, double time);
    // With no variable: every subject without a solution.
    CCutSubjectSolutions() = default;

    bool Has(int subject) const
    {
        return subject >= 0 && subject < int(m_Solutions.size()) && m_Solutions[size_t(subject)].Get();
    }
    // Whether every subject has a solution (true for no subjects).
    bool All() const;
    // The interpolated value, or fallback when the subject has none.
    double Value(int subject, const IVector3D &a, const IVector3D &b, double weight, double fallback) const;
    // Zero without a solution.
    DVector3D Vector(int subject, const IVector3D &a, const IVector3D &b, double weight) const;
    // A hole: the subject has a solution whose value at an edge end is not 1.
    bool IsHole(int subject, const IVector3D &a, const IVector3D &b) const;

private:
    double At(ISolution *solution, const IVector3D &node) const;

    std::vector<TDisposeHandle<ISolution>> m_Solutions;
};
