/*
 * Keeps one item's solutions in parallel lists: position v of the variable ids, dimension keys,
 * origin keys, inner ids and series describes the same variable, and position s inside v describes
 * one of its series. Registration first finds or makes the series by node dimensions and origin,
 * then inserts the solution under the inner id that came back. Lookup asks each series of a
 * variable for its entry at a time. Removal and re-timing must shorten the lists together, or the
 * positions stop matching.
 */
#include "data/managers/CItemSolution.h"

#include <algorithm>
#include <deque>

qint64 CItemSolution::IndexOfVariable(qint64 variableId) const
{
    return m_variableIds.Position(variableId);
}

const std::vector<CInnerSolution> *CItemSolution::GetSeries(qint64 variableId) const
{
    const qint64 v = IndexOfVariable(variableId);
    return v < 0 ? nullptr : &m_series[static_cast<size_t>(v)];
}

qint64 CItemSolution::FindOrAppendVariable(qint64 variableId)
{
    const qint64 v = IndexOfVariable(variableId);
    if (v >= 0)
        return v;
    // Each list gets an empty element, so that the position returned by Append is a valid index in
    // all of them.
    m_dimensionKeys.emplace_back();
    m_originKeys.emplace_back();
    m_innerIds.emplace_back();
    m_series.emplace_back();
    return m_variableIds.Append(variableId);
}

qint64 CItemSolution::FindOrAddInnerSolution(qint64 variableId, const IVector3D &dims, const IVector3D &origin)
{
    const size_t v = static_cast<size_t>(FindOrAppendVariable(variableId));
    std::vector<IVector3D> &dimensionKeys = m_dimensionKeys[v];
    std::vector<IVector3D> &originKeys = m_originKeys[v];
    std::vector<qint64> &innerIds = m_innerIds[v];
    for (size_t s = 0; s < innerIds.size(); ++s) {
        if (dimensionKeys[s] == dims && originKeys[s] == origin)
            return innerIds[s];
    }
    // Counting on from the last id keeps ids distinct after a series was dropped: with 1, 2, 3 and
    // the second gone, the next is 4, whereas the count plus 1 would give 3 again.
    const qint64 innerId = innerIds.empty() ? 1 : innerIds.back() + 1;
    m_series[v].emplace_back();
    innerIds.push_back(innerId);
    dimensionKeys.push_back(dims);
    originKeys.push_back(origin);
    return innerId;
}

void CItemSolution::AddSolution(qint64 variableId, qint64 innerId, qint64 id, double time,
                                CSolutionManager &manager)
{
    const size_t v = static_cast<size_t>(FindOrAppendVariable(variableId));
    const std::vector<qint64> &innerIds = m_innerIds[v];
    const auto found = std::find(innerIds.begin(), innerIds.end(), innerId);
    if (found == innerIds.end())
        return;
    m_series[v][static_cast<size_t>(found - innerIds.begin())].InsertSolution(id, time, manager);
}

std::vector<DVector3D> CItemSolution::CollectSolutionEntries(qint64 variableId, double t) const
{
    const std::vector<CInnerSolution> *series = GetSeries(variableId);
    if (!series)
        return {};
    std::deque<DVector3D> timed;
    std::vector<DVector3D> steady;
    for (const CInnerSolution &inner : *series) {
        double matched = -1.0;
        const DVector3D entry = inner.LookupTime(t, matched);
        if (entry.x == -1.0)
            continue;
        // A matched time still at -1 marks the entry as steady. With series A timed, B steady and
        // C timed, the result is C, A, B.
        if (matched != -1.0)
            timed.push_front(entry);
        else
            steady.push_back(entry);
    }
    std::vector<DVector3D> entries(timed.begin(), timed.end());
    entries.insert(entries.end(), steady.begin(), steady.end());
    return entries;
}

std::vector<CInnerSolution> CItemSolution::TakeVariable(qint64 v)
{
    // Moved out before the erase, so the caller can still work on the series after the variable
    // has left the lists.
    std::vector<CInnerSolution> series = std::move(m_series[static_cast<size_t>(v)]);
    m_variableIds.Erase(int(v));
    m_dimensionKeys.erase(m_dimensionKeys.begin() + v);
    m_originKeys.erase(m_originKeys.begin() + v);
    m_innerIds.erase(m_innerIds.begin() + v);
    m_series.erase(m_series.begin() + v);
    return series;
}

void CItemSolution::RemoveVariableAt(qint64 v, CSolutionManager &manager)
{
    for (CInnerSolution &inner : TakeVariable(v))
        inner.RemoveAll(manager);
}

void CItemSolution::RemoveVariableSolutions(qint64 variableId, CSolutionManager &manager)
{
    if (variableId != -1) {
        const qint64 v = IndexOfVariable(variableId);
        if (v >= 0)
            RemoveVariableAt(v, manager);
        return;
    }
    // Runs backwards because each removal shifts the later variables down by one.
    for (qint64 v = qint64(m_variableIds.Size()) - 1; v >= 0; --v)
        RemoveVariableAt(v, manager);
}

void CItemSolution::RetimeSolutions(const QStringList &names, const QVector<double> &times,
                                    CSolutionManager &manager)
{
    for (qint64 v = qint64(m_variableIds.Size()) - 1; v >= 0; --v) {
        const size_t at = static_cast<size_t>(v);
        std::vector<CInnerSolution> &series = m_series[at];
        for (qint64 s = static_cast<qint64>(series.size()) - 1; s >= 0; --s) {
            series[static_cast<size_t>(s)].RetimeSolutions(names, times, manager);
            if (!series[static_cast<size_t>(s)].IsEmpty())
                continue;
            // The series and its three keys leave at the same s, and the backward loop keeps the
            // positions still to be visited valid.
            series.erase(series.begin() + s);
            m_innerIds[at].erase(m_innerIds[at].begin() + s);
            m_dimensionKeys[at].erase(m_dimensionKeys[at].begin() + s);
            m_originKeys[at].erase(m_originKeys[at].begin() + s);
        }
        // The reference to the series must not be used past this point, since the erase shifts or
        // destroys what it refers to.
        if (series.empty())
            TakeVariable(v);
    }
}
