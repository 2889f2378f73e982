/*
 * Builds the selectable for an STL item from one drawable and a mask property, and clones it by
 * constructing a second one and then copying properties and display settings onto it.
 */
#include "selection/selectables/CStlGeometrySelectable.h"

#include "view/drawables/shapes/CStlGeometryDrawable.h"

namespace
{
const QString kBaseDataDockMask = QStringLiteral("BaseDataDockMask");
} // namespace

// The base is told not to register, so that Register runs last, when the drawable and the mask are
// already in place.
CStlGeometrySelectable::CStlGeometrySelectable(qint64 mask, qint64 simulationId, qint64 viewId,
                                               qint64 itemId, bool registerNow)
    : CItemSelectable(mask, simulationId, viewId, itemId, false)
{
    AddOwnDrawable(new CStlGeometryDrawable(simulationId, viewId, itemId));
    SetInt(kBaseDataDockMask, 6, 0);
    if (registerNow)
        Register();
}

CStlGeometrySelectable::~CStlGeometrySelectable() = default;

ISelectable *CStlGeometrySelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CStlGeometrySelectable(GetMask(), GetSimulationId(), viewId, itemId, true);
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}
