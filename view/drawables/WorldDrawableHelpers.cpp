#include "view/drawables/WorldDrawableHelpers.h"

#include "view/drawables/pick/CGLLine.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/pick/CGLTriangle.h"

#include <algorithm>
#include <cfloat>

void DescribeWorldPick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                       double &value, QString &valueText)
{
    if (const auto *point = dynamic_cast<const CGLPoint *>(primitive))
        position = point->m_Position;
    else if (const auto *line = dynamic_cast<const CGLLine *>(primitive))
        position = line->m_Points[0];
    else if (const auto *triangle = dynamic_cast<const CGLTriangle *>(primitive))
        position = triangle->m_Corners[0];
    index = IVector3D::Set(0, 0, 0);
    variable.clear();
    valueText.clear();
    value = DBL_MAX;
}

void ExtendByMappedPoint(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix, const DVector3D &point)
{
    const QVector3D p = matrix.map(QVector3D(float(point.x), float(point.y), float(point.z)));
    minimum = DVector3D::Set(std::min(minimum.x, double(p.x())), std::min(minimum.y, double(p.y())),
                             std::min(minimum.z, double(p.z())));
    maximum = DVector3D::Set(std::max(maximum.x, double(p.x())), std::max(maximum.y, double(p.y())),
                             std::max(maximum.z, double(p.z())));
}
