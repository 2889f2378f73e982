/*
 * Gathers what a streamline run reads and hands the tasks a function that traces one seed in one
 * direction. The constructor only records ids and time; one of the two Prepare methods then loads
 * the data and sets the flag by which Tracer picks the structured or unstructured path. So a
 * Prepare call must come before Tracer, and the run must outlive the function it returns, which
 * points into it.
 */
#include "selection/tracing/CStreamlineTraceRun.h"

#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "selection/tracing/CStreamlineCellIndex.h"
#include "selection/tracing/StructuredSeedTracer.h"
#include "selection/tracing/UnstructuredSeedTracer.h"

#include <QStringList>

SStreamlineVariables SStreamlineVariables::Find(qint64 simulationId)
{
    const CVariableManager *manager = CVariableManager::Instance();
    // Tries the names in order and stops at the first hit, so "U" wins over "U[Q]" when a
    // simulation has both.
    const auto find = [&](const QStringList &names) {
        for (const QString &name : names) {
            const qint64 id = manager->FindByName(simulationId, name, 1);
            if (id != -1)
                return id;
        }
        return qint64(-1);
    };
    SStreamlineVariables variables;
    variables.u = find({QStringLiteral("U"), QStringLiteral("U[Q]"), QStringLiteral("u@meanflow; velocity")});
    variables.v = find({QStringLiteral("V"), QStringLiteral("V[Q]"), QStringLiteral("v@meanflow")});
    variables.w = find({QStringLiteral("W"), QStringLiteral("W[Q]"), QStringLiteral("w@meanflow")});
    variables.hole = find({QStringLiteral("Hole")});
    return variables;
}

CStreamlineTraceRun::CStreamlineTraceRun(ISimulation *simulation, qint64 simulationId, double time,
                                         const SStreamlineVariables &variables)
{
    m_Structured.simulation = simulation;
    m_Structured.simulationId = simulationId;
    m_Structured.time = time;
    m_Structured.velocityIds[0] = variables.u;
    m_Structured.velocityIds[1] = variables.v;
    m_Structured.velocityIds[2] = variables.w;
    m_Structured.maskId = variables.hole;
    m_Unstructured.simulation = simulation;
    m_Unstructured.time = time;
    // Copies from the structured context, so its three ids must be set before this line.
    std::copy(m_Structured.velocityIds, m_Structured.velocityIds + 3, m_Unstructured.velocityIds);
    m_Unstructured.maskId = variables.hole;
}

CStreamlineTraceRun::~CStreamlineTraceRun()
{
    // A component whose variable is missing was never requested and stays null here. The cell
    // index is not released: the run only borrows it.
    for (ISolution *solution : m_Unstructured.velocity) {
        if (solution)
            solution->Dispose();
    }
}

bool CStreamlineTraceRun::HasUnstructuredGrid(ISimulation *simulation, qint64 simulationId)
{
    if (!simulation)
        return false;
    for (const qint64 itemId : simulation->GetItemIdList(-1)) {
        IGrid *grid = CGridManager::Instance().getGrid(simulationId, itemId, -1, -1.0);
        if (!grid)
            continue;
        // The kind is read before Dispose, since the grid may not be touched after it; each grid
        // got here is disposed whether or not it ends the loop.
        const bool unstructured = grid->GetGridKind() == 2;
        grid->Dispose();
        if (unstructured)
            return true;
    }
    return false;
}

void CStreamlineTraceRun::PrepareStructured()
{
    m_bUnstructured = false;
    if (m_Structured.simulation) {
        // Called for its effect of entering the zone in the cache. The tasks look zones up in that
        // cache without a lock, so every entry has to be made here, before they start.
        for (const CItem *zone : m_Structured.simulation->GetItemList(0))
            GetZoneData(m_Structured, zone);
    }
    m_Structured.frozen = true;
}

void CStreamlineTraceRun::PrepareUnstructured(const CStreamlineCellIndex *index)
{
    m_bUnstructured = true;
    m_Unstructured.index = index;
    m_Unstructured.active = true;
    // An index that found no block leaves the run unstructured with no velocity loaded.
    if (!index || index->GetItemId() == -1)
        return;
    for (int axis = 0; axis < 3; ++axis) {
        if (m_Unstructured.velocityIds[axis] == -1)
            continue;
        m_Unstructured.velocity[axis] = CSolutionManager::Instance().GetSolution(
            m_Unstructured.velocityIds[axis], m_Structured.simulationId, index->GetItemId(), m_Unstructured.time,
            IVector3D::Set(1, 1, 1), IVector3D::Set(32000, 32000, 32000));
        // The values are loaded for as many nodes as the index's grid has, so the grid must still
        // be held by the index at this point.
        m_Unstructured.velocityValues[axis].Load(m_Unstructured.velocity[axis], index->GetGrid()->GetNodeCount());
    }
}

TraceOneDirection CStreamlineTraceRun::Tracer(qint64 stepsPerCell, qint64 maxSteps)
{
    if (m_bUnstructured) {
        // The function captures a pointer to the context, not a copy, so copies of it share the
        // loaded data.
        const SUnstructuredTraceContext *context = &m_Unstructured;
        return [context, stepsPerCell, maxSteps](qint64, const DVector3D &seed, bool forward) {
            return TraceUnstructuredSeed(*context, seed, forward, stepsPerCell, maxSteps);
        };
    }
    SStructuredTraceContext *context = &m_Structured;
    return [context, stepsPerCell, maxSteps](qint64, const DVector3D &seed, bool forward) {
        return TraceStructuredSeed(*context, seed, forward, stepsPerCell, maxSteps);
    };
}
