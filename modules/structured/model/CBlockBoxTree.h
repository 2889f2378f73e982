#pragma once

#include "modules/structured/model/CBlockCellLocator.h"

#include <QtGlobal>

#include <vector>

// The face boxes that CBlockCellLocator's search of a whole block tests, computed once: the bisection's
// ranges down to those no longer than kLeafExtent cells on any axis, whose few face nodes the search scans
// itself. A search through the tree finds the same cell as LocateInRange over the whole block, and the
// tree holds no coordinates, so it is read by any number of threads at once.
class CBlockBoxTree
{
public:
    static constexpr qint64 kLeafExtent = 4;

    // Built from the locator's arrays, the boxes filled in parallel for a large block.
    explicit CBlockBoxTree(const CBlockCellLocator &locator);

    // LocateInRange over the whole block with the same locator's arrays (or arrays of equal values).
    qint64 Locate(const CBlockCellLocator &locator, double x, double y, double z) const;
    size_t GetBoxCount() const { return m_Nodes.size(); }

private:
    struct SNode
    {
        double low[3];
        double high[3];
        // Positions of the halves' nodes; -1 for a half searched without the tree or not at all.
        qint32 lower = -1;
        qint32 upper = -1;
    };

    // Appends the nodes of the range's subtree, the range's own first; -1 when the range gets none.
    qint32 Add(const CBlockCellLocator &locator, const qint64 range[6], std::vector<qint64> &ranges);
    qint64 Search(const CBlockCellLocator &locator, double x, double y, double z, const qint64 range[6],
                  qint32 node) const;

    qint64 m_Root[6];
    std::vector<SNode> m_Nodes;
};
