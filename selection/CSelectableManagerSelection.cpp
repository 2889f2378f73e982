#include "selection/CSelectableManager.h"

#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "selection/selectables/CSelectable.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"

#include <cfloat>

qint64 CSelectableManager::ResolveMask(qint64 simulationId, qint64 mask)
{
    if (mask != -2)
        return mask;
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    IModuleInterface *module =
        simulation ? FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()) : nullptr;
    return module ? module->GetCheckedCategoryMask(simulationId) : -1;
}

QVector<ISelectable *> CSelectableManager::GetSelectedSelectables(qint64 viewId, qint64 simulationId,
                                                                  qint64 mask) const
{
    QVector<ISelectable *> selected;
    if (viewId == -1) {
        for (const SViewSelectables &view : m_Views)
            selected += GetSelectedSelectables(view.viewId, simulationId, mask);
        return selected;
    }
    const qint64 m = ResolveMask(simulationId, mask);
    for (ISelectable *selectable : GetSelectableList(viewId, simulationId)) {
        if (selectable->IsSelected() && (m == -1 || (selectable->GetMask() & m) == selectable->GetMask()))
            selected.append(selectable);
    }
    return selected;
}

QVector<ISelectable *> CSelectableManager::CollectViewSelectables(qint64 viewId, qint64 simulationId,
                                                                  qint64 mask) const
{
    QVector<ISelectable *> shown;
    if (viewId == -1) {
        for (const SViewSelectables &view : m_Views)
            shown += CollectViewSelectables(view.viewId, simulationId, mask);
        return shown;
    }
    const qint64 m = ResolveMask(simulationId, mask);
    for (IDrawable *drawable : CDrawableManager::Instance()->GetDrawables(viewId, simulationId)) {
        if (!drawable->IsVisible())
            continue;
        for (ISelectable *part : drawable->GetSelectableParts(m, true)) {
            if (!shown.contains(part))
                shown.append(part);
        }
    }
    return shown;
}

void CSelectableManager::SetSelection(qint64 viewId, qint64 simulationId, const QVector<ISelectable *> &selection)
{
    const QVector<ISelectable *> registered = GetSelectableList(viewId, simulationId);
    if (registered.isEmpty())
        return;
    for (ISelectable *selectable : registered)
        selectable->SetSelected(selection.contains(selectable));
    CWidgetManager::Instance()->UpdateViews(viewId, false, true);
}

std::pair<double, double> CSelectableManager::GetLocalValueRange(const QVector<ISelectable *> &selectables,
                                                                 bool local)
{
    std::pair<double, double> range(DBL_MAX, -DBL_MAX);
    for (ISelectable *selectable : selectables) {
        const auto *s = dynamic_cast<const CSelectable *>(selectable);
        if (!s)
            continue;
        const std::pair<double, double> own = s->GetColormapValueRange(local);
        range.first = std::min(range.first, own.first);
        range.second = std::max(range.second, own.second);
    }
    return range;
}

std::pair<double, double> CSelectableManager::GetGlobalValueRange(qint64 viewId, qint64 simulationId,
                                                                  const QVector<ISelectable *> &selectables)
{
    QVector<qint64> variables;
    for (ISelectable *selectable : selectables) {
        const auto *s = dynamic_cast<const CSelectable *>(selectable);
        for (qint64 id : s ? s->GetScalarVariables() : QVector<qint64>()) {
            if (id != -1 && !variables.contains(id))
                variables.append(id);
        }
    }
    std::pair<double, double> range(DBL_MAX, -DBL_MAX);
    for (qint64 id : variables) {
        IVariable *variable = CVariableManager::Instance()->FindVariable(id);
        if (!variable)
            continue;
        const VariableRange own = variable->GetValueRange(viewId, simulationId, -1);
        if (own.first < range.first)
            range.first = own.first;
        if (own.second > range.second)
            range.second = own.second;
    }
    return range;
}
