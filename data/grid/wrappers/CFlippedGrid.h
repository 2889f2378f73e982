#pragma once

#include "data/grid/wrappers/CForwardingGrid.h"

// Mirrors any of the three index directions of the wrapped grid: a flipped
// index i of an axis with origin o and n nodes reads node 2o + n - 1 - i.
// Without flips it steps aside: nodes come from the wrapped grid unchanged
// and GetDataGrid answers the wrapped grid's data grid. Coordinate arrays
// are always its own.
class CFlippedGrid : public CForwardingGrid
{
public:
    // All directions unflipped.
    explicit CFlippedGrid(IGrid *wrapped);
    ~CFlippedGrid() override;

    bool IsFlipped(int axis) const { return axis >= 0 && axis < 3 && m_bFlip[axis]; }
    bool IsAnyFlipped() const { return m_bAnyFlip; }
    // Sets the flip of one direction; a change forgets everything made from
    // the old orientation.
    void SetFlip(int axis, bool flipped);

    IGrid *GetDataGrid() override;

    DVector3D GetNode(qint64 n) override;
    DVector3D GetNodeAtIJK(const IVector3D &ijk) override;
    DVector3D GetNodeAt(qint64 i, qint64 j, qint64 k) override;
    void GetNodeInto(qint64 n, DVector3D &out) override;
    void GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    void GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out) override;
    void GetNodeInto2(qint64 n, DVector3D &out) override;
    void GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out) override;
    void GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out) override;

    float *GetFloatCoordinates(int axis) override { return OwnFloatCoordinates(axis); }
    double *GetCoordinateArray(int axis) override { return OwnCoordinateArray(axis); }
    void ReleaseCoordinates() override { ReleaseOwnArrays(); }

private:
    // The wrapped grid's index of (i, j, k) of this grid.
    IVector3D Mirrored(qint64 i, qint64 j, qint64 k);

    bool m_bAnyFlip = false;
    bool m_bFlip[3] = {false, false, false};
};
