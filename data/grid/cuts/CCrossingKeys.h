#pragma once

#include <QtGlobal>

#include <unordered_set>
#include <utility>
#include <vector>

// The crossings of one cut seen so far, by key: the node itself for a
// crossing at an end of its edge (weight 1 or 0), else the edge's two
// nodes. Keys of the nodes [0, nodeCount) are chained at their lower node,
// so that no crossing allocates; others go to a hash set.
class CCrossingKeys
{
public:
    // Room for `expected` keys of the nodes [0, nodeCount).
    CCrossingKeys(qint64 nodeCount, qint64 expected);

    // True the first time the key of the crossing between the nodes with
    // this weight comes.
    bool Insert(qint64 firstNode, qint64 secondNode, double weight);

private:
    struct SEntry
    {
        qint64 higher;
        qint64 next;
    };
    struct SPairHash
    {
        size_t operator()(const std::pair<qint64, qint64> &key) const
        {
            return std::hash<quint64>()(quint64(key.first) * 0x9E3779B97F4A7C15ULL ^ quint64(key.second));
        }
    };

    // Per lower node its last entry, -1 for none.
    std::vector<qint64> m_heads;
    std::vector<SEntry> m_entries;
    std::unordered_set<std::pair<qint64, qint64>, SPairHash> m_outside;
};
