/*
 * The binary readers under the Plot3D loaders are checked here for width, byte order and short
 * input. Integers and record markers come from byte strings in a QBuffer, read with a format built
 * by a helper, while bulk values come from a real file large enough to be read in slices. Swapping
 * is relative to the host, and the spelled-out bytes assume a little-endian one: 02000000 is 2
 * without a swap.
 */
#include "io/plot3d/Plot3DBinary.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A marker size of 0, the default, describes a file without record markers.
SPlot3DFormat Format(int intSize, bool swap, int markerSize = 0)
{
    SPlot3DFormat format;
    format.known = true;
    format.intSize = static_cast<quint8>(intSize);
    format.swapBytes = swap;
    format.markerSize = static_cast<quint8>(markerSize);
    return format;
}

// Passes 77 as the default, so a result of 77 in the table means that the read fell back.
qint64 ReadInt(const QByteArray &bytes, const SPlot3DFormat &format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadBinaryInt(buffer, format, 77);
}

TEST(Plot3DBinaryTest, IntegersAreReadInTheFilesWidthAndOrder)
{
    struct SCase
    {
        const char *name;
        QByteArray bytes;
        int intSize;
        bool swap;
        qint64 value;
    };
    // Stored as fe ff ff ff on a little-endian host; widening it without the sign would give
    // 4294967294 instead of -2.
    const qint32 minusTwo = -2;
    // Both halves are non-zero, so losing the upper one (giving 2) or exchanging them would be
    // noticed.
    const qint64 big = Q_INT64_C(0x0000000100000002);
    const SCase cases[] = {
        {"4 bytes", QByteArray::fromHex("02000000"), 4, false, 2},
        {"4 bytes swapped", QByteArray::fromHex("00000002"), 4, true, 2},
        {"negative 4 bytes sign-extended", QByteArray(reinterpret_cast<const char *>(&minusTwo), 4), 4, false, -2},
        {"8 bytes", QByteArray(reinterpret_cast<const char *>(&big), 8), 8, false, big},
        {"8 bytes swapped", QByteArray::fromHex("0000000000000010"), 8, true, 16},
        {"short read gives the default", QByteArray::fromHex("020000"), 4, false, 77},
        {"short 8-byte read gives the default", QByteArray::fromHex("02000000"), 8, false, 77},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadInt(c.bytes, Format(c.intSize, c.swap)), c.value);
    }
}

// Eight bytes hold two of the three integers asked for. The call reports failure but keeps the 3
// and 4 already read.
TEST(Plot3DBinaryTest, ShortReadStopsAndKeepsTheRest)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromHex("0300000004000000"));
    buffer.open(QIODevice::ReadOnly);
    // Preset to 1, so the untouched third entry can be told from one overwritten with 0.
    qint64 values[3] = {1, 1, 1};
    EXPECT_FALSE(ReadBinaryInts(buffer, Format(4, false), 3, values));
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[1], 4);
    EXPECT_EQ(values[2], 1);
}

// A marker that cannot be read gives -1, whether the format has no marker width or the bytes run
// out.
TEST(Plot3DBinaryTest, RecordMarkersNeedAMarkerWidth)
{
    struct SCase
    {
        int markerSize;
        QByteArray bytes;
        qint64 value;
    };
    const SCase cases[] = {
        {4, QByteArray::fromHex("0c000000"), 12},
        {8, QByteArray::fromHex("0c00000000000000"), 12},
        {0, QByteArray::fromHex("0c000000"), -1},
        {4, QByteArray::fromHex("0c00"), -1},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.markerSize);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(ReadRecordMarker(buffer, Format(4, false, c.markerSize)), c.value);
        // Without markers nothing may be consumed, or the next read would start inside the data.
        if (c.markerSize == 0) {
            EXPECT_EQ(buffer.pos(), 0);
        }
    }
}

TEST(Plot3DBinaryTest, SwapBytesReversesEachElement)
{
    QByteArray words = QByteArray::fromHex("0102030405060708");
    // The arguments after the data are the element count and the element size: two elements of 4
    // bytes are reversed separately.
    SwapBytes(words.data(), 2, 4);
    EXPECT_EQ(words.toHex(), QByteArray("0403020108070605"));
    // Works on the result of the first call, now as one 8-byte element: 04030201 08070605 becomes
    // 05060708 01020304.
    SwapBytes(words.data(), 1, 8);
    EXPECT_EQ(words.toHex(), QByteArray("0506070801020304"));
    // An element size of 2 leaves the bytes as they are.
    SwapBytes(words.data(), 1, 2);
    EXPECT_EQ(words.toHex(), QByteArray("0506070801020304"));
}

// Arrays of several megabytes are read in slices on all cores: every value
// lands where a single read puts it, in either byte order, with counts that
// split unevenly, and the file is left after the values.
TEST(Plot3DBinaryTest, LargeArraysReadWhole)
{
    struct SCase
    {
        int size;
        bool swap;
        qint64 count;
    };
    // The sizes come to just over 8 MiB or 24 MiB, and the odd counts keep an even number of
    // slices from being equal.
    const SCase cases[] = {
        {8, false, (qint64(1) << 20) + 1},
        {8, true, (qint64(3) << 20) + 7},
        {4, false, (qint64(1) << 21) + 3},
        {4, true, (qint64(3) << 21) + 5},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Not a multiple of 8, so the 8-byte values start at an unaligned file position.
    constexpr qint64 kOffset = 12;
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, swap " << c.swap << ", " << c.count);
        // Value n holds n + 1 in its low bytes, in the file's byte order.
        QByteArray bytes(static_cast<int>(kOffset + c.count * c.size + 5), '\x5a');
        // The 12 bytes before the values and the 5 after them keep the filler 5a, which exposes a
        // read from the wrong place.
        for (qint64 n = 0; n < c.count; ++n) {
            char *at = bytes.data() + kOffset + n * c.size;
            if (c.size == 8) {
                // The top byte a5 makes a wrong byte order visible. It cannot collide with the
                // counter, which stays below 2^24 in both widths: the largest is 6291462.
                const quint64 value = quint64(n + 1) | (quint64(0xA5) << 56);
                c.swap ? qToBigEndian(value, at) : qToLittleEndian(value, at);
            } else {
                const quint32 value = quint32(n + 1) | (quint32(0xA5) << 24);
                c.swap ? qToBigEndian(value, at) : qToLittleEndian(value, at);
            }
        }
        const QString path = dir.filePath(QStringLiteral("values.bin"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
        // Closing flushes the data before the file is opened again for reading.
        out.close();

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<char> values(static_cast<size_t>(c.count * c.size));
        ASSERT_EQ(ReadPlot3DValues(file, kOffset, c.count, c.size, c.swap, values.data()), Plot3DReadOk);
        // The position must be right after the last value, before the 5 filler bytes.
        EXPECT_EQ(file.pos(), kOffset + c.count * c.size);
        // Mismatches are counted and checked once, as an expectation per value would run millions
        // of times and could flood the output.
        qint64 wrong = 0;
        for (qint64 n = 0; n < c.count; ++n) {
            const char *at = values.data() + n * c.size;
            if (c.size == 8) {
                quint64 value;
                // Copied out because the char buffer holds raw bytes, not quint64 objects.
                std::memcpy(&value, at, 8);
                wrong += value != (quint64(n + 1) | (quint64(0xA5) << 56)) ? 1 : 0;
            } else {
                quint32 value;
                std::memcpy(&value, at, 4);
                wrong += value != (quint32(n + 1) | (quint32(0xA5) << 24)) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        // One value more than the file holds is refused before anything is read.
        EXPECT_EQ(ReadPlot3DValues(file, kOffset + 6, c.count, c.size, c.swap, values.data()), Plot3DReadShort);
    }
}

} // namespace
