#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

// A data stream that reads a byte array in place. QDataStream's own
// constructor for an array opens its buffer buffered: each stream then
// allocates a 16 KB read buffer and copies every byte it reads twice. This
// one reads straight from the array, which it shares while it lives.
class CByteArrayReadStream
{
public:
    explicit CByteArrayReadStream(const QByteArray &bytes);

    CByteArrayReadStream(const CByteArrayReadStream &) = delete;
    CByteArrayReadStream &operator=(const CByteArrayReadStream &) = delete;

    QDataStream &Stream() { return m_Stream; }

private:
    QBuffer m_Buffer;
    QDataStream m_Stream;
};
