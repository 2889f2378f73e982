/*
 * Makes an ellipse selectable through a drawable built from two radii and a span. Clone takes
 * these back from the drawable, since no copy is kept here.
 */
#include "modules/frisa/selection/CEllipseSelectable.h"

#include "view/drawables/shapes/CEllipseDrawable.h"

CEllipseSelectable::CEllipseSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, double radiusA,
                                       double radiusB, double span)
    : CItemSelectable(mask, simulationId, viewId, itemId, false),
      m_pShape(new CEllipseDrawable(simulationId, viewId, itemId, radiusA, radiusB, span))
{
    // Registering comes last, once the shape belongs to the selectable.
    AddOwnDrawable(m_pShape);
    Register();
}

ISelectable *CEllipseSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    return FinishClone(new CEllipseSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_pShape->GetRadiusA(),
                                              m_pShape->GetRadiusB(), m_pShape->GetSpan()));
}
