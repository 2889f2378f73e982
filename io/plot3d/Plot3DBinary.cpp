#include "io/plot3d/Plot3DBinary.h"

#include "data/gradients/ParallelChunks.h"
#include "foundation/PositionedFileRead.h"

#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Arrays this large are read in slices on all cores, straight from the
// file into the target: one thread copies from the page cache and faults
// in fresh pages at a fraction of the rate of several.
constexpr qint64 kSlicedReadBytes = qint64(8) << 20;
constexpr qint64 kSliceBytes = qint64(2) << 20;

template <typename Word>
void SwapWords(void *array, qint64 count)
{
    auto *bytes = static_cast<unsigned char *>(array);
    for (qint64 n = 0; n < count; ++n, bytes += sizeof(Word)) {
        Word word;
        std::memcpy(&word, bytes, sizeof(Word));
        word = qbswap(word);
        std::memcpy(bytes, &word, sizeof(Word));
    }
}

template <typename Word>
bool ReadWord(QIODevice &file, bool swap, qint64 &value)
{
    Word raw = 0;
    if (file.read(reinterpret_cast<char *>(&raw), sizeof(Word)) != sizeof(Word))
        return false;
    value = swap ? qbswap(raw) : raw;
    return true;
}

// Reads one integer of size 4 or 8 into value; false on a short read.
bool ReadSizedInt(QIODevice &file, int size, bool swap, qint64 &value)
{
    return size == 8 ? ReadWord<qint64>(file, swap, value) : ReadWord<qint32>(file, swap, value);
}

} // namespace

qint64 ReadBinaryInt(QIODevice &file, const SPlot3DFormat &format, qint64 defaultValue)
{
    qint64 value = 0;
    return ReadSizedInt(file, format.intSize == 8 ? 8 : 4, format.swapBytes, value) ? value : defaultValue;
}

bool ReadBinaryInts(QIODevice &file, const SPlot3DFormat &format, qint64 count, qint64 *values)
{
    for (qint64 n = 0; n < count; ++n) {
        if (!ReadSizedInt(file, format.intSize == 8 ? 8 : 4, format.swapBytes, values[n]))
            return false;
    }
    return true;
}

qint64 ReadRecordMarker(QIODevice &file, const SPlot3DFormat &format)
{
    if (format.markerSize != 4 && format.markerSize != 8)
        return -1;
    qint64 value = 0;
    return ReadSizedInt(file, format.markerSize, format.swapBytes, value) ? value : -1;
}

void SwapBytes4(void *array, qint64 count)
{
    SwapWords<quint32>(array, count);
}

void SwapBytes8(void *array, qint64 count)
{
    SwapWords<quint64>(array, count);
}

void SwapBytes(void *array, qint64 count, int size)
{
    if (size == 4)
        SwapBytes4(array, count);
    else if (size == 8)
        SwapBytes8(array, count);
}

namespace {

// Reads the values in slices of whole values with positioned reads of the
// file's descriptor, each slice byte-reversed by the thread that read it;
// the file is left at the end of the values, as a plain read leaves it.
Plot3DRead_e ReadInSlices(QFileDevice &file, qint64 offset, qint64 count, int size, bool swap, char *values)
{
    const int descriptor = file.handle();
    std::atomic<bool> failed{false};
    RunChunks(SplitForAllCores(count, std::max<qint64>(1, kSliceBytes / size)), [&](qint64 first, qint64 end) {
        char *target = values + first * size;
        if (!ReadAtOffset(descriptor, offset + first * size, (end - first) * size, target))
            failed = true;
        else if (swap)
            SwapBytes(target, end - first, size);
    });
    if (failed)
        return Plot3DReadShort;
    return file.seek(offset + count * size) ? Plot3DReadOk : Plot3DReadSeekFailed;
}

} // namespace

Plot3DRead_e ReadPlot3DValues(QFileDevice &file, qint64 offset, qint64 count, int size, bool swap, void *values)
{
    const qint64 bytes = count * size;
    if (offset < 0 || count < 0 || offset > file.size() || bytes > file.size() - offset)
        return Plot3DReadShort;
    if (bytes >= kSlicedReadBytes && size > 0 && HasPositionedReads() && file.handle() >= 0)
        return ReadInSlices(file, offset, count, size, swap, static_cast<char *>(values));
    if (!file.seek(offset))
        return Plot3DReadSeekFailed;
    if (file.read(static_cast<char *>(values), bytes) != bytes)
        return Plot3DReadShort;
    if (swap)
        SwapBytes(values, count, size);
    return Plot3DReadOk;
}
