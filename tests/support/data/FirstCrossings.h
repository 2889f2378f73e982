#pragma once

#include "data/grid/cuts/SGridCutOutput.h"

#include <QtGlobal>

#include <vector>

// The points from `first` to the output's point count that are the first of
// their crossing, in one plain pass: a crossing at an end of its edge
// (weight 1 or 0) is that node's, any other the edge's.
std::vector<qint64> FirstOfEachCrossing(const SGridCutOutput &out, qint64 first);

// The output's unique points.
std::vector<qint64> UniquePointsOf(const SGridCutOutput &out);
