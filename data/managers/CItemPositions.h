#pragma once

#include <QHash>
#include <QtGlobal>

#include <vector>

// Item ids in the order they came, each found at its position without a
// scan once they are many: the records of a simulation of many items (or
// an item of many variables) beside it are kept at the same positions. A
// few ids are scanned, so that a short list costs no index.
class CItemPositions
{
public:
    // Fewer ids than this are scanned; from this many on they are indexed.
    static constexpr int kIndexedFrom = 16;

    const std::vector<qint64> &Ids() const { return m_ids; }
    int Size() const { return static_cast<int>(m_ids.size()); }
    qint64 At(int position) const { return m_ids[static_cast<size_t>(position)]; }
    // The position of the id, -1 when absent.
    int Position(qint64 id) const;
    // Adds the id after the others; its position.
    int Append(qint64 id);
    // Takes out the id at the position; those after it move up one.
    void Erase(int position);

private:
    std::vector<qint64> m_ids;
    // Every id's position while there are kIndexedFrom or more.
    QHash<qint64, int> m_positions;
};
