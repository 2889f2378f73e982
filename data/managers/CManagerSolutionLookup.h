#pragma once

#include "data/solution/ISolutionLookup.h"

// The lookup of the variable layer served by the solution and grid
// managers. It is installed when the library loads; gradient fields are
// not cached yet, so dropping them has nothing to do.
class CManagerSolutionLookup : public ISolutionLookup
{
public:
    static CManagerSolutionLookup &Instance();

    ISolution *GetSolution(qint64 variableId, qint64 simulationId, qint64 itemId, double time,
                           const IVector3D &windowMin, const IVector3D &windowMax) override;
    bool HasSolution(qint64 variableId, qint64 simulationId) override;
    void DropGradientFields(const QVector<qint64> &variableIds) override;
    IGrid *GetGrid(qint64 simulationId, qint64 itemId, qint64 subId, double time) override;
};
