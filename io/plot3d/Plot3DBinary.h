#pragma once

#include "io/plot3d/SPlot3DFormat.h"

#include <QtGlobal>

class QFileDevice;
class QIODevice;

// Binary reading helpers shared by the PLOT3D grid and solution readers.

// One integer of the format's width (4 bytes sign-extended, or 8), in the
// file's byte order; the default when the file ends first.
qint64 ReadBinaryInt(QIODevice &file, const SPlot3DFormat &format, qint64 defaultValue);
// Reads count integers into values; stops at the first short read and
// returns false, leaving the remaining entries as they were.
bool ReadBinaryInts(QIODevice &file, const SPlot3DFormat &format, qint64 count, qint64 *values);
// One record marker of the format's marker width; -1 when the width is
// neither 4 nor 8 (nothing is read) or the file ends first.
qint64 ReadRecordMarker(QIODevice &file, const SPlot3DFormat &format);

// Reverse the byte order of each element in place.
void SwapBytes4(void *array, qint64 count);
void SwapBytes8(void *array, qint64 count);
// SwapBytes4 or SwapBytes8 by element size; nothing for another size.
void SwapBytes(void *array, qint64 count, int size);

enum Plot3DRead_e
{
    Plot3DReadOk,
    Plot3DReadSeekFailed,
    // The file ends before the last value; nothing is read then.
    Plot3DReadShort,
};

// Reads count values of size bytes from offset into values, byte-reversed
// when swap is set: a large array of a file with a descriptor in slices on
// all cores, anything else in one bulk read. The file is left after the
// values.
Plot3DRead_e ReadPlot3DValues(QFileDevice &file, qint64 offset, qint64 count, int size, bool swap, void *values);
