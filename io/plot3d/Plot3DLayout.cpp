/*
 * Works out how a binary PLOT3D file is stored and where its blocks lie. The probes try marker
 * widths, integer widths and byte orders in turn, compute the file size each header would imply,
 * and take the first that equals the real size. With a format settled, ReadPlot3DHeader reads the
 * block dimensions, and the locating functions turn them into byte offsets. The record arithmetic
 * exists twice, in TrialSize and in WalkPlot3DBlocks with PositionAt, and a change to one must be
 * made in the other.
 */
#include "io/plot3d/Plot3DLayout.h"

#include "foundation/CDebugLog.h"
#include "io/plot3d/Plot3DBinary.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

// Sums of sizes stop at the largest qint64 instead of overflowing.
qint64 SaturatingAdd(qint64 sum, qint64 term)
{
    qint64 result = 0;
    return __builtin_add_overflow(sum, term, &result) ? std::numeric_limits<qint64>::max() : result;
}

bool InRange(qint64 value, qint64 low, qint64 high)
{
    return value >= low && value <= high;
}

// One trial of a layout with a given format (integer width, byte order,
// marker width): the file size its header implies, or none when the header
// is not valid. With withinFile the trial stops as soon as the implied size
// passes the file's (and gives none).
std::optional<qint64> TrialSize(QFile &file, const SPlot3DLayout &layout, const SPlot3DFormat &format,
                                bool withinFile)
{
    // One open file serves all trials, so each has to start again from the beginning.
    if (!file.seek(0))
        return std::nullopt;
    const qint64 size = file.size();
    const qint64 intSize = format.intSize;
    const qint64 mk = format.markerSize;
    const qint64 realSize = layout.RealSize();
    const int headerInts = layout.HeaderInts();

    qint64 n = 1;
    qint64 expected = 0;
    if (layout.multiGrid) {
        // A Fortran record has its byte count before and after it. This one holds a single
        // integer, so both markers must equal the integer width.
        if (mk != 0 && ReadRecordMarker(file, format) != intSize)
            return std::nullopt;
        // The default of -1 makes a file that ends here fail the range check below.
        n = ReadBinaryInt(file, format, -1);
        if (mk != 0 && ReadRecordMarker(file, format) != intSize)
            return std::nullopt;
        if (!InRange(n, 1, kMaxPlot3DBlocks))
            return std::nullopt;
        expected += intSize + 2 * mk;
    }
    // The dimension record, and per block the markers of its records and
    // its header reals.
    expected += n * headerInts * intSize + 2 * mk;
    // Example: one 3-D block without header reals, with 4-byte integers and markers, has 3 * 4 + 8
    // = 20 bytes of dimension record and 8 bytes of data markers. With 10 x 10 x 10 points and
    // three 4-byte arrays, 12000 bytes follow, so the implied size is 12028.
    expected += n * 2 * mk;
    if (layout.blockHeaderReals > 0)
        expected += n * (layout.blockHeaderReals * realSize + 2 * mk);
    // A block count too large for the file ends the trial here, before the loop reads any
    // dimensions.
    if (withinFile && expected > size)
        return std::nullopt;

    const qint64 dimensionRecordBytes = n * headerInts * intSize;
    // The dimensions of all blocks share one record, so its marker covers n blocks and not just
    // the first.
    if (mk != 0 && ReadRecordMarker(file, format) != dimensionRecordBytes)
        return std::nullopt;
    qint64 values[4] = {1, 1, 1, 1};
    for (qint64 b = 0; b < n; ++b) {
        if (!ReadBinaryInts(file, format, headerInts, values))
            return std::nullopt;
        const qint64 ni = values[0];
        const qint64 nj = values[1];
        const qint64 nk = layout.threeD ? values[2] : 1;
        if (!InRange(ni, 1, kMaxPlot3DDimension) || !InRange(nj, 1, kMaxPlot3DDimension) ||
            !InRange(nk, 1, kMaxPlot3DDimension))
            return std::nullopt;
        const qint64 arrays = layout.variablesInHeader ? values[headerInts - 1] : layout.arraysPerPoint;
        if (!InRange(arrays, 1, kMaxPlot3DVariables))
            return std::nullopt;
        // The dimensions are range-checked before they are multiplied, so the product is built
        // from bounded factors only.
        const qint64 points = ni * nj * nk;
        expected = SaturatingAdd(expected, realSize * arrays * points);
        // The iblank integers belong to the block's data record, whose two markers are already
        // counted, so only their own bytes are added.
        if (layout.iblank)
            expected = SaturatingAdd(expected, intSize * points);
        if (withinFile && expected > size)
            return std::nullopt;
    }
    if (mk != 0 && ReadRecordMarker(file, format) != dimensionRecordBytes)
        return std::nullopt;
    // The markers of the block records are counted in this size but not read or compared.
    return expected;
}

bool TrialMatches(QFile &file, const SPlot3DLayout &layout, const SPlot3DFormat &format)
{
    // A trial without a size compares unequal to every file size, so an invalid header is no
    // match.
    return TrialSize(file, layout, format, true) == file.size();
}

SPlot3DFormat TrialFormat(const SPlot3DLayout &layout, int intSize, bool swap, int markerSize)
{
    SPlot3DFormat format;
    format.known = true;
    format.formatted = 0;
    format.swapBytes = swap;
    format.intSize = static_cast<quint8>(intSize);
    format.realSize = static_cast<quint8>(layout.RealSize());
    format.markerSize = static_cast<quint8>(markerSize);
    format.multiGrid = layout.multiGrid;
    format.threeD = layout.threeD;
    format.iblank = layout.iblank;
    return format;
}

std::optional<SPlot3DFormat> Probe(const QString &path, const SPlot3DLayout &layout,
                                   std::initializer_list<int> markerSizes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The order decides when several formats fit: the first marker width listed, then 4-byte
    // before 8-byte integers, then unswapped before swapped. That makes four trials without
    // markers and eight with them.
    for (const int markerSize : markerSizes) {
        for (const int intSize : {4, 8}) {
            for (const bool swap : {false, true}) {
                const SPlot3DFormat format = TrialFormat(layout, intSize, swap, markerSize);
                if (TrialMatches(file, layout, format))
                    return format;
            }
        }
    }
    return std::nullopt;
}

std::initializer_list<int> MarkerSizes(bool recordMarkers)
{
    // An initializer_list does not own its elements. Being static keeps them alive after the
    // return.
    static const std::initializer_list<int> withMarkers{4, 8};
    static const std::initializer_list<int> withoutMarkers{0};
    return recordMarkers ? withMarkers : withoutMarkers;
}

} // namespace

std::optional<SPlot3DFormat> ProbeRawPlot3DLayout(const QString &path, const SPlot3DLayout &layout)
{
    return Probe(path, layout, MarkerSizes(false));
}

std::optional<SPlot3DFormat> ProbeFortranPlot3DLayout(const QString &path, const SPlot3DLayout &layout)
{
    return Probe(path, layout, MarkerSizes(true));
}

std::optional<qint64> ImpliedPlot3DSize(const QString &path, const SPlot3DLayout &layout, bool recordMarkers)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const int markerSize : MarkerSizes(recordMarkers)) {
        for (const int intSize : {4, 8}) {
            for (const bool swap : {false, true}) {
                const SPlot3DFormat format = TrialFormat(layout, intSize, swap, markerSize);
                // The first format with a valid header wins, and its size is not compared with the
                // real one, so the result can be larger or smaller than the file.
                if (const std::optional<qint64> size = TrialSize(file, layout, format, false))
                    return size;
            }
        }
    }
    return std::nullopt;
}

SPlot3DHeader ReadPlot3DHeader(QIODevice &file, const SPlot3DFormat &format, bool variablesInHeader)
{
    SPlot3DHeader header;
    const bool markers = format.UsesMarkers();
    const int headerInts = format.Dimensions() + (variablesInHeader ? 1 : 0);
    qint64 n = 1;
    if (format.multiGrid) {
        // Markers are read here only to step over them. Unlike TrialSize, this function does not
        // compare their values.
        if (markers)
            ReadRecordMarker(file, format);
        n = ReadBinaryInt(file, format, 1);
        const qint64 remaining = std::max<qint64>(0, file.size() - file.pos());
        // The number of block headers the rest of the file could hold: 1200 bytes at three 4-byte
        // integers each give 100, so a count of 101 is refused. This also bounds the reserve below
        // when the format is wrong for the file.
        const qint64 fit = remaining / std::max<qint64>(1, qint64(format.intSize) * headerInts);
        if (n < 1 || n > fit) {
            header.countFits = false;
            header.declared = n;
            header.fit = fit;
            header.remaining = remaining;
            return header;
        }
        // Two markers lie between the count and the dimensions: the end of the count record and
        // the start of the dimension record.
        if (markers) {
            ReadRecordMarker(file, format);
            ReadRecordMarker(file, format);
        }
    } else if (markers) {
        ReadRecordMarker(file, format);
    }
    header.blocks.reserve(static_cast<size_t>(n));
    for (qint64 b = 0; b < n; ++b) {
        qint64 values[4] = {1, 1, 1, 1};
        ReadBinaryInts(file, format, headerInts, values);
        SPlot3DBlockHeader block;
        block.dims = IVector3D{values[0], values[1], format.threeD ? values[2] : 1};
        // The variable count is the last integer of a block's header: values[3] after three
        // dimensions, values[2] after two.
        block.variables = variablesInHeader ? values[headerInts - 1] : 0;
        header.blocks.push_back(block);
    }
    return header;
}

std::vector<SPlot3DBlockHeader> ReadPlot3DBlocks(const QString &path, const SPlot3DFormat &format,
                                                 bool variablesInHeader)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    SPlot3DHeader header = ReadPlot3DHeader(file, format, variablesInHeader);
    if (!header.countFits) {
        DebugLog(QStringLiteral("PLOT3D: %1 declares %2 grids, but only %3 fit in the remaining %4 bytes. "
                                "The format descriptor does not match this file.")
                     .arg(path)
                     .arg(header.declared)
                     .arg(header.fit)
                     .arg(header.remaining),
                 2, false, false);
    }
    // When the count did not fit, this list is empty. The explicit move is needed because a member
    // of a local object would otherwise be copied on return.
    return std::move(header.blocks);
}

std::vector<IVector3D> BlockDimensions(const std::vector<SPlot3DBlockHeader> &blocks)
{
    std::vector<IVector3D> dims;
    dims.reserve(blocks.size());
    for (const SPlot3DBlockHeader &block : blocks)
        dims.push_back(block.dims);
    return dims;
}

namespace {

qint64 MarkerSize(const SPlot3DFormat &format)
{
    return format.UsesMarkers() ? format.markerSize : 0;
}

// The position of a block whose header reals (or data) begin at headerOffset.
SPlot3DBlockPosition PositionAt(const SPlot3DFormat &format, const SPlot3DLayout &layout,
                                const SPlot3DBlockHeader &block, qint64 headerOffset)
{
    const qint64 mk = MarkerSize(format);
    SPlot3DBlockPosition position;
    position.headerOffset = headerOffset;
    position.dataOffset = headerOffset;
    // The header reals form a record of their own, so its closing marker and the opening marker of
    // the data lie in between. Four 4-byte reals with 4-byte markers put the data 16 + 8 = 24
    // bytes after headerOffset.
    if (layout.blockHeaderReals > 0)
        position.dataOffset += layout.blockHeaderReals * layout.RealSize() + 2 * mk;
    position.points = block.dims.i * block.dims.j * block.dims.k;
    position.arrays = layout.variablesInHeader ? block.variables : qint64(layout.arraysPerPoint);
    return position;
}

// Hands each block's position to `visit` in file order until it returns false.
template <typename Visit>
void WalkPlot3DBlocks(const SPlot3DFormat &format, const SPlot3DLayout &layout,
                      const std::vector<SPlot3DBlockHeader> &blocks, Visit visit)
{
    const qint64 intSize = format.intSize;
    const qint64 realSize = layout.RealSize();
    const qint64 mk = MarkerSize(format);
    qint64 offset = 0;
    if (layout.multiGrid)
        offset += intSize + 2 * mk;
    offset += static_cast<qint64>(blocks.size()) * layout.HeaderInts() * intSize + 2 * mk;
    for (const SPlot3DBlockHeader &block : blocks) {
        // `offset` stands at the block's opening marker, and adding mk gives its first value. In
        // the example of TrialSize it starts at 20, the data at 24, and the next offset is 24 - 4
        // + 12000 + 8 = 12028, the end of the file.
        const SPlot3DBlockPosition position = PositionAt(format, layout, block, offset + mk);
        if (!visit(position))
            return;
        // Past the block's data record, its markers and its iblank.
        offset = position.dataOffset - mk + position.arrays * position.points * realSize + 2 * mk;
        if (layout.iblank)
            offset += position.points * intSize;
    }
}

} // namespace

SPlot3DBlockPosition LocatePlot3DBlock(const SPlot3DFormat &format, const SPlot3DLayout &layout,
                                       const std::vector<SPlot3DBlockHeader> &blocks, size_t index)
{
    SPlot3DBlockPosition found;
    size_t at = 0;
    WalkPlot3DBlocks(format, layout, blocks, [&](const SPlot3DBlockPosition &position) {
        found = position;
        // For index 2 this is true at blocks 0 and 1 and false at block 2, which `found` then
        // holds. An index past the end gives the last block, and an empty list a default position.
        return at++ < index;
    });
    return found;
}

SPlot3DBlockTable LocatePlot3DBlocks(const SPlot3DFormat &format, const SPlot3DLayout &layout,
                                     std::vector<SPlot3DBlockHeader> blocks)
{
    SPlot3DBlockTable table;
    table.format = format;
    table.layout = layout;
    table.headerOffsets.reserve(blocks.size());
    // Only the header offsets are stored, since they depend on all earlier blocks. Position()
    // derives the rest from the block itself.
    WalkPlot3DBlocks(format, layout, blocks, [&](const SPlot3DBlockPosition &position) {
        table.headerOffsets.push_back(position.headerOffset);
        return true;
    });
    // The walk above reads `blocks`, so it can be moved into the table only afterwards.
    table.blocks = std::move(blocks);
    return table;
}

SPlot3DBlockPosition SPlot3DBlockTable::Position(size_t index) const
{
    // The index must be below blocks.size(), as nothing checks it here. Both lists have one entry
    // per block, in file order.
    return PositionAt(format, layout, blocks[index], headerOffsets[index]);
}
