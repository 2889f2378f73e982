#include "view/annotations/CAnnotation.h"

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
    QDataStream in(record);
    in >> m_bVisible >> m_bSelected >> m_bFillBackground >> m_bOutline >> m_BackgroundBrush >> m_Position >> m_Size >>
        m_bShown;
    return in.status() == QDataStream::Ok && in.atEnd();
}
