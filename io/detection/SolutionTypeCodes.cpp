/*
 * Decodes a solution type code into its traits and derives the default format, the layout and the
 * variable count from them. SolutionCodeTraits does the decoding and the other functions take
 * their answers from it, so the numbering lives in the two tables and its arithmetic. Nothing is
 * stored between calls. A code outside the four PLOT3D groups, 0 and 42 among them, yields the
 * default traits.
 */
#include "io/detection/SolutionTypeCodes.h"

namespace {

struct SGroup
{
    quint32 first;
    bool doublePrecision;
    bool threeD;
};
// The groups span sixteen codes each and do not overlap, so at most one of them matches a code.
constexpr SGroup kGroups[] = {{49, true, true}, {65, false, true}, {81, true, false}, {97, false, false}};

// Indexed by offset / 4, so the order here is part of the code numbering.
constexpr Plot3DSolutionKind_e kKinds[] = {SolutionKindQ, SolutionKindFunction, SolutionKindIblankGrid,
                                           SolutionKindGrid};

} // namespace

SSolutionCodeTraits SolutionCodeTraits(quint32 code)
{
    SSolutionCodeTraits traits;
    for (const SGroup &group : kGroups) {
        if (code < group.first || code >= group.first + 16)
            continue;
        // Code 70 falls in the group at 65 with offset 5: 5 / 4 = 1 is a function file, 5 % 4 = 1
        // has record markers, 5 % 2 = 1 is single-grid.
        const quint32 offset = code - group.first;
        traits.kind = kKinds[offset / 4];
        traits.doublePrecision = group.doublePrecision;
        traits.threeD = group.threeD;
        traits.recordMarkers = offset % 4 < 2;
        traits.multiGrid = offset % 2 == 0;
    }
    return traits;
}

bool IsSolutionCodeSetA(quint32 code)
{
    return SolutionCodeTraits(code).kind == SolutionKindQ;
}

bool IsSolutionCodeSetB(quint32 code)
{
    return SolutionCodeTraits(code).kind == SolutionKindFunction;
}

bool IsDoublePrecisionSolutionCode(quint32 code)
{
    return SolutionCodeTraits(code).doublePrecision;
}

qint32 GetSolutionCodePrecision(quint32 code)
{
    return IsDoublePrecisionSolutionCode(code) ? 1 : 0;
}

bool IsThreeDimensionalSolutionCode(quint32 code)
{
    return SolutionCodeTraits(code).threeD;
}

SPlot3DFormat MakeDefaultSolutionFormat(quint32 code)
{
    const SSolutionCodeTraits traits = SolutionCodeTraits(code);
    SPlot3DFormat format;
    // Set for whatever code is given; an unrecognised one gets 4-byte reals and no markers.
    format.known = true;
    format.formatted = 0;
    format.swapBytes = false;
    format.intSize = 4;
    format.realSize = traits.doublePrecision ? 8 : 4;
    format.markerSize = traits.recordMarkers ? 4 : 0;
    format.multiGrid = traits.multiGrid;
    format.threeD = traits.threeD;
    format.iblank = traits.kind == SolutionKindIblankGrid;
    return format;
}

SPlot3DLayout SolutionLayout(quint32 code)
{
    const SSolutionCodeTraits traits = SolutionCodeTraits(code);
    SPlot3DLayout layout;
    layout.doublePrecision = traits.doublePrecision;
    layout.multiGrid = traits.multiGrid;
    layout.threeD = traits.threeD;
    layout.iblank = traits.kind == SolutionKindIblankGrid;
    layout.variablesInHeader = traits.kind == SolutionKindFunction;
    layout.blockHeaderReals = traits.kind == SolutionKindQ ? 4 : 0;
    layout.arraysPerPoint = traits.kind == SolutionKindQ ? layout.Dimensions() + 2 : layout.Dimensions();
    return layout;
}

// The block matters for function files alone; the other kinds follow from the code.
qint64 SolutionVariableCount(quint32 code, const SPlot3DBlockHeader &block)
{
    const SSolutionCodeTraits traits = SolutionCodeTraits(code);
    const qint64 dimensions = traits.threeD ? 3 : 2;
    switch (traits.kind) {
    case SolutionKindQ:
        return dimensions + 2;
    case SolutionKindFunction:
        return block.variables;
    case SolutionKindIblankGrid:
        return dimensions + 1;
    case SolutionKindGrid:
        return dimensions;
    case SolutionKindNone:
        break;
    }
    return 0;
}
