/*
 * Encodes blocks as PLOT3D grid, q or function files, in binary or text, and makes blocks to put
 * in them. Binary output passes through a record writer that needs each record's byte count before
 * its data, so the counts computed in WriteBinary must match what is then written. MakeBlocks
 * fills arrays, flags and headers from the public formulas Value, IblankValue and QHeader, so that
 * a test can compute what a reader should return for a given block, array and point.
 */
#include "support/io/CPlot3DWriter.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace {

// Collects the encoded numbers in `bytes`, applying the integer, real and marker sizes and the
// byte order of the options.
class CRecordWriter
{
public:
    explicit CRecordWriter(const CPlot3DWriter::SOptions &options) : m_options(options) {}

    // The length goes out ahead of the data and is not compared with what follows, so the caller
    // has to count exactly.
    void BeginRecord(qint64 bytes)
    {
        m_recordBytes = bytes;
        Marker();
    }
    // Repeats the length given to BeginRecord, as Fortran unformatted records end with the same
    // marker they begin with.
    void EndRecord() { Marker(); }

    void Int(qint64 value)
    {
        if (m_options.intSize == 8)
            Raw<qint64>(value);
        else
            Raw<qint32>(static_cast<qint32>(value));
    }
    void Real(double value)
    {
        if (m_options.doublePrecision)
            Raw<double>(value);
        else
            Raw<float>(static_cast<float>(value));
    }
    qint64 RealSize() const { return m_options.doublePrecision ? 8 : 4; }
    qint64 IntSize() const { return m_options.intSize; }

    QByteArray bytes;

private:
    // Sizes other than 4 and 8 write no marker, which leaves a plain stream of numbers.
    void Marker()
    {
        if (m_options.markerSize == 8)
            Raw<qint64>(m_recordBytes);
        else if (m_options.markerSize == 4)
            Raw<qint32>(static_cast<qint32>(m_recordBytes));
    }

    template <typename T>
    void Raw(T value)
    {
        char data[sizeof(T)];
        std::memcpy(data, &value, sizeof(T));
        // Reverses the host's byte order, for markers as well as data: a 4-byte 1 stored as 01 00
        // 00 00 becomes 00 00 00 01.
        if (m_options.swapBytes) {
            for (size_t a = 0, b = sizeof(T) - 1; a < b; ++a, --b)
                std::swap(data[a], data[b]);
        }
        bytes.append(data, sizeof(T));
    }

    // Held by reference, so the options must outlive the writer.
    const CPlot3DWriter::SOptions &m_options;
    qint64 m_recordBytes = 0;
};

qint64 PointCount(const IVector3D &dims)
{
    // k counts in two dimensions too, although it is not written there, so such blocks need k = 1.
    return dims.i * dims.j * dims.k;
}

QByteArray WriteBinary(const CPlot3DWriter::SOptions &options, const std::vector<SPlot3DTestBlock> &blocks)
{
    CRecordWriter out(options);
    const bool function = options.kind == CPlot3DWriter::KindFunction;
    if (options.multiGrid) {
        out.BeginRecord(out.IntSize());
        out.Int(static_cast<qint64>(blocks.size()));
        out.EndRecord();
    }
    // One record holds the dimensions of all blocks. A 3-D function file adds the array count per
    // block: 2 blocks of 4-byte integers take (3 + 1) * 4 * 2 = 32 bytes.
    const qint64 headerInts = (options.threeD ? 3 : 2) + (function ? 1 : 0);
    out.BeginRecord(headerInts * out.IntSize() * static_cast<qint64>(blocks.size()));
    for (const SPlot3DTestBlock &block : blocks) {
        out.Int(block.dims.i);
        out.Int(block.dims.j);
        if (options.threeD)
            out.Int(block.dims.k);
        if (function)
            out.Int(static_cast<qint64>(block.arrays.size()));
    }
    out.EndRecord();
    for (const SPlot3DTestBlock &block : blocks) {
        const qint64 points = PointCount(block.dims);
        // The four header reals form a record of their own ahead of the block's arrays.
        if (options.kind == CPlot3DWriter::KindQ) {
            out.BeginRecord(4 * out.RealSize());
            for (const double value : block.qHeader)
                out.Real(value);
            out.EndRecord();
        }
        const bool iblank = options.kind == CPlot3DWriter::KindGrid && options.iblank;
        // The flags share the record of the coordinates. A 2 x 2 x 2 grid in single precision with
        // 4-byte flags takes 3 * 8 * 4 + 8 * 4 = 128 bytes. Arrays and flags must hold one value
        // per point for this to be true.
        out.BeginRecord(static_cast<qint64>(block.arrays.size()) * points * out.RealSize() +
                        (iblank ? points * out.IntSize() : 0));
        for (const std::vector<double> &array : block.arrays) {
            for (const double value : array)
                out.Real(value);
        }
        if (iblank) {
            for (const qint32 flag : block.iblank)
                out.Int(flag);
        }
        out.EndRecord();
    }
    return out.bytes;
}

QByteArray WriteText(const CPlot3DWriter::SOptions &options, const std::vector<SPlot3DTestBlock> &blocks)
{
    QByteArray text;
    if (options.multiGrid)
        text += QByteArray::number(static_cast<qint64>(blocks.size())) + "\n";
    for (const SPlot3DTestBlock &block : blocks) {
        text += QByteArray::number(block.dims.i) + " " + QByteArray::number(block.dims.j);
        if (options.threeD)
            text += " " + QByteArray::number(block.dims.k);
        if (options.kind == CPlot3DWriter::KindFunction)
            text += " " + QByteArray::number(static_cast<qint64>(block.arrays.size()));
        text += "\n";
    }
    for (const SPlot3DTestBlock &block : blocks) {
        if (options.kind == CPlot3DWriter::KindQ) {
            // 17 significant digits bring a double back unchanged when read.
            for (const double value : block.qHeader)
                text += QByteArray::number(value, 'g', 17) + " ";
            text += "\n";
        }
        for (const std::vector<double> &array : block.arrays) {
            // Four values to a line. An array of 8 ends with an empty line, which readers that
            // split at white space pass over.
            for (size_t n = 0; n < array.size(); ++n)
                text += QByteArray::number(array[n], 'g', 17) + ((n + 1) % 4 == 0 ? "\n" : " ");
            text += "\n";
        }
    }
    return text;
}

} // namespace

QByteArray CPlot3DWriter::Write(const SOptions &options, const std::vector<SPlot3DTestBlock> &blocks)
{
    return options.formatted ? WriteText(options, blocks) : WriteBinary(options, blocks);
}

bool CPlot3DWriter::WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure; an existing file is replaced.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool CPlot3DWriter::WriteFile(const QString &path, const SOptions &options,
                              const std::vector<SPlot3DTestBlock> &blocks)
{
    return WriteFile(path, Write(options, blocks));
}

int CPlot3DWriter::ArrayCount(const SOptions &options, int functionArrays)
{
    const int dimensions = options.threeD ? 3 : 2;
    switch (options.kind) {
    case KindGrid:
        return dimensions;
    case KindQ:
        // Density, a momentum per dimension and energy: 5 arrays in 3-D, 4 in 2-D.
        return dimensions + 2;
    case KindFunction:
        break;
    }
    return functionArrays;
}

std::vector<SPlot3DTestBlock> CPlot3DWriter::MakeBlocks(const std::vector<IVector3D> &dims, const SOptions &options,
                                                        int functionArrays)
{
    std::vector<SPlot3DTestBlock> blocks;
    const int arrays = ArrayCount(options, functionArrays);
    for (size_t b = 0; b < dims.size(); ++b) {
        SPlot3DTestBlock block;
        block.dims = dims[b];
        const qint64 points = PointCount(dims[b]);
        block.arrays.resize(static_cast<size_t>(arrays));
        for (int a = 0; a < arrays; ++a) {
            for (qint64 n = 0; n < points; ++n)
                block.arrays[static_cast<size_t>(a)].push_back(Value(static_cast<qint64>(b), a, n));
        }
        // Flags and header are filled for every kind of file; the encoding picks the ones its kind
        // stores.
        for (qint64 n = 0; n < points; ++n)
            block.iblank.push_back(IblankValue(static_cast<qint64>(b), n));
        block.qHeader = QHeader(static_cast<qint64>(b));
        blocks.push_back(block);
    }
    return blocks;
}

// Nodes one unit apart, since the box spans one less than the node count: 4 nodes with a shift of
// 10 lie at x = 10 to 13. The shift moves blocks along x only.
SPlot3DTestBlock CPlot3DWriter::Lattice(const IVector3D &dims, double xShift)
{
    return Box(dims, DVector3D{xShift, 0.0, 0.0},
               DVector3D{xShift + double(dims.i - 1), double(dims.j - 1), double(dims.k - 1)});
}

SPlot3DTestBlock CPlot3DWriter::DensityBlock(const IVector3D &dims,
                                             const std::function<double(qint64, qint64, qint64)> &density)
{
    SPlot3DTestBlock block;
    block.dims = dims;
    block.arrays.assign(5, {});
    // The density function receives indices from 1, unlike the loops of Box, which count from 0.
    for (qint64 k = 1; k <= dims.k; ++k)
        for (qint64 j = 1; j <= dims.j; ++j)
            for (qint64 i = 1; i <= dims.i; ++i) {
                block.arrays[0].push_back(density(i, j, k));
                for (size_t a = 1; a < block.arrays.size(); ++a)
                    block.arrays[a].push_back(1.0);
            }
    return block;
}

SPlot3DTestBlock CPlot3DWriter::Box(const IVector3D &dims, const DVector3D &low, const DVector3D &high)
{
    // Node n of count along an axis from a to b.
    const auto along = [](qint64 n, qint64 count, double a, double b) {
        // Five nodes from 0 to 2 put node 1 at 0.5. A single node stays at the low end, which
        // avoids dividing by zero.
        return count > 1 ? a + (b - a) * double(n) / double(count - 1) : a;
    };
    SPlot3DTestBlock block;
    block.dims = dims;
    block.arrays.assign(3, {});
    for (qint64 k = 0; k < dims.k; ++k)
        for (qint64 j = 0; j < dims.j; ++j)
            for (qint64 i = 0; i < dims.i; ++i) {
                block.arrays[0].push_back(along(i, dims.i, low.x, high.x));
                block.arrays[1].push_back(along(j, dims.j, low.y, high.y));
                block.arrays[2].push_back(along(k, dims.k, low.z, high.z));
            }
    return block;
}

double CPlot3DWriter::Value(qint64 block, qint64 array, qint64 point)
{
    // Block 1, array 2, point 3 gives 1200.75. The remainder keeps the last term at 63.75 or less,
    // below the step between arrays, so values of different arrays never meet within a block; they
    // repeat after 256 points. Multiples of 0.25 are exact in single precision up to 4194304, so
    // small block numbers survive a float file unchanged.
    return static_cast<double>(block) * 1000.0 + static_cast<double>(array) * 100.0 + static_cast<double>(point % 256) * 0.25;
}

qint32 CPlot3DWriter::IblankValue(qint64 block, qint64 point)
{
    // Zero, one, and the negative values of overset hole cutting.
    static const qint32 pattern[] = {1, 0, -1, 2};
    // The block number shifts the pattern: block 0 starts 1, 0, -1, 2 and block 1 starts 0, -1, 2,
    // 1, so flags taken from the wrong block show.
    return pattern[(block + point) % 4];
}

std::array<double, 4> CPlot3DWriter::QHeader(qint64 block)
{
    // The first and last values change with the block, so headers can be told apart: block 2 has
    // 2.5, 2.5, 1.0e6 and 20.
    return {{0.5 + static_cast<double>(block), 2.5, 1.0e6, 10.0 * static_cast<double>(block)}};
}
