#pragma once

#include "selection/selectables/CSelectable.h"

// The plain selectable that stands for a whole module item in one view: the
// item's name and description in the item panel, its type and name in the
// status bar.
class CItemSelectable : public CSelectable
{
    Q_OBJECT

public:
    CItemSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                    bool registerNow);

    // Column 0 the item's display name, column 1 its description, " " for
    // any other column or a missing item.
    QString GetColumnText(qint64 column) const override;
    // "<item type name>: <display name>"; empty for a missing item.
    QString GetStatusbarString() const override;
    // A plain item selectable with this one's properties and display settings.
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
};
