#pragma once

#include "data/managers/CInnerSolution.h"
#include "data/managers/CItemPositions.h"
#include "foundation/geometry/IVector3D.h"

#include <vector>

// The solutions of one item: per variable, in order of first registration,
// its time series, one per (node dimensions, index origin) with an inner
// id (1 for the first series of the variable, then the last plus 1). A
// variable is found at its position without a scan.
class CItemSolution
{
public:
    virtual ~CItemSolution() = default;

    const std::vector<qint64> &GetVariableIds() const { return m_variableIds.Ids(); }
    bool IsEmpty() const { return m_variableIds.Size() == 0; }
    // The series of the variable in list order; null when it has none.
    const std::vector<CInnerSolution> *GetSeries(qint64 variableId) const;

    // The position of the variable, appended with empty lists when absent.
    qint64 FindOrAppendVariable(qint64 variableId);
    // The inner id of the variable's series of these dims and origin,
    // appended when absent.
    qint64 FindOrAddInnerSolution(qint64 variableId, const IVector3D &dims, const IVector3D &origin);
    void AddSolution(qint64 variableId, qint64 innerId, qint64 id, double time, CSolutionManager &manager);
    // One entry per series that has one for time t: the timed entries in
    // reverse series order, then the steady ones in series order.
    std::vector<DVector3D> CollectSolutionEntries(qint64 variableId, double t) const;
    // Takes out every solution of the variable (-1: of every variable) and
    // forgets the variable.
    void RemoveVariableSolutions(qint64 variableId, CSolutionManager &manager);
    // Re-times every series; series and variables left empty are dropped.
    void RetimeSolutions(const QStringList &names, const QVector<double> &times, CSolutionManager &manager);

private:
    qint64 IndexOfVariable(qint64 variableId) const;
    // Forgets the variable at position v and hands back its series.
    std::vector<CInnerSolution> TakeVariable(qint64 v);
    void RemoveVariableAt(qint64 v, CSolutionManager &manager);

    CItemPositions m_variableIds;
    std::vector<std::vector<IVector3D>> m_dimensionKeys;
    std::vector<std::vector<IVector3D>> m_originKeys;
    std::vector<std::vector<qint64>> m_innerIds;
    std::vector<std::vector<CInnerSolution>> m_series;
};
