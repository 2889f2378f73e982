#pragma once

#include "data/grid/wrappers/CForwardingGrid.h"
#include "foundation/geometry/STransformMatrix.h"

// Shows the nodes of the wrapped grid through a 4x4 transform. With the
// identity it steps aside: every node and array request goes to the wrapped
// grid, and GetDataGrid answers the wrapped grid's data grid.
class CTransformGrid : public CForwardingGrid
{
public:
    CTransformGrid(IGrid *wrapped, const STransformMatrix &transform);
    ~CTransformGrid() override;

    // Replaces the transform and forgets everything made under the old one
    // (own arrays, face edges, axis ranges, spatial tree).
    void SetTransform(const STransformMatrix &transform);
    const STransformMatrix &GetTransform() const { return m_transform; }
    bool IsIdentity() const { return m_bIdentity; }

    IGrid *GetDataGrid() override;
    bool IsIndexInside(qint64 i, qint64 j, qint64 k) override;
    bool IsNodeValid(qint64 i, qint64 j, qint64 k) override;

    DVector3D GetNode(qint64 n) override;
    DVector3D GetNodeAtIJK(const IVector3D &ijk) override;
    DVector3D GetNodeAt(qint64 i, qint64 j, qint64 k) override;
    void GetNodeInto(qint64 n, DVector3D &out) override;
    void GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    void GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out) override;
    void GetNodeInto2(qint64 n, DVector3D &out) override;
    void GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out) override;
    void GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out) override;

    float *GetFloatCoordinates(int axis) override;
    double *GetCoordinateArray(int axis) override;
    void ReleaseCoordinates() override;

private:
    // Copies the matrix and sets both identity flags from it.
    void Adopt(const STransformMatrix &transform);
    DVector3D Map(const DVector3D &p) const { return m_bIdentity ? p : m_transform.matrix.MapPoint(p); }
    void MapInPlace(DVector3D &p) const
    {
        if (!m_bIdentity)
            m_transform.matrix.MapPointInPlace(p);
    }

    STransformMatrix m_transform;
    bool m_bIdentity = true;
};
