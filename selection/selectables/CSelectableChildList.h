#pragma once

#include <QHash>
#include <QVector>

class ISelectable;

// A selectable's children in the order they came. Taking one out costs
// nothing per child left, in whatever order they go (the children of a
// parent of many are deleted one by one when their simulation closes): a
// child leaves a gap, and the gaps are closed once they are half the list,
// when it is handed out, or when a child is taken from the end.
class CSelectableChildList
{
public:
    bool IsEmpty() const { return m_Items.size() == m_nGaps; }
    bool Contains(ISelectable *child) const { return child && PositionOf(child) >= 0; }
    void Append(ISelectable *child)
    {
        m_Items.append(child);
        if (!m_Positions.isEmpty() && !m_Positions.contains(child))
            m_Positions.insert(child, m_Items.size() - 1);
    }
    // Takes the child out; false when it is not listed.
    bool Remove(ISelectable *child)
    {
        const int at = child ? PositionOf(child) : -1;
        if (at < 0)
            return false;
        m_Items[at] = nullptr;
        m_Positions.remove(child);
        if (2 * ++m_nGaps >= m_Items.size())
            Compact();
        return true;
    }
    // The last child, taken out; the list must not be empty.
    ISelectable *TakeLast()
    {
        Compact();
        m_Positions.remove(m_Items.last());
        return m_Items.takeLast();
    }
    // The children in order.
    const QVector<ISelectable *> &Items() const
    {
        Compact();
        return m_Items;
    }

private:
    // Lists this long find a child through a table of positions.
    static constexpr int kScanned = 32;

    int PositionOf(ISelectable *child) const
    {
        if (m_Items.size() <= kScanned)
            return m_Items.indexOf(child);
        if (m_Positions.isEmpty()) {
            for (int p = 0; p < m_Items.size(); ++p) {
                if (m_Items.at(p) && !m_Positions.contains(m_Items.at(p)))
                    m_Positions.insert(m_Items.at(p), p);
            }
        }
        return m_Positions.value(child, -1);
    }
    void Compact() const
    {
        if (m_nGaps == 0)
            return;
        m_Items.removeAll(nullptr);
        m_nGaps = 0;
        m_Positions.clear();
    }

    mutable QVector<ISelectable *> m_Items;
    mutable int m_nGaps = 0;
    // Of each child, its first position; made when first asked of a long list.
    mutable QHash<ISelectable *, int> m_Positions;
};
