#pragma once

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QStringList>
#include <QVector>

// Reads untrusted records from a data stream over a byte array. Every read
// reports whether the stream is still sound, and every count is checked
// against the bytes left before anything is allocated for it, so a damaged
// count fails the read instead of exhausting memory.
class CCheckedStreamReader
{
public:
    explicit CCheckedStreamReader(QDataStream &stream);

    bool IsOk() const;
    qint64 BytesLeft() const;
    // Whether count elements of at least minBytesEach bytes can still
    // follow; marks the stream as corrupt when they cannot.
    bool CheckCount(qint64 count, qint64 minBytesEach);

    // A 32-bit count whose elements take at least minBytesEach bytes each.
    bool ReadCount(qint64 &count, qint64 minBytesEach);
    // The same for a 64-bit signed count; a negative count fails.
    bool ReadCount64(qint64 &count, qint64 minBytesEach);
    bool ReadStringList(QStringList &list);
    bool ReadByteArray(QByteArray &bytes);
    // The same, but over a stream on a byte array the view shares that
    // array's bytes instead of copying them: it stays valid only while the
    // array does. A null array reads as an empty view.
    bool ReadByteArrayView(QByteArray &view);
    // A colour whose colour model the toolkit knows.
    bool ReadColor(QColor &color);
    // A font whose texts read soundly and whose list of families fits the
    // bytes left (the toolkit's own reader reserves that list unchecked).
    bool ReadFont(QFont &font);

    template <typename T>
    bool Read(T &value)
    {
        if (!IsOk())
            return false;
        m_stream >> value;
        return IsOk();
    }

    // A counted list: its 32-bit count, then each element.
    template <typename T>
    bool ReadVector(QVector<T> &values, qint64 minBytesEach)
    {
        qint64 count = 0;
        return ReadCount(count, minBytesEach) && ReadValues(values, count);
    }

    // Exactly count elements with no count of their own in the stream.
    template <typename Container>
    bool ReadValues(Container &values, qint64 count)
    {
        values.clear();
        for (qint64 n = 0; n < count; ++n) {
            typename Container::value_type value;
            if (!Read(value))
                return false;
            values.append(value);
        }
        return true;
    }

private:
    bool Refuse();
    // The big-endian 32-bit number at offset bytes ahead, left in the stream.
    bool PeekUInt32(qint64 offset, quint32 &value) const;

    QDataStream &m_stream;
};
