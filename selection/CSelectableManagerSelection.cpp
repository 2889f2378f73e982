/*
 * Works out which selectables of a view are selected, shown or tied to a filter type or variable,
 * and changes the selected flags, which live on the selectables themselves. The functions that
 * change the selection share one path: gather selectables, write their flags, then call
 * RefreshSelection to bring the view and the item panel in line. Where a lookup branches on a view
 * id of -1, it calls itself for each view of the index and joins the lists. The box and range
 * helpers start from inverted extremes, so a minimum above the maximum means that nothing
 * contributed.
 */
#include "selection/CSelectableManager.h"

#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IItemPanel.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "selection/selectables/CSelectable.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"

#include <QSet>

#include <algorithm>
#include <cfloat>

// A mask of -2 stands for the categories checked in the simulation's module; other masks pass
// through unchanged. Without a simulation or module the result is -1, which GetSelectedSelectables
// reads as no filter.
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
        for (const qint64 view : m_Index.GetViewIds())
            selected += GetSelectedSelectables(view, simulationId, mask);
        return selected;
    }
    const qint64 m = ResolveMask(simulationId, mask);
    for (ISelectable *selectable : GetSelectableList(viewId, simulationId)) {
        // The selectable's whole mask must lie within m: with m = 6, masks 2, 4 and 6 pass, while
        // 3 fails because 3 & 6 is 2. A mask of 0 passes every filter.
        if (selectable->IsSelected() && (m == -1 || (selectable->GetMask() & m) == selectable->GetMask()))
            selected.append(selectable);
    }
    return selected;
}

// Starts from the drawables rather than the registered list, so a selectable with no visible
// drawable is left out even though it is registered.
QVector<ISelectable *> CSelectableManager::CollectViewSelectables(qint64 viewId, qint64 simulationId,
                                                                  qint64 mask) const
{
    QVector<ISelectable *> shown;
    if (viewId == -1) {
        for (const qint64 view : m_Index.GetViewIds())
            shown += CollectViewSelectables(view, simulationId, mask);
        return shown;
    }
    const qint64 m = ResolveMask(simulationId, mask);
    // Several drawables can lead to the same selectable. Listing it twice would make
    // ToggleSelection flip its flag and flip it straight back.
    QSet<const ISelectable *> seen;
    for (IDrawable *drawable : CDrawableManager::Instance()->GetDrawables(viewId, simulationId)) {
        if (!drawable->IsVisible())
            continue;
        for (ISelectable *part : drawable->GetSelectableParts(m, true)) {
            if (!seen.contains(part)) {
                seen.insert(part);
                shown.append(part);
            }
        }
    }
    return shown;
}

// Call it after the flags are written. A view and simulation without an item panel get the view
// update alone.
void CSelectableManager::RefreshSelection(qint64 viewId, qint64 simulationId) const
{
    CWidgetManager::Instance()->UpdateViews(viewId, false, true);
    if (IItemPanel *panel = PanelOf(viewId, simulationId))
        panel->ResetSelection();
}

// With toggle each flag is inverted, without it each is set. Selectables outside the list keep
// their flag, so this alone never replaces a selection.
void CSelectableManager::SetSelectedFlags(const QVector<ISelectable *> &selectables, bool toggle)
{
    for (ISelectable *selectable : selectables)
        selectable->SetSelected(toggle ? !selectable->IsSelected() : true);
}

void CSelectableManager::DeselectAll(qint64 viewId, qint64 simulationId)
{
    // Uses the registered selectables, not the shown ones, so that hidden selectables lose their
    // flag as well.
    const QVector<ISelectable *> registered = GetSelectableList(viewId, simulationId);
    if (registered.isEmpty())
        return;
    for (ISelectable *selectable : registered)
        selectable->SetSelected(false);
    RefreshSelection(viewId, simulationId);
}

// Adds to the selection: shown selectables of the checked categories become selected, and the rest
// keep the flag they had.
void CSelectableManager::SelectAll(qint64 viewId, qint64 simulationId)
{
    const QVector<ISelectable *> shown = CollectViewSelectables(viewId, simulationId, -2);
    if (shown.isEmpty())
        return;
    SetSelectedFlags(shown, false);
    RefreshSelection(viewId, simulationId);
}

// Inverts only what is shown in the checked categories. A hidden selectable that was selected
// stays selected.
void CSelectableManager::ToggleSelection(qint64 viewId, qint64 simulationId)
{
    const QVector<ISelectable *> shown = CollectViewSelectables(viewId, simulationId, -2);
    if (shown.isEmpty())
        return;
    SetSelectedFlags(shown, true);
    RefreshSelection(viewId, simulationId);
}

// Replaces the selection, since every registered selectable gets its flag rewritten. An empty id
// list therefore deselects everything, and selectables of a listed item that are not main ones are
// deselected too.
void CSelectableManager::SelectByItemIds(qint64 viewId, qint64 simulationId, const QVector<qint64> &itemIds)
{
    const QSet<qint64> items(itemIds.begin(), itemIds.end());
    for (ISelectable *selectable : GetSelectableList(viewId, simulationId))
        selectable->SetSelected(selectable->IsMainSelectable() && items.contains(selectable->GetItemId()));
    RefreshSelection(viewId, simulationId);
}

void CSelectableManager::SetSelection(qint64 viewId, qint64 simulationId, const QVector<ISelectable *> &selection)
{
    const QVector<ISelectable *> registered = GetSelectableList(viewId, simulationId);
    if (registered.isEmpty())
        return;
    // Membership is decided by address alone and the given pointers are never dereferenced.
    // Entries not registered for this view and simulation have no effect.
    const QSet<const ISelectable *> chosen(selection.begin(), selection.end());
    for (ISelectable *selectable : registered)
        selectable->SetSelected(chosen.contains(selectable));
    RefreshSelection(viewId, simulationId);
}

// A null selectable matches nothing registered, so passing one clears the selection.
void CSelectableManager::SelectOnly(qint64 viewId, qint64 simulationId, ISelectable *selectable)
{
    SetSelection(viewId, simulationId, QVector<ISelectable *>{selectable});
}

QVector<ISelectable *> CSelectableManager::GetSelectablesForFilterType(qint64 viewId, qint64 simulationId,
                                                                       qint64 filterType) const
{
    QVector<ISelectable *> offered;
    if (viewId == -1) {
        for (const qint64 view : m_Index.GetViewIds())
            offered += GetSelectablesForFilterType(view, simulationId, filterType);
        return offered;
    }
    for (ISelectable *selectable : GetSelectablesByMask(viewId, simulationId, -1, false)) {
        // Only CSelectable carries a filter list; selectables of other classes are never offered.
        const auto *s = dynamic_cast<const CSelectable *>(selectable);
        if (s && s->GetAnalyzeDataFilterList().contains(filterType))
            offered.append(selectable);
    }
    return offered;
}

// Keeps the order of first appearance: masks 4, 2, 4 give 4, 2.
QVector<qint64> CSelectableManager::GetDistinctMasks(const QVector<ISelectable *> &selectables)
{
    QVector<qint64> masks;
    for (const ISelectable *selectable : selectables) {
        if (!masks.contains(selectable->GetMask()))
            masks.append(selectable->GetMask());
    }
    return masks;
}

// Takes the minimum axis by axis, so the result need not be a corner of any one box: (1, 5, 0) and
// (3, 2, 4) give (1, 2, 0). Serials that name no CSelectable are skipped, and if none is left
// every component stays DBL_MAX.
DVector3D CSelectableManager::GetBoundingBoxMin(const QVector<qint64> &serials) const
{
    DVector3D box = DVector3D::Set(DBL_MAX, DBL_MAX, DBL_MAX);
    for (qint64 serial : serials) {
        const auto *s = dynamic_cast<const CSelectable *>(FindSelectable(-1, -1, serial));
        if (!s)
            continue;
        const DVector3D corner = s->GetBoundingBoxMin();
        box = DVector3D::Set(std::min(box.x, corner.x), std::min(box.y, corner.y), std::min(box.z, corner.z));
    }
    return box;
}

DVector3D CSelectableManager::GetBoundingBoxMax(const QVector<qint64> &serials) const
{
    // The start has to be -DBL_MAX. DBL_MIN is the smallest positive normal double and would win
    // over boxes lying wholly at negative coordinates.
    DVector3D box = DVector3D::Set(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (qint64 serial : serials) {
        const auto *s = dynamic_cast<const CSelectable *>(FindSelectable(-1, -1, serial));
        if (!s)
            continue;
        const DVector3D corner = s->GetBoundingBoxMax();
        box = DVector3D::Set(std::max(box.x, corner.x), std::max(box.y, corner.y), std::max(box.z, corner.z));
    }
    return box;
}

// Merges the variable ids of the selectables, each once and in order of first appearance; -1
// entries are dropped.
QVector<qint64> CSelectableManager::GetScalarVariables(const QVector<ISelectable *> &selectables)
{
    QVector<qint64> variables;
    for (ISelectable *selectable : selectables) {
        const auto *s = dynamic_cast<const CSelectable *>(selectable);
        for (qint64 id : s ? s->GetScalarVariables() : QVector<qint64>()) {
            if (id != -1 && !variables.contains(id))
                variables.append(id);
        }
    }
    return variables;
}

// Spans the colormap ranges of the selectables: (2, 5) and (-1, 3) give (-1, 5). When no entry is
// a CSelectable the result stays (DBL_MAX, -DBL_MAX), which callers must be ready for.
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

// Asks the variables behind the selectables for their ranges, not the selectables, so a variable
// shared by several of them is queried once. Ids without a variable are skipped, and with none
// found the range stays inverted.
std::pair<double, double> CSelectableManager::GetGlobalValueRange(qint64 viewId, qint64 simulationId,
                                                                  const QVector<ISelectable *> &selectables)
{
    std::pair<double, double> range(DBL_MAX, -DBL_MAX);
    for (qint64 id : GetScalarVariables(selectables)) {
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
