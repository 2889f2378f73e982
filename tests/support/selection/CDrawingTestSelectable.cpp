/*
 * Adds the requested number of drawables before registering, so the selectable is already complete
 * when it becomes registered; the base constructor gets false for that reason. A clone gets as
 * many new drawables, not the originals.
 */
#include "CDrawingTestSelectable.h"

#include "support/view/CTestDrawable.h"

CDrawingTestSelectable::CDrawingTestSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                               int drawables)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    for (int n = 0; n < drawables; ++n)
        AddOwnDrawable(new CBareDrawable(viewId, simulationId));
    Register();
}

ISelectable *CDrawingTestSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    return FinishClone(
        new CDrawingTestSelectable(GetMask(), GetSimulationId(), viewId, itemId, GetOwnDrawables().size()));
}

CBareDrawable *CDrawingTestSelectable::Drawable(int n) const
{
    // The cast holds because the constructor adds nothing but CBareDrawable objects.
    return static_cast<CBareDrawable *>(GetOwnDrawables().at(n));
}
