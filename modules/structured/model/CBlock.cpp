/*
 * Ties a block of a structured grid to the managers holding its grids and solutions and to the
 * selectables that represent it in each view. The main selectable of a view comes first; block
 * faces and boundary surfaces are then built on it. Point searches use the grid through a lease
 * and try a list of node ranges in order until one yields a cell. The block's transform is passed
 * to the grid manager after loading and after a grid change.
 */
#include "modules/structured/model/CBlock.h"

#include "core/items/GridBlockStream.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "modules/structured/model/CBlockDisplay.h"
#include "modules/structured/model/CBlockGridLease.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/selection/CBoundarySurfaceSelectable.h"
#include "selection/selectables/CFaceSelectable.h"
#include "selection/tracing/CBlockBoxTree.h"
#include "selection/tracing/CBlockCellLocator.h"

#include <QDataStream>

#include <algorithm>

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

// Grids and solutions are held by the managers under the block's ids, so they do not go away with
// the block by themselves. m_bKeepData leaves them in place.
CBlock::~CBlock()
{
    if (m_bKeepData)
        return;
    CGridManager::Instance().RemoveGrids(GetSimulationId(), GetId(), GetSubId());
    CSolutionManager::Instance().RemoveSolutions(GetSimulationId(), GetId(), -1);
}

void CBlock::WriteContents(QDataStream &out) const
{
    WriteGridBlockContents(*this, out);
}

// The transform is part of what has just been loaded, so it is passed to the grids afterwards; a
// failed load returns before that.
bool CBlock::Load(const QByteArray &bytes, double version)
{
    if (!LoadGridBlockContents(*this, bytes, version))
        return false;
    ShowTransformOnGrids();
    return true;
}

QByteArray CBlock::SaveDisplayRecord(qint64 viewId) const
{
    return CBlockDisplay::SaveRecord(*this, viewId);
}

bool CBlock::RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version)
{
    return CBlockDisplay::RestoreRecord(*this, record, viewId, version);
}

bool CBlock::RestoreDisplayRecordOver(const QByteArray &record, qint64 viewId, double version,
                                      const QByteArray &shown)
{
    return CBlockDisplay::RestoreRecord(*this, record, viewId, version, &shown);
}

QJsonObject CBlock::SaveDisplayJson(qint64 viewId) const
{
    return CBlockDisplay::SaveJson(*this, viewId);
}

bool CBlock::RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version)
{
    return CBlockDisplay::RestoreJson(*this, json, viewId, version);
}

qint64 CBlock::GetFileIndex() const
{
    return GetInt(kFileIndex, -1);
}

void CBlock::SetFileIndex(qint64 index)
{
    SetInt(kFileIndex, index, -1);
}

// Replaces the surfaces and everything derived from them. The name lookup holds indices into the
// old list and must be cleared, and the old boundary selectables are removed from each view before
// new ones are made.
void CBlock::SetBoundarySurfaces(const QVector<BlockFaceBoundary> &surfaces)
{
    m_BoundarySurfaces = surfaces;
    m_BoundaryLookup.clear();
    if (auto *simulation = dynamic_cast<CPlot3DSimulation *>(FindSimulation()); simulation && !surfaces.isEmpty())
        simulation->NoteBoundaryBlock(GetId());
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
        for (ISelectable *old : registry->GetItemSelectables(viewId, GetSimulationId(), GetId(), kBoundaryMask)) {
            if (old->GetMask() == kBoundaryMask)
                registry->RemoveSelectable(old, true);
        }
    }
    // Without this, CreateBoundarySurfaceSelectables would take the views as done and add nothing.
    m_BoundaryViews.clear();
    CreateBoundarySurfaceSelectables(-1);
}

// Returns the index of the first surface with this condition name, or -1. Misses are cached as
// well, so a name that is absent is searched for once until the surfaces change.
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

// View -1 stands for all views of the simulation; it is skipped inside the loop, as it would
// otherwise recurse without end. The base class runs first because the faces and boundary surfaces
// need the main selectable.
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
    // Its colour legend, which Show / Hide Legend toggles, is edited in the
    // colormap dialog too.
    main->SetSupportAnnotationColormap(true);
    CFaceSelectable::RenewBlockFaces(*main, kFaceMask, GetDimensions());
    CreateBoundarySurfaceSelectables(viewId);
}

// Adds the boundary surfaces to a view at most once until SetBoundarySurfaces resets the record of
// views. Surfaces that are unresolved or have a face outside 0 to 5 are left out.
void CBlock::CreateBoundarySurfaceSelectables(qint64 viewId)
{
    if (viewId == -1) {
        for (const qint64 id : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
            if (id != -1)
                CreateBoundarySurfaceSelectables(id);
        }
        return;
    }
    if (m_BoundarySurfaces.isEmpty() || m_BoundaryViews.contains(viewId))
        return;
    ISelectable *main = GetMainSelectable(viewId);
    if (!main)
        return;
    // Marked after the main selectable has been found, so a call that came too early can be
    // repeated later.
    m_BoundaryViews.insert(viewId);
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    for (const BlockFaceBoundary &boundary : m_BoundarySurfaces) {
        if (!boundary.resolved || boundary.face < 0 || boundary.face > 5)
            continue;
        // Faces come in pairs per direction: 0 and 1 give i, 2 and 3 give j, 4 and 5 give k. Face
        // 5 therefore has direction 2 and starts at kMin.
        const qint32 direction = boundary.face / 2;
        const qint64 starts[3] = {boundary.iMin, boundary.jMin, boundary.kMin};
        auto *surface = new CBoundarySurfaceSelectable(
            kBoundaryMask, GetSimulationId(), viewId, GetId(), direction, starts[direction],
            IVector3D{boundary.iMin, boundary.jMin, boundary.kMin},
            IVector3D{boundary.iMax, boundary.jMax, boundary.kMax}, true);
        surface->SetBoundaryName(boundary.DisplayName());
        surface->SetBlockFace(boundary.face);
        surface->SetParent(main, true);
        ISelectableRegistry::Instance()->UpdateSelectable(surface);
        if (simulation)
            simulation->ApplyItemDimensionality(surface);
    }
}

// The bounds are node indices and both ends are included. The range is not marked as cached, so
// the box tree is not used.
qint64 CBlock::LocatePointInRange(double x, double y, double z, qint64 i0, qint64 i1, qint64 j0, qint64 j1, qint64 k0,
                                  qint64 k1, double time) const
{
    const SSearchRange range{{i0, i1, j0, j1, k0, k1}, false};
    return LocateInRanges(CBlockGridLease(*this, time), x, y, z, &range, 1);
}

// Node range of the full block: dimensions 5, 4, 1 give 0 to 4, 0 to 3 and 0 to 0. The max keeps
// an empty dimension from producing -1.
CBlock::SSearchRange CBlock::WholeRange() const
{
    const IVector3D d = GetDimensions();
    return SSearchRange{{0, std::max<qint64>(d.i - 1, 0), 0, std::max<qint64>(d.j - 1, 0), 0,
                         std::max<qint64>(d.k - 1, 0)},
                        true};
}

qint64 CBlock::LocatePointInBlock(const CBlockGridLease &lease, double x, double y, double z) const
{
    const SSearchRange whole = WholeRange();
    return LocateInRanges(lease, x, y, z, &whole, 1);
}

// Looks first in the given cell, then within window cells around it, then in the whole block, so a
// point close to the last hit is found without a full search. A cell that is negative, not found
// or outside this block goes straight to the full search.
qint64 CBlock::LocatePointAround(const CBlockGridLease &lease, qint64 window, double x, double y, double z,
                                 qint64 cell) const
{
    SSearchRange ranges[3];
    int count = 0;
    if (cell >= 0 && cell < CBlockCellLocator::kNotFound) {
        const IVector3D d = GetDimensions();
        const qint64 dims[3] = {d.i, d.j, d.k};
        // Cells are numbered with the node counts as strides. With dimensions 5, 4, 3, cell 27 is
        // i = 27 % 5 = 2, j = 7 / 5 = 1, k = 27 / 20 = 1.
        const qint64 index[3] = {d.i > 0 ? cell % d.i : 0, d.i * d.j > 0 ? (cell % (d.i * d.j)) / d.i : 0,
                                 d.i * d.j > 0 ? cell / (d.i * d.j) : 0};
        // A cell of another block or an older grid may lie outside this one.
        bool fits = true;
        SSearchRange &single = ranges[0], &around = ranges[1];
        single.cached = around.cached = false;
        for (int a = 0; a < 3; ++a) {
            if (dims[a] <= 1) {
                fits = fits && index[a] == 0;
                single.range[2 * a] = single.range[2 * a + 1] = around.range[2 * a] = around.range[2 * a + 1] = 0;
                continue;
            }
            // A cell spans nodes index to index + 1, so the last node starts none. For i = 2 of 5
            // nodes and a window of 2, the single range is 2 to 3 and the wider one 0 to 4, cut
            // off at the last node.
            fits = fits && index[a] + 1 < dims[a];
            single.range[2 * a] = index[a];
            single.range[2 * a + 1] = index[a] + 1;
            around.range[2 * a] = std::max<qint64>(index[a] - window, 0);
            around.range[2 * a + 1] = std::min(index[a] + window + 1, dims[a] - 1);
        }
        // With 0 the whole range below overwrites the first entry, and the unusable ranges are not
        // searched.
        count = fits ? 2 : 0;
    }
    ranges[count++] = WholeRange();
    return LocateInRanges(lease, x, y, z, ranges, count);
}

qint64 CBlock::LocateInRanges(const CBlockGridLease &lease, double x, double y, double z,
                              const SSearchRange *ranges, int count) const
{
    if (!lease.IsUsable())
        return CBlockCellLocator::kNotFound;
    const IVector3D &dims = lease.GetDims();
    const CBlockCellLocator &locator = lease.GetLocator();
    // The first hit wins, so callers put the narrowest range first. Bounds are tested against the
    // leased grid, whose dimensions need not match the ones the range was made from.
    for (int n = 0; n < count; ++n) {
        const qint64 *r = ranges[n].range;
        // A range outside the grid's nodes would read past its arrays.
        if (r[0] < 0 || r[2] < 0 || r[4] < 0 || r[0] > r[1] || r[2] > r[3] || r[4] > r[5] || r[1] >= dims.i ||
            r[3] >= dims.j || r[5] >= dims.k)
            continue;
        const CBlockBoxTree *tree = nullptr;
        // The tree covers the grid's every node.
        if (ranges[n].cached && r[0] == 0 && r[2] == 0 && r[4] == 0 && r[1] == std::max<qint64>(dims.i - 1, 0) &&
            r[3] == std::max<qint64>(dims.j - 1, 0) && r[5] == std::max<qint64>(dims.k - 1, 0))
            tree = lease.GetTree(m_BoxTrees);
        // Without a tree the locator searches the range directly.
        const qint64 found = tree ? tree->Locate(locator, x, y, z)
                                  : locator.LocateInRange(x, y, z, r[0], r[1], r[2], r[3], r[4], r[5]);
        if (found != CBlockCellLocator::kNotFound)
            return found;
    }
    return CBlockCellLocator::kNotFound;
}

// With compose the new transform is combined with the block's current one, otherwise it replaces
// it. The grids are updated before the base class handles the change.
void CBlock::GridChanged(const STransformMatrix &transform, bool compose)
{
    SetTransform(compose ? transform.matrix.Multiply(GetTransform()) : transform.matrix);
    ShowTransformOnGrids();
    CItem::GridChanged(transform, compose);
}

void CBlock::ApplyConvertAxis(int axis)
{
    CGridManager::Instance().ToggleGridFlip(GetSimulationId(), GetId(), axis);
}

// Has to follow a change of the block's transform, since the grid manager is told of it here. It
// is const because the block itself does not change.
void CBlock::ShowTransformOnGrids() const
{
    CGridManager::Instance().SetItemTransform(GetSimulationId(), GetId(), STransformMatrix::FromMatrix(GetTransform()));
}
