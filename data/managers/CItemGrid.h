#pragma once

#include "data/managers/CInnerGrid.h"
#include "foundation/geometry/IVector3D.h"
#include "foundation/geometry/STransformMatrix.h"

#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

// The grids of one item: one time series per pair of node dims and origin,
// named by an inner id (1 for the first, then the last id plus 1), and the
// placement that every grid of the item shows: its transform and the
// flipped index directions.
class CItemGrid
{
public:
    virtual ~CItemGrid() = default;

    bool IsEmpty() const { return m_inner.empty(); }
    int InnerCount() const { return static_cast<int>(m_inner.size()); }
    const CInnerGrid &Inner(int position) const { return m_inner[static_cast<size_t>(position)]; }
    qint64 InnerId(int position) const { return m_innerIds[static_cast<size_t>(position)]; }
    // Every grid id of the item, series by series in time order.
    std::vector<qint64> GridIds() const;

    // The inner id of the series of these dims and origin, made when absent.
    qint64 FindOrAddInnerGrid(const IVector3D &dims, const IVector3D &origin);
    // Adds the grid to the series of the inner id; returns the id of a grid
    // of the same time that it replaced, else -1. An unknown inner id is
    // logged and leaves the grid outside every series.
    qint64 addGrid(qint64 subId, qint64 innerId, qint64 gridId, double time);
    // The entry of every series for the time: timed entries first, in
    // reverse series order, then the steady ones in series order.
    std::vector<SGridEntry> CollectGridEntries(qint64 subId, double time, bool exact) const;
    // Takes out the grids of the sub id (-1 every sub id), series from the
    // last to the first, and drops emptied series. Returns the ids taken out.
    std::vector<qint64> RemoveSubGrids(qint64 subId);
    // Gives every grid whose file is in the names the time of its name and
    // takes out the others; fileNameOf answers nothing for an id without
    // a grid, whose entry is dropped silently. Returns the ids taken out
    // (missing files and equal times).
    std::vector<qint64> RetimeGrids(const QStringList &names, const QVector<double> &times,
                                    const std::function<std::optional<QString>(qint64)> &fileNameOf);

    const STransformMatrix &GetTransform() const { return m_transform; }
    void SetTransform(const STransformMatrix &transform) { m_transform = transform; }
    bool IsFlipped(int axis) const { return axis >= 0 && axis < 3 && m_bFlip[axis]; }
    void ToggleFlip(int axis);

private:
    void RemoveInner(int position);

    std::vector<IVector3D> m_dimsKeys;
    std::vector<IVector3D> m_originKeys;
    std::vector<qint64> m_innerIds;
    std::vector<CInnerGrid> m_inner;
    STransformMatrix m_transform;
    bool m_bFlip[3] = {false, false, false};
};
