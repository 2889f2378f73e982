#include "io/plot3d/Plot3DBinary.h"

#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace {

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

Plot3DRead_e ReadPlot3DValues(QFileDevice &file, qint64 offset, qint64 count, int size, bool swap, void *values)
{
    const qint64 bytes = count * size;
    if (offset < 0 || count < 0 || offset > file.size() || bytes > file.size() - offset)
        return Plot3DReadShort;
    if (!file.seek(offset))
        return Plot3DReadSeekFailed;
    if (file.read(static_cast<char *>(values), bytes) != bytes)
        return Plot3DReadShort;
    if (swap)
        SwapBytes(values, count, size);
    return Plot3DReadOk;
}
