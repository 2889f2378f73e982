#pragma once

#include "foundation/geometry/DVector3D.h"
#include "view/drawables/pick/ScreenGeometry2D.h"

#include <QPointF>

#include <memory>
#include <vector>

class CGLItem;
struct DMatrix4x4;

// A bounding-box hierarchy over a drawable's pick primitives. Each node
// splits at the midpoint of its longest splittable axis into a negative, a
// middle (straddling, with that axis no longer split) and a positive child,
// made on demand; items are stored at depth 10 or where no axis splits any
// more. Every node on an item's path keeps whether all its items are holes
// and the OR of their kinds, so queries skip whole subtrees.
//
// Queries take a matrix to the view plane and a rectangle in it; a negative
// kind mask accepts every kind, otherwise an item's kind must lie within the
// mask; hole items are accepted only when holes are included.
class BoxTreeNode
{
public:
    static constexpr qint64 kMaxDepth = 10;

    explicit BoxTreeNode(qint64 depth = 0);
    ~BoxTreeNode();
    BoxTreeNode(const BoxTreeNode &) = delete;
    BoxTreeNode &operator=(const BoxTreeNode &) = delete;

    // Stores the box and chooses the split axis (ties x, y, z) and value.
    void SetBox(const DVector3D &minimum, const DVector3D &maximum);
    // Takes ownership of the item.
    void Insert(CGLItem *item);
    // Deletes children and items; the box and split stay.
    void Clear();

    CGLItem *FindFirstInScreenBox(const DMatrix4x4 &matrix, const QPointF &rectMin, const QPointF &rectMax,
                                  qint64 kindMask, bool includeHoles) const;
    // As above, but a subtree whose projected box lies inside the rectangle
    // answers true without looking at its items.
    bool AnyInScreenBox(const DMatrix4x4 &matrix, const QPointF &rectMin, const QPointF &rectMax, qint64 kindMask,
                        bool includeHoles) const;
    // The first item of the subtree that passes both filters.
    CGLItem *FindFirstAccepted(qint64 kindMask, bool includeHoles) const;

    qint64 GetDepth() const { return m_nDepth; }
    bool IsAllHoles() const { return m_bAllHoles; }
    qint64 GetKindMask() const { return m_nKindMask; }
    const DVector3D &GetBoxMin() const { return m_BoxMin; }
    const DVector3D &GetBoxMax() const { return m_BoxMax; }
    qint64 GetSplitAxis() const { return m_nSplitAxis; }
    double GetSplitValue() const { return m_dSplitValue; }
    bool IsSplitEnabled(int axis) const { return m_bSplit[axis]; }
    // 0 negative, 1 middle, 2 positive; null until an item went there.
    const BoxTreeNode *GetChild(int which) const { return m_Children[which].get(); }
    const std::vector<std::unique_ptr<CGLItem>> &GetItems() const { return m_Items; }

private:
    static bool Accepts(const CGLItem &item, qint64 kindMask, bool includeHoles);
    bool Prunes(qint64 kindMask, bool includeHoles) const;
    // True on a hit; the item found, or null for a subtree that lies wholly
    // inside the rectangle while anyInside is set.
    bool Find(const DMatrix4x4 &matrix, const SScreenRect &rect, qint64 kindMask, bool includeHoles, bool anyInside,
              const CGLItem *&found) const;
    BoxTreeNode *ChildFor(double offset);

    qint64 m_nDepth;
    bool m_bSplit[3] = {true, true, true};
    bool m_bAllHoles = true;
    qint64 m_nKindMask = 0;
    DVector3D m_BoxMin;
    DVector3D m_BoxMax;
    std::unique_ptr<BoxTreeNode> m_Children[3];
    qint64 m_nSplitAxis = 0;
    double m_dSplitValue = 0.0;
    std::vector<std::unique_ptr<CGLItem>> m_Items;
};
