#pragma once

#include "data/grid/CGrid.h"
#include "data/grid/CNodeArrayCache.h"

// The common part of the two wrappers through which every registered grid is
// reached (flipping and transforming): everything but the nodes themselves
// goes to the wrapped grid, which the wrapper does not own. Node dims and
// origin are the wrapped grid's at construction. Operations that only read
// nodes (ranges, faces, cuts, search) run on the wrapper's own getters.
class CForwardingGrid : public CGrid
{
public:
    // The wrapped grid must outlive the wrapper.
    explicit CForwardingGrid(IGrid *wrapped);
    ~CForwardingGrid() override;

    IGrid *GetWrappedGrid() const { return m_pWrapped; }

    void Dispose() override;
    void CreateStorage() override;
    bool HasStorage() override;
    bool AllocateNodes(qint64 count) override;
    IGrid *GetRootGrid() override;
    QString GetFileName() const override;
    qint64 GetBlockIndex() const override;
    qint32 GetPrecision() const override;
    bool IsPlanar() override;
    qint64 GetNodeCount() override;
    qint64 GetDeclaredNodeCount() override;
    qint64 GetCellCount() override;
    QStringList &GetBoundaryNames(int unused = 0) override;
    std::vector<GridBoundaryFaces> &GetBoundaryFaces(int unused = 0) override;
    void SetNode(qint64, const DVector3D &) override {}
    std::vector<IGrid *> GetPartList() override;
    // The wrapped grid's, so that uses are counted on the storage.
    qint64 GetMemoryId() const override;

    // Forgets everything made from the nodes as they were shown: own and
    // revolved arrays, face edges, axis ranges and the spatial tree. Called
    // when the wrapper starts showing its nodes differently.
    void DiscardDerivedData();
    // Changes with the wrapped grid's coordinates and with every DiscardDerivedData; 0 when the wrapped
    // grid keeps no stamp.
    quint64 GetCoordinateStamp() override;

protected:
    // Arrays of the nodes as this wrapper shows them.
    double *OwnCoordinateArray(int axis) { return m_arrays.Doubles(*this, axis); }
    float *OwnFloatCoordinates(int axis) { return m_arrays.Floats(*this, axis); }
    // Frees the own and the revolved arrays.
    void ReleaseOwnArrays();

    IGrid *const m_pWrapped;

private:
    CNodeArrayCache m_arrays;
};
