/*
 * Declares the selectable for an ellipsoid, which is described by two radii and has no span.
 */
#pragma once

#include "selection/selectables/CItemSelectable.h"

class CEllipsoidDrawable;

// An ellipsoid phantom's shape.
class CEllipsoidSelectable : public CItemSelectable
{
    Q_OBJECT

public:
    CEllipsoidSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, double radiusA,
                         double radiusB);

    CEllipsoidDrawable *GetDrawable() const { return m_pShape; }
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

private:
    // Set once in the constructor and the source of the radii for Clone.
    CEllipsoidDrawable *m_pShape;
};
