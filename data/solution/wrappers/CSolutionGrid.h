#pragma once

#include "data/solution/CSolution.h"

class IGrid;

// The node coordinates of a grid shown as a vector solution; the scalar
// value of a node is its x coordinate. Built for one request: it deletes
// itself on Dispose and then disposes the grid.
class CSolutionGrid : public CSolution
{
public:
    explicit CSolutionGrid(IGrid *grid);
    ~CSolutionGrid() override;

    void Dispose() override;

    void CreateStorage() override;
    bool HasStorage() override;
    qint32 GetPrecision() const override;
    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;
    // Component c is the range of axis c.
    SolutionRange GetValueRange(int component, bool compute) override;
    void SetValueRange(int component, const SolutionRange &range) override;

    bool IsIndexInside(qint64 i, qint64 j, qint64 k) override;
    bool IsNodeValid(qint64 i, qint64 j, qint64 k) override;
    DVector3D GetVectorAtIJK(const IVector3D &ijk) override;
    DVector3D GetVectorAtIJK2(const IVector3D &ijk) override;
    DVector3D GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k) override;
    double GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out) override;
    double GetValueAtIJK(const IVector3D &ijk) override;
    double GetValueAtIJK2(const IVector3D &ijk) override;
    double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) override;
    IVector3D GetValueMinLocation(int component) override;
    IVector3D GetValueMaxLocation(int component) override;
    void ComputeValueRange() override;
    std::vector<CSolution *> GetPartList() override;

    // The grid's memory id.
    qint64 GetMemoryId() const override;

private:
    IGrid *m_pGrid;
};
