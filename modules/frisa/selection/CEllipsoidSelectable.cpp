/*
 * Makes an ellipsoid selectable through a drawable built from two radii. Clone reads both back
 * from the drawable, the only place that holds them.
 */
#include "modules/frisa/selection/CEllipsoidSelectable.h"

#include "view/drawables/shapes/CEllipsoidDrawable.h"

CEllipsoidSelectable::CEllipsoidSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                           double radiusA, double radiusB)
    : CItemSelectable(mask, simulationId, viewId, itemId, false),
      m_pShape(new CEllipsoidDrawable(simulationId, viewId, itemId, radiusA, radiusB))
{
    // The shape has to be in place before the selectable is registered.
    AddOwnDrawable(m_pShape);
    Register();
}

ISelectable *CEllipsoidSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    return FinishClone(new CEllipsoidSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_pShape->GetRadiusA(),
                                                m_pShape->GetRadiusB()));
}
