#pragma once

#include "support/CPlot3DWriter.h"

#include <vector>

// Writer options for a file of the given PLOT3D solution type code.
CPlot3DWriter::SOptions Plot3DSolutionOptions(quint32 code);
// Block dimensions for test files of these options: 7 x 5 x 3 and 4 x 6 x 5
// in 3-D, 9 x 5 and 6 x 12 in 2-D (the first only for single-grid options).
// Some headers and sizes fit the layouts of several codes (a 2-D
// single-precision q file with record markers and six points per block
// also fits the 2-D double-precision iblank grid layout, which is probed
// first); these sizes fit only their own.
std::vector<IVector3D> Plot3DSolutionTestDims(const CPlot3DWriter::SOptions &options);
