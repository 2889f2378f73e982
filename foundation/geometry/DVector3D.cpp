/*
 * Holds the conversion, text and stream functions of the double vector that need other headers.
 */
#include "foundation/geometry/DVector3D.h"

#include "foundation/geometry/IVector3D.h"

#include <QDataStream>

DVector3D DVector3D::Copy(const IVector3D &v)
{
    // Integers beyond 2^53 in magnitude may be rounded.
    return DVector3D{static_cast<double>(v.i), static_cast<double>(v.j), static_cast<double>(v.k)};
}

QString DVector3D::Join(const QString &separator) const
{
    // One arg call fills all places together, so a separator containing "%2" stays intact.
    return QStringLiteral("%2%1%3%1%4")
        .arg(separator, QString::number(x, 'g', 6), QString::number(y, 'g', 6),
             QString::number(z, 'g', 6));
}

QDataStream &operator<<(QDataStream &out, const DVector3D &v)
{
    return out << v.x << v.y << v.z;
}

QDataStream &operator>>(QDataStream &in, DVector3D &v)
{
    return in >> v.x >> v.y >> v.z;
}
