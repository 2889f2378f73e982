/*
 * Keeps the items and a lookup by name in step through Append; of items that share a name all are
 * listed, while Find gives the one appended first.
 */
#include "modules/frisa/model/log/CLogItemNames.h"

#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"

CLogItemNames::CLogItemNames(const ISimulation &simulation, qint64 itemType, Kind kind)
{
    const qint64 offset = simulation.GetIdOffset();
    for (CItem *item : simulation.GetItemList(itemType)) {
        const auto *frisa = dynamic_cast<const CFrisaItem *>(item);
        // An id equal to the offset is skipped too, as is an item that is no CFrisaItem.
        if (!frisa || item->GetId() <= offset)
            continue;
        Append(item, kind == Kind::AnalyzeName ? frisa->GetAnalyzeName() : frisa->GetSolverName(-1));
    }
}

CItem *CLogItemNames::Find(const QString &name) const
{
    return m_First.value(name, nullptr);
}

void CLogItemNames::Append(CItem *item, const QString &name)
{
    m_Items.append(item);
    if (!m_First.contains(name))
        m_First.insert(name, item);
}
