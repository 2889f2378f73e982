#include "selection/selectables/CSelectable.h"

void CSelectable::IntersectWithPlane(double time, const DVector4D &plane, SGridCutOutput &out) const
{
    ISelectable::IntersectWithPlane(time, plane, out);
}

std::pair<double, double> CSelectable::GetExtentAlongDirection(const DVector3D &direction, double time) const
{
    return ISelectable::GetExtentAlongDirection(direction, time);
}

SScalarExtreme CSelectable::ComputeScalarExtreme(qint64 variableId)
{
    SScalarExtreme record = InitScalarExtreme(GetSerial());
    for (ISelectable *child : m_Children)
        if (child)
            record.MergeFrom(child->ComputeScalarExtreme(variableId), child->GetSerial());
    return record;
}
