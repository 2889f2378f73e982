/*
 * Reserves four bytes for a length and fills them in once the data's end is known.
 */
#include "foundation/pack/CInlineByteArray.h"

#include <QIODevice>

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
    device->seek(m_nStart - 4);
    m_out << quint32(end - m_nStart);
    // Later writes must go on after the data, not over it.
    device->seek(end);
    m_nStart = -1;
}
