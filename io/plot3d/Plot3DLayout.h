#pragma once

#include "foundation/geometry/IVector3D.h"
#include "io/plot3d/SPlot3DFormat.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class QIODevice;

// The shape of a binary PLOT3D file as a grid or solution type code gives
// it: an optional block count, a dimension record with a fixed number of
// integers per block, then per block an optional record of header reals and
// one record of point arrays (plus iblank integers).
struct SPlot3DLayout
{
    bool doublePrecision = false;
    bool multiGrid = false;
    bool threeD = false;
    bool iblank = false;
    // Function files: the dimension record holds one more integer per
    // block, the block's number of arrays.
    bool variablesInHeader = false;
    // q files: a record of four reals before each block's arrays.
    int blockHeaderReals = 0;
    // Arrays of reals per point when the header does not give them.
    int arraysPerPoint = 0;

    int Dimensions() const { return threeD ? 3 : 2; }
    int HeaderInts() const { return Dimensions() + (variablesInHeader ? 1 : 0); }
    int RealSize() const { return doublePrecision ? 8 : 4; }
};

// Limits a header must keep to.
constexpr qint64 kMaxPlot3DBlocks = 10000;
constexpr qint64 kMaxPlot3DDimension = 32000;
constexpr qint64 kMaxPlot3DVariables = 100;

// Tries the byte orders and integer widths (and, with markers, the marker
// widths) in their fixed order; the first whose header implies exactly the
// file's size gives the format.
std::optional<SPlot3DFormat> ProbeRawPlot3DLayout(const QString &path, const SPlot3DLayout &layout);
std::optional<SPlot3DFormat> ProbeFortranPlot3DLayout(const QString &path, const SPlot3DLayout &layout);
// The file size that the header of the first trial (in the probes' order)
// with a valid header implies, whatever the file's own size; none when no
// trial reads a valid header. Tells why a file fits no layout. A size
// beyond the largest qint64 gives the largest qint64.
std::optional<qint64> ImpliedPlot3DSize(const QString &path, const SPlot3DLayout &layout, bool recordMarkers);

// One block of a dimension record.
struct SPlot3DBlockHeader
{
    IVector3D dims{1, 1, 1};
    // The block's array count when the header carries it, else 0.
    qint64 variables = 0;
};

// The outcome of reading a dimension record.
struct SPlot3DHeader
{
    bool countFits = true;
    // When the declared block count cannot fit: what was declared, how many
    // blocks fit in the bytes left and how many bytes were left.
    qint64 declared = 0;
    qint64 fit = 0;
    qint64 remaining = 0;
    std::vector<SPlot3DBlockHeader> blocks;
};

// Reads the block count and dimension record of an open file from its
// start. A count that cannot fit in the rest of the file reads no further;
// a record that ends early leaves the missing dimensions at 1.
SPlot3DHeader ReadPlot3DHeader(QIODevice &file, const SPlot3DFormat &format, bool variablesInHeader);

// Opens the file and reads its dimension record with ReadPlot3DHeader;
// empty when the file cannot be opened or its block count cannot fit (a
// debug-log line at level 2 says so).
std::vector<SPlot3DBlockHeader> ReadPlot3DBlocks(const QString &path, const SPlot3DFormat &format,
                                                 bool variablesInHeader);

std::vector<IVector3D> BlockDimensions(const std::vector<SPlot3DBlockHeader> &blocks);

// Where a block lies in its file.
struct SPlot3DBlockPosition
{
    // q files: the block's four header reals.
    qint64 headerOffset = 0;
    // The first value of the block's first array.
    qint64 dataOffset = 0;
    qint64 points = 0;
    // Arrays of reals of the block (iblank integers not counted).
    qint64 arrays = 0;
};

// Position of block index of the blocks of a file, computed from the
// header alone; no earlier block is read.
SPlot3DBlockPosition LocatePlot3DBlock(const SPlot3DFormat &format, const SPlot3DLayout &layout,
                                       const std::vector<SPlot3DBlockHeader> &blocks, size_t index);

// The blocks of a file with where each begins, found in one pass over the
// header, so that the reads of one block each cost nothing per block of
// the file.
struct SPlot3DBlockTable
{
    SPlot3DFormat format;
    SPlot3DLayout layout;
    std::vector<SPlot3DBlockHeader> blocks;
    // Of each block, where its header reals (or, without them, its data) begin.
    std::vector<qint64> headerOffsets;

    // LocatePlot3DBlock of the block; index within the blocks.
    SPlot3DBlockPosition Position(size_t index) const;
};
SPlot3DBlockTable LocatePlot3DBlocks(const SPlot3DFormat &format, const SPlot3DLayout &layout,
                                     std::vector<SPlot3DBlockHeader> blocks);
