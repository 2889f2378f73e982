#pragma once

#include "io/plot3d/Plot3DLayout.h"
#include "io/plot3d/SPlot3DFormat.h"

#include <QtGlobal>

// Grid type codes name a grid file's format: 0 not recognised; 2-41 the
// PLOT3D variants (binary groups of eight at 2, 14, 26 and 34, formatted
// groups of four at 10 and 22); 42 structured CGNS; 45 STAR-CD ASCII
// vertex file; 46 unstructured CGNS.
enum : quint32
{
    GridCodeNone = 0,
    GridCodeFirstPlot3D = 2,
    GridCodeLastPlot3D = 41,
    GridCodeStructuredCgns = 42,
    GridCodeStarCdAscii = 45,
    GridCodeUnstructuredCgns = 46,
};

// What a grid type code says about its file.
struct SGridCodeTraits
{
    bool plot3D = false;
    bool formatted = false;
    bool doublePrecision = false;
    bool threeD = false;
    bool iblank = false;
    bool multiGrid = false;
    bool recordMarkers = false;
};

SGridCodeTraits GridCodeTraits(quint32 code);

bool IsDoublePrecisionFormat(quint32 code);
bool IsThreeDimensionalFormat(quint32 code);
bool HasIblankFormat(quint32 code);
bool IsMultiGridFormat(quint32 code);
bool HasRecordMarkersFormat(quint32 code);
// The PLOT3D text codes 10-13 and 22-25.
bool IsFormattedPlot3DFormat(quint32 code);
// Binary PLOT3D, the only PLOT3D files the grid reader loads.
bool IsBinaryPlot3DFormat(quint32 code);
bool IsStructuredGridCode(quint32 code);
bool IsUnstructuredGridCode(quint32 code);

// The layout a reader assumes for a file whose probe left no record.
SPlot3DFormat MakeDefaultGridFormat(quint32 code);

// The binary shape of a PLOT3D grid file: ndims coordinate arrays per
// point, then iblank integers when asked.
SPlot3DLayout Plot3DGridLayout(bool doublePrecision, bool multiGrid, bool threeD, bool iblank);
SPlot3DLayout GridCodeLayout(quint32 code);
