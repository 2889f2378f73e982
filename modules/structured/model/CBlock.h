#pragma once

#include "core/items/CItem.h"
#include "io/BlockFaceBoundary.h"
#include "selection/tracing/CBlockBoxTreeCache.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

class CBlockGridLease;

// One grid block of a structured data set, found by its block index in its
// grid file ("Grid.FileIndex"), with the boundary surfaces that importers
// give it.
class CBlock : public CItem
{
public:
    static constexpr qint64 kItemType = 0;
    static constexpr qint64 kCategory = 16;
    static constexpr qint64 kFaceMask = 8;
    static constexpr qint64 kBoundaryMask = 128;

    CBlock();
    // Takes the block's grids and solutions out of the managers, unless it
    // was told to keep them.
    ~CBlock() override;
    // The grids and solutions outlive the block (an undo step may bring it back).
    void KeepDataOnDestroy() { m_bKeepData = true; }

    // The item bytes, then the grid file name as the simulation file sees
    // it: relative to the simulation file's folder when it has one.
    void WriteContents(QDataStream &out) const override;
    // Keeps that name under "Grid.RelativeFileName"; the grids show the
    // loaded transform (an undo step brings one back).
    bool Load(const QByteArray &bytes, double version) override;
    // See CBlockDisplay.
    QByteArray SaveDisplayRecord(qint64 viewId) const override;
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version) override;
    bool RestoreDisplayRecordOver(const QByteArray &record, qint64 viewId, double version,
                                  const QByteArray &shown) override;
    QJsonObject SaveDisplayJson(qint64 viewId) const override;
    bool RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version) override;

    // "Grid.FileIndex": the 0-based index of the block in its grid file,
    // -1 when not set.
    qint64 GetFileIndex() const;
    void SetFileIndex(qint64 index);

    const QVector<BlockFaceBoundary> &GetBoundarySurfaces() const { return m_BoundarySurfaces; }
    // Replaces the list, forgets the look-ups made on the old one, removes
    // the old list's selectables and makes the new ones in every view.
    void SetBoundarySurfaces(const QVector<BlockFaceBoundary> &surfaces);
    // The position of the first surface of the boundary-condition name, -1
    // when none has it; answers are kept until the list changes.
    int FindBoundarySurface(const QString &conditionName) const;
    // The main selectable with its six face selectables (mask 8) in the view
    // (-1: every view of the simulation); existing faces are renewed.
    void CreateSelectables(qint64 viewId) override;
    // The linear index of the first node of a cell within the inclusive
    // 0-based node range that holds the point, in the block's grid at the
    // time; CBlockCellLocator::kNotFound when none does or there is no grid.
    // Safe to call from several threads at once.
    qint64 LocatePointInRange(double x, double y, double z, qint64 i0, qint64 i1, qint64 j0, qint64 j1, qint64 k0,
                              qint64 k1, double time) const;
    // In the grid of a lease of this block (one lease per thread): the same over every node, with the face
    // boxes of the grid's current coordinates computed once (the same cell as the whole range).
    qint64 LocatePointInBlock(const CBlockGridLease &lease, double x, double y, double z) const;
    // The hinted cell, a window of cells around it, then every node, all in one look-up of the lease's
    // grid; a hinted cell (4294967295: none) that does not fit the block's dimensions is not tried.
    qint64 LocatePointAround(const CBlockGridLease &lease, qint64 window, double x, double y, double z,
                             qint64 cell) const;
    // The selectables (mask 128) of the resolved boundary surfaces in the
    // view (-1: every view), once per view; a view without the block's main
    // selectable is tried again on a later call.
    virtual void CreateBoundarySurfaceSelectables(qint64 viewId);
    // A moved, rotated, scaled or mirrored block: its transform ("Grid.Transform")
    // takes the change and its grids show it.
    void GridChanged(const STransformMatrix &transform, bool compose) override;
    // Toggles the mirroring of the axis (0 I, 1 J, 2 K) on every grid of the block.
    void ApplyConvertAxis(int axis) override;

private:
    void ShowTransformOnGrids() const;
    struct SSearchRange
    {
        qint64 range[6]; // i0, i1, j0, j1, k0, k1
        // Through the box tree when the range is the grid's every node.
        bool cached;
    };
    // The first cell found in the ranges, in order, in the leased grid.
    qint64 LocateInRanges(const CBlockGridLease &lease, double x, double y, double z, const SSearchRange *ranges,
                          int count) const;
    // The range of every node by the block's dimensions.
    SSearchRange WholeRange() const;

    bool m_bKeepData = false;
    QVector<BlockFaceBoundary> m_BoundarySurfaces;
    mutable QHash<QString, int> m_BoundaryLookup;
    QSet<qint64> m_BoundaryViews;
    mutable CBlockBoxTreeCache m_BoxTrees;
};
