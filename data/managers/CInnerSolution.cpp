/*
 * Keeps solution ids and their times in two parallel vectors sorted by time, and answers a time
 * with one id or a weighted pair. Unlike a series that returns what it drops, this one tells the
 * manager itself to remove replaced or unlisted solutions. Both vectors must change together,
 * since an index into one is used on the other.
 */
#include "data/managers/CInnerSolution.h"

#include "data/managers/CSolutionManager.h"

#include <utility>

void CInnerSolution::InsertSolution(qint64 id, double t, CSolutionManager &manager)
{
    const qint64 n = static_cast<qint64>(m_times.size());
    qint64 b = 0;
    if (n == 0 || t <= m_times[0])
        b = 0;
    else if (t >= m_times[n - 1])
        b = n;
    else if (n == 2)
        b = 1;
    else {
        const qint64 m = (n - 1) / 2;
        b = t <= m_times[m] ? FindInsertIndex(0, m, t) : FindInsertIndex(m, n - 1, t);
    }
    m_ids.insert(m_ids.begin() + b, id);
    m_times.insert(m_times.begin() + b, t);

    // The search may stop before or after an equal time, so both neighbours are checked. Adding 2
    // to {1, 2, 3} gives b = 2, and the old entry is found at b - 1.
    qint64 twin = -1;
    if (b < n && m_times[b + 1] == t)
        twin = b + 1;
    else if (b > 0 && m_times[b - 1] == t)
        twin = b - 1;
    if (twin < 0)
        return;
    const qint64 replaced = m_ids[twin];
    m_ids.erase(m_ids.begin() + twin);
    m_times.erase(m_times.begin() + twin);
    // Called last, when both vectors are consistent again.
    manager.RemoveSolutionByIdLocked(replaced);
}

qint64 CInnerSolution::FindInsertIndex(qint64 lo, qint64 hi, double t) const
{
    for (;;) {
        if (hi < lo || t <= m_times[lo])
            return lo;
        if (t >= m_times[hi])
            return hi + 1;
        // Here the time at lo is below t and the time at hi above it, so hi is the place;
        // otherwise a midpoint strictly between them exists and the range shrinks.
        if (hi == lo + 1)
            return hi;
        const qint64 m = (lo + hi) / 2;
        if (m_times[m] >= t)
            hi = m;
        else
            lo = m;
    }
}

qint64 CInnerSolution::FindTimeIndex(qint64 lo, qint64 hi, double t) const
{
    for (;;) {
        if (hi < lo)
            return -1;
        if (t <= m_times[lo])
            return lo;
        if (t >= m_times[hi] || hi == lo + 1)
            return hi;
        const qint64 m = (lo + hi) / 2;
        if (t < m_times[m])
            hi = m;
        else
            lo = m;
    }
}

DVector3D CInnerSolution::LookupTime(double t, double &matchedTime) const
{
    const qint64 c = static_cast<qint64>(m_ids.size());
    if (c == 0) {
        matchedTime = -1.0;
        return DVector3D{-1.0, -1.0, -1.0};
    }
    const auto single = [&](qint64 at) {
        matchedTime = m_times[at];
        // Ids travel as doubles, which hold whole numbers exactly up to 2^53.
        const double id = static_cast<double>(m_ids[at]);
        return DVector3D{id, id, 1.0};
    };
    if (c == 1 || t == -1.0)
        return single(0);

    const qint64 s = m_times[0] == -1.0 ? 1 : 0;
    qint64 e = 0;
    if (t <= m_times[s])
        e = s;
    else if (t >= m_times[c - 1] || c == s + 2)
        e = c - 1;
    else {
        const qint64 m = (s + c - 1) / 2;
        e = t < m_times[m] ? FindTimeIndex(s, m, t) : FindTimeIndex(m, c - 1, t);
    }
    if (e < 0)
        e = s;
    // g is the earlier grid of the pair, or e itself when t lies at or beyond an end. A hit on a
    // middle time still yields a pair: with times 0, 10, 20 and t = 10, e is 1, g is 0 and the
    // earlier weight is 0.
    const qint64 g = (e == s || (e == c - 1 && t >= m_times[e])) ? e : e - 1;
    if (g == e || m_times[g] == m_times[e])
        return single(g);
    const double w = 1.0 - (t - m_times[g]) / (m_times[e] - m_times[g]);
    if (w == 1.0)
        return single(g);
    matchedTime = t;
    return DVector3D{static_cast<double>(m_ids[g]), static_cast<double>(m_ids[e]), w};
}

void CInnerSolution::RetimeSolutions(const QStringList &names, const QVector<double> &times,
                                     CSolutionManager &manager)
{
    std::vector<std::pair<qint64, double>> kept;
    for (qint64 n = static_cast<qint64>(m_ids.size()) - 1; n >= 0; --n) {
        const qint64 id = m_ids[static_cast<size_t>(n)];
        bool registered = false;
        const QString fileName = manager.DataFileNameLocked(id, registered);
        if (!registered)
            continue;
        const int p = names.indexOf(fileName);
        if (p < 0 || p >= times.size())
            manager.RemoveSolutionByIdLocked(id);
        else
            kept.emplace_back(id, times[p]);
    }
    m_ids.clear();
    m_times.clear();
    // Entries arrive last to first, so of two given the same new time the formerly earlier one
    // stays and the other is removed.
    for (const auto &entry : kept)
        InsertSolution(entry.first, entry.second, manager);
}

void CInnerSolution::RemoveAll(CSolutionManager &manager)
{
    // The ids are moved out first, so the series is already empty while the manager is being
    // called.
    const std::vector<qint64> ids = std::move(m_ids);
    m_ids.clear();
    m_times.clear();
    for (qint64 id : ids)
        manager.RemoveSolutionByIdLocked(id);
}
