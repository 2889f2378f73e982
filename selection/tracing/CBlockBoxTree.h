#pragma once

#include "selection/tracing/CBlockCellLocator.h"

#include <QtGlobal>

#include <vector>

// The face boxes that CBlockCellLocator's search of a whole block tests, computed once: the bisection's
// ranges down to those no longer than kLeafExtent cells on any axis, in doubles, and in a block with more
// than one node layer on every axis the ranges below them down to single cells (their CellBox), packed
// in eight bytes a range: each side of a box a byte, either passing (no point that gets there crosses it)
// or the 255th step of the frame above it that holds the bound. Only a point within that step falls back
// to the exact test of the nodes. A search through the tree finds the same cell as LocateInRange over the
// whole block, and the tree holds no coordinates, so it is read by any number of threads at once.
class CBlockBoxTree
{
public:
    static constexpr qint64 kLeafExtent = 4;

    // Built from the locator's arrays, the boxes filled in parallel for a large block.
    explicit CBlockBoxTree(const CBlockCellLocator &locator);

    // LocateInRange over the whole block with the same locator's arrays (or arrays of equal values).
    qint64 Locate(const CBlockCellLocator &locator, double x, double y, double z) const;
    size_t GetBoxCount() const { return m_Nodes.size() + m_Packed.size(); }
    // The bytes the boxes take.
    size_t GetByteCount() const;

private:
    struct SNode
    {
        double low[3];
        double high[3];
        // Positions of the halves' nodes; for a half with packed boxes -2 - the position of its first;
        // -1 for a half searched without the tree or not at all.
        qint32 lower = -1;
        qint32 upper = -1;
    };
    // A range's box below the nodes: codes of low x, y, z and high x, y, z in the box above it. A range
    // that is no cell is followed by its lower half's boxes, its upper half's `upper` entries after it.
    struct SPacked
    {
        quint8 code[6];
        quint16 upper;
    };
    struct SPackedRoot
    {
        qint64 range[6];
        qint32 node;
        qint32 first;
    };

    // Appends the nodes of the range's subtree, the range's own first; -1 when the range gets none.
    qint32 Add(const CBlockCellLocator &locator, const qint64 range[6], std::vector<qint64> &ranges,
               std::vector<SPackedRoot> &roots);
    // The entry of a half of node `node` that gets no node: packed boxes, or -1 without them.
    qint32 AddPacked(const CBlockCellLocator &locator, const qint64 range[6], qint32 node,
                     std::vector<SPackedRoot> &roots);
    // Fills the packed boxes of the range's subtree from `at` on, coded in the frame `outer` {low[3],
    // high[3]}, for points that lie in `reached`; returns their number.
    qint32 Pack(const CBlockCellLocator &locator, const qint64 range[6], const double outer[6],
                const double reached[6], qint32 at);
    qint64 Search(const CBlockCellLocator &locator, double x, double y, double z, const qint64 range[6],
                  qint32 node) const;
    qint64 SearchPacked(const CBlockCellLocator &locator, const double p[3], const qint64 range[6],
                        const double outer[6], qint32 at) const;

    qint64 m_Root[6];
    std::vector<SNode> m_Nodes;
    std::vector<SPacked> m_Packed;
};
