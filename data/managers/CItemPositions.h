#pragma once

#include <QHash>
#include <QtGlobal>

#include <algorithm>
#include <vector>

// The ids of a manager's items in order of first registration, so that
// finding an item among many takes no scan: ids that came in ascending
// order (items register as they are made) are found by halving, others
// through a table of positions made when first needed.
class CItemPositions
{
public:
    const std::vector<qint64> &Ids() const { return m_ids; }
    int Count() const { return static_cast<int>(m_ids.size()); }
    qint64 At(int position) const { return m_ids[static_cast<size_t>(position)]; }
    // The position of the id, or -1.
    int PositionOf(qint64 id) const
    {
        if (m_bAscending) {
            const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), id);
            return at != m_ids.end() && *at == id ? static_cast<int>(at - m_ids.begin()) : -1;
        }
        if (m_positions.isEmpty()) {
            for (int p = 0; p < Count(); ++p) {
                if (!m_positions.contains(At(p)))
                    m_positions.insert(At(p), p);
            }
        }
        return m_positions.value(id, -1);
    }
    // Puts the id last; its position.
    int Append(qint64 id)
    {
        const int position = Count();
        m_bAscending = m_bAscending && (m_ids.empty() || m_ids.back() < id);
        m_ids.push_back(id);
        if (!m_positions.isEmpty() && !m_positions.contains(id))
            m_positions.insert(id, position);
        return position;
    }
    // Takes out the id at the position; those after it move down by one.
    void Erase(int position)
    {
        m_ids.erase(m_ids.begin() + position);
        m_positions.clear();
    }

private:
    std::vector<qint64> m_ids;
    bool m_bAscending = true;
    mutable QHash<qint64, int> m_positions;
};
