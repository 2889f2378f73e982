/*
 * Makes a cylinder selectable by giving the base class a drawable built from two radius pairs and
 * a span. The dimensions live in the drawable alone, so Clone reads them back from there.
 */
#include "modules/frisa/selection/CCylinderSelectable.h"

#include "view/drawables/shapes/CCylinderDrawable.h"

CCylinderSelectable::CCylinderSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                         const QPointF &radii0, const QPointF &radii1, double span)
    : CItemSelectable(mask, simulationId, viewId, itemId, false),
      m_pShape(new CCylinderDrawable(simulationId, viewId, itemId, radii0, radii1, span))
{
    // The drawable is added before registering, so the object is registered complete.
    AddOwnDrawable(m_pShape);
    Register();
}

ISelectable *CCylinderSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    return FinishClone(new CCylinderSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_pShape->GetRadii0(),
                                               m_pShape->GetRadii1(), m_pShape->GetSpan()));
}
