#pragma once

#include "data/grid/CGrid.h"
#include "data/grid/CNodeArrayCache.h"

// A linear blend of two grids of one series at neighbouring times: every
// node is w·P1 + (1 − w)·P2, w the first grid's weight. Counts, precision
// and boundaries are the first grid's. Disposing the blend disposes both
// grids and deletes the blend.
class CInterpGrid : public CGrid
{
public:
    CInterpGrid(IGrid *first, IGrid *second, double firstWeight);
    ~CInterpGrid() override;

    IGrid *GetFirstGrid() const { return m_pFirst; }
    IGrid *GetSecondGrid() const { return m_pSecond; }
    double GetFirstWeight() const { return m_dFirstWeight; }

    void Dispose() override;
    void CreateStorage() override;
    bool HasStorage() override;
    bool AllocateNodes(qint64) override { return false; }
    IGrid *GetRootGrid() override;
    qint32 GetPrecision() const override;
    bool IsPlanar() override;
    qint64 GetNodeCount() override;
    qint64 GetDeclaredNodeCount() override;
    qint64 GetCellCount() override;
    QStringList &GetBoundaryNames(int unused = 0) override;
    std::vector<GridBoundaryFaces> &GetBoundaryFaces(int unused = 0) override;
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
    void SetNode(qint64, const DVector3D &) override {}
    std::vector<IGrid *> GetPartList() override;

    float *GetFloatCoordinates(int axis) override { return m_arrays.Floats(*this, axis); }
    double *GetCoordinateArray(int axis) override { return m_arrays.Doubles(*this, axis); }
    void ReleaseCoordinates() override { m_arrays.Release(); }

private:
    DVector3D Blend(const DVector3D &a, const DVector3D &b) const
    {
        return a * m_dFirstWeight + b * m_dSecondWeight;
    }
    // Asks both grids through read(grid, point) and blends the answers.
    template <typename Read>
    DVector3D BlendOf(Read read)
    {
        DVector3D a;
        DVector3D b;
        read(*m_pFirst, a);
        read(*m_pSecond, b);
        return Blend(a, b);
    }

    IGrid *m_pFirst;
    IGrid *m_pSecond;
    double m_dFirstWeight;
    double m_dSecondWeight;
    CNodeArrayCache m_arrays;
};
