#pragma once

#include "data/grid/CGrid.h"

#include <memory>

// The registered front of a block or zone of a grid file. It knows where
// the data lies and, on CreateStorage, makes the storage for the file's
// type, then hands every data operation to it. Without a storage it answers
// zeros, empty lists and null arrays. Grid kind, precision and node dims
// are the mask's own; ask GetDataGrid for those of the data.
class CGridMask : public CGrid
{
public:
    CGridMask() = default;
    ~CGridMask() override;

    void Dispose() override;
    // Chooses the storage by the file's type (IGridFileDetector); once only.
    // A file of no type of the mask's kind gets none (the debug log says so).
    void CreateStorage() override;
    // True once a storage exists or its creation has been given up.
    bool HasStorage() override;
    bool AllocateNodes(qint64 count) override;
    IGrid *GetDataGrid() override;
    IGrid *GetRootGrid() override;
    bool IsPlanar() override;
    qint64 GetNodeCount() override;
    qint64 GetCellCount() override;
    QStringList &GetBoundaryNames(int load = 0) override;
    std::vector<GridBoundaryFaces> &GetBoundaryFaces(int load = 0) override;
    bool IsIndexInside(qint64 i, qint64 j, qint64 k) override;
    bool IsNodeValid(qint64 i, qint64 j, qint64 k) override;

    DVector3D GetNode(qint64 n) override;
    DVector3D GetNodeAtIJK(const IVector3D &ijk) override;
    DVector3D GetNodeAt(qint64 i, qint64 j, qint64 k) override;
    // Without a storage these leave the output as it was.
    void GetNodeInto(qint64 n, DVector3D &out) override;
    void GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    void GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out) override;
    void GetNodeInto2(qint64 n, DVector3D &out) override;
    void GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out) override;
    void GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out) override;
    void SetNode(qint64 n, const DVector3D &point) override;
    std::vector<IGrid *> GetPartList() override;

    float *GetFloatCoordinates(int axis) override;
    double *GetCoordinateArray(int axis) override;
    void ReleaseCoordinates() override;
    // The storage's; 0 without one.
    quint64 GetCoordinateStamp() override;

    // The storage's memory id; -1 without a storage.
    qint64 GetMemoryId() const override;

private:
    std::unique_ptr<CGrid> m_pStorage;
    bool m_bCreationWanted = true;
};
