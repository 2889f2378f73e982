#pragma once

#include <QByteArray>
#include <QVector>

#include <functional>

// The edit brackets and the undo and redo lists of one simulation. A
// snapshot is opaque bytes here; the simulation takes, compares and applies
// them. Brackets nest: the outermost one takes the snapshot when it opens
// and records it when it closes, unless discarded or nothing changed.
// A step recorded within a typed run (a non-zero run id) folds into the
// newest step when that one was recorded by the same run.
// A held edit, a modeless dialog's, makes the changes its holder brackets
// while it is held one step, recorded when it is let go with its changes
// kept, or as a step of its own before another bracket opens or an undo or
// redo runs; it then holds on from the state after them. Only the holder's
// brackets tell whether it changed anything: what drawing alone changes is
// no step.
class CUndoHistory
{
public:
    using TakeSnapshot = std::function<QByteArray()>;
    using ApplySnapshot = std::function<bool(const QByteArray &)>;
    using MatchesSnapshot = std::function<bool(const QByteArray &)>;

    static constexpr int kUndoLimit = 100;

    // True when the outermost bracket recorded the held edit's changes first.
    bool Begin(const TakeSnapshot &take);
    // A bracket of the held edit's holder: it records nothing itself, its
    // change is the held edit's. A plain bracket when nothing is held or
    // one is open already.
    void BeginHeld(const TakeSnapshot &take);
    // Closes the innermost bracket. Returns true when the outermost bracket
    // recorded a step or folded a change into the run's step. A close
    // without an open bracket does nothing.
    bool End(bool discard, const TakeSnapshot &take, qint64 run = 0);
    // Ends the run: its step is dropped when the state matches it again.
    // Returns true when a step was dropped.
    bool FinishRun(qint64 run, const MatchesSnapshot &matches);
    qint64 GetDepth() const { return m_nDepth; }
    // The snapshot the open outermost bracket took; empty when none is open
    // or it took none (a holder's bracket after its first change).
    const QByteArray &GetPending() const { return m_Pending; }

    // Holds from the state now; an edit held already is let go, kept.
    void Hold(const TakeSnapshot &take);
    // The holder's changes so far become a step when there are any; the
    // held edit goes on from the state now. True when a step was recorded.
    bool Settle(const TakeSnapshot &take);
    // Settles when the changes are kept, forgets them otherwise (the holder
    // put everything back), and holds no more.
    bool Release(const TakeSnapshot &take, bool keep);
    bool IsHeld() const { return m_bHeld; }

    // Exchanges the current state with the newest snapshot of one list: the
    // current state goes to the other list, the snapshot is applied, and
    // snapshots equal to the restored state are dropped. When the snapshot
    // cannot be applied both lists stay as they were and false is returned.
    bool Undo(const TakeSnapshot &take, const ApplySnapshot &apply,
              const MatchesSnapshot &matches);
    bool Redo(const TakeSnapshot &take, const ApplySnapshot &apply,
              const MatchesSnapshot &matches);

    int GetUndoCount() const { return m_UndoList.size(); }
    int GetRedoCount() const { return m_RedoList.size(); }

private:
    void Record(const QByteArray &before, qint64 run);
    static bool Step(QVector<QByteArray> &from, QVector<QByteArray> &to, const TakeSnapshot &take,
                     const ApplySnapshot &apply, const MatchesSnapshot &matches);

    qint64 m_nDepth = 0;
    QByteArray m_Pending;
    qint64 m_nNewestRun = 0; // the run that recorded the newest undo step, 0 for none
    bool m_bHeld = false;
    bool m_bHeldChanged = false; // a holder's bracket changed the state
    bool m_bHeldBracket = false; // the open outermost bracket is the holder's
    QByteArray m_Held;           // the state the held edit goes on from
    QVector<QByteArray> m_UndoList; // oldest first
    QVector<QByteArray> m_RedoList; // oldest first
};
