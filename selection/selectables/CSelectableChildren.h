#pragma once

#include <QHash>
#include <QVector>

#include <memory>

class ISelectable;

// A selectable's children, its own and its secondary ones, each list in the
// order they came. A child leaving a long list costs nothing per child left,
// in whatever order they go (the children of a parent of many are deleted
// one by one when their simulation closes): it leaves a gap, found through
// a table of positions, and the gaps are closed once they are half the
// list, when it is handed out, or when a child is taken from its end. Short
// lists are searched, and cost one pointer beside their two lists.
class CSelectableChildren
{
public:
    bool IsEmpty(bool secondary) const { return List(secondary).size() == Gaps(secondary); }
    bool Contains(ISelectable *child, bool secondary) const { return child && PositionOf(child, secondary) >= 0; }
    void Append(ISelectable *child, bool secondary)
    {
        QVector<ISelectable *> &list = List(secondary);
        list.append(child);
        if (list.size() > kScanned && !m_pLong)
            m_pLong = std::make_unique<SLongLists>();
        if (SLong *lookup = Long(secondary); lookup && !lookup->positions.isEmpty() && !lookup->positions.contains(child))
            lookup->positions.insert(child, list.size() - 1);
    }
    // Takes the child out; false when it is not listed.
    bool Remove(ISelectable *child, bool secondary)
    {
        const int at = child ? PositionOf(child, secondary) : -1;
        if (at < 0)
            return false;
        QVector<ISelectable *> &list = List(secondary);
        SLong *lookup = Long(secondary);
        if (!lookup) {
            list.remove(at);
            return true;
        }
        list[at] = nullptr;
        lookup->positions.remove(child);
        if (2 * ++lookup->gaps >= list.size())
            Compact(secondary);
        return true;
    }
    // The last child, taken out; the list must not be empty.
    ISelectable *TakeLast(bool secondary)
    {
        Compact(secondary);
        if (SLong *lookup = Long(secondary))
            lookup->positions.remove(List(secondary).last());
        return List(secondary).takeLast();
    }
    // The children in order.
    const QVector<ISelectable *> &Items(bool secondary) const
    {
        Compact(secondary);
        return List(secondary);
    }

private:
    // Lists this long find a child through a table of positions.
    static constexpr int kScanned = 32;

    struct SLong
    {
        int gaps = 0;
        // Of each child, its first position; made when first asked.
        QHash<ISelectable *, int> positions;
    };
    struct SLongLists
    {
        SLong lists[2];
    };

    QVector<ISelectable *> &List(bool secondary) const { return m_Lists[secondary ? 1 : 0]; }
    SLong *Long(bool secondary) const { return m_pLong ? &m_pLong->lists[secondary ? 1 : 0] : nullptr; }
    int Gaps(bool secondary) const { return m_pLong ? m_pLong->lists[secondary ? 1 : 0].gaps : 0; }
    int PositionOf(ISelectable *child, bool secondary) const
    {
        const QVector<ISelectable *> &list = List(secondary);
        SLong *lookup = Long(secondary);
        if (!lookup || list.size() <= kScanned)
            return list.indexOf(child);
        if (lookup->positions.isEmpty()) {
            for (int p = 0; p < list.size(); ++p) {
                if (list.at(p) && !lookup->positions.contains(list.at(p)))
                    lookup->positions.insert(list.at(p), p);
            }
        }
        return lookup->positions.value(child, -1);
    }
    void Compact(bool secondary) const
    {
        SLong *lookup = Long(secondary);
        if (!lookup || lookup->gaps == 0)
            return;
        List(secondary).removeAll(nullptr);
        lookup->gaps = 0;
        lookup->positions.clear();
    }

    mutable QVector<ISelectable *> m_Lists[2];
    mutable std::unique_ptr<SLongLists> m_pLong;
};
