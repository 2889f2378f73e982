#pragma once

#include "selection/selectables/CItemSelectable.h"

class CEllipseDrawable;

// An ellipse phantom's shape; the span is negative for a reversed phantom.
class CEllipseSelectable : public CItemSelectable
{
    Q_OBJECT

public:
    CEllipseSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, double radiusA, double radiusB,
                       double span);

    CEllipseDrawable *GetDrawable() const { return m_pShape; }
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

private:
    CEllipseDrawable *m_pShape;
};
