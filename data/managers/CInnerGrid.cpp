/*
 * Keeps one time-sorted series of grid ids and turns a requested time into a single grid or a
 * weighted pair. InsertGrid leaves no two entries with equal times, and the searches and blending
 * in LookupTime rely on that order. The series holds only ids, so those it drops are returned for
 * the caller to act on.
 */
#include "data/managers/CInnerGrid.h"

#include <algorithm>
#include <cmath>

namespace {

SGridEntry Single(qint64 id, double matchedTime)
{
    return SGridEntry{id, id, 1.0, matchedTime};
}

SGridEntry NotFound(double matchedTime)
{
    return SGridEntry{-1, -1, -1.0, matchedTime};
}

} // namespace

int CInnerGrid::LowerBound(int from, double t) const
{
    const auto it = std::lower_bound(m_entries.begin() + from, m_entries.end(), t,
                                     [](const SRegistration &entry, double value) { return entry.time < value; });
    return static_cast<int>(it - m_entries.begin());
}

qint64 CInnerGrid::InsertGrid(qint64 subId, qint64 gridId, double time)
{
    const int n = Count();
    int b = 0;
    if (n == 0 || time <= m_entries.front().time)
        b = 0;
    else if (time >= m_entries.back().time)
        b = n;
    else
        b = LowerBound(0, time);
    m_entries.insert(m_entries.begin() + b, SRegistration{gridId, subId, time});

    // An equal entry can be on either side: adding 3 to {1, 2, 3} appends at index 3 with the old
    // entry at 2, while adding 2 lands at 1 with the old entry again at 2.
    int neighbour = -1;
    if (b < n && m_entries[b + 1].time == time)
        neighbour = b + 1;
    else if (b > 0 && m_entries[b - 1].time == time)
        neighbour = b - 1;
    if (neighbour < 0)
        return -1;
    const qint64 replaced = m_entries[neighbour].gridId;
    m_entries.erase(m_entries.begin() + neighbour);
    return replaced;
}

SGridEntry CInnerGrid::LookupTime(qint64 subId, double t, bool exact) const
{
    const int c = Count();
    if (c == 0 || std::isnan(t))
        return NotFound(-1.0);
    const auto matches = [subId](const SRegistration &entry) { return subId == -1 || subId == entry.subId; };
    if (c == 1 || t == -1.0) {
        const SRegistration &first = m_entries.front();
        return matches(first) ? Single(first.gridId, first.time) : NotFound(first.time);
    }
    if (exact) {
        // The first time that exists decides: if its entry has another sub id, the steady grid is
        // not tried.
        for (const double candidate : {t, -1.0}) {
            const int v = LowerBound(0, candidate);
            if (v < c && m_entries[v].time == candidate)
                return matches(m_entries[v]) ? Single(m_entries[v].gridId, candidate) : NotFound(candidate);
        }
        return NotFound(-1.0);
    }

    // A leading steady grid is not part of the timed series.
    const int s = m_entries.front().time == -1.0 ? 1 : 0;
    int l = 0;
    if (t <= m_entries[s].time)
        l = s;
    else if (t >= m_entries[c - 1].time)
        l = c - 1;
    else
        l = LowerBound(s + 1, t);
    const double u = m_entries[l].time;
    if (t == u)
        return Single(m_entries[l].gridId, t);
    // Outside the timed range the nearest end answers unblended, with its own time as matchedTime.
    if (l == s || (l == c - 1 && t >= u))
        return Single(m_entries[l].gridId, u);
    const double v = m_entries[l - 1].time;
    if (v == u)
        return Single(m_entries[l - 1].gridId, v);
    // Between 10 and 20, t = 12.5 gives the earlier grid 1 - 2.5 / 10 = 0.75.
    const double w = 1.0 - (t - v) / (u - v);
    if (w == 1.0)
        return Single(m_entries[l - 1].gridId, t);
    return SGridEntry{m_entries[l - 1].gridId, m_entries[l].gridId, w, t};
}

std::vector<qint64> CInnerGrid::RemoveSubGrids(qint64 subId)
{
    std::vector<qint64> removed;
    // Backwards, so that an erase does not shift entries still to be visited.
    for (int e = Count() - 1; e >= 0; --e) {
        if (subId != -1 && m_entries[e].subId != subId)
            continue;
        removed.push_back(m_entries[e].gridId);
        m_entries.erase(m_entries.begin() + e);
    }
    return removed;
}

std::vector<qint64> CInnerGrid::Refill(const std::vector<SRegistration> &registrations)
{
    // The argument must not be this series' own Entries(), which is emptied here.
    m_entries.clear();
    std::vector<qint64> replaced;
    for (const SRegistration &r : registrations) {
        const qint64 id = InsertGrid(r.subId, r.gridId, r.time);
        if (id != -1)
            replaced.push_back(id);
    }
    return replaced;
}
