#include "data/grid/cuts/CCrossingKeys.h"

#include <algorithm>

CCrossingKeys::CCrossingKeys(qint64 firstNode, qint64 endNode, qint64 expected)
    : m_nFirstNode(firstNode), m_heads(static_cast<size_t>(std::max<qint64>(endNode - firstNode, 0)), -1)
{
    m_entries.reserve(static_cast<size_t>(std::max<qint64>(expected, 0)));
}

bool CCrossingKeys::Insert(const Key &key)
{
    if (key.first < m_nFirstNode || key.first - m_nFirstNode >= static_cast<qint64>(m_heads.size()))
        return m_outside.insert(key).second;
    qint64 &head = m_heads[static_cast<size_t>(key.first - m_nFirstNode)];
    for (qint64 at = head; at >= 0; at = m_entries[static_cast<size_t>(at)].next)
        if (m_entries[static_cast<size_t>(at)].higher == key.second)
            return false;
    m_entries.push_back(SEntry{key.second, head});
    head = static_cast<qint64>(m_entries.size()) - 1;
    return true;
}
