/*
 * Keeps one process-wide list of registered drawables behind a mutex, so registering, removing and
 * looking up can come from different threads.
 */
#include "view/CDrawableManager.h"

#include "view/IDrawable.h"

#include <QMutexLocker>

CDrawableManager *CDrawableManager::Instance()
{
    static CDrawableManager manager;
    return &manager;
}

void CDrawableManager::AddDrawable(IDrawable *drawable)
{
    QMutexLocker lock(&m_Mutex);
    // Null and repeated registrations are ignored, so a drawable is listed at most once.
    if (drawable && !m_Drawables.contains(drawable))
        m_Drawables.append(drawable);
}

void CDrawableManager::RemoveDrawable(IDrawable *drawable)
{
    QMutexLocker lock(&m_Mutex);
    m_Drawables.removeAll(drawable);
}

QVector<IDrawable *> CDrawableManager::GetDrawables(qint64 viewId, qint64 simulationId) const
{
    QMutexLocker lock(&m_Mutex);
    QVector<IDrawable *> drawables;
    for (IDrawable *drawable : m_Drawables) {
        // Called with the mutex held, which is not recursive, so these getters must not call back
        // into the manager.
        if (drawable->GetViewId() == viewId &&
            (simulationId == -1 || drawable->GetSimulationId() == simulationId))
            drawables.append(drawable);
    }
    return drawables;
}
