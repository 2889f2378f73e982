#include "selection/selectables/CFaceSelectable.h"

#include "foundation/NameLists.h"
#include "selection/selectables/ItemTexts.h"

CFaceSelectable::CFaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint32 face,
                                 bool registerNow)
    : CSurfaceSelectable(mask, simulationId, viewId, itemId, face, false)
{
    SetBaseDataDockMask(0);
    SetColumnCount(2);
    m_nBlockFace = face;
    if (registerNow)
        Register();
}

QString CFaceSelectable::FaceName() const
{
    const qint64 face = GetBlockFace();
    const QStringList &names = StructuredFaceNames();
    return face >= 0 && face < names.size() ? names.at(int(face)) : QString();
}

QString CFaceSelectable::GetStatusbarString() const
{
    return QStringLiteral("Face %2 [%1]").arg(ItemStatusText(GetSimulationId(), GetItemId()), FaceName());
}

QString CFaceSelectable::GetColumnText(qint64 column) const
{
    if (column == 0)
        return ItemColumnText(GetSimulationId(), GetItemId(), 0, GetColumnCount());
    if (column == 1)
        return FaceName();
    return QStringLiteral(" ");
}

ISelectable *CFaceSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CFaceSelectable(GetMask(), GetSimulationId(), viewId, itemId, qint32(GetBlockFace()), true);
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}
