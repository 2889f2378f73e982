#pragma once

#include "selection/selectables/CItemSelectable.h"

class CPointDrawable;

// The selectable of a single point of space, kept under "XYZ" and shown by
// one point drawable; a point of 999999 in every coordinate is not set and
// reads as the origin.
class CVertexSelectable : public CItemSelectable
{
    Q_OBJECT

public:
    CVertexSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, bool registerNow);

    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

    // Stores the point, moves the drawable there and redraws the views.
    virtual void SetXYZ(const DVector3D &point);
    virtual DVector3D GetXYZ() const;

    CPointDrawable *GetPointDrawable() const { return m_pPoint; }

private:
    CPointDrawable *m_pPoint = nullptr;
};
