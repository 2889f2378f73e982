/*
 * Turns a grid type code into the traits of its file and builds formats and layouts from them.
 * GridCodeTraits finds the group that holds the code and reads the remaining traits from the
 * offset within it. The single-trait queries, MakeDefaultGridFormat and GridCodeLayout all go
 * through it, so a change to the group tables reaches them too.
 */
#include "io/detection/GridTypeCodes.h"

namespace {

// First code of each binary group of eight: 3-D, 2-D, 3-D with iblank,
// 2-D with iblank.
struct SBinaryGroup
{
    quint32 first;
    bool threeD;
    bool iblank;
};
// With the formatted groups these ranges cover 2 to 41 without gap or overlap, so the order of the
// search does not matter.
constexpr SBinaryGroup kBinaryGroups[] = {{2, true, false}, {14, false, false}, {26, true, true}, {34, false, true}};

// First code of each formatted group of four.
struct SFormattedGroup
{
    quint32 first;
    bool threeD;
};
constexpr SFormattedGroup kFormattedGroups[] = {{10, true}, {22, false}};

} // namespace

SGridCodeTraits GridCodeTraits(quint32 code)
{
    SGridCodeTraits traits;
    // The plot3D trait stays false here, so 42 is neither a binary nor a formatted PLOT3D code.
    if (code == GridCodeStructuredCgns) {
        traits.doublePrecision = true;
        traits.threeD = true;
        traits.multiGrid = true;
        return traits;
    }
    for (const SBinaryGroup &group : kBinaryGroups) {
        if (code < group.first || code >= group.first + 8)
            continue;
        const quint32 offset = code - group.first;
        traits.plot3D = true;
        traits.threeD = group.threeD;
        traits.iblank = group.iblank;
        // Double precision fills the first half, record markers the first pair of each half, and
        // even offsets are multi-grid: code 39 is offset 5 from 34, so single precision, with
        // markers, one grid.
        traits.doublePrecision = offset < 4;
        traits.recordMarkers = offset % 4 < 2;
        traits.multiGrid = offset % 2 == 0;
        return traits;
    }
    for (const SFormattedGroup &group : kFormattedGroups) {
        if (code < group.first || code >= group.first + 4)
            continue;
        const quint32 offset = code - group.first;
        traits.plot3D = true;
        traits.formatted = true;
        traits.threeD = group.threeD;
        // Pairs again: code 12 is offset 2 from 10, so single precision and multi-grid.
        traits.doublePrecision = offset < 2;
        traits.multiGrid = offset % 2 == 0;
        return traits;
    }
    // An unknown code has every trait false.
    return traits;
}

bool IsDoublePrecisionFormat(quint32 code)
{
    return GridCodeTraits(code).doublePrecision;
}

bool IsThreeDimensionalFormat(quint32 code)
{
    return GridCodeTraits(code).threeD;
}

bool HasIblankFormat(quint32 code)
{
    return GridCodeTraits(code).iblank;
}

bool IsMultiGridFormat(quint32 code)
{
    return GridCodeTraits(code).multiGrid;
}

bool HasRecordMarkersFormat(quint32 code)
{
    return GridCodeTraits(code).recordMarkers;
}

bool IsFormattedPlot3DFormat(quint32 code)
{
    return GridCodeTraits(code).formatted;
}

bool IsBinaryPlot3DFormat(quint32 code)
{
    const SGridCodeTraits traits = GridCodeTraits(code);
    return traits.plot3D && !traits.formatted;
}

bool IsStructuredGridCode(quint32 code)
{
    return code >= GridCodeFirstPlot3D && code <= GridCodeStructuredCgns;
}

bool IsUnstructuredGridCode(quint32 code)
{
    return code == GridCodeStarCdAscii || code == GridCodeUnstructuredCgns;
}

SPlot3DFormat MakeDefaultGridFormat(quint32 code)
{
    const SGridCodeTraits traits = GridCodeTraits(code);
    SPlot3DFormat format;
    format.known = true;
    // The STAR-CD code has no PLOT3D traits, so its text form is added by hand.
    format.formatted = (traits.formatted || code == GridCodeStarCdAscii) ? 1 : 0;
    format.swapBytes = false;
    format.intSize = 4;
    format.realSize = traits.doublePrecision ? 8 : 4;
    format.markerSize = (format.formatted == 0 && traits.recordMarkers) ? 4 : 0;
    format.multiGrid = traits.multiGrid;
    format.threeD = traits.threeD;
    format.iblank = traits.iblank;
    return format;
}

SPlot3DLayout Plot3DGridLayout(bool doublePrecision, bool multiGrid, bool threeD, bool iblank)
{
    SPlot3DLayout layout;
    layout.doublePrecision = doublePrecision;
    layout.multiGrid = multiGrid;
    layout.threeD = threeD;
    layout.iblank = iblank;
    // One array per coordinate, asked for once threeD is set.
    layout.arraysPerPoint = layout.Dimensions();
    return layout;
}

SPlot3DLayout GridCodeLayout(quint32 code)
{
    const SGridCodeTraits traits = GridCodeTraits(code);
    return Plot3DGridLayout(traits.doublePrecision, traits.multiGrid, traits.threeD, traits.iblank);
}
