#pragma once

#include <QMutex>
#include <QVector>

class IDrawable;

// The registry of the drawables of every view, in registration order. It
// does not own them.
class CDrawableManager
{
public:
    static CDrawableManager *Instance();

    void AddDrawable(IDrawable *drawable);
    void RemoveDrawable(IDrawable *drawable);
    // The drawables of the view; with a simulation id other than -1 only
    // those of that simulation.
    QVector<IDrawable *> GetDrawables(qint64 viewId, qint64 simulationId) const;

private:
    CDrawableManager() = default;

    mutable QMutex m_Mutex;
    QVector<IDrawable *> m_Drawables;
};
