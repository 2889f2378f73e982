/*
 * Gives each node of the range one chain head and sends keys the chains cannot take to the hash
 * set.
 */
#include "data/grid/cuts/CCrossingKeys.h"

#include <algorithm>

CCrossingKeys::CCrossingKeys(qint64 firstNode, qint64 endNode, qint64 expected)
    : m_nFirstNode(firstNode), m_heads(static_cast<size_t>(std::max<qint64>(endNode - firstNode, 0)), kNone)
{
    m_entries.reserve(static_cast<size_t>(std::clamp<qint64>(expected, 0, kNone)));
}

bool CCrossingKeys::InsertOutside(const Key &key)
{
    return m_outside.insert(key).second;
}
