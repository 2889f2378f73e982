#include "data/grid/cuts/CCrossingKeys.h"

#include <algorithm>

CCrossingKeys::CCrossingKeys(qint64 nodeCount, qint64 expected)
    : m_heads(static_cast<size_t>(std::max<qint64>(nodeCount, 0)), -1)
{
    m_entries.reserve(static_cast<size_t>(std::max<qint64>(expected, 0)));
}

bool CCrossingKeys::Insert(qint64 firstNode, qint64 secondNode, double weight)
{
    std::pair<qint64, qint64> key;
    if (weight == 1.0)
        key = {firstNode, firstNode};
    else if (weight == 0.0)
        key = {secondNode, secondNode};
    else
        key = std::minmax(firstNode, secondNode);
    if (key.first < 0 || key.first >= static_cast<qint64>(m_heads.size()))
        return m_outside.insert(key).second;
    qint64 &head = m_heads[static_cast<size_t>(key.first)];
    for (qint64 at = head; at >= 0; at = m_entries[static_cast<size_t>(at)].next)
        if (m_entries[static_cast<size_t>(at)].higher == key.second)
            return false;
    m_entries.push_back(SEntry{key.second, head});
    head = static_cast<qint64>(m_entries.size()) - 1;
    return true;
}
