#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QStringList>
#include <QVector>

#include <vector>

class CSolutionManager;

// One time series of registered solutions: ids and times kept sorted by
// time, ascending. Time -1 marks a steady solution and sorts first.
class CInnerSolution
{
public:
    virtual ~CInnerSolution() = default;

    const std::vector<qint64> &GetSolutionIds() const { return m_ids; }
    const std::vector<double> &GetTimes() const { return m_times; }
    bool IsEmpty() const { return m_ids.empty(); }

    // Inserts in time order; a solution of exactly the same time already in
    // the series is taken out of it (RemoveSolutionById).
    void InsertSolution(qint64 id, double time, CSolutionManager &manager);
    // The entry for time t, (first id, second id, weight of the first):
    // one solution when both ids are equal, (-1, -1, -1) for an empty
    // series. matchedTime is the stored time matched, or t for a blend.
    DVector3D LookupTime(double t, double &matchedTime) const;
    // Gives every registered entry the time of its file in names (times
    // parallel to names); entries whose file is not listed are removed.
    void RetimeSolutions(const QStringList &names, const QVector<double> &times, CSolutionManager &manager);
    // Takes every entry out of the series (RemoveSolutionById, time order).
    void RemoveAll(CSolutionManager &manager);

private:
    qint64 FindInsertIndex(qint64 lo, qint64 hi, double t) const;
    qint64 FindTimeIndex(qint64 lo, qint64 hi, double t) const;

    std::vector<qint64> m_ids;
    std::vector<double> m_times;
};
