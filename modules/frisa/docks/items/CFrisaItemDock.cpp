/*
 * Gives the Frisa docks their common ways to find a simulation, open and forget items, and store
 * changes. Derived docks pass in their own selection and refresh functions, so the binding rules
 * stay here while each dock fills its own form. Changes to an item run inside a CEditBracket,
 * which groups them into one undo step. A pending point pick is a target number held here and
 * announced to the main window by signal.
 */
#include "modules/frisa/docks/items/CFrisaItemDock.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "gui/widgets/FieldRefusal.h"
#include "modules/frisa/docks/FrisaMarkedFields.h"
#include "modules/frisa/docks/items/CItemListTable.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include <QLineEdit>

CFrisaItemDock::CFrisaItemDock(QWidget *parent) : CDockWidget(parent) {}

QString CFrisaItemDock::Title(const QString &kind, const QString &name)
{
    return QStringLiteral("%1: %2").arg(kind, name);
}

QString CFrisaItemDock::NotSelectedTitle(const QString &kind)
{
    return Title(kind, QStringLiteral("Not Selected"));
}

// Index 3 reads "AdvanceButton.3"; a pack without the key counts as closed.
bool CFrisaItemDock::AdvanceSectionOpen(const CDataPack &simulation, int index)
{
    return simulation.GetBool(QStringLiteral("AdvanceButton.%1").arg(index), false);
}

ISimulation *CFrisaItemDock::FindSimulation(qint64 simulationId)
{
    return CSimulationManager::Instance()->FindSimulation(simulationId);
}

// A simulation of another type gives false here, as the cast yields null.
bool CFrisaItemDock::IsReadOnly(const ISimulation &simulation)
{
    const auto *frisa = dynamic_cast<const CFrisaSimulation *>(&simulation);
    return frisa && !frisa->IsSetUp();
}

qint64 CFrisaItemDock::SimulationType(qint64 simulationId)
{
    return CSimulationManager::Instance()->GetSimulationType(simulationId);
}

// An item can have several selectables, so repeated ids are dropped: items 7, 9, 7 give 7, 9. The
// entries must not be null, as they are used without a check.
QVector<qint64> CFrisaItemDock::ItemIdsOfMask(const QVector<ISelectable *> &selectables, qint64 simulationId,
                                              qint64 mask)
{
    QVector<qint64> ids;
    for (const ISelectable *selectable : selectables) {
        if (selectable->GetMask() == mask && selectable->GetSimulationId() == simulationId &&
            !ids.contains(selectable->GetItemId()))
            ids.append(selectable->GetItemId());
    }
    return ids;
}

// Close is virtual, so for a simulation that is not served the derived dock's own cleanup runs
// too.
bool CFrisaItemDock::ServeFrisaSimulation(qint64 simulationId)
{
    const ISimulation *simulation = FindSimulation(simulationId);
    SetAvailable(simulation && simulation->GetModuleType() == kFrisaType);
    if (!IsAvailable())
        Close();
    return IsAvailable();
}

// Keeps a reference, so the simulation must outlive the bracket. The destructor ends the edit, so
// an early return or an exception cannot leave it open.
CFrisaItemDock::CEditBracket::CEditBracket(ISimulation &simulation) : m_Simulation(simulation)
{
    m_Simulation.BeginEdit();
}

CFrisaItemDock::CEditBracket::~CEditBracket()
{
    m_Simulation.EndEdit(false);
}

// The target is stored before the signal goes out, so a receiver that asks already sees the pick
// as pending.
void CFrisaItemDock::StartPick(qint64 target)
{
    m_nPickTarget = target;
    emit SignalMouseClickReceiver(this);
}

// Without a pending pick no signal is sent, as it could take the receiver role from another dock
// that is waiting for a point.
void CFrisaItemDock::CancelPick()
{
    if (!IsPickPending())
        return;
    m_nPickTarget = kNoPick;
    emit SignalMouseClickReceiver(nullptr);
}

bool CFrisaItemDock::StoreItemName(QLineEdit &edit, ISimulation &simulation, CItem &item, int index)
{
    const QString text = edit.text();
    if (!IsOneLineText(text)) {
        MarkFieldText(edit, QStringLiteral("A name cannot hold a line break or a control character."));
        return false;
    }
    // Acceptable text clears an earlier red mark even when nothing is stored below.
    MarkFieldText(edit, QString());
    auto *frisaItem = dynamic_cast<CFrisaItem *>(&item);
    // Index 1 means the position name only for a CFrisaItem; in any other case the plain name is
    // compared and written.
    const bool position = index == 1 && frisaItem;
    // Unchanged text returns before the bracket opens: leaving a field that still reads "Inlet"
    // makes no edit. Empty text passes only for a position name.
    if ((!position && text.isEmpty()) || text == (position ? frisaItem->GetPositionName() : item.GetName(0)))
        return false;
    {
        CEditBracket bracket(simulation);
        if (position)
            frisaItem->SetPositionName(text);
        else
            item.SetName(text, 0);
    }
    // Runs after the bracket has closed, so the selectables are updated from the finished edit.
    item.RefreshSelectables(-1);
    return true;
}

// Checks the whole list before touching anything: one null entry or one other mask leaves the dock
// and its binding as they were. The simulation is taken from the first entry, so all entries must
// belong to the same one.
void CFrisaItemDock::OpenItems(TDockSelection<QVector<qint64>> &selection, const QVector<ISelectable *> &selectables,
                               qint64 mask, QWidget &focus, const std::function<void()> &refresh)
{
    if (selectables.isEmpty() || !selectables.first())
        return;
    const qint64 simulationId = selectables.first()->GetSimulationId();
    if (SimulationType(simulationId) != kFrisaType)
        return;
    QVector<qint64> ids;
    for (const ISelectable *selectable : selectables) {
        if (!selectable || selectable->GetMask() != mask)
            return;
        ids.append(selectable->GetItemId());
    }
    emit SignalCloseExcept(this);
    // Has to come before Bind, while the form still belongs to the former items whose unsaved
    // values are reported.
    if (selection.Changes(simulationId, ids))
        TellDroppedFrisaValues(*this);
    // Double-clicking the items already bound skips the refresh, but the dock is still shown,
    // raised and focused.
    if (selection.Bind(simulationId, ids))
        refresh();
    show();
    raise();
    focus.setFocus(Qt::OtherFocusReason);
}

// Makes two independent tests, and both may apply. The list can show items of other kinds, so it
// is searched by id alone, while the selection is touched only for the dock's own mask.
void CFrisaItemDock::ForgetDeleted(TDockSelection<QVector<qint64>> &selection, const ISelectable *selectable,
                                   qint64 mask, const CItemListTable &list, const std::function<void()> &refill,
                                   const std::function<void()> &refresh)
{
    if (!selectable || SimulationType(selectable->GetSimulationId()) != kFrisaType)
        return;
    const qint64 simulationId = selectable->GetSimulationId();
    if (simulationId == selection.GetSimulationId() && list.GetIds().contains(selectable->GetItemId()))
        refill();
    if (selectable->GetMask() == mask && selection.Remove(simulationId, selectable->GetItemId()))
        refresh();
}

// Removal comes first, so an id in both lists is taken out and then added back as a child.
void CFrisaItemDock::ChangeChildren(ISimulation &simulation, CItem &item, const QVector<qint64> &removed,
                                    const QVector<qint64> &added)
{
    CEditBracket bracket(simulation);
    for (qint64 id : removed)
        item.RemoveChild(id);
    for (qint64 id : added)
        item.AddChild(id, false);
}
