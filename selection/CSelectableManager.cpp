#include "selection/CSelectableManager.h"

#include "core/items/ISelectable.h"
#include "core/startup/CManagerSingletons.h"
#include "selection/selectables/CStlGeometrySelectable.h"

CSelectableManager *CSelectableManager::Instance()
{
    static CSelectableManager instance;
    return &instance;
}

CSelectableManager::CSelectableManager()
{
    Install(this);
}

CSelectableManager::~CSelectableManager() = default;

void CSelectableManager::AddSelectable(ISelectable *selectable)
{
    int viewIndex = IndexOfView(selectable->GetViewId());
    if (viewIndex < 0) {
        SViewSelectables view;
        view.viewId = selectable->GetViewId();
        m_Views.append(view);
        viewIndex = m_Views.size() - 1;
    }
    SViewSelectables &view = m_Views[viewIndex];
    if (!view.selectables.contains(selectable)) {
        view.selectables.append(selectable);
        view.serials.append(selectable->GetSerial());
    }
    int simulationIndex = IndexOfSimulation(view, selectable->GetSimulationId());
    if (simulationIndex < 0) {
        SSimulationSelectables simulation;
        simulation.simulationId = selectable->GetSimulationId();
        view.simulations.append(simulation);
        simulationIndex = view.simulations.size() - 1;
    }
    QVector<ISelectable *> &list = view.simulations[simulationIndex].selectables;
    if (!list.contains(selectable))
        list.append(selectable);
    emit SignalSelectableCreated(selectable);
}

void CSelectableManager::RemoveSelectable(ISelectable *selectable, bool deleteLater)
{
    emit SignalSelectableDeleted(selectable);
    for (SViewSelectables &view : m_Views) {
        const int position = view.selectables.indexOf(selectable);
        if (position < 0)
            continue;
        view.selectables.remove(position);
        view.serials.remove(position);
        for (int i = view.simulations.size() - 1; i >= 0; --i) {
            if (view.simulations[i].selectables.removeOne(selectable)) {
                if (view.simulations.at(i).selectables.isEmpty())
                    view.simulations.remove(i);
                break;
            }
        }
    }
    if (deleteLater) {
        selectable->SetUnregisterOnDestroy(false);
        selectable->deleteLater();
    }
}

bool CSelectableManager::IsRegistered(const ISelectable *selectable) const
{
    for (const SViewSelectables &view : m_Views) {
        if (view.selectables.contains(const_cast<ISelectable *>(selectable)))
            return true;
    }
    return false;
}

void CSelectableManager::UpdateSelectable(ISelectable *selectable)
{
    emit SignalUpdateSelectable(selectable);
}

QVector<ISelectable *> CSelectableManager::GetSelectableList(qint64 viewId,
                                                             qint64 simulationId) const
{
    const int viewIndex = IndexOfView(viewId);
    if (viewIndex < 0)
        return QVector<ISelectable *>();
    const SViewSelectables &view = m_Views.at(viewIndex);
    if (simulationId == -1)
        return view.selectables;
    const int simulationIndex = IndexOfSimulation(view, simulationId);
    return simulationIndex < 0 ? QVector<ISelectable *>()
                               : view.simulations.at(simulationIndex).selectables;
}

ISelectable *CSelectableManager::FindSelectable(qint64 viewId, qint64 simulationId,
                                                qint64 serial) const
{
    if (viewId == -1) {
        for (const SViewSelectables &view : m_Views) {
            if (ISelectable *found = FindSelectable(view.viewId, simulationId, serial))
                return found;
        }
        return nullptr;
    }
    const int viewIndex = IndexOfView(viewId);
    if (viewIndex < 0)
        return nullptr;
    const SViewSelectables &view = m_Views.at(viewIndex);
    if (simulationId == -1) {
        const int position = view.serials.indexOf(serial);
        return position < 0 ? nullptr : view.selectables.at(position);
    }
    const int simulationIndex = IndexOfSimulation(view, simulationId);
    if (simulationIndex < 0)
        return nullptr;
    // The list is in ascending serial order: bisect.
    const QVector<ISelectable *> &list = view.simulations.at(simulationIndex).selectables;
    if (list.isEmpty())
        return nullptr;
    if (serial == list.first()->GetSerial())
        return list.first();
    if (serial == list.last()->GetSerial())
        return list.last();
    if (serial < list.first()->GetSerial() || serial > list.last()->GetSerial())
        return nullptr;
    int low = 0;
    int high = list.size() - 1;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        const qint64 middleSerial = list.at(middle)->GetSerial();
        if (middleSerial == serial)
            return list.at(middle);
        if (serial < middleSerial)
            high = middle;
        else
            low = middle;
    }
    return nullptr;
}

QVector<ISelectable *> CSelectableManager::GetSelectablesByMask(qint64 viewId, qint64 simulationId,
                                                                qint64 mask,
                                                                bool useBaseMask) const
{
    QVector<ISelectable *> result;
    if (viewId == -1) {
        for (const SViewSelectables &view : m_Views)
            result += GetSelectablesByMask(view.viewId, simulationId, mask, useBaseMask);
        return result;
    }
    // The checked categories of a module (-2) are not known yet: take all.
    if (mask == -2)
        mask = -1;
    const QVector<ISelectable *> list = GetSelectableList(viewId, simulationId);
    if (mask == -1)
        return list;
    for (ISelectable *selectable : list) {
        const qint64 m = useBaseMask ? selectable->GetBaseMask() : selectable->GetMask();
        if (m > 0 && (m & mask) == m)
            result.append(selectable);
    }
    return result;
}

QVector<ISelectable *> CSelectableManager::GetItemSelectables(qint64 viewId, qint64 simulationId,
                                                              qint64 itemId, qint64 mask) const
{
    QVector<ISelectable *> result;
    for (ISelectable *selectable : GetSelectablesByMask(viewId, simulationId, mask, false)) {
        if (selectable->GetItemId() == itemId)
            result.append(selectable);
    }
    return result;
}

ISelectable *CSelectableManager::MakeItemSelectable(qint64 mask, qint64 simulationId, qint64 viewId,
                                                    qint64 itemId)
{
    return new CItemSelectable(mask, simulationId, viewId, itemId, true);
}

ISelectable *CSelectableManager::MakeStlGeometrySelectable(qint64 mask, qint64 simulationId,
                                                           qint64 viewId, qint64 itemId)
{
    return new CStlGeometrySelectable(mask, simulationId, viewId, itemId, true);
}

int CSelectableManager::IndexOfView(qint64 viewId) const
{
    for (int i = 0; i < m_Views.size(); ++i) {
        if (m_Views.at(i).viewId == viewId)
            return i;
    }
    return -1;
}

int CSelectableManager::IndexOfSimulation(const SViewSelectables &view, qint64 simulationId)
{
    for (int i = 0; i < view.simulations.size(); ++i) {
        if (view.simulations.at(i).simulationId == simulationId)
            return i;
    }
    return -1;
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Selectable,
                                                            [] { CSelectableManager::Instance(); });
} // namespace
