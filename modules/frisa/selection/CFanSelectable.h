/*
 * Declares the selectable for a fan, whose outline is a list of points instead of radii.
 */
#pragma once

#include "selection/selectables/CItemSelectable.h"

#include "foundation/geometry/DVector3D.h"

#include <QVector>

class CFanDrawable;

// A fan phantom's plate over its points, the span thick.
class CFanSelectable : public CItemSelectable
{
    Q_OBJECT

public:
    CFanSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, const QVector<DVector3D> &points,
                   double span);

    CFanDrawable *GetDrawable() const { return m_pShape; }
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

private:
    // Holds the points and the thickness, which Clone reads back from it.
    CFanDrawable *m_pShape;
};
