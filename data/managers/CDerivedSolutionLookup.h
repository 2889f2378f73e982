#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

class CSolutionManager;
class ISolution;
class IVariable;
struct SVariableInput;

// Builds, for the solution manager, the solution of a variable that has no
// registered solutions: the grid coordinates shown as a solution, or a
// formula- or gradient-derived solution over its inputs' solutions, which
// are looked up through the manager again (possibly in another simulation,
// on the item with the same grid key). A variable met again while its own
// inputs are being resolved on this thread (a cycle) gets no solution.
class CDerivedSolutionLookup
{
public:
    explicit CDerivedSolutionLookup(CSolutionManager &manager) : m_manager(manager) {}

    // The new solution (the caller disposes it), or null; failures leave no
    // use of an input solution raised.
    ISolution *Build(IVariable *variable, qint64 simulationId, qint64 itemId, double time,
                     const IVector3D &windowMin, const IVector3D &windowMax);

    // Whether Build gives values, told from the inputs' registrations
    // without reading them; item -1 asks whether any item has them.
    bool GivesValues(IVariable *variable, qint64 simulationId, qint64 itemId);

private:
    // Where an input is read: its variable, simulation and item (-1 when no
    // item of that simulation has the grid); false when its variable is gone.
    struct SInputSource
    {
        qint64 variableId = -1;
        qint64 simulationId = -1;
        qint64 itemId = -1;
    };
    static bool FindInputSource(const SVariableInput &input, qint64 simulationId, qint64 itemId,
                                SInputSource &source);

    // The item of simulation `to` on the same grid as the item of
    // simulation `from`, or -1.
    static qint64 ItemOnSameGrid(qint64 from, qint64 to, qint64 itemId);

    CSolutionManager &m_manager;
};
