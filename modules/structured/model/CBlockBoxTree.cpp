/*
 * Builds a binary tree of boxes over a block's node ranges and descends it to find the cell that
 * holds a point. The constructor gathers the ranges serially, then fills their boxes in parallel,
 * since each task writes only its own nodes. Building and searching halve ranges with the same
 * SplitRange, so a node's position belongs to the range recomputed on the way down.
 */
#include "modules/structured/model/CBlockBoxTree.h"

#include "data/gradients/ParallelChunks.h"

#include <algorithm>

namespace {

// Boxes per task: each scans the face nodes of one range.
constexpr qint64 kBoxesPerChunk = 512;

} // namespace

CBlockBoxTree::CBlockBoxTree(const CBlockCellLocator &locator)
{
    const IVector3D &d = locator.GetDims();
    // The ranges are inclusive: 5 x 3 x 1 nodes give 0-4, 0-2 and 0-0, and an empty axis gives 0-0
    // rather than ending at -1.
    const qint64 root[6] = {0, std::max<qint64>(d.i - 1, 0), 0, std::max<qint64>(d.j - 1, 0),
                            0, std::max<qint64>(d.k - 1, 0)};
    std::copy(root, root + 6, m_Root);
    std::vector<qint64> ranges;
    Add(locator, m_Root, ranges);
    RunChunks(SplitForAllCores(qint64(m_Nodes.size()), kBoxesPerChunk), [&](qint64 first, qint64 end) {
        for (qint64 n = first; n < end; ++n)
            locator.FaceBox(&ranges[size_t(6 * n)], m_Nodes[size_t(n)].low, m_Nodes[size_t(n)].high);
    });
}

qint32 CBlockBoxTree::Add(const CBlockCellLocator &locator, const qint64 range[6], std::vector<qint64> &ranges)
{
    const qint64 longest = std::max({range[1] - range[0], range[3] - range[2], range[5] - range[4]});
    if (longest <= kLeafExtent || !locator.TestsBox(range))
        return -1;
    // The node is kept by position, not by reference, because the recursive calls append to
    // m_Nodes and may move it.
    const qint32 self = qint32(m_Nodes.size());
    m_Nodes.emplace_back();
    ranges.insert(ranges.end(), range, range + 6);
    qint64 lower[6], upper[6];
    bool hasLower = false, hasUpper = false;
    CBlockCellLocator::SplitRange(range, lower, upper, hasLower, hasUpper);
    const qint32 lowerNode = hasLower ? Add(locator, lower, ranges) : -1;
    const qint32 upperNode = hasUpper ? Add(locator, upper, ranges) : -1;
    m_Nodes[size_t(self)].lower = lowerNode;
    m_Nodes[size_t(self)].upper = upperNode;
    return self;
}

qint64 CBlockBoxTree::Locate(const CBlockCellLocator &locator, double x, double y, double z) const
{
    return Search(locator, x, y, z, m_Root, m_Nodes.empty() ? -1 : 0);
}

qint64 CBlockBoxTree::Search(const CBlockCellLocator &locator, double x, double y, double z,
                             const qint64 range[6], qint32 node) const
{
    // The tree has ended here, so the locator searches the range itself.
    if (node < 0)
        return locator.LocateInRange(x, y, z, range[0], range[1], range[2], range[3], range[4], range[5]);
    const SNode &box = m_Nodes[size_t(node)];
    if (locator.IsOutside(x, y, z, box.low, box.high))
        return CBlockCellLocator::kNotFound;
    qint64 lower[6], upper[6];
    bool hasLower = false, hasUpper = false;
    CBlockCellLocator::SplitRange(range, lower, upper, hasLower, hasUpper);
    if (hasLower) {
        const qint64 found = Search(locator, x, y, z, lower, box.lower);
        if (found != CBlockCellLocator::kNotFound)
            return found;
    }
    return hasUpper ? Search(locator, x, y, z, upper, box.upper) : CBlockCellLocator::kNotFound;
}
