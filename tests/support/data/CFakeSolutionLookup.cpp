/*
 * Answers solution and grid requests from maps keyed by ids, with in-memory solutions to put in
 * them. The lookup installs itself on construction and installs null on destruction, so only one
 * should live at a time. HasSolution reads m_Provided, not the solution map, so a test fills both
 * when both must answer.
 */
#include "CFakeSolutionLookup.h"

#include "data/grid/IGrid.h"
#include "data/variables/IVariable.h"

CArraySolution::CArraySolution(const IVector3D &dims, QVector<double> values)
    : m_Dims(dims)
    , m_Values(std::move(values))
{
    for (SolutionRange &range : m_Ranges)
        range = IVariable::EmptyRange();
}

SolutionRange CArraySolution::GetValueRange(int component, bool)
{
    return m_Ranges[component];
}

double CArraySolution::GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    // The 1-based node becomes a 0-based index: with dims 3x2x2, (2,1,2) gives 1 + (0 + 1 * 2) * 3
    // = 7. An index outside the list reads as 0.
    return m_Values.value(int((i - 1) + ((j - 1) + (k - 1) * m_Dims.j) * m_Dims.i));
}

CListSolution::CListSolution(QVector<double> values)
    : m_Values(std::move(values))
{
    for (SolutionRange &range : m_Ranges)
        range = IVariable::EmptyRange();
}

CFakeSolutionLookup::CFakeSolutionLookup()
{
    ISolutionLookup::Install(this);
}

CFakeSolutionLookup::~CFakeSolutionLookup()
{
    ISolutionLookup::Install(nullptr);
}

ISolution *CFakeSolutionLookup::GetSolution(qint64 variableId, qint64 simulationId, qint64 itemId, double time,
                                            const IVector3D &, const IVector3D &)
{
    ++m_nSolutionRequests;
    m_RequestTimes.append(time);
    // Neither time nor window affects the choice, and a miss has already been counted above.
    const auto found = m_Solutions.constFind(std::make_tuple(variableId, simulationId, itemId));
    return found == m_Solutions.constEnd() ? nullptr : found->get();
}

bool CFakeSolutionLookup::HasSolution(qint64 variableId, qint64 simulationId)
{
    return m_Provided.contains(std::make_tuple(variableId, simulationId));
}

IGrid *CFakeSolutionLookup::GetGrid(qint64 simulationId, qint64 itemId, qint64, double)
{
    return m_Grids.value(std::make_tuple(simulationId, itemId), nullptr);
}

void CFakeSolutionLookup::SetSolution(qint64 variableId, qint64 simulationId, qint64 itemId, ISolution *solution)
{
    // The map takes ownership, so hand each pointer over once; a second entry would delete it
    // twice. Grids stay the caller's.
    m_Solutions.insert(std::make_tuple(variableId, simulationId, itemId), std::shared_ptr<ISolution>(solution));
}

void CFakeSolutionLookup::SetGrid(qint64 simulationId, qint64 itemId, IGrid *grid)
{
    m_Grids.insert(std::make_tuple(simulationId, itemId), grid);
}
