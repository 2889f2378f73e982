#pragma once

#include <QtGlobal>

#include <unordered_set>
#include <utility>
#include <vector>

// The crossings of one cut seen so far, by key: the node itself for a
// crossing at an end of its edge (weight 1 or 0), else the edge's two
// nodes. Keys whose lower node lies in [firstNode, endNode) are chained at
// that node, so that no crossing allocates; others go to a hash set.
class CCrossingKeys
{
public:
    using Key = std::pair<qint64, qint64>;

    // Room for `expected` keys of the nodes [firstNode, endNode).
    CCrossingKeys(qint64 firstNode, qint64 endNode, qint64 expected);

    // The key of the crossing between the nodes with this weight, its lower
    // node first.
    static Key KeyOf(qint64 firstNode, qint64 secondNode, double weight)
    {
        if (weight == 1.0)
            return {firstNode, firstNode};
        if (weight == 0.0)
            return {secondNode, secondNode};
        return std::minmax(firstNode, secondNode);
    }
    // True the first time the key comes.
    bool Insert(const Key &key)
    {
        const quint64 head = static_cast<quint64>(key.first) - static_cast<quint64>(m_nFirstNode);
        if (head >= m_heads.size())
            return InsertOutside(key);
        quint32 &first = m_heads[head];
        for (quint32 at = first; at != kNone; at = m_entries[at].next)
            if (m_entries[at].higher == key.second)
                return false;
        if (m_entries.size() >= kNone)
            return InsertOutside(key);
        m_entries.push_back(SEntry{key.second, first});
        first = static_cast<quint32>(m_entries.size() - 1);
        return true;
    }
    bool Insert(qint64 firstNode, qint64 secondNode, double weight)
    {
        return Insert(KeyOf(firstNode, secondNode, weight));
    }

private:
    struct SEntry
    {
        qint64 higher;
        quint32 next;
    };
    struct SPairHash
    {
        size_t operator()(const Key &key) const
        {
            return std::hash<quint64>()(quint64(key.first) * 0x9E3779B97F4A7C15ULL ^ quint64(key.second));
        }
    };
    // No entry; the chains hold fewer entries than this, the hash set the rest.
    static constexpr quint32 kNone = 0xFFFFFFFFu;

    bool InsertOutside(const Key &key);

    qint64 m_nFirstNode;
    // Per lower node from the first its last entry, kNone for none.
    std::vector<quint32> m_heads;
    std::vector<SEntry> m_entries;
    std::unordered_set<Key, SPairHash> m_outside;
};
