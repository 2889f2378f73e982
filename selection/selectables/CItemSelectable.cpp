/*
 * Stores only a column count and passes its ids to the shared text helpers at each call, so no
 * item text is kept here.
 */
#include "selection/selectables/CItemSelectable.h"

#include "selection/selectables/ItemTexts.h"

namespace
{
const QString kColumnCount = QStringLiteral("ColumnCount");
} // namespace

CItemSelectable::CItemSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                 bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    // Set before registering, so the manager is given a selectable that already has its two
    // columns.
    SetInt(kColumnCount, 2, 1);
    if (registerNow)
        Register();
}

QString CItemSelectable::GetColumnText(qint64 column) const
{
    return ItemColumnText(GetSimulationId(), GetItemId(), column, GetColumnCount());
}

QString CItemSelectable::GetStatusbarString() const
{
    return ItemStatusText(GetSimulationId(), GetItemId());
}

ISelectable *CItemSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    return FinishClone(new CItemSelectable(GetMask(), GetSimulationId(), viewId, itemId, true));
}
