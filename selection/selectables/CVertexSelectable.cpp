/*
 * Keeps one point in the selectable's properties and mirrors it in a point drawable, which the
 * constructor makes and places before it registers. GetXYZ reads the property, not the drawable;
 * SetXYZ writes the property first, then moves the drawable and redraws, so the two stay in step.
 */
#include "selection/selectables/CVertexSelectable.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "view/drawables/points/CPointDrawable.h"

namespace
{
const QString kXyz = QStringLiteral("XYZ");
const DVector3D kNotSet = DVector3D::Set(999999.0, 999999.0, 999999.0);
} // namespace

CVertexSelectable::CVertexSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                     bool registerNow)
    : CItemSelectable(mask, simulationId, viewId, itemId, false)
{
    m_pPoint = new CPointDrawable(simulationId, viewId, itemId);
    m_pPoint->SetSelectable(this);
    m_pPoint->SetPoint(GetXYZ());
    AddOwnDrawable(m_pPoint);
    if (registerNow)
        Register();
}

ISelectable *CVertexSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CVertexSelectable(GetMask(), GetSimulationId(), viewId, itemId, true);
    // The constructor has placed the clone's drawable from a point not yet given; SetXYZ is the
    // step that moves it to the source's point.
    clone->SetXYZ(GetXYZ());
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}

void CVertexSelectable::SetXYZ(const DVector3D &point)
{
    SetDVector3D(kXyz, point, kNotSet);
    if (m_pPoint)
        m_pPoint->SetPoint(point);
    if (ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId()))
        simulation->RedrawAllViews();
}

DVector3D CVertexSelectable::GetXYZ() const
{
    return GetDVector3D(kXyz, DVector3D());
}
