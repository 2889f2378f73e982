#pragma once

#include "selection/selectables/CUnstructuredBCSelectable.h"

// A thermal boundary condition of a Tarno block in one view: its name and
// type caption come from the block's "BC.%1.Name" and "BC.%1.BCType" each
// time they are shown.
class CTarnoBCSelectable : public CUnstructuredBCSelectable
{
    Q_OBJECT

public:
    CTarnoBCSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint64 bcIndex,
                       bool registerNow);

    // "Face %1 [%2]" with the name and the type caption; empty without the block.
    QString GetStatusbarString() const override;
    // 0 the name, 1 the type caption; empty for other columns or without the block.
    QString GetColumnText(qint64 column) const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

private:
    const CItem *BlockItem() const;
};

// The caption of a stored type; empty outside the table.
QString TarnoBCTypeCaption(qint64 type);
