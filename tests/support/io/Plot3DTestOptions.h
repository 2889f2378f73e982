#pragma once

#include "support/io/CPlot3DWriter.h"

#include <vector>

// Writer options for a file of the given PLOT3D grid or solution type code.
CPlot3DWriter::SOptions Plot3DGridOptions(quint32 code);
CPlot3DWriter::SOptions Plot3DSolutionOptions(quint32 code);

// Byte order and word widths to write a layout in besides the default.
struct SPlot3DWordVariant
{
    const char *name;
    bool swapBytes;
    int intSize;
    // Used for layouts with record markers.
    int markerSize;
};
extern const SPlot3DWordVariant kPlot3DWordVariants[2];
// The options with the variant's words.
CPlot3DWriter::SOptions WithWords(CPlot3DWriter::SOptions options, const SPlot3DWordVariant &variant);
// A 2-D single-precision iblank grid with 8-byte integers has the header
// and size of a 2-D double-precision grid without iblank, which is probed
// first: such a file is never told apart by its layout.
bool HasSizeTwinProbedFirst(const CPlot3DWriter::SOptions &options);
// Block dimensions for test files of these options: 7 x 5 x 3 and 4 x 6 x 5
// in 3-D, 9 x 5 and 6 x 12 in 2-D (the first only for single-grid options).
// Some headers and sizes fit the layouts of several codes (a 2-D
// single-precision q file with record markers and six points per block
// also fits the 2-D double-precision iblank grid layout, which is probed
// first); these sizes fit only their own.
std::vector<IVector3D> Plot3DSolutionTestDims(const CPlot3DWriter::SOptions &options);
