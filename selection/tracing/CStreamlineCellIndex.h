#pragma once

#include "data/grid/CHexahedralCell.h"
#include "foundation/geometry/DVector3D.h"

#include <QVector>
#include <QtGlobal>

class IGrid;
class ISimulation;

// The cells of one unstructured block under a box tree 16 wide, in Morton
// order of their box centres, for finding the cell that holds a point. It
// holds a reference to the block's grid. Built on the global pool; read by
// the tracing tasks once built.
class CStreamlineCellIndex
{
public:
    static constexpr int kFanOut = 16;

    struct SNode
    {
        DVector3D boxMin;
        DVector3D boxMax;
        // Items of a leaf, children of an inner node; last exclusive.
        quint32 first = 0;
        quint32 last = 0;
        bool leaf = false;
    };
    struct SBox
    {
        DVector3D min;
        DVector3D max;
    };

    CStreamlineCellIndex() = default;
    // Releases the grid it holds.
    ~CStreamlineCellIndex();
    CStreamlineCellIndex(const CStreamlineCellIndex &) = delete;
    CStreamlineCellIndex &operator=(const CStreamlineCellIndex &) = delete;

    // Takes the first unstructured grid among the simulation's items (its
    // storage created when it has none) with its item id; true when found.
    bool Prepare(ISimulation *simulation, qint64 simulationId);
    // Indexes a grid the caller keeps (release false) or hands over.
    void SetGrid(IGrid *grid, qint64 itemId, bool release);
    // The cell boxes from the cells' nodes, then the tree.
    void Build();
    void BuildTree();

    // The cell that holds the point, with its weights and corner nodes; -1
    // when none does. The candidates of the leaves whose boxes hold the point
    // are tried in the order found.
    qint64 FindCell(const DVector3D &point, SShapeWeights &weights, qint64 corners[8]) const;

    IGrid *GetGrid() const { return m_pGrid; }
    qint64 GetItemId() const { return m_nItemId; }
    const QVector<SBox> &GetCellBoxes() const { return m_CellBoxes; }
    const QVector<SNode> &GetNodes() const { return m_Nodes; }
    const QVector<qint64> &GetItems() const { return m_Items; }
    quint32 GetRoot() const { return m_nRoot; }
    // The extent per axis of the last tree build.
    const DVector3D &GetExtent() const { return m_Extent; }
    void SetCellBoxes(const QVector<SBox> &boxes) { m_CellBoxes = boxes; }

    // The 63-bit interleave of three 21-bit values, x in bit 0 of each triple.
    static quint64 MortonCode(quint32 qx, quint32 qy, quint32 qz);

    double m_dTolerance = 1e-6;

private:
    void ReleaseGrid();

    IGrid *m_pGrid = nullptr;
    bool m_bReleaseGrid = false;
    qint64 m_nItemId = -1;
    QVector<SBox> m_CellBoxes;
    QVector<SNode> m_Nodes;
    QVector<qint64> m_Items;
    QVector<SBox> m_ItemBoxes;
    quint32 m_nRoot = 0;
    DVector3D m_Extent;
};
