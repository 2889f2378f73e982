/*
 * Keeps undo and redo as two stacks of whole-state snapshots, taken, applied and compared through
 * the caller's callbacks. Begin or BeginHeld stores the state before an edit, and End records it
 * if the state then differs; nested brackets only count depth. Between Hold and Release, the
 * holder's brackets merely note that something changed, and Settle later turns all of it into one
 * step.
 */
#include "core/simulation/CUndoHistory.h"

#include <QtGlobal>

#include <utility>

bool CUndoHistory::Begin(const TakeSnapshot &take)
{
    if (m_nDepth != 0) {
        ++m_nDepth;
        return false;
    }
    const bool settled = Settle(take);
    m_Pending = take();
    m_nDepth = 1;
    return settled;
}

void CUndoHistory::BeginHeld(const TakeSnapshot &take)
{
    if (m_nDepth != 0) {
        ++m_nDepth;
        return;
    }
    m_nDepth = 1;
    // Without a hold this bracket acts as an ordinary edit, and End records it as such.
    m_bHeldBracket = m_bHeld;
    // Once the holder changed something, its further brackets need not
    // tell whether they do.
    if (!m_bHeldBracket || !m_bHeldChanged)
        m_Pending = take();
}

bool CUndoHistory::End(bool discard, const TakeSnapshot &take, qint64 run)
{
    // An unbalanced close must not leave the depth below zero, where the
    // next bracket would never be outermost again.
    if (m_nDepth <= 0) {
        qWarning("EndEdit without an open edit bracket ignored");
        return false;
    }
    if (--m_nDepth > 0)
        return false;
    const QByteArray before = std::exchange(m_Pending, QByteArray());
    if (std::exchange(m_bHeldBracket, false)) {
        m_bHeldChanged = m_bHeldChanged || (!discard && !before.isEmpty() && take() != before);
        return false;
    }
    if (before.isEmpty())
        return false;
    // During a hold even a discarded edit needs the current state, because it becomes the new base
    // of the held edit; otherwise this edit's changes would count as the holder's.
    QByteArray after = discard && !m_bHeld ? QByteArray() : take();
    // Another edit than the holder's: the held edit goes on after it.
    if (m_bHeld)
        m_Held = after;
    if (discard || after == before)
        return false;
    // The step already on the list holds the state before the run's first keystroke, so typing 1,
    // 12, 125 stays one step.
    if (run != 0 && run == m_nNewestRun && !m_UndoList.isEmpty()) {
        m_RedoList.clear();
        return true;
    }
    Record(before, run);
    return true;
}

void CUndoHistory::Record(const QByteArray &before, qint64 run)
{
    m_RedoList.clear();
    m_UndoList.append(before);
    m_nNewestRun = run;
    if (m_UndoList.size() > kUndoLimit)
        m_UndoList.removeFirst();
}

void CUndoHistory::Hold(const TakeSnapshot &take)
{
    Release(take, true);
    m_Held = take();
    m_bHeld = true;
    m_bHeldChanged = false;
}

bool CUndoHistory::Settle(const TakeSnapshot &take)
{
    if (!m_bHeld || m_nDepth != 0)
        return false;
    QByteArray now = take();
    // Changes that cancelled out leave no step.
    const bool recorded = m_bHeldChanged && now != m_Held;
    if (recorded)
        Record(m_Held, 0);
    m_Held = std::move(now);
    m_bHeldChanged = false;
    return recorded;
}

bool CUndoHistory::Release(const TakeSnapshot &take, bool keep)
{
    if (!m_bHeld)
        return false;
    const bool recorded = keep && Settle(take);
    m_bHeld = false;
    m_bHeldChanged = false;
    m_Held.clear();
    return recorded;
}

bool CUndoHistory::FinishRun(qint64 run, const MatchesSnapshot &matches)
{
    if (run == 0 || run != m_nNewestRun)
        return false;
    // Later edits can no longer fold into this step.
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
    Settle(take);
    const bool stepped = Step(m_UndoList, m_RedoList, take, apply, matches);
    if (stepped && m_bHeld)
        m_Held = take();
    return stepped;
}

bool CUndoHistory::Redo(const TakeSnapshot &take, const ApplySnapshot &apply,
                        const MatchesSnapshot &matches)
{
    m_nNewestRun = 0;
    // If this records held changes, Record empties the redo list and the redo below finds nothing
    // to do.
    Settle(take);
    const bool stepped = Step(m_RedoList, m_UndoList, take, apply, matches);
    if (stepped && m_bHeld)
        m_Held = take();
    return stepped;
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
    // A failed apply leaves both lists as they were.
    if (!apply(snapshot))
        return false;
    to.append(current);
    from.removeLast();
    // Skips steps equal to the restored state, so the next one changes something: from A, B, B,
    // restoring B leaves only A.
    while (!from.isEmpty() && matches(from.last()))
        from.removeLast();
    return true;
}
