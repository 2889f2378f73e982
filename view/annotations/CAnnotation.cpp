#include "view/annotations/CAnnotation.h"
#include "foundation/pack/CByteArrayReadStream.h"

#include <QDataStream>
#include <QIODevice>

QByteArray CAnnotation::Serialize() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << m_bVisible << m_bSelected << m_bFillBackground << m_bOutline << m_BackgroundBrush << m_Position << m_Size
        << m_bShown;
    return record;
}

bool CAnnotation::Deserialize(const QByteArray &record, double)
{
    CAnnotation read;
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    in >> read.m_bVisible >> read.m_bSelected >> read.m_bFillBackground >> read.m_bOutline >>
        read.m_BackgroundBrush >> read.m_Position >> read.m_Size >> read.m_bShown;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    CAnnotation::operator=(read);
    return true;
}
