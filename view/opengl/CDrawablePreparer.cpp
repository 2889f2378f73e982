/*
 * Splits a view's drawables into staged ones and the rest, and runs the middle stage of the first
 * group on a thread pool. The calling thread runs PrepareBegin on each staged drawable, waits for
 * the PrepareParallel tasks and then runs PrepareEnd or PrepareAbort. Fewer than two staged
 * drawables, a single thread, a nested call or a thread other than the application's leads to the
 * serial path instead.
 */
#include "view/opengl/CDrawablePreparer.h"

#include "core/preferences/CPreferences.h"
#include "foundation/CDebugLog.h"
#include "foundation/UsableThreadCount.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "view/drawables/IDrawable.h"

#include <QCoreApplication>
#include <QFuture>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>

namespace
{
// Clears the preparing flag on every way out.
class CPreparingScope
{
public:
    explicit CPreparingScope(bool &flag) : m_Flag(flag) { m_Flag = true; }
    ~CPreparingScope() { m_Flag = false; }
    CPreparingScope(const CPreparingScope &) = delete;
    CPreparingScope &operator=(const CPreparingScope &) = delete;

private:
    bool &m_Flag;
};
} // namespace

int CDrawablePreparer::ThreadCount(qint64 preference, int idealCount, int parallelCount)
{
    // A preference of 0 with 8 ideal threads and 3 drawables gives 3 threads. A preference of 1
    // gives 1, which sends Prepare down the serial path.
    const qint64 wanted = preference <= 0 ? idealCount : preference;
    const qint64 threads = std::min<qint64>(wanted, parallelCount);
    return threads < 2 ? 1 : int(threads);
}

void CDrawablePreparer::PrepareSerially(const QVector<IDrawable *> &drawables)
{
    m_bFailureReported = false;
    for (IDrawable *drawable : drawables)
        drawable->Prepare();
}

void CDrawablePreparer::PrepareDrawableTask(IDrawable *drawable, QVector<IDrawable *> &failed, QMutex &lock)
{
    try {
        drawable->PrepareParallel();
    } catch (...) {
        // Several tasks may fail at once, so the shared list is appended to under the lock.
        QMutexLocker locker(&lock);
        failed.append(drawable);
    }
}

void CDrawablePreparer::Prepare(const QVector<IDrawable *> &drawables)
{
    if (drawables.isEmpty()) {
        m_bFailureReported = false;
        return;
    }
    if (m_bPreparing) {
        PrepareSerially(drawables);
        return;
    }
    CPreparingScope scope(m_bPreparing);
    // The grids and fields the drawables load from one CGNS file (the zones
    // of a file of many) share one open of it.
    const CCgnsOpenScope openOnce;

    const CPreferences &preferences = CPreferences::Instance();
    QVector<IDrawable *> parallel;
    QVector<IDrawable *> serial;
    const bool useParallel = preferences.Get(PreferenceKey::UseParallelSurfacePrep);
    for (IDrawable *drawable : drawables) {
        if (useParallel && drawable->SupportsParallelPrepare())
            parallel.append(drawable);
        else
            serial.append(drawable);
    }
    if (parallel.size() < 2) {
        // The whole list is passed on, not the two groups, so the drawables are prepared in the
        // caller's order.
        PrepareSerially(drawables);
        return;
    }
    const int threads = ThreadCount(preferences.Get(PreferenceKey::ParallelSurfacePrepThreads),
                                    UsableThreadCount(), parallel.size());
    QCoreApplication *application = QCoreApplication::instance();
    if (threads <= 1 || !application || QThread::currentThread() != application->thread()) {
        PrepareSerially(drawables);
        return;
    }

    for (IDrawable *drawable : parallel)
        drawable->PrepareBegin();
    QVector<IDrawable *> failed;
    QMutex lock;
    const int maximum = m_Pool.maxThreadCount();
    m_Pool.setMaxThreadCount(threads);
    QVector<QFuture<void>> futures;
    futures.reserve(parallel.size());
    // The tasks hold references to the local list and mutex, so every future must be waited for
    // before this method returns or reads the list without the lock.
    for (IDrawable *drawable : parallel)
        futures.append(QtConcurrent::run(&m_Pool, [drawable, &failed, &lock] {
            PrepareDrawableTask(drawable, failed, lock);
        }));
    for (QFuture<void> &future : futures)
        future.waitForFinished();
    m_Pool.setMaxThreadCount(maximum);

    if (failed.isEmpty()) {
        m_bFailureReported = false;
    } else if (!m_bFailureReported) {
        // Logged once for a run of failing passes, as a failing drawable would otherwise add a
        // line on every retry. A pass without failures arms the message again.
        m_bFailureReported = true;
        DebugLog(QString("prepareDrawableArrays: %1 drawable(s) failed to prepare and were reset - retrying while "
                         "they stay dirty")
                     .arg(failed.size()));
    }
    for (IDrawable *drawable : parallel) {
        if (failed.contains(drawable))
            drawable->PrepareAbort();
        else
            drawable->PrepareEnd();
    }
    for (IDrawable *drawable : serial)
        drawable->Prepare();
}
