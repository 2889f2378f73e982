#pragma once

#include <QHash>
#include <QtGlobal>

#include <vector>

// The ids of a manager's items in order of first registration, each with
// its position, so that finding an item among many takes no scan.
class CItemPositions
{
public:
    const std::vector<qint64> &Ids() const { return m_ids; }
    int Count() const { return static_cast<int>(m_ids.size()); }
    qint64 At(int position) const { return m_ids[static_cast<size_t>(position)]; }
    // The position of the id, or -1.
    int PositionOf(qint64 id) const { return m_positions.value(id, -1); }
    // Puts the id last; its position.
    int Append(qint64 id)
    {
        const int position = Count();
        m_ids.push_back(id);
        m_positions.insert(id, position);
        return position;
    }
    // Takes out the id at the position; those after it move down by one.
    void Erase(int position)
    {
        m_positions.remove(At(position));
        m_ids.erase(m_ids.begin() + position);
        for (int p = position; p < Count(); ++p)
            m_positions[m_ids[static_cast<size_t>(p)]] = p;
    }

private:
    std::vector<qint64> m_ids;
    QHash<qint64, int> m_positions;
};
