/*
 * Sorts the grids of one item into time series by node dims and origin, and merges the answers of
 * those series for a requested time. Four vectors run in parallel, one position per series, so
 * FindOrAddInnerGrid and RemoveInner change them together. Grids taken out or replaced are
 * reported by id, and a series left empty by removal or re-timing is dropped.
 */
#include "data/managers/CItemGrid.h"

#include "foundation/CDebugLog.h"

std::vector<qint64> CItemGrid::GridIds() const
{
    std::vector<qint64> ids;
    for (const CInnerGrid &inner : m_inner)
        for (const CInnerGrid::SRegistration &entry : inner.Entries())
            ids.push_back(entry.gridId);
    return ids;
}

qint64 CItemGrid::FindOrAddInnerGrid(const IVector3D &dims, const IVector3D &origin)
{
    for (size_t p = 0; p < m_inner.size(); ++p)
        if (m_dimsKeys[p] == dims && m_originKeys[p] == origin)
            return m_innerIds[p];
    // Removal keeps the order, so the last id is the largest. It can come back: after 1, 2, 3 lose
    // 3, the next series is 3 again.
    const qint64 id = m_innerIds.empty() ? 1 : m_innerIds.back() + 1;
    m_inner.emplace_back();
    m_innerIds.push_back(id);
    m_dimsKeys.push_back(dims);
    m_originKeys.push_back(origin);
    return id;
}

qint64 CItemGrid::addGrid(qint64 subId, qint64 innerId, qint64 gridId, double time)
{
    for (size_t p = 0; p < m_inner.size(); ++p)
        if (m_innerIds[p] == innerId)
            return m_inner[p].InsertGrid(subId, gridId, time);
    DebugLog(QStringLiteral("CItemGrid::addGrid: innerId %1 NOT FOUND in list of %2, subId=%3 gridId=%4 time=%5")
                 .arg(innerId)
                 .arg(m_innerIds.size())
                 .arg(subId)
                 .arg(gridId)
                 .arg(time, 0, 'g'),
             0, false, false);
    // The log line is the only sign of this case, as -1 also means that nothing was replaced.
    return -1;
}

std::vector<SGridEntry> CItemGrid::CollectGridEntries(qint64 subId, double time, bool exact) const
{
    std::vector<SGridEntry> timed;
    std::vector<SGridEntry> steady;
    for (const CInnerGrid &inner : m_inner) {
        const SGridEntry entry = inner.LookupTime(subId, time, exact);
        if (!entry.IsFound())
            continue;
        // Timed entries go to the front one by one, which reverses them: series A, B, C with B
        // steady come out as C, A, B.
        if (entry.matchedTime != -1.0)
            timed.insert(timed.begin(), entry);
        else
            steady.push_back(entry);
    }
    timed.insert(timed.end(), steady.begin(), steady.end());
    return timed;
}

std::vector<qint64> CItemGrid::RemoveSubGrids(qint64 subId)
{
    std::vector<qint64> removed;
    // Last to first, because RemoveInner shifts the series behind the removed one.
    for (int p = InnerCount() - 1; p >= 0; --p) {
        const std::vector<qint64> ids = m_inner[static_cast<size_t>(p)].RemoveSubGrids(subId);
        removed.insert(removed.end(), ids.begin(), ids.end());
        if (m_inner[static_cast<size_t>(p)].IsEmpty())
            RemoveInner(p);
    }
    return removed;
}

std::vector<qint64> CItemGrid::RetimeGrids(const QStringList &names, const QVector<double> &times,
                                           const std::function<std::optional<QString>(qint64)> &fileNameOf)
{
    std::vector<qint64> removed;
    for (int p = InnerCount() - 1; p >= 0; --p) {
        CInnerGrid &inner = m_inner[static_cast<size_t>(p)];
        std::vector<CInnerGrid::SRegistration> kept;
        const std::vector<CInnerGrid::SRegistration> entries = inner.Entries();
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            const std::optional<QString> file = fileNameOf(e->gridId);
            if (!file)
                continue;
            const int position = names.indexOf(*file);
            // The times must be at least as many as the names, since the position is used on them
            // unchecked.
            if (position < 0)
                removed.push_back(e->gridId);
            else
                kept.push_back(CInnerGrid::SRegistration{e->gridId, e->subId, times[position]});
        }
        // The kept entries are in reverse time order and a later insert pushes out an equal time.
        // If grid 5 at 1 and grid 7 at 2 both move to 3, 7 goes in first, 5 replaces it and 7 is
        // reported as removed.
        const std::vector<qint64> replaced = inner.Refill(kept);
        removed.insert(removed.end(), replaced.begin(), replaced.end());
        if (inner.IsEmpty())
            RemoveInner(p);
    }
    return removed;
}

void CItemGrid::ToggleFlip(int axis)
{
    // Other axes are ignored, just as IsFlipped answers false for them.
    if (axis >= 0 && axis < 3)
        m_bFlip[axis] = !m_bFlip[axis];
}

void CItemGrid::RemoveInner(int position)
{
    const auto at = static_cast<size_t>(position);
    m_inner.erase(m_inner.begin() + position);
    m_innerIds.erase(m_innerIds.begin() + static_cast<std::ptrdiff_t>(at));
    m_dimsKeys.erase(m_dimsKeys.begin() + static_cast<std::ptrdiff_t>(at));
    m_originKeys.erase(m_originKeys.begin() + static_cast<std::ptrdiff_t>(at));
}
