#pragma once

#include "selection/selectables/CUnstructuredBCSelectable.h"

// The Kelvo module's boundary condition: its name and type come from the
// block item's "BC.%1.Name" and "BC.%1.BCType" each time they are shown,
// and the solution data filter is offered for it.
class CKelvoBCSelectable : public CUnstructuredBCSelectable
{
    Q_OBJECT

public:
    static constexpr qint64 kSolutionDataFilter = 7;

    CKelvoBCSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint64 bcIndex,
                       bool registerNow);

    // "Face %1 [%2]" with the name and the type name; empty without the item.
    QString GetStatusbarString() const override;
    // 0 the name, 1 the type name and "@ <block>"; empty for other columns
    // or without the item.
    QString GetColumnText(qint64 column) const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

private:
    const CItem *BlockItem() const;
};
