#pragma once

#include "data/grid/CGrid.h"
#include "data/grid/CNodeArrayCache.h"

#include <vector>

// Several grids shown as one over the smallest index box that holds all of
// theirs. A node is answered by the first part, in list order, that accepts
// its index; (0, 0, 0) where none does. The pack disposes its parts when it
// is disposed, and deletes itself.
class CGridPack : public CGrid
{
public:
    explicit CGridPack(const std::vector<IGrid *> &parts);
    ~CGridPack() override;

    const std::vector<IGrid *> &GetParts() const { return m_parts; }

    // The part lists of the grids joined in order, each grid once.
    static std::vector<IGrid *> JoinPartLists(const std::vector<IGrid *> &grids);

    void Dispose() override;
    void CreateStorage() override;
    bool HasStorage() override;
    bool AllocateNodes(qint64) override { return false; }
    IGrid *GetDataGrid() override;
    IGrid *GetRootGrid() override;
    QStringList &GetBoundaryNames(int unused = 0) override;
    std::vector<GridBoundaryFaces> &GetBoundaryFaces(int unused = 0) override;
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
    std::vector<IGrid *> GetPartList() override { return JoinPartLists(m_parts); }

    // Arrays over the pack's whole index box, as long as its node count.
    float *GetFloatCoordinates(int axis) override { return m_arrays.Floats(*this, axis); }
    double *GetCoordinateArray(int axis) override { return m_arrays.Doubles(*this, axis); }
    void ReleaseCoordinates() override;

private:
    // The first part that accepts the index, or null.
    IGrid *PartAt(qint64 i, qint64 j, qint64 k);

    std::vector<IGrid *> m_parts;
    CNodeArrayCache m_arrays;
};
