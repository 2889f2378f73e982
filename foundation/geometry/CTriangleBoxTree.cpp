#include "foundation/geometry/CTriangleBoxTree.h"

#include <algorithm>
#include <cfloat>

namespace
{
constexpr int kMidpointDepth = 48;

double Axis(const DVector3D &v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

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

void CTriangleBoxTree::Build(const std::vector<qint64> &ids, const std::vector<SBox> &boxes)
{
    Clear();
    const size_t count = std::min(ids.size(), boxes.size());
    if (count == 0)
        return;
    std::vector<SCentre> centres(count);
    SBox bounds{DVector3D{DBL_MAX, DBL_MAX, DBL_MAX}, DVector3D{-DBL_MAX, -DBL_MAX, -DBL_MAX}};
    for (size_t i = 0; i < count; ++i) {
        const DVector3D centre = (boxes[i].minimum + boxes[i].maximum) * 0.5;
        centres[i] = {{float(centre.x), float(centre.y), float(centre.z)}, qint32(i)};
        bounds = Union(bounds, {centre, centre});
    }
    m_Nodes.reserve(count / 2 + 1);
    m_Nodes.emplace_back();
    Split(0, 0, qint32(count), 0, bounds, centres, boxes);
    m_Ids.resize(count);
    for (size_t k = 0; k < count; ++k)
        m_Ids[k] = ids[size_t(centres[k].index)];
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
// tree's depth. The boxes go bottom up.
void CTriangleBoxTree::Split(qint32 node, qint32 begin, qint32 end, int depth, const SBox &bounds,
                             std::vector<SCentre> &centres, const std::vector<SBox> &boxes)
{
    if (end - begin <= 4) {
        SBox box = boxes[size_t(centres[size_t(begin)].index)];
        for (qint32 i = begin + 1; i < end; ++i)
            box = Union(box, boxes[size_t(centres[size_t(i)].index)]);
        m_Nodes[size_t(node)] = {box, begin, end - begin};
        return;
    }
    const DVector3D extent = bounds.maximum - bounds.minimum;
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    const float mid = float(0.5 * (Axis(bounds.minimum, axis) + Axis(bounds.maximum, axis)));
    qint32 middle = begin;
    if (depth < kMidpointDepth)
        middle = qint32(std::partition(centres.begin() + begin, centres.begin() + end,
                                       [axis, mid](const SCentre &c) { return c.point[axis] < mid; })
                        - centres.begin());
    double median = double(mid);
    if (middle <= begin || middle >= end) {
        middle = begin + (end - begin) / 2;
        std::nth_element(centres.begin() + begin, centres.begin() + middle, centres.begin() + end,
                         [axis](const SCentre &a, const SCentre &b) { return a.point[axis] < b.point[axis]; });
        median = double(centres[size_t(middle)].point[axis]);
    }
    SBox low = bounds;
    SBox high = bounds;
    (axis == 0 ? low.maximum.x : axis == 1 ? low.maximum.y : low.maximum.z) = median;
    (axis == 0 ? high.minimum.x : axis == 1 ? high.minimum.y : high.minimum.z) = median;
    const qint32 child = qint32(m_Nodes.size());
    m_Nodes.emplace_back();
    m_Nodes.emplace_back();
    Split(child, begin, middle, depth + 1, low, centres, boxes);
    Split(child + 1, middle, end, depth + 1, high, centres, boxes);
    m_Nodes[size_t(node)] = {Union(m_Nodes[size_t(child)].box, m_Nodes[size_t(child + 1)].box), child, 0};
}
