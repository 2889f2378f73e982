/*
 * Turns the 1-based walk positions (m, n) of a surface into index triples of a structured grid,
 * and answers size, position, scalar and vector queries from those triples. The stored ranges are
 * clipped to the grid's index bounds whenever they are read, and Prepare refreshes those bounds
 * before the base class runs. The counts and the index mapping share one clipped start, so they
 * have to change together. The setters invalidate the surface where the walk depends on the
 * changed value.
 */
#include "view/drawables/surface/CSurfaceDrawable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/solution/CSolution.h"

#include <algorithm>
#include <cfloat>

CSurfaceDrawable::CSurfaceDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, qint32 constAxis,
                                   const IVector3D &constIndices, const IVector3D &rangeStart,
                                   const IVector3D &rangeEnd)
    : CSurface(simulationId, viewId, itemId), m_nConstAxis(constAxis), m_ConstIndices(constIndices),
      m_RangeStart(rangeStart), m_RangeEnd(rangeEnd)
{
    // Static, so the list is put together at the first construction only and reused by later
    // instances.
    static const QVector<qint32> types = DefaultDisplayTypes() + QVector<qint32>{4, 6};
    m_AllowedDisplayTypes = types;
}

void CSurfaceDrawable::RefreshIndexBounds()
{
    const double t = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    // An item id of -1 yields an empty handle without asking the grid manager.
    GridHandle grid(m_nItemId == -1 ? nullptr : CGridManager::Instance().getGrid(m_nSimulationId, m_nItemId,
                                                                                   NodeGridSubId(), t));
    // Without a grid the previous bounds stay in their members but are not read, because
    // DrawnStart and DrawnCount test this flag first.
    m_bHaveBounds = grid.Get() != nullptr;
    if (m_bHaveBounds) {
        m_BoundLow = grid->GetIndexMin();
        m_BoundHigh = grid->GetIndexMax();
    }
}

void CSurfaceDrawable::Prepare()
{
    RefreshIndexBounds();
    CSurface::Prepare();
}

qint64 CSurfaceDrawable::DrawnStart(qint32 axis) const
{
    const qint64 start = m_RangeStart.At(axis);
    return m_bHaveBounds ? std::max(start, m_BoundLow.At(axis)) : start;
}

qint64 CSurfaceDrawable::DrawnCount(qint32 axis) const
{
    qint64 end = m_RangeEnd.At(axis);
    if (m_bHaveBounds) {
        // A constant index outside the grid leaves nothing to draw, so the count becomes 0 instead
        // of the surface sliding to the nearest plane.
        const qint64 index = m_ConstIndices.At(m_nConstAxis);
        if (index < m_BoundLow.At(m_nConstAxis) || index > m_BoundHigh.At(m_nConstAxis))
            return 0;
        end = std::min(end, m_BoundHigh.At(axis));
    }
    // Both ends are inclusive, hence the + 1: a range of 3..12 on a grid of 1..8 gives 8 - 3 + 1 =
    // 6. The floor of 0 covers a range wholly outside, such as 10..12, where 8 - 10 + 1 is -1.
    return std::max<qint64>(0, end - DrawnStart(axis) + 1);
}

std::pair<qint32, qint32> CSurfaceDrawable::GetSurfaceSize() const
{
    return {qint32(GetCountM()), qint32(GetCountN())};
}

qint64 CSurfaceDrawable::GetCountM() const
{
    return DrawnCount(FirstAxis());
}

qint64 CSurfaceDrawable::GetCountN() const
{
    return DrawnCount(SecondAxis());
}

qint64 CSurfaceDrawable::GetCountConst() const
{
    // Measures the stored range, without the clipping that the other two counts apply.
    return m_RangeEnd.At(m_nConstAxis) - m_RangeStart.At(m_nConstAxis) + 1;
}

DVector3D CSurfaceDrawable::GetSurfacePoint(qint64 m, qint64 n, bool &valid, IGrid *grid, double tolerance) const
{
    DVector3D point;
    GetSurfacePointInto(point, m, n, valid, grid, tolerance);
    return point;
}

void CSurfaceDrawable::GetSurfacePointInto(DVector3D &out, qint64 m, qint64 n, bool &valid, IGrid *grid,
                                           double tolerance) const
{
    if (!grid) {
        valid = false;
        out = DVector3D{};
        return;
    }
    IVector3D ijk;
    GetNodeIJKInto(ijk, m, n);
    // Either flag makes grid nodes the points of the surface. Only the cell centre path uses the
    // tolerance.
    if (GetDisplayOnNodes() || m_bUsingCellGrid)
        grid->GetNodeAtInto2(ijk.i, ijk.j, ijk.k, out);
    else
        grid->GetCellCenterInto(ijk.i, ijk.j, ijk.k, out, tolerance);
    // Asked after the position is filled in, so an invalid point still carries coordinates.
    valid = grid->IsNodeValid(ijk.i, ijk.j, ijk.k);
}

void CSurfaceDrawable::PrefetchSurfacePoint(qint64 m, qint64 n, IGrid *grid) const
{
    // Mirrors the node test in GetSurfacePointInto, since a cell centre is not read through that
    // node path. Keep the two conditions in step.
    if (!grid || !(GetDisplayOnNodes() || m_bUsingCellGrid))
        return;
    IVector3D ijk;
    GetNodeIJKInto(ijk, m, n);
    grid->PrefetchNode(ijk.i, ijk.j, ijk.k);
}

IVector3D CSurfaceDrawable::GetNodeIJK(qint64 m, qint64 n) const
{
    IVector3D ijk;
    GetNodeIJKInto(ijk, m, n);
    return ijk;
}

void CSurfaceDrawable::GetNodeIJKInto(IVector3D &out, qint64 m, qint64 n) const
{
    // The copy supplies the constant axis; the two free axes are then overwritten. With constant
    // axis 1 the first axis is 2 and the second is 0, and a drawn start of 3 maps m = 4 to index
    // 6.
    out = m_ConstIndices;
    out.At(FirstAxis()) = m + DrawnStart(FirstAxis()) - 1;
    out.At(SecondAxis()) = n + DrawnStart(SecondAxis()) - 1;
}

double CSurfaceDrawable::GetPointScalar(qint64 m, qint64 n, CSolution *solution) const
{
    if (solution) {
        const IVector3D ijk = GetNodeIJK(m, n);
        return solution->GetValueAt(ijk.i, ijk.j, ijk.k);
    }
    // DBL_MAX in localMin marks a local range that has not been set, in which case the colormap's
    // own maximum stands in.
    if (m_Colormap.bindToLocal && m_Colormap.localMin != DBL_MAX)
        return m_Colormap.localMax;
    return m_Colormap.rangeMax;
}

void CSurfaceDrawable::GetPointVector(DVector3D &out, qint64 m, qint64 n, CSolution *solution) const
{
    if (!solution) {
        // DBL_MAX in all three components keeps a missing vector distinct from a true zero vector.
        out = DVector3D{DBL_MAX, DBL_MAX, DBL_MAX};
        return;
    }
    const IVector3D ijk = GetNodeIJK(m, n);
    out = solution->GetVectorAt(ijk.i, ijk.j, ijk.k);
}

STransformMatrix CSurfaceDrawable::GetModelTransform() const
{
    return CGridManager::Instance().GetCommonTransform(m_nSimulationId, m_nItemId, m_dTimeCode);
}

void CSurfaceDrawable::SetConstDirection(qint32 axis)
{
    if (axis == m_nConstAxis)
        return;
    // The caller must pass 0, 1 or 2, as the value indexes the triples directly. The stored ranges
    // stay, but a different pair of them now bounds the surface.
    m_nConstAxis = axis;
    InvalidateAll();
}

void CSurfaceDrawable::SetConstIndices(const IVector3D &indices)
{
    for (qint32 axis = 0; axis < 3; ++axis)
        SetConstIndex(axis, indices.At(axis));
}

void CSurfaceDrawable::SetConstIndex(qint32 axis, qint64 index)
{
    if (axis < 0 || axis > 2 || m_ConstIndices.At(axis) == index)
        return;
    m_ConstIndices.At(axis) = index;
    // An index stored for a free axis has no effect on the walk until SetConstDirection makes that
    // axis the constant one.
    if (axis == m_nConstAxis)
        InvalidateAll();
}

void CSurfaceDrawable::SetIndex(qint32 axis, qint64 value)
{
    if (axis < 0 || axis > 2)
        return;
    qint64 &start = m_RangeStart.At(axis);
    // A start above the current end is refused, so moving 1..5 up to 7..9 needs the limit raised
    // first, while moving back down needs the start lowered first.
    if (value == start || value < 1 || value > m_RangeEnd.At(axis))
        return;
    start = value;
    if (axis != m_nConstAxis)
        InvalidateAll();
}

void CSurfaceDrawable::SetIndices(const IVector3D &indices)
{
    for (qint32 axis = 0; axis < 3; ++axis)
        SetIndex(axis, indices.At(axis));
}

void CSurfaceDrawable::SetIndexLimit(qint32 axis, qint64 value)
{
    if (axis < 0 || axis > 2)
        return;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const CItem *item = simulation ? simulation->FindItem(m_nItemId, -1) : nullptr;
    // An unknown simulation or item gives dimensions of 0, which refuses every positive limit.
    const IVector3D dims = item ? item->GetDimensions() : IVector3D{0, 0, 0};
    qint64 &end = m_RangeEnd.At(axis);
    if (value == end || value < m_RangeStart.At(axis) || value > dims.At(axis))
        return;
    end = value;
    if (axis != m_nConstAxis)
        InvalidateAll();
}

void CSurfaceDrawable::SetIndexLimits(const IVector3D &indices)
{
    for (qint32 axis = 0; axis < 3; ++axis)
        SetIndexLimit(axis, indices.At(axis));
}

void CSurfaceDrawable::Reset(qint64 itemId, const IVector3D &constIndices, const IVector3D &rangeStart,
                             const IVector3D &rangeEnd)
{
    m_nItemId = itemId;
    m_ConstIndices = constIndices;
    m_RangeStart = rangeStart;
    m_RangeEnd = rangeEnd;
    // The bounds belong to the former item's grid; until the next Prepare the new ranges are read
    // unclipped.
    m_bHaveBounds = false;
    InvalidateAll();
}
