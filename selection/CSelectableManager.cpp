#include "selection/CSelectableManager.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IItemPanel.h"
#include "core/startup/CManagerSingletons.h"
#include "selection/selectables/CStlGeometrySelectable.h"

#include <QCoreApplication>
#include <QDataStream>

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
    if (!m_Entries.contains(selectable)) {
        int viewIndex = IndexOfView(selectable->GetViewId());
        if (viewIndex < 0) {
            SViewSelectables view;
            view.viewId = selectable->GetViewId();
            m_Views.push_back(std::move(view));
            viewIndex = static_cast<int>(m_Views.size()) - 1;
        }
        SViewSelectables &view = m_Views[static_cast<size_t>(viewIndex)];
        const quint64 order = m_nNextOrder++;
        view.selectables.emplace(order, selectable);
        view.bySimulation[selectable->GetSimulationId()].emplace(order, selectable);
        view.byItem[selectable->GetItemId()].emplace(order, selectable);
        view.bySerial[selectable->GetSerial()].emplace(order, selectable);
        m_Entries.insert(selectable, SEntry{viewIndex, order});
    }
    emit SignalSelectableCreated(selectable);
}

void CSelectableManager::RemoveSelectable(ISelectable *selectable, bool deleteLater)
{
    if (m_pLastPicked == selectable)
        m_pLastPicked = nullptr;
    emit SignalSelectableDeleted(selectable);
    if (IItemPanel *panel = PanelOf(selectable->GetViewId(), selectable->GetSimulationId()))
        panel->SlotSelectableDeleted(selectable);
    const auto entry = m_Entries.constFind(selectable);
    if (entry != m_Entries.constEnd()) {
        SViewSelectables &view = m_Views[static_cast<size_t>(entry->viewIndex)];
        const quint64 order = entry->order;
        view.selectables.erase(order);
        Unfile(view.bySimulation, selectable->GetSimulationId(), order);
        Unfile(view.byItem, selectable->GetItemId(), order);
        Unfile(view.bySerial, selectable->GetSerial(), order);
        // By key: erasing by iterator would search on for the next entry.
        m_Entries.remove(selectable);
    }
    if (deleteLater) {
        selectable->SetUnregisterOnDestroy(false);
        selectable->deleteLater();
    }
}

bool CSelectableManager::IsRegistered(const ISelectable *selectable) const
{
    return m_Entries.contains(selectable);
}

void CSelectableManager::UpdateSelectable(ISelectable *selectable)
{
    if (IItemPanel *panel = PanelOf(selectable->GetViewId(), selectable->GetSimulationId()))
        panel->UpdateSelectable(selectable);
    emit SignalUpdateSelectable(selectable);
}

void CSelectableManager::UpdateHighlight(ISelectable *selectable)
{
    if (IItemPanel *panel = PanelOf(selectable->GetViewId(), selectable->GetSimulationId()))
        panel->UpdateHighlight(selectable);
}

QVector<ISelectable *> CSelectableManager::GetSelectableList(qint64 viewId,
                                                             qint64 simulationId) const
{
    const int viewIndex = IndexOfView(viewId);
    if (viewIndex < 0)
        return QVector<ISelectable *>();
    const SViewSelectables &view = m_Views[static_cast<size_t>(viewIndex)];
    if (simulationId == -1)
        return ListOf(view.selectables);
    const auto simulation = view.bySimulation.constFind(simulationId);
    return simulation == view.bySimulation.constEnd() ? QVector<ISelectable *>() : ListOf(*simulation);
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
    const SViewSelectables &view = m_Views[static_cast<size_t>(viewIndex)];
    const auto matches = view.bySerial.constFind(serial);
    if (matches == view.bySerial.constEnd())
        return nullptr;
    for (const auto &match : *matches) {
        if (simulationId == -1 || match.second->GetSimulationId() == simulationId)
            return match.second;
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
    if (!useBaseMask)
        mask = ResolveMask(simulationId, mask);
    const QVector<ISelectable *> list = GetSelectableList(viewId, simulationId);
    if (mask == -1)
        return list;
    for (ISelectable *selectable : list) {
        if (FitsMask(selectable, mask, useBaseMask))
            result.append(selectable);
    }
    return result;
}

QVector<ISelectable *> CSelectableManager::FilterByMask(const QVector<ISelectable *> &selectables, qint64 mask)
{
    QVector<ISelectable *> result;
    for (ISelectable *selectable : selectables) {
        const qint64 own = selectable->GetMask();
        if (own > 0 && (mask & own) == own)
            result.append(selectable);
    }
    return result;
}

QVector<ISelectable *> CSelectableManager::GetItemSelectables(qint64 viewId, qint64 simulationId,
                                                              qint64 itemId, qint64 mask) const
{
    QVector<ISelectable *> result;
    if (viewId == -1) {
        for (const SViewSelectables &view : m_Views)
            result += GetItemSelectables(view.viewId, simulationId, itemId, mask);
        return result;
    }
    const int viewIndex = IndexOfView(viewId);
    if (viewIndex < 0)
        return result;
    const SViewSelectables &view = m_Views[static_cast<size_t>(viewIndex)];
    const auto item = view.byItem.constFind(itemId);
    if (item == view.byItem.constEnd())
        return result;
    mask = ResolveMask(simulationId, mask);
    for (const auto &entry : *item) {
        ISelectable *selectable = entry.second;
        if ((simulationId == -1 || selectable->GetSimulationId() == simulationId) &&
            FitsMask(selectable, mask, false))
            result.append(selectable);
    }
    return result;
}

ISelectable *CSelectableManager::FindMainSelectable(qint64 viewId, qint64 simulationId, qint64 itemId) const
{
    for (const SViewSelectables &view : m_Views) {
        if (viewId != -1 && view.viewId != viewId)
            continue;
        const auto item = view.byItem.constFind(itemId);
        if (item == view.byItem.constEnd())
            continue;
        for (const auto &entry : *item) {
            ISelectable *selectable = entry.second;
            if ((simulationId == -1 || selectable->GetSimulationId() == simulationId) &&
                selectable->IsMainSelectable())
                return selectable;
        }
    }
    return nullptr;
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
    for (size_t i = 0; i < m_Views.size(); ++i) {
        if (m_Views[i].viewId == viewId)
            return static_cast<int>(i);
    }
    return -1;
}

QVector<ISelectable *> CSelectableManager::ListOf(const OrderedSelectables &selectables)
{
    QVector<ISelectable *> list;
    list.reserve(static_cast<int>(selectables.size()));
    for (const auto &entry : selectables)
        list.append(entry.second);
    return list;
}

void CSelectableManager::Unfile(QHash<qint64, OrderedSelectables> &lists, qint64 key, quint64 order)
{
    const auto list = lists.find(key);
    if (list == lists.end())
        return;
    list->erase(order);
    if (list->empty())
        lists.remove(key);
}

bool CSelectableManager::FitsMask(const ISelectable *selectable, qint64 mask, bool useBaseMask)
{
    if (mask == -1)
        return true;
    const qint64 m = useBaseMask ? selectable->GetBaseMask() : selectable->GetMask();
    return m > 0 && (m & mask) == m;
}

IItemPanel *CSelectableManager::PanelOf(qint64 viewId, qint64 simulationId)
{
    // Selectables that outlive the application at exit have no panel left.
    if (!QCoreApplication::instance())
        return nullptr;
    return CSimulationManager::Instance()->FindViewObject(viewId, simulationId);
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Selectable,
                                                            [] { CSelectableManager::Instance(); });
} // namespace
