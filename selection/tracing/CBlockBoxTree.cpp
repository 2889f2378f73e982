/*
 * Finds the block cell that holds a point, discarding whole index ranges by their bounding boxes.
 * The constructor halves the block with SplitRange: ranges become nodes with full boxes or,
 * further down, packed entries whose box sides are one-byte codes within the box above. Locate
 * descends the same halves, through Search for nodes and SearchPacked for packed entries, and
 * leaves a range without either to LocateInRange. Ranges are not kept in the tree but split anew
 * on the way down, so building and searching need the same locator and the same split.
 */
#include "selection/tracing/CBlockBoxTree.h"

#include "data/gradients/ParallelChunks.h"

#include <algorithm>

namespace {

// Boxes per task: each scans the face nodes of one range.
constexpr qint64 kBoxesPerChunk = 512;
// Ranges with packed boxes per task, each some tens of cells.
constexpr qint64 kPackedRootsPerChunk = 64;
constexpr int kTopCode = 255;

// A range holds the first and end cell index per axis, so {4, 5, 0, 1, 2, 3} is the single cell
// (4, 0, 2).
bool IsCell(const qint64 range[6])
{
    return range[1] - range[0] == 1 && range[3] - range[2] == 1 && range[5] - range[4] == 1;
}

// Codes of a side of a box, in a frame [low, high] cut in kTopCode steps: 0 when every point that gets
// to the box lies within the side's bound, kTopCode when the exact test decides, else q for a low bound
// in [Bound(q - 1), Bound(q)) or a high bound in (Bound(q), Bound(q + 1)].
double Step(double low, double high)
{
    return (high - low) * (1.0 / kTopCode);
}

// The ends return low and high themselves, since low + step * 255 can miss high by rounding.
double Bound(double low, double step, double high, int q)
{
    return q == 0 ? low : q >= kTopCode ? high : low + step * double(q);
}

// A zero step gives infinity or NaN, and casting a double outside the range of int is undefined,
// so only 0 to 255 is cast. NaN comes out as 0.
int Estimate(double value, double low, double step)
{
    const double f = (value - low) / step;
    return f >= 0.0 && f <= kTopCode ? int(f) : f > kTopCode ? kTopCode : 0;
}

// `reached`: the lowest coordinate of the points that get to the box.
int LowCode(double value, double reached, double low, double step, double high)
{
    if (value <= reached)
        return 0;
    // In a frame [0, 255] with step 1, a bound of 10.3 settles at q = 10, as 10 <= 10.3 < 11, and
    // gets code 11. The cap on q keeps ordinary codes at 254 or below, and the loops correct
    // rounding in the estimate.
    int q = std::min(Estimate(value, low, step), kTopCode - 2);
    while (q < kTopCode - 2 && Bound(low, step, high, q + 1) <= value)
        ++q;
    while (q > 0 && !(Bound(low, step, high, q) <= value))
        --q;
    return Bound(low, step, high, q) <= value && value < Bound(low, step, high, q + 1) ? q + 1 : kTopCode;
}

// `reached`: the highest coordinate of the points that get to the box.
int HighCode(double value, double reached, double low, double step, double high)
{
    if (value >= reached)
        return 0;
    // In the same frame a bound of 20.3 settles at q = 21, as 20 < 20.3 <= 21, and gets code 20.
    // Starting at 2 keeps code 0 free: a bound within the first step fails the last test and gets
    // 255.
    int q = std::max(Estimate(value, low, step) + 1, 2);
    while (q > 2 && Bound(low, step, high, q - 1) >= value)
        --q;
    while (q < kTopCode && !(Bound(low, step, high, q) >= value))
        ++q;
    return Bound(low, step, high, q - 1) < value && value <= Bound(low, step, high, q) ? q - 1 : kTopCode;
}

// Planar grids' quadrilaterals keep to LocateInRange.
bool Packs(const CBlockCellLocator &locator)
{
    const IVector3D &d = locator.GetDims();
    return d.i > 1 && d.j > 1 && d.k > 1;
}

// Must match the number of entries Pack writes, since it fixes where each packed range starts. A
// range of two cells gives 3: itself and its two cells.
qint32 PackedCount(const qint64 range[6])
{
    if (IsCell(range))
        return 1;
    qint64 lower[6], upper[6];
    bool hasLower = false, hasUpper = false;
    CBlockCellLocator::SplitRange(range, lower, upper, hasLower, hasUpper);
    return 1 + (hasLower ? PackedCount(lower) : 0) + (hasUpper ? PackedCount(upper) : 0);
}

} // namespace

CBlockBoxTree::CBlockBoxTree(const CBlockCellLocator &locator)
{
    const IVector3D &d = locator.GetDims();
    // Cells, not nodes: dimensions of 33, 17 and 1 give 0..32, 0..16 and 0..0.
    const qint64 root[6] = {0, std::max<qint64>(d.i - 1, 0), 0, std::max<qint64>(d.j - 1, 0),
                            0, std::max<qint64>(d.k - 1, 0)};
    std::copy(root, root + 6, m_Root);
    std::vector<qint64> ranges;
    std::vector<SPackedRoot> roots;
    Add(locator, m_Root, ranges, roots);
    RunChunks(SplitForAllCores(qint64(m_Nodes.size()), kBoxesPerChunk), [&](qint64 first, qint64 end) {
        for (qint64 n = first; n < end; ++n)
            locator.FaceBox(&ranges[size_t(6 * n)], m_Nodes[size_t(n)].low, m_Nodes[size_t(n)].high);
    });
    // The last root's start plus its count is the total. With the size fixed first, each task
    // writes its own stretch without locking.
    m_Packed.resize(roots.empty() ? 0 : size_t(roots.back().first + PackedCount(roots.back().range)));
    // Each packed root is coded in the box of its node, filled above.
    RunChunks(SplitForAllCores(qint64(roots.size()), kPackedRootsPerChunk), [&](qint64 first, qint64 end) {
        for (qint64 n = first; n < end; ++n) {
            const SPackedRoot &r = roots[size_t(n)];
            const SNode &node = m_Nodes[size_t(r.node)];
            const double outer[6] = {node.low[0], node.low[1], node.low[2], node.high[0], node.high[1], node.high[2]};
            Pack(locator, r.range, outer, outer, r.first);
        }
    });
}

size_t CBlockBoxTree::GetByteCount() const
{
    return m_Nodes.size() * sizeof(SNode) + m_Packed.size() * sizeof(SPacked);
}

qint32 CBlockBoxTree::Add(const CBlockCellLocator &locator, const qint64 range[6], std::vector<qint64> &ranges,
                          std::vector<SPackedRoot> &roots)
{
    const qint64 longest = std::max({range[1] - range[0], range[3] - range[2], range[5] - range[4]});
    // The whole block gets a node to code its packed halves in.
    const bool root = std::equal(range, range + 6, m_Root);
    if ((longest <= kLeafExtent && !(root && Packs(locator))) || !locator.TestsBox(range))
        return -1;
    const qint32 self = qint32(m_Nodes.size());
    // Added before its halves, so that a lower half's node comes right after its parent. The links
    // are written by index at the end, because the recursion can move m_Nodes.
    m_Nodes.emplace_back();
    ranges.insert(ranges.end(), range, range + 6);
    qint64 lower[6], upper[6];
    bool hasLower = false, hasUpper = false;
    CBlockCellLocator::SplitRange(range, lower, upper, hasLower, hasUpper);
    qint32 lowerNode = hasLower ? Add(locator, lower, ranges, roots) : -1;
    if (hasLower && lowerNode < 0)
        lowerNode = AddPacked(locator, lower, self, roots);
    qint32 upperNode = hasUpper ? Add(locator, upper, ranges, roots) : -1;
    if (hasUpper && upperNode < 0)
        upperNode = AddPacked(locator, upper, self, roots);
    m_Nodes[size_t(self)].lower = lowerNode;
    m_Nodes[size_t(self)].upper = upperNode;
    return self;
}

qint32 CBlockBoxTree::AddPacked(const CBlockCellLocator &locator, const qint64 range[6], qint32 node,
                                std::vector<SPackedRoot> &roots)
{
    if (!Packs(locator))
        return -1;
    SPackedRoot root;
    std::copy(range, range + 6, root.range);
    root.node = node;
    root.first = roots.empty() ? 0 : roots.back().first + PackedCount(roots.back().range);
    roots.push_back(root);
    // Values from -2 down mean a packed entry: start 7 becomes -9, and -2 - (-9) gives 7 again. -1
    // stays free for a range without a box.
    return -2 - root.first;
}

// Writes the range and all below it depth first from index at, and returns the number of entries.
// outer is the frame the codes refer to. reached is the exact reach of the points that get here
// and can be tighter, so a side it already satisfies needs no test.
qint32 CBlockBoxTree::Pack(const CBlockCellLocator &locator, const qint64 range[6], const double outer[6],
                           const double reached[6], qint32 at)
{
    double low[3], high[3];
    const bool cell = IsCell(range);
    if (cell) {
        qint64 corners[8];
        locator.CellCorners(range[0], range[2], range[4], corners);
        locator.CellBox(corners, low, high);
    } else {
        locator.FaceBox(range, low, high);
    }
    SPacked &entry = m_Packed[size_t(at)];
    // The frame and the reach of the halves.
    double box[6], inner[6];
    for (int a = 0; a < 3; ++a) {
        const double step = Step(outer[a], outer[a + 3]);
        const int lowCode = LowCode(low[a], reached[a], outer[a], step, outer[a + 3]);
        const int highCode = HighCode(high[a], reached[a + 3], outer[a], step, outer[a + 3]);
        entry.code[a] = quint8(lowCode);
        entry.code[a + 3] = quint8(highCode);
        // SearchPacked rebuilds this box from the codes with the same Step and Bound calls. Both
        // must agree exactly, or the codes of the halves would be read in a different frame.
        box[a] = lowCode == 0 || lowCode == kTopCode ? outer[a] : Bound(outer[a], step, outer[a + 3], lowCode - 1);
        box[a + 3] = highCode == 0 || highCode == kTopCode ? outer[a + 3]
                                                            : Bound(outer[a], step, outer[a + 3], highCode + 1);
        inner[a] = std::max(reached[a], low[a]);
        inner[a + 3] = std::min(reached[a + 3], high[a]);
    }
    entry.upper = 0;
    if (cell)
        return 1;
    qint64 lower[6], upper[6];
    bool hasLower = false, hasUpper = false;
    CBlockCellLocator::SplitRange(range, lower, upper, hasLower, hasUpper);
    qint32 count = 1;
    if (hasLower)
        count += Pack(locator, lower, box, inner, at + count);
    // Offset from this entry to the upper half: 2 when the lower half is a single cell. It is
    // stored in 16 bits, so a lower half may take at most 65534 entries.
    entry.upper = quint16(count);
    if (hasUpper)
        count += Pack(locator, upper, box, inner, at + count);
    return count;
}

qint64 CBlockBoxTree::Locate(const CBlockCellLocator &locator, double x, double y, double z) const
{
    // With no nodes at all, -1 sends the whole block to LocateInRange.
    return Search(locator, x, y, z, m_Root, m_Nodes.empty() ? -1 : 0);
}

qint64 CBlockBoxTree::Search(const CBlockCellLocator &locator, double x, double y, double z,
                             const qint64 range[6], qint32 node) const
{
    if (node == -1)
        return locator.LocateInRange(x, y, z, range[0], range[1], range[2], range[3], range[4], range[5]);
    const SNode &box = m_Nodes[size_t(node)];
    if (locator.IsOutside(x, y, z, box.low, box.high))
        return CBlockCellLocator::kNotFound;
    // The lower half's box follows this one; the upper half's is loaded while the lower half is searched.
    if (box.upper >= 0)
        __builtin_prefetch(&m_Nodes[size_t(box.upper)]);
    else if (box.upper < -1)
        __builtin_prefetch(&m_Packed[size_t(-2 - box.upper)]);
    qint64 lower[6], upper[6];
    bool hasLower = false, hasUpper = false;
    CBlockCellLocator::SplitRange(range, lower, upper, hasLower, hasUpper);
    const double p[3] = {x, y, z};
    const double outer[6] = {box.low[0], box.low[1], box.low[2], box.high[0], box.high[1], box.high[2]};
    // The lower half goes first and the first hit ends the search, so a point held by cells of
    // both halves is given to the lower one.
    if (hasLower) {
        const qint64 found = box.lower < -1 ? SearchPacked(locator, p, lower, outer, -2 - box.lower)
                                            : Search(locator, x, y, z, lower, box.lower);
        if (found != CBlockCellLocator::kNotFound)
            return found;
    }
    if (!hasUpper)
        return CBlockCellLocator::kNotFound;
    return box.upper < -1 ? SearchPacked(locator, p, upper, outer, -2 - box.upper)
                          : Search(locator, x, y, z, upper, box.upper);
}

qint64 CBlockBoxTree::SearchPacked(const CBlockCellLocator &locator, const double p[3], const qint64 range[6],
                                   const double outer[6], qint32 at) const
{
    const SPacked &entry = m_Packed[size_t(at)];
    double box[6];
    // Within a step of a coded bound the point may lie on either side of it.
    bool doubt = false;
    // With a low code of 11 in a frame [0, 255], 9 is rejected, 10.5 is in doubt and 11 is clear
    // of that side.
    for (int a = 0; a < 3; ++a) {
        const double step = Step(outer[a], outer[a + 3]);
        const int lowCode = entry.code[a], highCode = entry.code[a + 3];
        box[a] = outer[a];
        box[a + 3] = outer[a + 3];
        if (lowCode == kTopCode) {
            doubt = true;
        } else if (lowCode > 0) {
            box[a] = Bound(outer[a], step, outer[a + 3], lowCode - 1);
            if (p[a] < box[a])
                return CBlockCellLocator::kNotFound;
            doubt = doubt || !(p[a] >= Bound(outer[a], step, outer[a + 3], lowCode));
        }
        if (highCode == kTopCode) {
            doubt = true;
        } else if (highCode > 0) {
            box[a + 3] = Bound(outer[a], step, outer[a + 3], highCode + 1);
            if (p[a] > box[a + 3])
                return CBlockCellLocator::kNotFound;
            doubt = doubt || !(p[a] <= Bound(outer[a], step, outer[a + 3], highCode));
        }
    }
    // HoldsCell decides for a cell whether in doubt or not; the codes only spare that test for
    // points clearly outside.
    if (IsCell(range)) {
        qint64 corners[8];
        locator.CellCorners(range[0], range[2], range[4], corners);
        return locator.HoldsCell(p[0], p[1], p[2], corners) ? corners[0] : CBlockCellLocator::kNotFound;
    }
    // Points in doubt must pass the exact test before the descent, because code 0 in the halves
    // relies on them lying within this range's exact box.
    if (doubt && locator.IsOutsideBox(p[0], p[1], p[2], range))
        return CBlockCellLocator::kNotFound;
    __builtin_prefetch(&entry + entry.upper);
    qint64 lower[6], upper[6];
    bool hasLower = false, hasUpper = false;
    CBlockCellLocator::SplitRange(range, lower, upper, hasLower, hasUpper);
    if (hasLower) {
        const qint64 found = SearchPacked(locator, p, lower, box, at + 1);
        if (found != CBlockCellLocator::kNotFound)
            return found;
    }
    return hasUpper ? SearchPacked(locator, p, upper, box, at + entry.upper) : CBlockCellLocator::kNotFound;
}
