/*
 * Turns PLOT3D type codes into writer options for test files, using the traits the detection code
 * itself gives for each code. Options start from a grid or solution code, may then be changed to
 * other word sizes by WithWords, and finally select block dimensions.
 */
#include "support/io/Plot3DTestOptions.h"

#include "io/detection/GridTypeCodes.h"
#include "io/detection/SolutionTypeCodes.h"

const SPlot3DWordVariant kPlot3DWordVariants[2] = {{"machine order", false, 4, 4},
                                                   {"other order, long words", true, 8, 8}};

CPlot3DWriter::SOptions Plot3DGridOptions(quint32 code)
{
    const SGridCodeTraits traits = GridCodeTraits(code);
    CPlot3DWriter::SOptions options;
    options.kind = CPlot3DWriter::KindGrid;
    options.threeD = traits.threeD;
    options.doublePrecision = traits.doublePrecision;
    options.multiGrid = traits.multiGrid;
    options.iblank = traits.iblank;
    // Zero means a layout without record markers, and WithWords relies on that.
    options.markerSize = traits.recordMarkers ? 4 : 0;
    options.formatted = traits.formatted;
    return options;
}

CPlot3DWriter::SOptions WithWords(CPlot3DWriter::SOptions options, const SPlot3DWordVariant &variant)
{
    options.swapBytes = variant.swapBytes;
    options.intSize = variant.intSize;
    // A layout without markers must stay so: setting 8 here regardless would turn it into the
    // layout of another code.
    if (options.markerSize != 0)
        options.markerSize = variant.markerSize;
    return options;
}

bool HasSizeTwinProbedFirst(const CPlot3DWriter::SOptions &options)
{
    // Each point takes 2 x 4 bytes of coordinates and 8 of iblank, 16 in all, the same as two
    // 8-byte coordinates without iblank. With 4-byte integers it would be 12, and the sizes would
    // differ.
    return options.kind == CPlot3DWriter::KindGrid && options.iblank && !options.threeD &&
           !options.doublePrecision && options.intSize == 8;
}

CPlot3DWriter::SOptions Plot3DSolutionOptions(quint32 code)
{
    const SSolutionCodeTraits traits = SolutionCodeTraits(code);
    CPlot3DWriter::SOptions options;
    switch (traits.kind) {
    case SolutionKindQ:
        options.kind = CPlot3DWriter::KindQ;
        break;
    case SolutionKindFunction:
        options.kind = CPlot3DWriter::KindFunction;
        break;
    case SolutionKindIblankGrid:
        options.kind = CPlot3DWriter::KindGrid;
        options.iblank = true;
        break;
    // Both kinds give a plain grid without iblank, so a code of no solution kind still yields
    // usable options.
    case SolutionKindGrid:
    case SolutionKindNone:
        options.kind = CPlot3DWriter::KindGrid;
        break;
    }
    options.threeD = traits.threeD;
    options.doublePrecision = traits.doublePrecision;
    options.multiGrid = traits.multiGrid;
    options.markerSize = traits.recordMarkers ? 4 : 0;
    return options;
}

std::vector<IVector3D> Plot3DSolutionTestDims(const CPlot3DWriter::SOptions &options)
{
    // A 2-D block keeps three dimensions, with 1 as the last.
    const IVector3D first = options.threeD ? IVector3D{7, 5, 3} : IVector3D{9, 5, 1};
    if (!options.multiGrid)
        return {first};
    return {first, options.threeD ? IVector3D{4, 6, 5} : IVector3D{6, 12, 1}};
}
