/*
 * Translates a solution type code into writer options by way of its traits, and supplies block
 * dimensions to suit those options. The dimensions depend only on threeD and multiGrid, not on the
 * kind or precision.
 */
#include "support/Plot3DSolutionOptions.h"

#include "io/SolutionTypeCodes.h"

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
    // The writer has no separate kind for this case: it is a grid with the iblank flag set.
    case SolutionKindIblankGrid:
        options.kind = CPlot3DWriter::KindGrid;
        options.iblank = true;
        break;
    // A code whose kind is SolutionKindNone also gets the options of a plain grid.
    case SolutionKindGrid:
    case SolutionKindNone:
        options.kind = CPlot3DWriter::KindGrid;
        break;
    }
    options.threeD = traits.threeD;
    options.doublePrecision = traits.doublePrecision;
    options.multiGrid = traits.multiGrid;
    // Size in bytes of a record marker; 0 means none are written.
    options.markerSize = traits.recordMarkers ? 4 : 0;
    return options;
}

std::vector<IVector3D> Plot3DSolutionTestDims(const CPlot3DWriter::SOptions &options)
{
    const IVector3D first = options.threeD ? IVector3D{7, 5, 3} : IVector3D{9, 5, 1};
    if (!options.multiGrid)
        return {first};
    // The blocks differ in point count, 105 and 120 in 3-D, 45 and 72 in 2-D, so mixing them up
    // changes the sizes.
    return {first, options.threeD ? IVector3D{4, 6, 5} : IVector3D{6, 12, 1}};
}
