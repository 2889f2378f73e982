/*
 * Carries integer triples through JSON as doubles, which is exact up to 2^53 in magnitude.
 */
#include "foundation/geometry/IVector3DJson.h"

QJsonArray IVector3DToJson(const IVector3D &v)
{
    return QJsonArray{double(v.i), double(v.j), double(v.k)};
}

IVector3D IVector3DFromJson(const QJsonArray &array)
{
    if (array.size() < 3)
        return IVector3D{0, 0, 0};
    // An element that is not a number reads as 0.
    return IVector3D{qint64(array.at(0).toDouble()), qint64(array.at(1).toDouble()), qint64(array.at(2).toDouble())};
}
