#pragma once

#include "selection/tracing/StructuredZoneCache.h"
#include "selection/tracing/TraceSeedTask.h"
#include "selection/tracing/UnstructuredVelocitySampler.h"

class CStreamlineCellIndex;
class ISimulation;

// The velocity variables of a simulation's nodes, each component looked up
// as "U", then "U[Q]", then "u@meanflow; velocity" ("v@meanflow",
// "w@meanflow"), and the "Hole" variable; -1 where there is none.
struct SStreamlineVariables
{
    qint64 u = -1;
    qint64 v = -1;
    qint64 w = -1;
    qint64 hole = -1;

    static SStreamlineVariables Find(qint64 simulationId);
    bool HasVelocity() const { return u != -1 && v != -1 && w != -1; }
};

// What one tracing run reads: the zones of a structured simulation, all
// entered before the tasks start, or the indexed unstructured block with
// its velocity solutions. Releases them when it goes. Made and destroyed on
// the main thread; its tracer runs on the tasks.
class CStreamlineTraceRun
{
public:
    CStreamlineTraceRun(ISimulation *simulation, qint64 simulationId, double time,
                        const SStreamlineVariables &variables);
    ~CStreamlineTraceRun();
    CStreamlineTraceRun(const CStreamlineTraceRun &) = delete;
    CStreamlineTraceRun &operator=(const CStreamlineTraceRun &) = delete;

    // Whether the first item grid of the simulation that is unstructured
    // makes the run unstructured.
    static bool HasUnstructuredGrid(ISimulation *simulation, qint64 simulationId);

    // Every zone item (type 0) in item order, then the cache is frozen.
    void PrepareStructured();
    // The index's block and its velocity at the run's time.
    void PrepareUnstructured(const CStreamlineCellIndex *index);

    // One direction of one seed through what was prepared.
    TraceOneDirection Tracer(qint64 stepsPerCell, qint64 maxSteps);

private:
    SStructuredTraceContext m_Structured;
    SUnstructuredTraceContext m_Unstructured;
    bool m_bUnstructured = false;
};
