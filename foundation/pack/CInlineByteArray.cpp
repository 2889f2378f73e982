#include "foundation/pack/CInlineByteArray.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

CInlineByteArray::CInlineByteArray(QDataStream &out) : m_out(out)
{
    m_out << quint32(0);
    m_nStart = m_out.device()->pos();
}

CInlineByteArray::~CInlineByteArray()
{
    Close();
}

void CInlineByteArray::Close()
{
    if (m_nStart < 0)
        return;
    QIODevice *device = m_out.device();
    const qint64 end = device->pos();
    const quint32 length = quint32(end - m_nStart);
    // Over an array the length is put in place, without moving the device.
    auto *buffer = qobject_cast<QBuffer *>(device);
    if (buffer && buffer->buffer().size() >= m_nStart) {
        qToBigEndian(length, buffer->buffer().data() + m_nStart - 4);
    } else {
        device->seek(m_nStart - 4);
        m_out << length;
        device->seek(end);
    }
    m_nStart = -1;
}
