/*
 * Presents a list of polygons, with their triangles and labels, as one gray selectable. The
 * constructor passes all three lists to a CPolygonPackDrawable and registers once colours and line
 * thickness are set. The texts and Clone read back from that drawable, so this class keeps no
 * second copy that could fall out of step.
 */
#include "selection/selectables/sets/CPolygonPackSelectable.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "selection/selectables/ItemTexts.h"
#include "view/drawables/packs/CPolygonPackDrawable.h"

CPolygonPackSelectable::CPolygonPackSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                               const QVector<QVector<DVector3D>> &polygons,
                                               const QVector<QVector<qint64>> &triangles,
                                               const QStringList &labels)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    SetColumnCount(2);
    m_pPack = new CPolygonPackDrawable(polygons, triangles, labels, simulationId, viewId, itemId);
    AddOwnDrawable(m_pPack);
    m_pPack->SetWireframeColor(QColor(Qt::gray));
    m_pPack->SetShadeColor(QColor(Qt::gray));
    m_pPack->SetLineThickness(CPreferences::Instance().Get(PreferenceKey::LineThickness));
    Register();
}

QString CPolygonPackSelectable::GetColumnText(qint64 column) const
{
    if (column == 0)
        return ItemColumnText(GetSimulationId(), GetItemId(), 0, GetColumnCount());
    // Four polygons with the detail "cut" read "4 Polygons cut". The detail is inserted last, so
    // place markers inside it are not replaced.
    if (column == 1)
        return QStringLiteral("%1 Polygons %2").arg(GetPolygonCount()).arg(GetStatusbarDetail());
    return QStringLiteral(" ");
}

QString CPolygonPackSelectable::GetStatusbarString() const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    const CItem *item = simulation ? simulation->FindItem(GetItemId(), -1) : nullptr;
    if (!item)
        return QString();
    const IModuleInterface *module = FindModuleByType(GetModuleRegistry(), simulation->GetModuleType());
    // A missing module only leaves the type name empty; the item name, detail and count are still
    // shown. A missing item gives an empty text.
    const QString typeName = module ? module->GetItemTypeName(item->GetItemType()) : QString();
    return QStringLiteral("Polygons: %1 %2 %3[%4]")
        .arg(typeName, item->GetDisplayName(), GetStatusbarDetail())
        .arg(GetPolygonCount());
}

ISelectable *CPolygonPackSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    // The three lists come from the same drawable, so polygons, triangles and labels still belong
    // together in the copy. The detail is not a constructor argument and has to be carried over
    // separately.
    auto *clone = new CPolygonPackSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_pPack->GetPolygons(),
                                             m_pPack->GetTriangleLists(), m_pPack->GetLabels());
    clone->SetStatusbarDetail(GetStatusbarDetail());
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}

// Virtual, and used by both texts, so an override changes the count shown in each.
qint64 CPolygonPackSelectable::GetPolygonCount() const
{
    return m_pPack->GetPolygonCount();
}
