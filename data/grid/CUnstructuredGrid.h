#pragma once

#include "data/grid/CBoundaryNameIndex.h"
#include "data/grid/CGrid.h"
#include "data/grid/GridSectionFaces.h"

#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

class CCellChunkBoxCache;

// One cell of an unstructured zone. The node numbers are 0-based within the
// file they come from and live in one of the grid's index arrays; adding the
// node offset gives the grid-wide node index.
struct SCgnsCell
{
    qint64 *nodes = nullptr;
    qint32 nodeCount = 0;
    // CGNS ElementType_t code.
    qint32 type = 0;
    qint64 nodeOffset = 0;
};

// The element side shared by the unstructured zone storages: a table of
// cells that the grid loader fills, and topology tables (sections of like
// elements, face slots and their twins) with the queries that read them.
// The node coordinates belong to the storages.
//
// Topology numbering: the class-1 sections are visited in list order and,
// inside each, its sub-blocks in order. An element of type t owns
// ElementEdgeCount()[t] consecutive edge slots and ElementFaceCount()[t]
// consecutive face slots, numbered over all sub-blocks in that order.
//
// Slot queries take a caller-owned buffer and grow it to the answer's size
// when it is too small; they return the number of entries written.
class CUnstructuredGrid : public CGrid
{
public:
    CUnstructuredGrid();
    ~CUnstructuredGrid() override;

    qint32 GetGridKind() const override { return 2; }
    bool IsPlanar() override { return false; }
    qint64 GetNodeCount() override { return m_nNodeCount; }
    qint64 GetEdgeCount() override { return m_nEdgeCount; }
    qint64 GetFaceCount() override { return m_nFaceCount; }
    qint64 GetCellCount() override { return m_nCellCount; }

    qint64 GetPartCount() const { return static_cast<qint64>(m_partNames.size()); }
    // Exact, case-sensitive; -1 when absent.
    qint64 FindPart(const QString &name) const { return m_partNames.indexOf(name); }
    // Entity class 0-3; any other class gets an empty scratch list.
    std::vector<int> &GetSectionList(int entityClass);
    std::vector<std::vector<qint64 *>> &GetBlockNodeArrays() { return m_blockNodes; }

    // Grid-wide node indices of cell e, written over `nodes` (resized to
    // the cell's node count); returns the count. A cell outside the table
    // has no nodes.
    qint64 GetElementNodes(qint64 e, std::vector<qint64> &nodes) const;
    // Element type 0-7 of cell e; 0 for a type code outside the table or a
    // cell outside the cell table.
    int GetElementType(qint64 e) const;

    qint64 GetElementEdges(qint64 e, std::vector<qint64> &buffer) const;
    qint64 GetElementFaces(qint64 e, std::vector<qint64> &buffer) const;
    // Per face of the element the neighbouring element across it, -1 for none.
    qint64 GetElementNeighbours(qint64 e, std::vector<qint64> &buffer) const;
    qint64 GetFaceNodes(qint64 f, std::vector<qint64> &buffer) const;
    qint64 GetFaceEdges(qint64 f, std::vector<qint64> &buffer) const;
    // 1 with the twin face slot written, or 0.
    qint64 GetTwinFace(qint64 f, std::vector<qint64> &buffer) const;
    // The elements on either side of the face: 0, 1 or 2 written.
    qint64 GetFaceElements(qint64 f, std::vector<qint64> &buffer) const;
    // 2 with the two node numbers written, or 0.
    qint64 GetEdgeNodes(qint64 g, std::vector<qint64> &buffer) const;

    virtual qint64 ReservedQuery1() { return 0; }
    virtual qint64 ReservedQuery2() { return 0; }
    virtual qint64 ReservedQuery3() { return 0; }
    virtual qint64 ReservedQuery4() { return 0; }
    virtual qint64 ReservedQuery5() { return 0; }
    virtual qint64 ReservedQuery6() { return 0; }
    virtual qint64 ReservedQuery7() { return 0; }

    // Cuts the given boundary faces (grid-wide node numbers) with the plane
    // a*x + b*y + c*z + d = 0, reading coordinates from coordinateGrid (this
    // grid when null); returns the points added. Nothing here.
    virtual qint64 IntersectFacesWithPlane(const DVector4D &plane, SGridCutOutput &out, const GridBoundaryFaces &faces,
                                           IGrid *coordinateGrid);

    // The node-to-node adjacency of the first nodeCount nodes along the
    // cells' edges, in compressed rows: the neighbours of node i are
    // neighbours[offsets[i]] to neighbours[offsets[i + 1] - 1], ascending,
    // without duplicates and without i. Cells whose type has no edge table
    // and edges that are degenerate or reach outside are left out. False
    // when there are no cells or no nodes, or more than 2^32 nodes; may
    // throw std::bad_alloc. Built in chunks of cells and of nodes on the
    // global thread pool (CNodeAdjacencyBuilder).
    bool BuildNodeAdjacency(qint64 nodeCount, std::vector<qint64> &offsets, std::vector<qint64> &neighbours);

    // Loader operations, used while a storage's load fills the zone.
    // Frees every index array and the cell table; the cell count stays.
    void ClearIndexArrays();
    // A new array of n node numbers, owned by the grid and made the current
    // one; null for n <= 0 or when memory runs out.
    qint64 *AllocateIndexArray(qint64 n);
    qint64 *GetCurrentIndexArray() const { return m_pCurrentIndexArray; }
    qint64 GetIndexArrayCount() const { return static_cast<qint64>(m_indexArrays.size()); }
    // A table of `count` zeroed cells, replacing the old one, and the cell
    // count set to `count`; false when memory runs out (no table then).
    bool AllocateElementTable(qint64 count);
    // The same without zeroing: the loader writes every cell below the
    // cell count before anything reads it.
    bool AllocateElementTableToFill(qint64 count);
    SCgnsCell *GetElementTable() const { return m_pCells.get(); }
    // Cells the table holds; the cell count may exceed it.
    qint64 GetElementTableSize() const { return m_nTableSize; }
    void SetCellCount(qint64 count) { m_nCellCount = count; }
    // Names the cell table and index arrays as they are now: each new table,
    // index array or clear gives a new stamp.
    quint64 GetCellTableStamp() const { return m_cellTableStamp.load(std::memory_order_acquire); }
    // Where plane cuts keep the boxes of this zone's chunks of cells.
    CCellChunkBoxCache &GetChunkBoxCache() { return *m_pChunkBoxes; }
    // Where the faces of each element section holding faces went among
    // the boundaries, filled by the loader beside the boundary lists.
    std::vector<SGridSectionFaces> &GetSectionFaces() { return m_sectionFaces; }
    const std::vector<SGridSectionFaces> &GetSectionFaces() const { return m_sectionFaces; }
    // The position of the name in the boundary names of this zone's load
    // (`names`, as the grid's GetBoundaryNames gives them), -1 when absent.
    qint64 BoundaryPosition(const QStringList &names, const QString &name) const
    {
        return m_boundaryIndex.Position(names, GetCellTableStamp(), name);
    }

protected:
    // Where an element or slot lies in the class-1 walk: its sub-block's
    // element type and the index inside that sub-block, with the totals of
    // the earlier sub-blocks.
    struct SSlotPlace
    {
        int section = 0;
        int block = 0;
        int type = 0;
        qint64 local = 0;
        qint64 elementBase = 0;
        qint64 edgeBase = 0;
        qint64 faceBase = 0;
    };
    bool LocateElement(qint64 e, SSlotPlace &place) const;
    // Slots of the kind (ElementEdgeCount or ElementFaceCount per element).
    bool LocateFaceSlot(qint64 f, SSlotPlace &place) const;
    bool LocateEdgeSlot(qint64 g, SSlotPlace &place) const;
    const qint64 *BlockNodes(const SSlotPlace &place) const;
    enum SlotKind_e
    {
        SlotEdges,
        SlotFaces,
    };
    // The edge or face slots of element e, written to the buffer (`slots`
    // points at them); returns their count.
    qint64 ElementSlots(qint64 e, SlotKind_e kind, qint64 *&slots, std::vector<qint64> &buffer) const;
    // Per corner of face slot f its node (SlotFaces) or the edge slot of
    // the side it begins (SlotEdges); returns the corner count.
    qint64 FaceCorners(qint64 f, SlotKind_e kind, std::vector<qint64> &buffer) const;

    qint64 m_nNodeCount = 0;
    qint64 m_nEdgeCount = 0;
    qint64 m_nFaceCount = 0;
    QStringList m_partNames;
    std::vector<int> m_sectionLists[4];
    std::vector<int> m_noSectionList;
    // Per section, per sub-block: element type 0-7, element count, node array.
    std::vector<std::vector<qint64>> m_blockTypes;
    std::vector<std::vector<qint64>> m_blockCounts;
    std::vector<std::vector<qint64 *>> m_blockNodes;
    std::vector<qint64> m_faceTwins;
    std::vector<qint64> m_faceOwners;
    std::vector<SGridSectionFaces> m_sectionFaces;

private:
    mutable CBoundaryNameIndex m_boundaryIndex;
    // Walks the class-1 sub-blocks until `slot` falls inside one, counting
    // `perElement` slots per element of each; false beyond the last.
    template <typename PerElement>
    bool Locate(qint64 slot, PerElement perElement, SSlotPlace &place) const;

    bool AllocateCells(qint64 count, bool zeroed);
    void RenewCellTableStamp();
    struct SCellTableFree
    {
        void operator()(SCgnsCell *cells) const;
    };

    qint64 *m_pCurrentIndexArray = nullptr;
    std::unique_ptr<SCgnsCell[], SCellTableFree> m_pCells;
    std::vector<std::unique_ptr<qint64[]>> m_indexArrays;
    // Cells the table holds, which the cell count may exceed after
    // ClearIndexArrays.
    qint64 m_nTableSize = 0;
    qint64 m_nCellCount = 0;
    std::atomic<quint64> m_cellTableStamp{0};
    std::unique_ptr<CCellChunkBoxCache> m_pChunkBoxes;
};
