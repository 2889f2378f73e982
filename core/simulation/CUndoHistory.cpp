#include "core/simulation/CUndoHistory.h"

#include <QtGlobal>

void CUndoHistory::Begin(const TakeSnapshot &take)
{
    if (m_nDepth != 0) {
        ++m_nDepth;
        return;
    }
    m_Pending = take();
    m_nDepth = 1;
}

bool CUndoHistory::End(bool discard, const TakeSnapshot &take, qint64 run)
{
    // An unbalanced close must not leave the depth below zero, where the
    // next bracket would never be outermost again.
    if (m_nDepth <= 0) {
        qWarning("EndEdit without an open edit bracket ignored");
        return false;
    }
    if (--m_nDepth > 0 || m_Pending.isEmpty())
        return false;
    const QByteArray before = m_Pending;
    m_Pending.clear();
    if (discard || take() == before)
        return false;
    m_RedoList.clear();
    if (run != 0 && run == m_nNewestRun && !m_UndoList.isEmpty())
        return true;
    m_UndoList.append(before);
    m_nNewestRun = run;
    if (m_UndoList.size() > kUndoLimit)
        m_UndoList.removeFirst();
    return true;
}

bool CUndoHistory::FinishRun(qint64 run, const MatchesSnapshot &matches)
{
    if (run == 0 || run != m_nNewestRun)
        return false;
    m_nNewestRun = 0;
    if (m_UndoList.isEmpty() || !matches(m_UndoList.last()))
        return false;
    m_UndoList.removeLast();
    return true;
}

bool CUndoHistory::Undo(const TakeSnapshot &take, const ApplySnapshot &apply,
                        const MatchesSnapshot &matches)
{
    m_nNewestRun = 0;
    return Step(m_UndoList, m_RedoList, take, apply, matches);
}

bool CUndoHistory::Redo(const TakeSnapshot &take, const ApplySnapshot &apply,
                        const MatchesSnapshot &matches)
{
    m_nNewestRun = 0;
    return Step(m_RedoList, m_UndoList, take, apply, matches);
}

bool CUndoHistory::Step(QVector<QByteArray> &from, QVector<QByteArray> &to,
                        const TakeSnapshot &take, const ApplySnapshot &apply,
                        const MatchesSnapshot &matches)
{
    if (from.isEmpty())
        return false;
    const QByteArray current = take();
    // Held here: what the snapshot's restore reads stays valid even if
    // the lists change meanwhile.
    const QByteArray snapshot = from.last();
    if (!apply(snapshot))
        return false;
    to.append(current);
    from.removeLast();
    while (!from.isEmpty() && matches(from.last()))
        from.removeLast();
    return true;
}
