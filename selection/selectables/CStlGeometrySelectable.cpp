#include "selection/selectables/CStlGeometrySelectable.h"

namespace
{
const QString kBaseDataDockMask = QStringLiteral("BaseDataDockMask");
} // namespace

CStlGeometrySelectable::CStlGeometrySelectable(qint64 mask, qint64 simulationId, qint64 viewId,
                                               qint64 itemId, bool registerNow)
    : CItemSelectable(mask, simulationId, viewId, itemId, false)
{
    SetInt(kBaseDataDockMask, 6, 0);
    if (registerNow)
        Register();
}

CStlGeometrySelectable::~CStlGeometrySelectable() = default;

ISelectable *CStlGeometrySelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CStlGeometrySelectable(GetMask(), GetSimulationId(), viewId, itemId, true);
    clone->CopyFrom(*this);
    return clone;
}
