/*
 * Finds the boundary faces of one condition of an unstructured block and cuts or measures them.
 * Both geometry queries take the same path: fetch the item's grid at the asked time, let only an
 * unstructured zone through, resolve the patch by name or index, then work on its faces. No grid
 * is kept between calls, so each answer belongs to the time passed in. The remaining code writes
 * and matches the identity record and reads the texts and types of a block item.
 */
#include "selection/selectables/CUnstructuredBCSelectable.h"

#include "core/items/CItem.h"
#include "data/grid/CUnstructuredGrid.h"
#include "data/grid/GridSectionFaces.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/selectables/SelectableGeometry.h"
#include "view/drawables/CUnsBCDrawable.h"

#include <QDataStream>

#include <algorithm>
#include <memory>

namespace
{
using HeldGrid = TDisposeHandle<IGrid>;

HeldGrid GridAt(qint64 simulationId, qint64 itemId, double time)
{
    return HeldGrid(CGridManager::Instance().getGrid(simulationId, itemId, -1, time));
}

// The grid when it is an unstructured zone, else null.
IGrid *Unstructured(IGrid *grid)
{
    // The class of the root grid decides, yet the grid passed in is returned, so callers go on
    // with the nodes of the grid they hold.
    return grid && dynamic_cast<CUnstructuredGrid *>(grid->GetRootGrid()) ? grid : nullptr;
}
} // namespace

CUnstructuredBCSelectable::CUnstructuredBCSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                                     qint64 bcIndex, const QString &boundaryName)
    : CSelectable(mask, simulationId, viewId, itemId, false), m_nBCIndex(bcIndex), m_BoundaryName(boundaryName)
{
    SetColumnCount(2);
    auto *drawable = new CUnsBCDrawable(simulationId, viewId, itemId, boundaryName);
    AddOwnDrawable(drawable);
    drawable->SetDisplayType(1);
    SetMask(mask);
    SetCanCalculatePlaneIntersection(true);
    SetMainSelectable(true);
}

QByteArray CUnstructuredBCSelectable::SaveIdentity() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << CSelectable::SaveIdentity() << m_nBCIndex;
    return record;
}

bool CUnstructuredBCSelectable::MatchesIdentity(const QByteArray &record) const
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    qint64 bcIndex = -1;
    in >> base >> bcIndex;
    // A base record read this way ends, if at all, with an empty first array.
    if (in.status() == QDataStream::Ok && in.atEnd() && !base.isEmpty())
        return bcIndex == m_nBCIndex && CSelectable::MatchesIdentity(base);
    // Reached when the record does not end exactly after a BC index or its first array is empty;
    // the whole record is then compared as a base identity and the index plays no part.
    return CSelectable::MatchesIdentity(record);
}

// The result points into the grid or into `gathered`, so the caller has to keep both alive for as
// long as it uses the faces.
const GridBoundaryFaces *CUnstructuredBCSelectable::FindBCFaces(IGrid *grid,
                                                                std::shared_ptr<const GridBoundaryFaces> &gathered) const
{
    gathered.reset();
    if (!grid)
        return nullptr;
    // By name, as the patch is drawn; a name that names nothing keeps the
    // patch of its index.
    if (const GridBoundaryFaces *named = FindBoundaryPatch(*grid, m_BoundaryName, gathered))
        return named;
    // Index 3 reads entry 2; index 0 gives -1, which the range check below turns into null.
    const qint64 i = m_nBCIndex - 1;
    const std::vector<GridBoundaryFaces> &patches = grid->GetBoundaryFaces(1);
    return i >= 0 && i < qint64(patches.size()) ? &patches[size_t(i)] : nullptr;
}

void CUnstructuredBCSelectable::IntersectWithPlane(double time, const DVector4D &plane, SGridCutOutput &out) const
{
    const HeldGrid grid = GridAt(GetSimulationId(), GetItemId(), time);
    std::shared_ptr<const GridBoundaryFaces> gathered;
    const GridBoundaryFaces *faces = FindBCFaces(Unstructured(grid.Get()), gathered);
    if (!faces)
        return;
    // A patch was found, so the grid has already passed this same cast in Unstructured() and the
    // result needs no check.
    auto *zone = dynamic_cast<CUnstructuredGrid *>(grid->GetRootGrid());
    zone->IntersectFacesWithPlane(plane, out, *faces, grid.Get());
    TrimCutOutput(out);
}

std::pair<double, double> CUnstructuredBCSelectable::GetExtentAlongDirection(const DVector3D &direction,
                                                                            double time) const
{
    const HeldGrid grid = GridAt(GetSimulationId(), GetItemId(), time);
    std::shared_ptr<const GridBoundaryFaces> gathered;
    const GridBoundaryFaces *faces = FindBCFaces(Unstructured(grid.Get()), gathered);
    // A minimum above the maximum stands for an empty extent; the same pair comes back when the
    // patch has no node inside the grid.
    if (!faces)
        return {1.0, 0.0};
    const qint64 nodeCount = grid->GetNodeCount();
    bool first = true;
    std::pair<double, double> extent{1.0, 0.0};
    for (const std::vector<qint64> &face : *faces) {
        for (qint64 node : face) {
            if (node < 0 || node >= nodeCount)
                continue;
            // The projection is not divided by the length of the direction, so the extent scales
            // with that length.
            const double d = grid->GetNode(node).Dot(direction);
            // The first valid node sets both ends, which keeps the empty pair out of the
            // comparison: projections 4, 2, 7 give {4, 4}, {2, 4}, {2, 7}.
            if (first) {
                extent = {d, d};
                first = false;
            } else {
                extent.first = std::min(extent.first, d);
                extent.second = std::max(extent.second, d);
            }
        }
    }
    return extent;
}

QString GetBCName(const CItem &blockItem, qint64 bcIndex)
{
    return blockItem.GetString(QStringLiteral("BC.%1.Name").arg(bcIndex), QString());
}

qint64 GetBCType(const CItem &blockItem, qint64 bcIndex)
{
    return blockItem.GetInt(QStringLiteral("BC.%1.BCType").arg(bcIndex), 0);
}

QString CUnstructuredBCSelectable::TypeAtBlockText(const QString &type, const CItem &blockItem)
{
    const QString block = QStringLiteral("@ %1").arg(blockItem.GetDisplayName());
    // Type "Wall" on block "B1" gives "Wall @ B1", an empty type "@ B1" without a leading space.
    // The two-argument arg() fills both places in one pass, so a "%2" inside the type text is left
    // as it is.
    return type.isEmpty() ? block : QStringLiteral("%1 %2").arg(type, block);
}
