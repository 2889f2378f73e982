#pragma once

#include "data/managers/CItemPositions.h"
#include "data/managers/CItemSolution.h"

#include <vector>

// The solutions of one simulation: per item, in order of first
// registration, its CItemSolution.
class CSimulationSolution
{
public:
    virtual ~CSimulationSolution() = default;

    const std::vector<qint64> &GetItemIds() const { return m_itemIds.Ids(); }
    const std::vector<CItemSolution> &GetItems() const { return m_items; }
    // The item's record, or null.
    const CItemSolution *FindItem(qint64 itemId) const;

    void AddSolution(qint64 itemId, qint64 variableId, const IVector3D &dims, const IVector3D &origin, qint64 id,
                     double time, CSolutionManager &manager);
    // The item's entries for time t; item -1 joins every item's, in item order.
    std::vector<DVector3D> CollectSolutionEntries(qint64 itemId, qint64 variableId, double t) const;
    // Item -1: every item, from the last; variable -1: every variable. An
    // item left without variables is forgotten.
    void RemoveSolutions(qint64 itemId, qint64 variableId, CSolutionManager &manager);
    void RetimeSolutions(const QStringList &names, const QVector<double> &times, CSolutionManager &manager);

private:
    void RemoveItemSolutions(qint64 at, qint64 variableId, CSolutionManager &manager);

    CItemPositions m_itemIds;
    std::vector<CItemSolution> m_items;
};
