/*
 * Makes a fan's plate selectable through a drawable built from its points and a span. Clone
 * rebuilds it from the drawable's points and thickness.
 */
#include "modules/frisa/selection/CFanSelectable.h"

#include "view/drawables/shapes/CFanDrawable.h"

CFanSelectable::CFanSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                               const QVector<DVector3D> &points, double span)
    : CItemSelectable(mask, simulationId, viewId, itemId, false),
      m_pShape(new CFanDrawable(simulationId, viewId, itemId, points, span))
{
    // Added first, so that registering finds the shape present.
    AddOwnDrawable(m_pShape);
    Register();
}

ISelectable *CFanSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    return FinishClone(new CFanSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_pShape->GetPoints(),
                                          m_pShape->GetThickness()));
}
