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
    auto *clone = new CDrawingTestSelectable(GetMask(), GetSimulationId(), viewId, itemId, GetOwnDrawables().size());
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}

CBareDrawable *CDrawingTestSelectable::Drawable(int n) const
{
    return static_cast<CBareDrawable *>(GetOwnDrawables().at(n));
}
