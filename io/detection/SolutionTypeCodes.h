#pragma once

#include "io/plot3d/Plot3DLayout.h"
#include "io/plot3d/SPlot3DFormat.h"

#include <QtGlobal>

// Solution type codes name a solution file's format: 0 not recognised; 42
// structured CGNS; 49-112 binary PLOT3D in four groups of sixteen (3-D
// double at 49, 3-D single at 65, 2-D double at 81, 2-D single at 97).
// Within a group: q files at +0, function files at +4, grid files with
// iblank at +8 and without at +12; within each kind: record markers and
// multi-grid +0, record markers +1, multi-grid +2, neither +3.
enum : quint32
{
    SolutionCodeNone = 0,
    SolutionCodeStructuredCgns = 42,
    SolutionCodeFirstPlot3D = 49,
    SolutionCodeLastPlot3D = 112,
};

enum Plot3DSolutionKind_e
{
    SolutionKindNone,
    SolutionKindQ,
    SolutionKindFunction,
    SolutionKindIblankGrid,
    SolutionKindGrid,
};

struct SSolutionCodeTraits
{
    Plot3DSolutionKind_e kind = SolutionKindNone;
    bool doublePrecision = false;
    bool threeD = false;
    bool multiGrid = false;
    bool recordMarkers = false;
};

SSolutionCodeTraits SolutionCodeTraits(quint32 code);

// q files.
bool IsSolutionCodeSetA(quint32 code);
// Function files.
bool IsSolutionCodeSetB(quint32 code);
bool IsDoublePrecisionSolutionCode(quint32 code);
// 1 for the double-precision PLOT3D codes, 0 for every other code.
qint32 GetSolutionCodePrecision(quint32 code);
bool IsThreeDimensionalSolutionCode(quint32 code);

SPlot3DFormat MakeDefaultSolutionFormat(quint32 code);
// The binary shape of a PLOT3D solution code's files.
SPlot3DLayout SolutionLayout(quint32 code);
// Variables per point of a block: q files 5 (3-D) or 4 (2-D); function
// files the block's own count; grid files their coordinates and then one
// iblank variable (also for files without iblank, where it is 1
// everywhere) but the count of those files leaves it out.
qint64 SolutionVariableCount(quint32 code, const SPlot3DBlockHeader &block);
