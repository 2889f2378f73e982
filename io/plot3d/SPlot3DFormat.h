#pragma once

#include <QtGlobal>

// The binary layout of one PLOT3D grid or solution file, as found by the
// type probes.
struct SPlot3DFormat
{
    // The record has been filled; an unfilled record counts as none.
    bool known = false;
    // Non-zero for a text file.
    qint32 formatted = 0;
    // The file's byte order is the reverse of the machine's: every integer,
    // real and record marker is byte-reversed when read.
    bool swapBytes = false;
    quint8 intSize = 4;
    quint8 realSize = 4;
    // Bytes of a Fortran record marker: 0 (none), 4 or 8.
    quint8 markerSize = 0;
    bool multiGrid = false;
    bool threeD = false;
    bool iblank = false;

    // Record markers frame the records of this file.
    bool UsesMarkers() const { return formatted == 0 && markerSize != 0; }
    int Dimensions() const { return threeD ? 3 : 2; }
};
