#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

#include <functional>
#include <vector>

// A bounding-box tree over triangles for nearest-triangle searches. Each
// node splits its triangles by their box centres along the longest axis of
// the centres' bounds; leaves hold at most four triangles. A runner, if
// given, builds the subtrees below the top levels at once; the tree is the
// same either way.
class CTriangleBoxTree
{
public:
    // Calls body(i) for every i in [0, count) and returns when all are done.
    using Runner = std::function<void(size_t count, const std::function<void(size_t)> &body)>;

    struct SBox
    {
        DVector3D minimum;
        DVector3D maximum;
    };

    // The box of the k-th id.
    using BoxOf = std::function<SBox(size_t k)>;

    // Builds over the given triangle ids with their boxes (one box per id).
    void Build(const std::vector<qint64> &ids, const std::vector<SBox> &boxes, const Runner &runner = Runner());
    // The same with boxes made on demand, two calls for each id, at once
    // from the runner's tasks.
    void Build(const std::vector<qint64> &ids, const BoxOf &boxOf, const Runner &runner = Runner());
    void Clear();
    bool IsEmpty() const { return m_Nodes.empty(); }

    // Calls visit(id) for every triangle whose box lies within the bound, a
    // squared distance, of the point, nearer boxes first; visit returns the
    // bound for the rest of the search.
    template <typename Visit>
    void Search(const DVector3D &point, double bound, Visit &&visit) const;

    static double SquaredDistance(const SBox &box, const DVector3D &point);
    static SBox Union(const SBox &a, const SBox &b);

private:
    struct SNode
    {
        SBox box;
        // A leaf's first entry in m_Ids, else its first child (the second follows).
        qint32 first = 0;
        // Triangles of a leaf, 0 for an inner node.
        qint32 count = 0;
    };

    // Single precision is enough to order the triangles; the boxes stay exact.
    struct SCentre
    {
        float point[3];
        qint32 index;
    };

    // A range of centres split into its own nodes, the first its root.
    struct SSubtree
    {
        qint32 node;
        qint32 begin;
        qint32 end;
        int depth;
        SBox bounds;
        std::vector<SNode> nodes;
    };

    // Orders [begin, end) for its split at middle, gives the halves' bounds
    // and the first of the two child nodes it appends.
    static qint32 Partition(std::vector<SNode> &nodes, qint32 begin, qint32 end, int depth, const SBox &bounds,
                            SCentre *centres, qint32 &middle, SBox &low, SBox &high);
    static void Split(std::vector<SNode> &nodes, qint32 node, qint32 begin, qint32 end, int depth, const SBox &bounds,
                      SCentre *centres, const BoxOf &boxOf);
    // Splits the top levels into m_Nodes, leaving the ranges below as subtrees.
    void SplitTop(qint32 node, qint32 begin, qint32 end, int depth, const SBox &bounds, SCentre *centres,
                  std::vector<SSubtree> &subtrees, std::vector<qint32> &inner);
    void AttachSubtree(SSubtree &subtree);

    std::vector<SNode> m_Nodes;
    std::vector<qint64> m_Ids;
};

template <typename Visit>
void CTriangleBoxTree::Search(const DVector3D &point, double bound, Visit &&visit) const
{
    if (m_Nodes.empty())
        return;
    struct SEntry
    {
        qint32 node;
        double distance;
    };
    SEntry stack[128];
    int top = 0;
    stack[top++] = {0, SquaredDistance(m_Nodes[0].box, point)};
    while (top > 0) {
        const SEntry entry = stack[--top];
        if (entry.distance > bound)
            continue;
        const SNode &node = m_Nodes[size_t(entry.node)];
        if (node.count > 0) {
            for (qint32 i = node.first; i < node.first + node.count; ++i)
                bound = visit(m_Ids[size_t(i)]);
            continue;
        }
        const double near = SquaredDistance(m_Nodes[size_t(node.first)].box, point);
        const double far = SquaredDistance(m_Nodes[size_t(node.first + 1)].box, point);
        const bool leftFirst = near <= far;
        const SEntry first{leftFirst ? node.first : node.first + 1, leftFirst ? near : far};
        const SEntry second{leftFirst ? node.first + 1 : node.first, leftFirst ? far : near};
        if (second.distance <= bound)
            stack[top++] = second;
        if (first.distance <= bound)
            stack[top++] = first;
    }
}
