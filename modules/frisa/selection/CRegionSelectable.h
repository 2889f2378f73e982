/*
 * Links a region item to the box drawable that holds its corners; the class stores no corners
 * itself, so code that needs them goes through GetDrawable.
 */
#pragma once

#include "selection/selectables/CItemSelectable.h"

#include "foundation/geometry/DVector3D.h"

class CRegionDrawable;

// A region phantom's box between its "Start" and "End" corners.
class CRegionSelectable : public CItemSelectable
{
    Q_OBJECT

public:
    CRegionSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, const DVector3D &start,
                      const DVector3D &end);

    CRegionDrawable *GetDrawable() const { return m_pShape; }
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

private:
    CRegionDrawable *m_pShape;
};
