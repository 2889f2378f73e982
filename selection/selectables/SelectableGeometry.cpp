/*
 * Finds where a scalar field is lowest and highest on a grid, and trims cut results to their used
 * length. Fetch gathers the grid, values and mask for one time; a walk then reads them and updates
 * the record. The structured walk covers an index box, while the unstructured one tries the stored
 * cell values first and falls back to the nodes. Both compare with what the record already holds,
 * so its starting values matter and several walks can add to one record.
 */
#include "selection/selectables/SelectableGeometry.h"

#include "data/grid/CUnstructuredGrid.h"
#include "data/grid/IGrid.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/CSolutionCGNS.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

#include <algorithm>
#include <vector>

namespace
{
const IVector3D kBlockLow{1, 1, 1};
const IVector3D kBlockHigh{32000, 32000, 32000};
} // namespace

// True only means that the variable is known; the walks check for absent grids and values
// themselves. The mask and cellGrid are set under conditions and never cleared here, so a fetch
// needs a fresh object.
bool SExtremeSources::Fetch(qint64 simulationId, qint64 itemId, qint64 variableId, double time, bool cellPositions)
{
    CVariableManager *variables = CVariableManager::Instance();
    if (variableId == -1 || variables->IndexOf(variableId) < 0)
        return false;
    const IVariable *variable = variables->FindVariable(variableId);
    CGridManager &grids = CGridManager::Instance();
    CSolutionManager &solutions = CSolutionManager::Instance();
    grid.Reset(grids.GetTransformedGrid(simulationId, itemId, time));
    values.Reset(solutions.GetSolution(variableId, simulationId, itemId, time, kBlockLow, kBlockHigh));
    // The location also selects the blanking variable, so the mask belongs to the same kind of
    // place as the values.
    const qint32 location = variable ? variable->GetDataLocation() : 1;
    if (const IVariable *blanking = variables->FindBlankingVariable(simulationId, location))
        mask.Reset(solutions.GetSolution(blanking->GetId(), simulationId, itemId, time, kBlockLow, kBlockHigh));
    if (cellPositions && location == 2)
        cellGrid.Reset(grids.getGrid(simulationId, itemId, 1, time));
    return true;
}

// Narrows lo and hi in place: 1..32000 becomes 1..50 on an axis where the grid runs from 1 to 50.
// On false the axes after the empty one are left as they came, so the box must not be used then.
bool ClipToGrid(const IGrid &grid, IVector3D &lo, IVector3D &hi)
{
    const IVector3D low = grid.GetIndexMin();
    const IVector3D high = grid.GetIndexMax();
    for (int axis = 0; axis < 3; ++axis) {
        lo.At(axis) = std::max(lo.At(axis), low.At(axis));
        hi.At(axis) = std::min(hi.At(axis), high.At(axis));
        if (lo.At(axis) > hi.At(axis))
            return false;
    }
    return true;
}

// order must name each axis once; {2, 1, 0} runs axis 0 fastest. Equal values do not replace the
// record, so order also decides which of several equal extremes is reported: the first one walked.
// A NaN fails both comparisons and is passed over.
void WalkStructuredExtreme(SScalarExtreme &record, const SExtremeSources &sources, const IVector3D &lo,
                           const IVector3D &hi, const int order[3])
{
    IGrid *positions = sources.Positions();
    auto *values = dynamic_cast<IStructredSolution *>(sources.values.Get());
    auto *mask = dynamic_cast<IStructredSolution *>(sources.mask.Get());
    IVector3D low = lo;
    IVector3D high = hi;
    if (!positions || !values || !ClipToGrid(*positions, low, high))
        return;
    IVector3D ijk;
    for (ijk.At(order[0]) = low.At(order[0]); ijk.At(order[0]) <= high.At(order[0]); ++ijk.At(order[0])) {
        for (ijk.At(order[1]) = low.At(order[1]); ijk.At(order[1]) <= high.At(order[1]); ++ijk.At(order[1])) {
            for (ijk.At(order[2]) = low.At(order[2]); ijk.At(order[2]) <= high.At(order[2]);
                 ++ijk.At(order[2])) {
                if (mask && mask->GetValueAt(ijk.i, ijk.j, ijk.k) != 1.0)
                    continue;
                const double v = values->GetValueAt(ijk.i, ijk.j, ijk.k);
                if (v < record.minValue) {
                    record.minValue = v;
                    record.minPoint = positions->GetNodeAtIJK(ijk);
                    record.minIJK = ijk;
                }
                if (v > record.maxValue) {
                    record.maxValue = v;
                    record.maxPoint = positions->GetNodeAtIJK(ijk);
                    record.maxIJK = ijk;
                }
            }
        }
    }
}

namespace
{
// The cells of a cell-centred field of the file with their own values, each
// at the mean of its nodes; false for any other field, or a blanked one.
bool WalkCellExtreme(SScalarExtreme &record, const SExtremeSources &sources)
{
    auto *cells = dynamic_cast<CSolutionCGNS *>(sources.values.Get());
    IGrid *grid = sources.grid.Get();
    // A false result sends the caller on to the nodes, where the mask is applied. True ends the
    // search even if no cell beat the record.
    if (!cells || cells->GetDataLocation() != 2 || sources.mask || !grid)
        return false;
    // When the grid is not unstructured itself, its root grid supplies the nodes of each cell,
    // while the positions still come from the grid.
    const auto *zone = dynamic_cast<const CUnstructuredGrid *>(grid);
    if (!zone)
        zone = dynamic_cast<const CUnstructuredGrid *>(grid->GetRootGrid());
    if (!zone)
        return false;
    const qint64 count = std::min(zone->GetElementTableSize(), cells->GetStoredCount());
    std::vector<qint64> nodes;
    // Runs only for a value that beats the record, which spares averaging the nodes of the other
    // cells. The empty check avoids a division by zero.
    const auto centre = [&](qint64 cell) {
        DVector3D sum;
        zone->GetElementNodes(cell, nodes);
        for (const qint64 node : nodes)
            sum.AddInPlace(grid->GetNode(node));
        return nodes.empty() ? sum : sum * (1.0 / double(nodes.size()));
    };
    for (qint64 e = 0; e < count; ++e) {
        const double v = cells->GetCellValue(e);
        if (v < record.minValue) {
            record.minValue = v;
            record.minPoint = centre(e);
            // The position is a cell centre, so no node number applies; -1 also replaces one left
            // by an earlier walk.
            record.minNode = -1;
        }
        if (v > record.maxValue) {
            record.maxValue = v;
            record.maxPoint = centre(e);
            record.maxNode = -1;
        }
    }
    return true;
}
} // namespace

void WalkUnstructuredExtreme(SScalarExtreme &record, const SExtremeSources &sources)
{
    IGrid *positions = sources.Positions();
    ISolution *values = sources.values.Get();
    ISolution *mask = sources.mask.Get();
    if (!positions || !values || WalkCellExtreme(record, sources))
        return;
    const qint64 count = positions->GetNodeCount();
    for (qint64 n = 0; n < count; ++n) {
        if (mask && mask->GetValue(n) != 1.0)
            continue;
        const double v = values->GetValue(n);
        if (v < record.minValue) {
            record.minValue = v;
            record.minPoint = positions->GetNode(n);
            record.minNode = n;
        }
        if (v > record.maxValue) {
            record.maxValue = v;
            record.maxPoint = positions->GetNode(n);
            record.maxNode = n;
        }
    }
}

void TrimCutOutput(SGridCutOutput &out)
{
    // A negative count is raised to 0 first, because as size_t it would become a huge length. The
    // point lists share one index and so get the same length.
    const size_t points = size_t(std::max<qint64>(0, out.pointCount));
    out.points.resize(points);
    out.firstNodes.resize(points);
    out.secondNodes.resize(points);
    out.weights.resize(points);
    out.uniquePoints.resize(size_t(std::max<qint64>(0, out.uniqueCount)));
}
