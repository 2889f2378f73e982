/*
 * Puts a box drawable under selection control. The corners live in the drawable alone, so Clone
 * asks it for both and the copy starts from the box as it stands at that moment.
 */
#include "modules/frisa/selection/CRegionSelectable.h"

#include "view/drawables/shapes/CRegionDrawable.h"

CRegionSelectable::CRegionSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                     const DVector3D &start, const DVector3D &end)
    : CItemSelectable(mask, simulationId, viewId, itemId, false),
      m_pShape(new CRegionDrawable(simulationId, viewId, itemId, start, end))
{
    // The drawable is handed over before registering, so the item is registered with its shape in
    // place.
    AddOwnDrawable(m_pShape);
    Register();
}

ISelectable *CRegionSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    return FinishClone(new CRegionSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_pShape->GetFirstCorner(),
                                             m_pShape->GetSecondCorner()));
}
