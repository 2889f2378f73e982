#include "selection/selectables/CItemSelectable.h"

namespace
{
const QString kColumnCount = QStringLiteral("ColumnCount");
} // namespace

CItemSelectable::CItemSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                 bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    SetInt(kColumnCount, 2, 1);
    if (registerNow)
        Register();
}

ISelectable *CItemSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CItemSelectable(GetMask(), GetSimulationId(), viewId, itemId, true);
    clone->SetMainSelectable(IsMainSelectable());
    return clone;
}
