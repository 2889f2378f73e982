#include "modules/frisa/model/log/CLogItemNames.h"

#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"

CLogItemNames::CLogItemNames(const ISimulation &simulation, qint64 itemType, Kind kind)
{
    const qint64 offset = simulation.GetIdOffset();
    for (CItem *item : simulation.GetItemList(itemType)) {
        const auto *frisa = dynamic_cast<const CFrisaItem *>(item);
        if (!frisa || item->GetId() <= offset)
            continue;
        Append(item, kind == Kind::AnalyzeName ? frisa->GetAnalyzeName() : frisa->GetSolverName(-1));
    }
}

CItem *CLogItemNames::Find(const QString &name) const
{
    const int n = m_Names.indexOf(name);
    return n < 0 ? nullptr : m_Items[n];
}

void CLogItemNames::Append(CItem *item, const QString &name)
{
    m_Items.append(item);
    m_Names.append(name);
}
