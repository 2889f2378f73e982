/*
 * Maps ids to positions by scanning a short list and by a hash once it reaches kIndexedFrom,
 * switching over in Append and Erase.
 */
#include "data/managers/CItemPositions.h"

#include <algorithm>

int CItemPositions::Position(qint64 id) const
{
    if (Size() >= kIndexedFrom)
        return m_positions.value(id, -1);
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    return found == m_ids.end() ? -1 : static_cast<int>(found - m_ids.begin());
}

int CItemPositions::Append(qint64 id)
{
    const int position = Size();
    m_ids.push_back(id);
    if (Size() > kIndexedFrom) {
        m_positions.insert(id, position);
    } else if (Size() == kIndexedFrom) {
        // The sixteenth id builds the index for all ids; later ones add only themselves.
        for (int p = 0; p < Size(); ++p)
            m_positions.insert(At(p), p);
    }
    return position;
}

void CItemPositions::Erase(int position)
{
    const qint64 id = At(position);
    m_ids.erase(m_ids.begin() + position);
    if (Size() < kIndexedFrom) {
        m_positions = QHash<qint64, int>();
        return;
    }
    m_positions.remove(id);
    // Ids behind the gap moved up one, so their stored positions are rewritten.
    for (int p = position; p < Size(); ++p)
        m_positions[At(p)] = p;
}
