/*
 * Opens the buffer over the bytes first, then attaches the stream.
 */
#include "foundation/pack/CByteArrayReadStream.h"

CByteArrayReadStream::CByteArrayReadStream(const QByteArray &bytes)
{
    m_Buffer.setData(bytes);
    m_Buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_Stream.setDevice(&m_Buffer);
}
