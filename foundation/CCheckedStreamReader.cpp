/*
 * Reads counts, lists and bytes from a data stream, holding each count against the bytes left
 * before elements are read; a refused count marks the stream corrupt, which IsOk then reports.
 */
#include "foundation/CCheckedStreamReader.h"

#include <QIODevice>

CCheckedStreamReader::CCheckedStreamReader(QDataStream &stream)
    : m_stream(stream)
{
}

bool CCheckedStreamReader::IsOk() const
{
    return m_stream.status() == QDataStream::Ok;
}

qint64 CCheckedStreamReader::BytesLeft() const
{
    const QIODevice *device = m_stream.device();
    return device ? device->bytesAvailable() : 0;
}

bool CCheckedStreamReader::CheckCount(qint64 count, qint64 minBytesEach)
{
    // At least 1, so the division below cannot be by zero.
    const qint64 each = qMax<qint64>(minBytesEach, 1);
    // Dividing avoids the overflow a product could have: with 100 bytes left and 4 each, 25 passes
    // and 26 fails.
    if (count < 0 || count > BytesLeft() / each) {
        m_stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

bool CCheckedStreamReader::ReadCount(qint64 &count, qint64 minBytesEach)
{
    quint32 raw = 0;
    if (!Read(raw))
        return false;
    count = raw;
    return CheckCount(count, minBytesEach);
}

bool CCheckedStreamReader::ReadCount64(qint64 &count, qint64 minBytesEach)
{
    if (!Read(count))
        return false;
    return CheckCount(count, minBytesEach);
}

bool CCheckedStreamReader::ReadStringList(QStringList &list)
{
    list.clear();
    qint64 count = 0;
    // Each string takes at least its 4-byte length prefix.
    return ReadCount(count, 4) && ReadValues(list, count);
}

bool CCheckedStreamReader::ReadByteArray(QByteArray &bytes)
{
    return Read(bytes);
}
