#pragma once

#include "selection/selectables/CSelectable.h"

class CCellPackDrawable;

// Structured cells of an item shown as points at their centres, with a
// detail text after the count in its panel and status texts. Registers
// itself.
class CCellPackSelectable : public CSelectable
{
    Q_OBJECT

public:
    // The first count cells; all of them for a negative count or one past
    // the list.
    CCellPackSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                        const QVector<IVector3D> &cells, qint64 count, const QString &detail);

    // Column 0 the item's name, column 1 "<count> <detail>".
    QString GetColumnText(qint64 column) const override;
    // "<category>: <item type> <name> <detail>[<count>]".
    QString GetStatusbarString() const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

    virtual qint64 GetCellCount() const;
    CCellPackDrawable *GetPack() const { return m_pPack; }

private:
    CCellPackDrawable *m_pPack = nullptr;
};
