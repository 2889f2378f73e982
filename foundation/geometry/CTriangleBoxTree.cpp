/*
 * Builds a binary tree of bounding boxes by reordering triangle centres in place, so that a node
 * covers one contiguous range of them. Partition cuts a range in two and appends the child pair;
 * Split recurses down to the leaves and joins boxes on the way back. With a runner, SplitTop first
 * cuts the upper levels on the calling thread, tasks then split disjoint ranges into node lists of
 * their own, and AttachSubtree merges these one after another. The ids are written last, in the
 * final order of the centres, because leaves refer to positions in it.
 */
#include "foundation/geometry/CTriangleBoxTree.h"

#include <algorithm>
#include <cfloat>
#include <memory>

namespace
{
// From this depth on a split halves its range. A qint32 range needs fewer than 30 halvings to
// reach four entries, so the depth stays below 80 and Search's stack of 128 entries suffices.
constexpr int kMidpointDepth = 48;
// The levels split before the subtrees below are built at once, and the
// fewest centres worth a subtree of their own.
constexpr int kTopDepth = 5;
constexpr qint32 kSubtreeMinimum = 4096;
// Chunks of the centre and id loops.
constexpr size_t kChunks = 16;
constexpr size_t kChunkMinimum = 16384;

double Axis(const DVector3D &v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Distance from a value to an interval: for 2 to 5, value 1 gives 1, value 7 gives 2 and value 3
// gives 0. A point inside a box thus has squared distance 0.
double Gap(double value, double minimum, double maximum)
{
    return value < minimum ? minimum - value : value > maximum ? value - maximum : 0.0;
}
} // namespace

double CTriangleBoxTree::SquaredDistance(const SBox &box, const DVector3D &point)
{
    const double dx = Gap(point.x, box.minimum.x, box.maximum.x);
    const double dy = Gap(point.y, box.minimum.y, box.maximum.y);
    const double dz = Gap(point.z, box.minimum.z, box.maximum.z);
    return dx * dx + dy * dy + dz * dz;
}

void CTriangleBoxTree::Clear()
{
    m_Nodes.clear();
    m_Ids.clear();
}

void CTriangleBoxTree::Build(const std::vector<qint64> &ids, const std::vector<SBox> &boxes, const Runner &runner)
{
    // Ids without a box are dropped, and surplus boxes are not used.
    const std::vector<qint64> kept(ids.begin(), ids.begin() + std::ptrdiff_t(std::min(ids.size(), boxes.size())));
    Build(kept, [&boxes](size_t k) { return boxes[k]; }, runner);
}

void CTriangleBoxTree::Build(const std::vector<qint64> &ids, const BoxOf &boxOf, const Runner &runner)
{
    Clear();
    const size_t count = ids.size();
    if (count == 0)
        return;
    const auto run = [&runner](size_t tasks, const std::function<void(size_t)> &body) {
        if (runner)
            runner(tasks, body);
        else
            for (size_t t = 0; t < tasks; ++t)
                body(t);
    };
    const size_t chunks = runner ? std::max<size_t>(1, std::min(kChunks, count / kChunkMinimum)) : 1;
    // Rounded up so that the chunks cover every entry: 100000 ids with a runner make 6 chunks of
    // 16667, the last one holding 16665.
    const size_t chunk = (count + chunks - 1) / chunks;
    // Left unset here, so that each chunk first touches its own part.
    const std::unique_ptr<SCentre[]> centres(new SCentre[count]);
    std::vector<SBox> chunkBounds(chunks, SBox{DVector3D{DBL_MAX, DBL_MAX, DBL_MAX},
                                               DVector3D{-DBL_MAX, -DBL_MAX, -DBL_MAX}});
    run(chunks, [&](size_t c) {
        SBox &bounds = chunkBounds[c];
        for (size_t i = c * chunk; i < std::min(count, (c + 1) * chunk); ++i) {
            const SBox box = boxOf(i);
            const DVector3D centre = (box.minimum + box.maximum) * 0.5;
            centres[i] = {{float(centre.x), float(centre.y), float(centre.z)}, qint32(i)};
            // Bounds of the centres, not of the boxes, since the splits compare centres. The
            // inverted start values give way to the first centre.
            bounds = Union(bounds, {centre, centre});
        }
    });
    SBox bounds = chunkBounds.front();
    for (const SBox &part : chunkBounds)
        bounds = Union(bounds, part);
    m_Nodes.reserve(count / 2 + 1);
    m_Nodes.emplace_back();
    if (!runner) {
        Split(m_Nodes, 0, 0, qint32(count), 0, bounds, centres.get(), boxOf);
    } else {
        std::vector<SSubtree> subtrees;
        std::vector<qint32> inner;
        SplitTop(0, 0, qint32(count), 0, bounds, centres.get(), subtrees, inner);
        // The tasks need no lock: their ranges of centres do not overlap, and each appends to its
        // own node list, not to m_Nodes.
        run(subtrees.size(), [&](size_t t) {
            SSubtree &subtree = subtrees[t];
            subtree.nodes.reserve(size_t(subtree.end - subtree.begin) / 2 + 1);
            subtree.nodes.emplace_back();
            Split(subtree.nodes, 0, subtree.begin, subtree.end, subtree.depth, subtree.bounds, centres.get(), boxOf);
        });
        for (SSubtree &subtree : subtrees)
            AttachSubtree(subtree);
        // Children follow their parents: in reverse, each top box after those below it.
        for (auto node = inner.rbegin(); node != inner.rend(); ++node) {
            SNode &parent = m_Nodes[size_t(*node)];
            parent.box = Union(m_Nodes[size_t(parent.first)].box, m_Nodes[size_t(parent.first + 1)].box);
        }
    }
    // Leaves store positions in the reordered centres, so the ids take the same order; each task
    // fills its own slice.
    m_Ids.resize(count);
    run(chunks, [&](size_t c) {
        for (size_t k = c * chunk; k < std::min(count, (c + 1) * chunk); ++k)
            m_Ids[k] = ids[size_t(centres[k].index)];
    });
}

void CTriangleBoxTree::SplitTop(qint32 node, qint32 begin, qint32 end, int depth, const SBox &bounds,
                                SCentre *centres, std::vector<SSubtree> &subtrees, std::vector<qint32> &inner)
{
    // Depth 5 limits this to 32 subtrees. With at most 4096 triangles the root itself becomes the
    // single subtree and inner stays empty.
    if (depth >= kTopDepth || end - begin <= kSubtreeMinimum) {
        subtrees.push_back({node, begin, end, depth, bounds, {}});
        return;
    }
    SBox low;
    SBox high;
    qint32 middle = begin;
    const qint32 child = Partition(m_Nodes, begin, end, depth, bounds, centres, middle, low, high);
    // The box stays a placeholder until the subtrees are attached, as the children's boxes are not
    // known yet.
    m_Nodes[size_t(node)] = {SBox{}, child, 0};
    inner.push_back(node);
    SplitTop(child, begin, middle, depth + 1, low, centres, subtrees, inner);
    SplitTop(child + 1, middle, end, depth + 1, high, centres, subtrees, inner);
}

// The subtree's root takes its place among the top nodes, the rest follow
// the nodes there, their child links moved along.
void CTriangleBoxTree::AttachSubtree(SSubtree &subtree)
{
    // The local root reuses an existing node, hence the minus one: with 11 nodes present, local
    // node 1 lands at 11, so the offset is 10.
    const qint32 offset = qint32(m_Nodes.size()) - 1;
    const auto moved = [offset](SNode node) {
        // Only inner nodes hold node indices. A leaf's first is a position among all centres and
        // stays valid unmoved.
        if (node.count == 0)
            node.first += offset;
        return node;
    };
    m_Nodes[size_t(subtree.node)] = moved(subtree.nodes.front());
    for (size_t l = 1; l < subtree.nodes.size(); ++l)
        m_Nodes.push_back(moved(subtree.nodes[l]));
    // The swap releases the memory at once, where clear() would keep the capacity.
    std::vector<SNode>().swap(subtree.nodes);
}

CTriangleBoxTree::SBox CTriangleBoxTree::Union(const SBox &a, const SBox &b)
{
    return SBox{DVector3D{std::min(a.minimum.x, b.minimum.x), std::min(a.minimum.y, b.minimum.y),
                          std::min(a.minimum.z, b.minimum.z)},
                DVector3D{std::max(a.maximum.x, b.maximum.x), std::max(a.maximum.y, b.maximum.y),
                          std::max(a.maximum.z, b.maximum.z)}};
}

// Splits at the middle of the longest axis of the bounds of the centres,
// which the halves inherit cut there; at the median instead where one half
// would be empty, and always below the midpoint depth, which bounds the
// tree's depth. Appends the children's nodes.
qint32 CTriangleBoxTree::Partition(std::vector<SNode> &nodes, qint32 begin, qint32 end, int depth, const SBox &bounds,
                                   SCentre *centres, qint32 &middle, SBox &low, SBox &high)
{
    const DVector3D extent = bounds.maximum - bounds.minimum;
    // On equal extents x goes before y and y before z.
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    // Rounded to float so that it compares with the centres at their own precision.
    const float mid = float(0.5 * (Axis(bounds.minimum, axis) + Axis(bounds.maximum, axis)));
    middle = begin;
    if (depth < kMidpointDepth)
        middle = qint32(std::partition(centres + begin, centres + end,
                                       [axis, mid](const SCentre &c) { return c.point[axis] < mid; })
                        - centres);
    double median = double(mid);
    // Also true below the midpoint depth, where middle is still begin. If nine centres coincide,
    // none is less than mid, so the range 0 to 9 is cut at 4 and both halves are non-empty.
    if (middle <= begin || middle >= end) {
        middle = begin + (end - begin) / 2;
        std::nth_element(centres + begin, centres + middle, centres + end,
                         [axis](const SCentre &a, const SCentre &b) { return a.point[axis] < b.point[axis]; });
        median = double(centres[middle].point[axis]);
    }
    // The halves keep the parent's bounds apart from the cut, without a new pass over the centres.
    // These may be wider than the centres need, so a later midpoint can leave one side empty.
    low = bounds;
    high = bounds;
    (axis == 0 ? low.maximum.x : axis == 1 ? low.maximum.y : low.maximum.z) = median;
    (axis == 0 ? high.minimum.x : axis == 1 ? high.minimum.y : high.minimum.z) = median;
    const qint32 child = qint32(nodes.size());
    nodes.emplace_back();
    nodes.emplace_back();
    return child;
}

// Leaves of at most four; the boxes go bottom up.
void CTriangleBoxTree::Split(std::vector<SNode> &nodes, qint32 node, qint32 begin, qint32 end, int depth,
                             const SBox &bounds, SCentre *centres, const BoxOf &boxOf)
{
    // The range holds at least one entry, because Build returns early on none and Partition leaves
    // neither half empty. A leaf's count is therefore above 0, which tells it from an inner node.
    if (end - begin <= 4) {
        SBox box = boxOf(size_t(centres[begin].index));
        for (qint32 i = begin + 1; i < end; ++i)
            box = Union(box, boxOf(size_t(centres[i].index)));
        nodes[size_t(node)] = {box, begin, end - begin};
        return;
    }
    SBox low;
    SBox high;
    qint32 middle = begin;
    const qint32 child = Partition(nodes, begin, end, depth, bounds, centres, middle, low, high);
    Split(nodes, child, begin, middle, depth + 1, low, centres, boxOf);
    Split(nodes, child + 1, middle, end, depth + 1, high, centres, boxOf);
    // Written by index after both recursions: the children's boxes are final only now, and the
    // appends in between may have moved the vector's storage, so a reference taken earlier could
    // dangle.
    nodes[size_t(node)] = {Union(nodes[size_t(child)].box, nodes[size_t(child + 1)].box), child, 0};
}
