/*
 * Converts a vector to and from a JSON array; elements after the third are ignored on reading.
 */
#include "foundation/geometry/DVector3DJson.h"

QJsonArray DVector3DToJson(const DVector3D &v)
{
    return QJsonArray{v.x, v.y, v.z};
}

DVector3D DVector3DFromJson(const QJsonArray &array)
{
    if (array.size() < 3)
        return DVector3D::Zero();
    return DVector3D{array.at(0).toDouble(0.0), array.at(1).toDouble(0.0), array.at(2).toDouble(0.0)};
}
