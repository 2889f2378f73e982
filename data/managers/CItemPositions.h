#pragma once

#include <QHash>
#include <QtGlobal>

#include <vector>

// Item ids in the order they came, each found at its position without a
// scan: the records of a simulation of many items beside it are kept at
// the same positions.
class CItemPositions
{
public:
    const std::vector<qint64> &Ids() const { return m_ids; }
    int Size() const { return static_cast<int>(m_ids.size()); }
    qint64 At(int position) const { return m_ids[static_cast<size_t>(position)]; }
    // The position of the id, -1 when absent.
    int Position(qint64 id) const { return m_positions.value(id, -1); }
    // Adds the id after the others; its position.
    int Append(qint64 id);
    // Takes out the id at the position; those after it move up one.
    void Erase(int position);

private:
    std::vector<qint64> m_ids;
    QHash<qint64, int> m_positions;
};
