/*
 * Files each drawable under its view, under its simulation within that view, and in one list of
 * all registrations. Register fills the three lists and Unregister takes one entry out of each, so
 * lookups by id, variable or view only read lists. MoveToView is built from the two. The queries
 * return vectors of their own, which a caller can walk while drawables come and go.
 */
#include "view/drawables/CDrawableManager.h"

#include "core/startup/CManagerSingletons.h"
#include "view/drawables/IDrawable.h"

#include <algorithm>

CDrawableManager *CDrawableManager::Instance()
{
    static CDrawableManager instance;
    return &instance;
}

void CDrawableManager::Register(qint64 viewId, qint64 simulationId, IDrawable *drawable)
{
    // Null is refused before anything is looked up, so it cannot create an empty view entry.
    if (!drawable)
        return;
    auto view = std::find_if(m_Views.begin(), m_Views.end(),
                             [viewId](const SViewDrawables &v) { return v.viewId == viewId; });
    if (view == m_Views.end()) {
        m_Views.append(SViewDrawables{viewId, {}, {}});
        // The append may move the array, which ends the old iterator; the new element is fetched
        // from the end.
        view = m_Views.end() - 1;
    }
    // The view lists a drawable once, while the simulation list and m_Registrations take an entry
    // with each call.
    if (!view->drawables.Contains(drawable))
        view->drawables.Append(drawable);
    auto simulation = std::find_if(view->simulations.begin(), view->simulations.end(),
                                   [simulationId](const SSimulationDrawables &s) {
                                       return s.simulationId == simulationId;
                                   });
    if (simulation == view->simulations.end()) {
        view->simulations.append(SSimulationDrawables{simulationId, {}});
        simulation = view->simulations.end() - 1;
    }
    simulation->drawables.Append(drawable);
    m_Registrations.Append(drawable, drawable->GetId());
}

void CDrawableManager::Unregister(IDrawable *drawable)
{
    // The removal doubles as the test for being registered. Only the pointer value is used; no
    // method of the drawable is called.
    if (!drawable || !m_Registrations.RemoveOne(drawable))
        return;
    for (SViewDrawables &view : m_Views) {
        view.drawables.RemoveOne(drawable);
        for (int s = view.simulations.size() - 1; s >= 0; --s) {
            CDrawableSequence &list = view.simulations[s].drawables;
            if (!list.RemoveOne(drawable))
                continue;
            // An emptied simulation group is dropped, so registering that simulation again puts it
            // last. The view entry itself stays and keeps its place in the order.
            if (list.IsEmpty())
                view.simulations.removeAt(s);
            break;
        }
    }
}

IDrawable *CDrawableManager::FindById(qint64 drawableId) const
{
    // Ids() closes the holes of both arrays, so the index also fits Drawables() and cannot land on
    // a removed entry.
    const int index = m_Registrations.Ids().indexOf(drawableId);
    return index == -1 ? nullptr : m_Registrations.Drawables().at(index);
}

void CDrawableManager::MoveToView(IDrawable *drawable, qint64 viewId)
{
    if (!drawable)
        return;
    // Unregister searches all views, so it has to run first: after Register it would take out the
    // new entry as well.
    Unregister(drawable);
    drawable->SetViewId(viewId);
    Register(viewId, drawable->GetSimulationId(), drawable);
}

QVector<IDrawable *> CDrawableManager::FindByVariable(qint64 variableId) const
{
    QVector<IDrawable *> found;
    for (const SViewDrawables &view : m_Views) {
        for (IDrawable *drawable : view.drawables.Drawables()) {
            if (drawable->GetScalarVariable() == variableId || drawable->GetVectorVariable() == variableId)
                found.append(drawable);
        }
    }
    return found;
}

void CDrawableManager::UpdateVariableDrawables(qint64 variableId, bool detach, QVector<qint64> &views)
{
    // The loop walks a separate vector, so the setters cannot disturb it.
    for (IDrawable *drawable : FindByVariable(variableId)) {
        if (detach) {
            if (drawable->GetScalarVariable() == variableId)
                drawable->SetScalarVariable(-1);
            if (drawable->GetVectorVariable() == variableId)
                drawable->SetVectorVariable(-1);
            if (drawable->GetThresholdVariable() == variableId)
                drawable->SetThresholdVariable(-1);
        } else {
            drawable->InvalidateAll();
        }
        // Ids already in the caller's list stay, and a view with several affected drawables is
        // added once.
        if (!views.contains(drawable->GetViewId()))
            views.append(drawable->GetViewId());
    }
}

QVector<std::pair<DVector3D, DVector3D>> CDrawableManager::GetBoundingBoxes(qint64 viewId, qint64 simulationId) const
{
    QVector<std::pair<DVector3D, DVector3D>> boxes;
    for (const IDrawable *drawable : GetDrawables(viewId, simulationId)) {
        const DVector3D *lo = drawable ? drawable->GetBoundingBoxMin() : nullptr;
        const DVector3D *hi = drawable ? drawable->GetBoundingBoxMax() : nullptr;
        // A drawable lacking either corner is left out, so the boxes cannot be matched to
        // GetDrawables by index.
        if (lo && hi)
            boxes.append({*lo, *hi});
    }
    return boxes;
}

QVector<IDrawable *> CDrawableManager::GetDrawables(qint64 viewId, qint64 simulationId) const
{
    for (const SViewDrawables &view : m_Views) {
        if (view.viewId != viewId)
            continue;
        if (simulationId == -1)
            return view.drawables.Drawables();
        for (const SSimulationDrawables &simulation : view.simulations) {
            if (simulation.simulationId == simulationId)
                return simulation.drawables.Drawables();
        }
    }
    return {};
}

namespace
{
// Built during static initialisation. The lambda only has to call Instance(), because the
// constructor itself runs Install(this).
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Drawable,
                                                            [] { CDrawableManager::Instance(); });
} // namespace
