/*
 * Matches a simulation's convergence items with a list of histories by position, refilling the
 * items that exist or making one per history when there are none.
 */
#include "io/cgns/history/CgnsConvergenceItems.h"

#include "core/simulation/ISimulation.h"
#include "io/cgns/history/CCgnsConvergenceItem.h"

void SyncCgnsConvergenceItems(ISimulation &simulation, qint64 itemType,
                              const QVector<SCgnsConvergenceHistory> &histories)
{
    const QVector<CItem *> items = simulation.GetItemList(itemType);
    if (!items.isEmpty()) {
        for (CItem *item : items) {
            auto *convergence = dynamic_cast<CCgnsConvergenceItem *>(item);
            if (!convergence)
                continue;
            const qint64 index = convergence->GetHistoryIndex();
            // The range is checked in 64 bits before the cast to int, so the unset index 999999
            // does not reach a shorter list.
            if (index >= 0 && index < histories.size())
                convergence->LoadHistory(histories[static_cast<int>(index)]);
        }
        return;
    }
    for (int i = 0; i < histories.size(); ++i) {
        const qint64 id = simulation.CreateItem(itemType, -1, false, -1, -1, -1);
        auto *convergence = dynamic_cast<CCgnsConvergenceItem *>(simulation.FindItem(id, -1));
        if (!convergence)
            continue;
        // The position bound here is what a later call looks up, so callers must pass the
        // histories in the same order each time.
        convergence->BindHistory(histories[i], i);
        convergence->LoadHistory(histories[i]);
        convergence->CreateSelectables(-1);
    }
}
