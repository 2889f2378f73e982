/*
 * Sorts pick primitives into nested boxes and answers which of them meet a screen rectangle.
 * SetBox has to precede Insert, because it fixes the split plane by which Insert sends items down
 * and from which ChildFor derives the child boxes. On the way down each node updates its hole flag
 * and kind mask; Find later uses these, together with the projected box, to skip subtrees or
 * accept them whole.
 */
#include "view/drawables/pick/BoxTreeNode.h"

#include "view/drawables/pick/CGLItem.h"

#include <algorithm>
#include <iterator>

namespace
{
void SetComponent(DVector3D &point, qint64 axis, double value)
{
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = value;
}
} // namespace

BoxTreeNode::BoxTreeNode(qint64 depth) : m_nDepth(depth) {}

BoxTreeNode::~BoxTreeNode() = default;

// Children that already exist keep their old boxes. With extents 4, 6, 5 and all axes splittable,
// y is chosen; a y range of 0 to 6 then splits at 3.
void BoxTreeNode::SetBox(const DVector3D &minimum, const DVector3D &maximum)
{
    m_BoxMin = minimum;
    m_BoxMax = maximum;
    const double extent[3] = {maximum.x - minimum.x, maximum.y - minimum.y, maximum.z - minimum.z};
    qint64 axis = 0;
    if (m_bSplit[1] && (extent[1] > extent[0] || !m_bSplit[0]))
        axis = 1;
    if (m_bSplit[2] && (extent[2] > extent[axis] || !m_bSplit[axis]))
        axis = 2;
    m_nSplitAxis = axis;
    m_dSplitValue = (AxisComponent(minimum, axis) + AxisComponent(maximum, axis)) * 0.5;
}

void BoxTreeNode::Clear()
{
    for (std::unique_ptr<BoxTreeNode> &child : m_Children)
        child.reset();
    // The summaries go back to their starting values because Insert only narrows the flag and
    // widens the mask.
    m_Items.clear();
    m_bAllHoles = true;
    m_nKindMask = 0;
}

BoxTreeNode *BoxTreeNode::ChildFor(double offset)
{
    const int which = offset < 0.0 ? 0 : offset > 0.0 ? 2 : 1;
    std::unique_ptr<BoxTreeNode> &child = m_Children[which];
    if (child)
        return child.get();
    // A middle child keeps the depth, as it loses an axis instead. Both limits together end any
    // path from a root of depth 0 after at most 12 steps.
    child.reset(new BoxTreeNode(which == 1 ? m_nDepth : m_nDepth + 1));
    // The flags must be in place before SetBox, which reads them to choose the child's axis.
    std::copy(std::begin(m_bSplit), std::end(m_bSplit), std::begin(child->m_bSplit));
    DVector3D minimum = m_BoxMin;
    DVector3D maximum = m_BoxMax;
    if (which == 0)
        SetComponent(maximum, m_nSplitAxis, m_dSplitValue);
    else if (which == 2)
        SetComponent(minimum, m_nSplitAxis, m_dSplitValue);
    else
        child->m_bSplit[m_nSplitAxis] = false;
    child->SetBox(minimum, maximum);
    return child.get();
}

void BoxTreeNode::Insert(CGLItem *item)
{
    BoxTreeNode *node = this;
    for (;;) {
        // Updated before the leaf test, so that the node storing the item counts it too.
        node->m_bAllHoles = node->m_bAllHoles && item->m_bHole;
        node->m_nKindMask |= item->m_nKind;
        if (node->m_nDepth == kMaxDepth || !(node->m_bSplit[0] || node->m_bSplit[1] || node->m_bSplit[2])) {
            node->m_Items.emplace_back(item);
            return;
        }
        node = node->ChildFor(item->SplitOffset(node->m_nSplitAxis, node->m_dSplitValue));
    }
}

bool BoxTreeNode::Accepts(const CGLItem &item, qint64 kindMask, bool includeHoles)
{
    if (item.m_bHole && !includeHoles)
        return false;
    // The whole kind must be in the mask: kind 4 passes mask 6 but not mask 3, and a mask of 0
    // accepts none of the kinds 1, 2 and 4.
    return kindMask < 0 || (item.m_nKind & kindMask) == item.m_nKind;
}

bool BoxTreeNode::Prunes(qint64 kindMask, bool includeHoles) const
{
    return (!includeHoles && m_bAllHoles) || (kindMask >= 0 && (kindMask & m_nKindMask) == 0);
}

bool BoxTreeNode::Find(const DMatrix4x4 &matrix, const SScreenRect &rect, qint64 kindMask, bool includeHoles,
                       bool anyInside, const CGLItem *&found) const
{
    if (Prunes(kindMask, includeHoles))
        return false;
    const int classification = ClassifyBoxInScreenRect(matrix, rect, m_BoxMin, m_BoxMax);
    if (classification == 0)
        return false;
    if (classification == 2) {
        if (anyInside)
            return true;
        // With the box wholly inside, items need no projection of their own; only the hole and
        // kind filters still apply.
        found = FindFirstAccepted(kindMask, includeHoles);
        return found != nullptr;
    }
    for (const std::unique_ptr<CGLItem> &item : m_Items) {
        if (Accepts(*item, kindMask, includeHoles) && item->InScreenBox(matrix, rect)) {
            found = item.get();
            return true;
        }
    }
    // Depth-first in child order, so the result is the first match in the tree, not the one
    // nearest to the viewer.
    for (const std::unique_ptr<BoxTreeNode> &child : m_Children) {
        if (child && child->Find(matrix, rect, kindMask, includeHoles, anyInside, found))
            return true;
    }
    return false;
}

CGLItem *BoxTreeNode::FindFirstInScreenBox(const DMatrix4x4 &matrix, const QPointF &rectMin,
                                           const QPointF &rectMax, qint64 kindMask, bool includeHoles) const
{
    const CGLItem *found = nullptr;
    Find(matrix, SScreenRect::FromCorners(rectMin, rectMax), kindMask, includeHoles, false, found);
    // The tree still owns the item; the pointer is null without a match and dangles after Clear.
    return const_cast<CGLItem *>(found);
}

bool BoxTreeNode::AnyInScreenBox(const DMatrix4x4 &matrix, const QPointF &rectMin, const QPointF &rectMax,
                                 qint64 kindMask, bool includeHoles) const
{
    const CGLItem *found = nullptr;
    return Find(matrix, SScreenRect::FromCorners(rectMin, rectMax), kindMask, includeHoles, true, found);
}

CGLItem *BoxTreeNode::FindFirstAccepted(qint64 kindMask, bool includeHoles) const
{
    for (const std::unique_ptr<CGLItem> &item : m_Items) {
        if (Accepts(*item, kindMask, includeHoles))
            return item.get();
    }
    for (const std::unique_ptr<BoxTreeNode> &child : m_Children) {
        if (!child)
            continue;
        if (CGLItem *found = child->FindFirstAccepted(kindMask, includeHoles))
            return found;
    }
    return nullptr;
}
