/*
 * Converts and streams integer triples.
 */
#include "foundation/geometry/IVector3D.h"

#include "foundation/geometry/DVector3D.h"

#include <QDataStream>

IVector3D IVector3D::FromDVector3D(const DVector3D &v)
{
    // Components must fit in 64 bits, as the conversion is undefined otherwise; -1.7 becomes -1.
    return IVector3D{static_cast<qint64>(v.x), static_cast<qint64>(v.y), static_cast<qint64>(v.z)};
}

bool IVector3D::EqualsDVector3D(const DVector3D &v) const
{
    // Beyond 2^53 the conversion rounds, so neighbouring integers can match the same double.
    return static_cast<double>(i) == v.x && static_cast<double>(j) == v.y
           && static_cast<double>(k) == v.z;
}

QDataStream &operator<<(QDataStream &out, const IVector3D &v)
{
    return out << v.i << v.j << v.k;
}

QDataStream &operator>>(QDataStream &in, IVector3D &v)
{
    return in >> v.i >> v.j >> v.k;
}
