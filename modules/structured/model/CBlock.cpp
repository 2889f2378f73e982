#include "modules/structured/model/CBlock.h"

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

void CBlock::CreateBoundarySurfaceSelectables(qint64)
{
    // The block's surfaces are not shown in the views yet.
}
