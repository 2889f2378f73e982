/*
 * Keeps the stored position, the shown place and the put counter in step, and turns the base
 * fields into a record and back. Reading fills a temporary annotation and then assigns it, so an
 * accepted record that moves the position counts as a put.
 */
#include "view/annotations/CAnnotation.h"
#include "foundation/pack/CByteArrayReadStream.h"

#include <QDataStream>
#include <QIODevice>

void CAnnotation::SetPosition(const QPoint &position)
{
    if (position != m_Position)
        ++m_nPositionPuts;
    m_Position = position;
    m_Place = position;
}

CAnnotation &CAnnotation::operator=(const CAnnotation &other)
{
    if (this != &other) {
        CopyLookOf(other);
        // An equal position is skipped because SetPosition would still move the place back to it.
        // The qualified call keeps an override in a derived class from running.
        if (other.m_Position != m_Position)
            CAnnotation::SetPosition(other.m_Position);
    }
    return *this;
}

void CAnnotation::CopyLookOf(const CAnnotation &other)
{
    m_bVisible = other.m_bVisible;
    m_bSelected = other.m_bSelected;
    m_bFillBackground = other.m_bFillBackground;
    m_bOutline = other.m_bOutline;
    m_BackgroundBrush = other.m_BackgroundBrush;
    m_Size = other.m_Size;
    m_bShown = other.m_bShown;
}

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
    // Bytes left over are refused just like a record that ends early.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    CAnnotation::operator=(read);
    return true;
}
