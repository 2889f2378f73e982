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
class CUndoHistory
{
public:
    using TakeSnapshot = std::function<QByteArray()>;
    using ApplySnapshot = std::function<bool(const QByteArray &)>;
    using MatchesSnapshot = std::function<bool(const QByteArray &)>;

    static constexpr int kUndoLimit = 100;

    void Begin(const TakeSnapshot &take);
    // Closes the innermost bracket. Returns true when the outermost bracket
    // recorded a step or folded a change into the run's step. A close
    // without an open bracket does nothing.
    bool End(bool discard, const TakeSnapshot &take, qint64 run = 0);
    // Ends the run: its step is dropped when the state matches it again.
    // Returns true when a step was dropped.
    bool FinishRun(qint64 run, const MatchesSnapshot &matches);
    qint64 GetDepth() const { return m_nDepth; }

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
    static bool Step(QVector<QByteArray> &from, QVector<QByteArray> &to, const TakeSnapshot &take,
                     const ApplySnapshot &apply, const MatchesSnapshot &matches);

    qint64 m_nDepth = 0;
    QByteArray m_Pending;
    qint64 m_nNewestRun = 0; // the run that recorded the newest undo step, 0 for none
    QVector<QByteArray> m_UndoList; // oldest first
    QVector<QByteArray> m_RedoList; // oldest first
};
