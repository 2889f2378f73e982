#pragma once

#include "data/IDrawableRegistry.h"
#include "view/drawables/CDrawableSequence.h"

#include <QVector>

class IDrawable;

// Process-wide registry of the drawables by view and, within a view, by
// simulation. It does not own them: drawables register when they are made
// and unregister when they go. Main thread only.
class CDrawableManager : public IDrawableRegistry
{
public:
    static CDrawableManager *Instance();

    CDrawableManager(const CDrawableManager &) = delete;
    CDrawableManager &operator=(const CDrawableManager &) = delete;

    void Register(qint64 viewId, qint64 simulationId, IDrawable *drawable);
    // Unregistering a drawable that is not registered, or null, does nothing.
    void Unregister(IDrawable *drawable);
    // The first registered drawable with that id (as it was at registration), or null.
    IDrawable *FindById(qint64 drawableId) const;
    // Unregisters the drawable, gives it the view id and registers it last
    // under the view and its simulation.
    void MoveToView(IDrawable *drawable, qint64 viewId);
    // The drawables whose scalar or vector variable is the id (the threshold
    // variable is not consulted), views in registry order.
    QVector<IDrawable *> FindByVariable(qint64 variableId) const;
    // The drawables of the view; with a simulation id other than -1 only
    // those of that simulation.
    QVector<IDrawable *> GetDrawables(qint64 viewId, qint64 simulationId) const;

    void UpdateVariableDrawables(qint64 variableId, bool detach, QVector<qint64> &views) override;
    QVector<std::pair<DVector3D, DVector3D>> GetBoundingBoxes(qint64 viewId, qint64 simulationId) const override;

private:
    struct SSimulationDrawables
    {
        qint64 simulationId = -1;
        CDrawableSequence drawables;
    };
    struct SViewDrawables
    {
        qint64 viewId = -1;
        CDrawableSequence drawables;
        QVector<SSimulationDrawables> simulations;
    };

    CDrawableManager() { Install(this); }

    QVector<SViewDrawables> m_Views;
    // Every registration in order, with the drawable's id when registered.
    CDrawableSequence m_Registrations;
};
