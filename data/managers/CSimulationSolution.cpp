/*
 * Files the solutions of one simulation by item, with item ids and item records in two parallel
 * lists. Adding a solution passes through the item to the series that matches its variable,
 * dimensions and origin. Queries and removals address one item or, for id -1, all of them, and a
 * removal that empties an item also drops its record.
 */
#include "data/managers/CSimulationSolution.h"

#include <algorithm>

const CItemSolution *CSimulationSolution::FindItem(qint64 itemId) const
{
    const qint64 at = m_itemIds.Position(itemId);
    return at < 0 ? nullptr : &m_items[static_cast<size_t>(at)];
}

void CSimulationSolution::AddSolution(qint64 itemId, qint64 variableId, const IVector3D &dims,
                                      const IVector3D &origin, qint64 id, double time, CSolutionManager &manager)
{
    qint64 at = m_itemIds.Position(itemId);
    if (at < 0) {
        // The record is appended in the same step as the id, so the returned position is also its
        // index in m_items.
        at = m_itemIds.Append(itemId);
        m_items.emplace_back();
    }
    CItemSolution &item = m_items[static_cast<size_t>(at)];
    // The series has to exist first, because the item ignores a solution whose inner id it does
    // not know.
    const qint64 innerId = item.FindOrAddInnerSolution(variableId, dims, origin);
    item.AddSolution(variableId, innerId, id, time, manager);
}

std::vector<DVector3D> CSimulationSolution::CollectSolutionEntries(qint64 itemId, qint64 variableId, double t) const
{
    if (itemId != -1) {
        const CItemSolution *item = FindItem(itemId);
        return item ? item->CollectSolutionEntries(variableId, t) : std::vector<DVector3D>{};
    }
    std::vector<DVector3D> entries;
    for (const CItemSolution &item : m_items) {
        const std::vector<DVector3D> more = item.CollectSolutionEntries(variableId, t);
        entries.insert(entries.end(), more.begin(), more.end());
    }
    return entries;
}

void CSimulationSolution::RemoveItemSolutions(qint64 at, qint64 variableId, CSolutionManager &manager)
{
    CItemSolution &item = m_items[static_cast<size_t>(at)];
    item.RemoveVariableSolutions(variableId, manager);
    if (!item.IsEmpty())
        return;
    // Later items move down by one here, which is why RemoveSolutions walks the items from the
    // last to the first.
    m_itemIds.Erase(int(at));
    m_items.erase(m_items.begin() + at);
}

void CSimulationSolution::RemoveSolutions(qint64 itemId, qint64 variableId, CSolutionManager &manager)
{
    if (itemId != -1) {
        const qint64 at = m_itemIds.Position(itemId);
        if (at >= 0)
            RemoveItemSolutions(at, variableId, manager);
        return;
    }
    for (qint64 at = static_cast<qint64>(m_items.size()) - 1; at >= 0; --at)
        RemoveItemSolutions(at, variableId, manager);
}

void CSimulationSolution::RetimeSolutions(const QStringList &names, const QVector<double> &times,
                                          CSolutionManager &manager)
{
    // No item is dropped here, so positions stay put and a forward loop will do.
    for (CItemSolution &item : m_items)
        item.RetimeSolutions(names, times, manager);
}
