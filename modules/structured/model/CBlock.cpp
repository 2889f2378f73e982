#include "modules/structured/model/CBlock.h"

#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "selection/selectables/CFaceSelectable.h"

namespace {

const QString kFileIndex = QStringLiteral("Grid.FileIndex");

} // namespace

CBlock::CBlock()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
    SetInt(QStringLiteral("#GridType"), 1, 0);
    SetName(QStringLiteral("NONAME"), 0);
}

qint64 CBlock::GetFileIndex() const
{
    return GetInt(kFileIndex, -1);
}

void CBlock::SetFileIndex(qint64 index)
{
    SetInt(kFileIndex, index, -1);
}

void CBlock::SetBoundarySurfaces(const QVector<BlockFaceBoundary> &surfaces)
{
    m_BoundarySurfaces = surfaces;
    m_BoundaryLookup.clear();
    CreateBoundarySurfaceSelectables(-1);
}

int CBlock::FindBoundarySurface(const QString &conditionName) const
{
    const auto cached = m_BoundaryLookup.constFind(conditionName);
    if (cached != m_BoundaryLookup.constEnd())
        return cached.value();
    int found = -1;
    for (int n = 0; n < m_BoundarySurfaces.size() && found < 0; ++n) {
        if (m_BoundarySurfaces[n].conditionName == conditionName)
            found = n;
    }
    m_BoundaryLookup.insert(conditionName, found);
    return found;
}

void CBlock::CreateSelectables(qint64 viewId)
{
    if (viewId == -1) {
        for (const qint64 id : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
            if (id != -1)
                CreateSelectables(id);
        }
        return;
    }
    CItem::CreateSelectables(viewId);
    auto *main = dynamic_cast<CSelectable *>(GetMainSelectable(viewId));
    if (!main)
        return;
    main->SetCanCalculatePlaneIntersection(true);
    main->SetCanCalculateScalarExtreme(true);
    main->SetCanCalculateISOSurface(true);
    const QVector<ISelectable *> faces =
        ISelectableRegistry::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), kFaceMask);
    if (!faces.isEmpty()) {
        for (ISelectable *selectable : faces) {
            if (auto *face = dynamic_cast<CSurfaceSelectable *>(selectable)) {
                face->SetRangeStart(IVector3D{1, 1, 1});
                face->SetRangeEnd(GetDimensions());
                face->SetBlockFace(face->GetBlockFace());
            }
            main->AddChild(selectable, false);
        }
    } else {
        for (qint32 face = 0; face < 6; ++face)
            main->AddChild(new CFaceSelectable(kFaceMask, GetSimulationId(), viewId, GetId(), face, true), false);
    }
    CreateBoundarySurfaceSelectables(viewId);
}

void CBlock::CreateBoundarySurfaceSelectables(qint64)
{
    // The block's surfaces are not shown in the views yet.
}
