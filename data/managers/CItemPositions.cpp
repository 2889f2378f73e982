#include "data/managers/CItemPositions.h"

int CItemPositions::Append(qint64 id)
{
    const int position = Size();
    m_ids.push_back(id);
    m_positions.insert(id, position);
    return position;
}

void CItemPositions::Erase(int position)
{
    m_positions.remove(At(position));
    m_ids.erase(m_ids.begin() + position);
    for (int p = position; p < Size(); ++p)
        m_positions[At(p)] = p;
}
