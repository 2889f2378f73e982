#include "foundation/geometry/CTriangleBoxTree.h"

#include <algorithm>
#include <cfloat>
#include <numeric>

namespace
{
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
    std::vector<DVector3D> centres(count);
    for (size_t i = 0; i < count; ++i)
        centres[i] = (boxes[i].minimum + boxes[i].maximum) * 0.5;
    std::vector<qint32> order(count);
    std::iota(order.begin(), order.end(), 0);
    m_Nodes.reserve(count / 2 + 1);
    m_Nodes.emplace_back();
    Split(0, 0, qint32(count), order, centres, boxes);
    m_Ids.resize(count);
    for (size_t k = 0; k < count; ++k)
        m_Ids[k] = ids[size_t(order[k])];
}

void CTriangleBoxTree::Split(qint32 node, qint32 begin, qint32 end, std::vector<qint32> &order,
                             const std::vector<DVector3D> &centres, const std::vector<SBox> &boxes)
{
    SBox box{DVector3D{DBL_MAX, DBL_MAX, DBL_MAX}, DVector3D{-DBL_MAX, -DBL_MAX, -DBL_MAX}};
    for (qint32 i = begin; i < end; ++i) {
        const SBox &b = boxes[size_t(order[size_t(i)])];
        box.minimum = DVector3D{std::min(box.minimum.x, b.minimum.x), std::min(box.minimum.y, b.minimum.y),
                                std::min(box.minimum.z, b.minimum.z)};
        box.maximum = DVector3D{std::max(box.maximum.x, b.maximum.x), std::max(box.maximum.y, b.maximum.y),
                                std::max(box.maximum.z, b.maximum.z)};
    }
    m_Nodes[size_t(node)].box = box;
    if (end - begin <= 4) {
        m_Nodes[size_t(node)].first = begin;
        m_Nodes[size_t(node)].count = end - begin;
        return;
    }
    const DVector3D extent = box.maximum - box.minimum;
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    const qint32 middle = begin + (end - begin) / 2;
    std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end, [&](qint32 a, qint32 b) {
        return Axis(centres[size_t(a)], axis) < Axis(centres[size_t(b)], axis);
    });
    const qint32 child = qint32(m_Nodes.size());
    m_Nodes[size_t(node)].first = child;
    m_Nodes[size_t(node)].count = 0;
    m_Nodes.emplace_back();
    m_Nodes.emplace_back();
    Split(child, begin, middle, order, centres, boxes);
    Split(child + 1, middle, end, order, centres, boxes);
}
