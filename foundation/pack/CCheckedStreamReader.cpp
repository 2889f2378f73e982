#include "foundation/pack/CCheckedStreamReader.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

namespace {

const quint32 kNullLength = 0xffffffffu;
// The fixed fields of a font record between its style name and its list of
// families, in the default stream version: point size, pixel size, style
// hint, style strategy, character set, weight, style bits, stretch,
// extended bits, letter and word spacing, hinting preference, capitalization.
const qint64 kFontFixedFieldBytes = 8 + 4 + 1 + 2 + 1 + 1 + 1 + 2 + 1 + 4 + 4 + 1 + 1;

} // namespace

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

bool CCheckedStreamReader::Refuse()
{
    m_stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

bool CCheckedStreamReader::CheckCount(qint64 count, qint64 minBytesEach)
{
    const qint64 each = qMax<qint64>(minBytesEach, 1);
    if (count < 0 || count > BytesLeft() / each)
        return Refuse();
    return true;
}

bool CCheckedStreamReader::PeekUInt32(qint64 offset, quint32 &value) const
{
    if (!IsOk() || offset < 0 || offset > BytesLeft() - 4)
        return false;
    const QByteArray ahead = m_stream.device()->peek(offset + 4);
    if (ahead.size() != offset + 4)
        return false;
    value = qFromBigEndian<quint32>(ahead.constData() + offset);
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
    return ReadCount(count, 4) && ReadValues(list, count);
}

bool CCheckedStreamReader::ReadByteArray(QByteArray &bytes)
{
    return Read(bytes);
}

bool CCheckedStreamReader::ReadByteArrayView(QByteArray &view)
{
    auto *buffer = qobject_cast<QBuffer *>(m_stream.device());
    if (!buffer)
        return ReadByteArray(view);
    quint32 length = 0;
    if (!Read(length))
        return false;
    view = QByteArray();
    if (length == kNullLength)
        return true;
    if (length > BytesLeft())
        return Refuse();
    const qint64 start = buffer->pos();
    view = QByteArray::fromRawData(buffer->data().constData() + start, int(length));
    if (!buffer->seek(start + length))
        return Refuse();
    return true;
}

bool CCheckedStreamReader::ReadColor(QColor &color)
{
    // The record starts with the colour model as one byte.
    quint32 head = 0;
    if (!PeekUInt32(0, head))
        return Refuse();
    if ((head >> 24) > quint32(QColor::ExtendedRgb))
        return Refuse();
    return Read(color);
}

bool CCheckedStreamReader::ReadFont(QFont &font)
{
    // The texts are skipped as the toolkit reads them: an odd length fails
    // its reader, which then goes on reading the fields from the wrong place.
    qint64 offset = 0;
    for (int text = 0; text < 2; ++text) {
        quint32 length = 0;
        if (!PeekUInt32(offset, length))
            return Refuse();
        offset += 4;
        if (length == kNullLength)
            continue;
        if ((length & 1u) != 0 || length > BytesLeft() - offset)
            return Refuse();
        offset += length;
    }
    offset += kFontFixedFieldBytes;
    quint32 families = 0;
    if (!PeekUInt32(offset, families) || families > (BytesLeft() - offset - 4) / 4)
        return Refuse();
    return Read(font);
}
