#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QVector>

class IGrid;
class ISolution;

// The grid and solution data that variables read: solutions and grids by
// simulation, item and time, whether a simulation provides a variable, and
// the cached gradient fields of variables. The lookup in use is
// process-wide; until the solution side installs its own, nothing is found.
class ISolutionLookup
{
public:
    virtual ~ISolutionLookup() = default;

    // The solution of the variable on the item (-1: every item) at the time
    // within the index window, or null. The caller disposes it.
    virtual ISolution *GetSolution(qint64 variableId, qint64 simulationId, qint64 itemId, double time,
                                   const IVector3D &windowMin, const IVector3D &windowMax) = 0;
    // Whether the simulation still has data for the variable.
    virtual bool HasSolution(qint64 variableId, qint64 simulationId) = 0;
    // Discards the cached gradient fields of the variables.
    virtual void DropGradientFields(const QVector<qint64> &variableIds) = 0;
    // The grid of the item at the time, or null. The caller disposes it.
    virtual IGrid *GetGrid(qint64 simulationId, qint64 itemId, qint64 subId, double time) = 0;

    static ISolutionLookup &Instance();
    // Null goes back to the lookup that finds nothing. The caller keeps
    // ownership.
    static void Install(ISolutionLookup *lookup);
};
