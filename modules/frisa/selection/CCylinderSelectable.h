#pragma once

#include "selection/selectables/CItemSelectable.h"

#include <QPointF>

class CCylinderDrawable;

// A cylinder phantom's shape, (inner, outer) radii at its start and end.
class CCylinderSelectable : public CItemSelectable
{
    Q_OBJECT

public:
    CCylinderSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, const QPointF &radii0,
                        const QPointF &radii1, double span);

    CCylinderDrawable *GetDrawable() const { return m_pShape; }
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

private:
    CCylinderDrawable *m_pShape;
};
