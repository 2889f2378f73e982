#pragma once

#include "selection/selectables/CSelectable.h"

class CBareDrawable;

// A registered selectable that owns a number of bare drawables.
class CDrawingTestSelectable : public CSelectable
{
    Q_OBJECT

public:
    CDrawingTestSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, int drawables);

    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
    CBareDrawable *Drawable(int n) const;
};
