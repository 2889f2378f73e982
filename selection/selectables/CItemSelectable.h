#pragma once

#include "selection/selectables/CSelectable.h"

// The plain selectable that stands for a whole module item in one view.
class CItemSelectable : public CSelectable
{
    Q_OBJECT

public:
    CItemSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                    bool registerNow);

    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
};
