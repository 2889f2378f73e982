#pragma once

#include "view/drawables/surface/CSurface.h"

// One computational surface of a structured block: the nodes at which the
// constant axis holds the constant index, limited along the two free axes
// (constant axis + 1 and + 2, mod 3) by an inclusive 1-based index range.
// The range stored is drawn only where it lies inside the grid's index
// range; the stored triples stay as given.
class CSurfaceDrawable : public CSurface
{
    Q_OBJECT

public:
    CSurfaceDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, qint32 constAxis,
                     const IVector3D &constIndices, const IVector3D &rangeStart, const IVector3D &rangeEnd);

    std::pair<qint32, qint32> GetSurfaceSize() const override;
    qint64 GetCountM() const override;
    qint64 GetCountN() const override;
    qint64 GetCountConst() const override;
    DVector3D GetSurfacePoint(qint64 m, qint64 n, bool &valid, IGrid *grid, double tolerance) const override;
    void GetSurfacePointInto(DVector3D &out, qint64 m, qint64 n, bool &valid, IGrid *grid,
                             double tolerance) const override;
    IVector3D GetNodeIJK(qint64 m, qint64 n) const override;
    void GetNodeIJKInto(IVector3D &out, qint64 m, qint64 n) const override;
    double GetPointScalar(qint64 m, qint64 n, CSolution *solution) const override;
    void GetPointVector(DVector3D &out, qint64 m, qint64 n, CSolution *solution) const override;
    // The common transform of the item's grids at the drawable's time.
    STransformMatrix GetModelTransform() const override;

    virtual void SetConstDirection(qint32 axis);
    virtual void SetConstIndices(const IVector3D &indices);
    // Invalidates only when the axis is the constant axis.
    virtual void SetConstIndex(qint32 axis, qint64 index);

    // Range start within 1..range end, range end within range start..the
    // item's dimension; refused values change nothing.
    void SetIndex(qint32 axis, qint64 value);
    void SetIndices(const IVector3D &indices);
    void SetIndexLimit(qint32 axis, qint64 value);
    void SetIndexLimits(const IVector3D &indices);
    // Moves the drawable onto another item's grid with the three triples as given, unchecked.
    void Reset(qint64 itemId, const IVector3D &constIndices, const IVector3D &rangeStart, const IVector3D &rangeEnd);

    qint32 GetConstAxis() const { return m_nConstAxis; }
    const IVector3D &GetConstIndices() const { return m_ConstIndices; }
    const IVector3D &GetRangeStart() const { return m_RangeStart; }
    const IVector3D &GetRangeEnd() const { return m_RangeEnd; }

    // Takes the grid's index range first, so that the walk stays inside it.
    void Prepare() override;

protected:
    // The grid's nodes run i fastest, then j, then k.
    bool ReadsAlongM() const override { return FirstAxis() < SecondAxis(); }
    void PrefetchSurfacePoint(qint64 m, qint64 n, IGrid *grid) const override;

private:
    qint32 FirstAxis() const { return (m_nConstAxis + 1) % 3; }
    qint32 SecondAxis() const { return (m_nConstAxis + 2) % 3; }
    // The first drawn index on the axis: the range start raised to the grid's lower bound.
    qint64 DrawnStart(qint32 axis) const;
    qint64 DrawnCount(qint32 axis) const;
    // The item's grid index range at the drawable's time, kept for the walk.
    void RefreshIndexBounds();

    qint32 m_nConstAxis;
    IVector3D m_ConstIndices;
    IVector3D m_RangeStart;
    IVector3D m_RangeEnd;
    bool m_bHaveBounds = false;
    IVector3D m_BoundLow;
    IVector3D m_BoundHigh;
};
