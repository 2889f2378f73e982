#pragma once

#include <QMutex>
#include <QThreadPool>
#include <QVector>

class IDrawable;

// Brings a view's drawables up to date before they are drawn: one after the
// other on the GUI thread, or, for two or more staged drawables when the
// preferences ask for it, with their worker stages spread over the view's
// own pool while the GUI thread waits. A worker stage that throws gets its
// drawable aborted, so that it stays dirty and is tried again next time.
class CDrawablePreparer
{
public:
    CDrawablePreparer() = default;
    // The pool waits for any task still running.
    ~CDrawablePreparer() = default;
    CDrawablePreparer(const CDrawablePreparer &) = delete;
    CDrawablePreparer &operator=(const CDrawablePreparer &) = delete;

    // Returns when every drawable of the list is prepared. A call made while
    // one runs (from within a drawable's preparation) prepares serially.
    void Prepare(const QVector<IDrawable *> &drawables);
    void PrepareSerially(const QVector<IDrawable *> &drawables);
    // One pool task: the worker stage, recording the drawable when it throws.
    static void PrepareDrawableTask(IDrawable *drawable, QVector<IDrawable *> &failed, QMutex &lock);

    // The threads for that many staged drawables with the preference value
    // (0 or less: the ideal count).
    static int ThreadCount(qint64 preference, int idealCount, int parallelCount);

    bool IsPreparing() const { return m_bPreparing; }
    bool IsFailureReported() const { return m_bFailureReported; }
    QThreadPool &Pool() { return m_Pool; }

private:
    bool m_bPreparing = false;
    bool m_bFailureReported = false;
    QThreadPool m_Pool;
};
