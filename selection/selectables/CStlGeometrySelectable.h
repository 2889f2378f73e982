#pragma once

#include "selection/selectables/CItemSelectable.h"

// The selectable of an STL geometry item in one view. Its base data dock
// mask 6 is what the geometry data dock recognises it by.
class CStlGeometrySelectable : public CItemSelectable
{
    Q_OBJECT

public:
    CStlGeometrySelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                           bool registerNow);
    ~CStlGeometrySelectable() override;

    // A new registered selectable for the view and item with this one's
    // properties.
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
};
