#pragma once

#include "core/items/SScalarExtreme.h"
#include "data/grid/IGrid.h"
#include "data/memory/TDisposeHandle.h"
#include "data/solution/ISolution.h"

struct SGridCutOutput;

// What a scalar-extreme search reads at one time: the grid, the values, the
// mask at the variable's data location and the grid positions come from
// (the cell grid for cell-centred data when asked and present). Every
// handle is given back when the sources go.
struct SExtremeSources
{
    TDisposeHandle<IGrid> grid;
    TDisposeHandle<IGrid> cellGrid;
    TDisposeHandle<ISolution> values;
    TDisposeHandle<ISolution> mask;

    // False when the variable is -1 or unknown to the variable registry.
    bool Fetch(qint64 simulationId, qint64 itemId, qint64 variableId, double time, bool cellPositions);
    IGrid *Positions() const { return cellGrid ? cellGrid.Get() : grid.Get(); }
};

// Walks the structured index box, order[0] the outermost axis, and takes a
// value strictly below the minimum or above the maximum with its position
// and (i, j, k); nodes whose mask is not exactly 1.0 are skipped, and the
// box is cut to the grid's index range first.
void WalkStructuredExtreme(SScalarExtreme &record, const SExtremeSources &sources, const IVector3D &lo,
                           const IVector3D &hi, const int order[3]);
// The same over every node of an unstructured grid, storing node numbers.
void WalkUnstructuredExtreme(SScalarExtreme &record, const SExtremeSources &sources);
// The box cut to the grid's index range; false when nothing is left.
bool ClipToGrid(const IGrid &grid, IVector3D &lo, IVector3D &hi);

// Trims the four point lists of a cut to its point count and the unique
// list to its unique count (emptied at 0).
void TrimCutOutput(SGridCutOutput &out);
