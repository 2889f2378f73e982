/*
 * Shows and edits the selected bodies of a simulation: two name fields, three two-way choices and,
 * for a single body, the table of zones inside it. m_Selection holds the simulation and the body
 * ids, and Refresh reads the whole form back from them. Edits travel the other way, through
 * StoreName and StoreChoice for the fields and ChangeChildren for the zones. Filling the form sets
 * off the same signals as an edit, so it runs under a guard that the two store methods check.
 */
#include "modules/frisa/docks/chimera/CBodyDataDock.h"

#include "ui_CBodyDataDock.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"

namespace
{
const QString kKind = QStringLiteral("Body");
const QString kMultiple = QStringLiteral("-Multiple-");
const QString kMultiblockKey = QStringLiteral("1D.Multiblock");
const QString kExternalKey = QStringLiteral("1D.External");
const QString kCutZonesKey = QStringLiteral("1D.CutZones");
constexpr qint64 kTableId = 0;

const SFrisaDockInstallation kInstallation(FrisaDock_e::Body, []() -> CDockWidget * { return new CBodyDataDock(); });

// The combo entry of a common flag: 2 all true, 0 all false, 1 mixed (none).
int ChoiceIndex(int common)
{
    // Index -1 clears the combo box, so bodies that differ show no choice. StoreChoice reverses
    // the mapping: entry 1 is true, entry 0 false.
    return common == 2 ? 1 : common == 0 ? 0 : -1;
}
} // namespace

CBodyDataDock::CBodyDataDock(QWidget *parent) : CFrisaItemDock(parent), m_pUi(new Ui::CBodyDataDock)
{
    // setupUi also connects the on_ slots by object name; renaming a widget or an action in the
    // form cuts off its handler without a compile error.
    m_pUi->setupUi(this);
    m_pZonesInside = std::make_unique<CItemListTable>(*m_pUi->m_pItemsInsideTable);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_pUi->m_pToolBox->setCurrentIndex(0);
    CTableWidget *table = m_pUi->m_pItemsInsideTable;
    connect(table, &CTableWidget::SignalDeleteItem, this, &CBodyDataDock::SlotDeleteItem);
    connect(table, &CTableWidget::SignalMouseRelease, this, &CBodyDataDock::SlotMouseRelease);
    // The table reports drops and mouse events together with its id, which the handlers compare
    // with kTableId before they act.
    table->m_pDropHandler = this;
    table->m_nId = kTableId;
    m_pUi->m_pMultiblockT->show();
    m_pUi->m_pMultiblockCB->show();
    // Comes last because it clears the form's fields and m_pZonesInside, which must both exist by
    // then.
    ResetForm();
}

CBodyDataDock::~CBodyDataDock() = default;

ISimulation *CBodyDataDock::CurrentSimulation() const
{
    return FindSimulation(m_Selection.GetSimulationId());
}

// Null unless exactly one body is selected and the simulation still finds it. A result other than
// null therefore also proves that there is a current simulation, which DropMimeData relies on.
CItem *CBodyDataDock::SingleBody() const
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation || m_Selection.Get().size() != 1)
        return nullptr;
    return simulation->FindItem(m_Selection.Get().first(), -1);
}

void CBodyDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    // A single selectable takes the same path as a list of one.
    if (pSelectable && IsAvailable() && pSelectable->GetMask() == CBody::kCategory)
        SlotSelectableDoubleClicked(QVector<ISelectable *>{pSelectable});
}

void CBodyDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList)
{
    OpenItems(m_Selection, pSelectableList, CBody::kCategory, *m_pUi->m_pNameE, [this] { Refresh(); });
}

void CBodyDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    ForgetDeleted(
        m_Selection, pSelectable, CBody::kCategory, *m_pZonesInside, [this] { RefillZones(); }, [this] { Refresh(); });
}

void CBodyDataDock::SlotRefreshAll()
{
    if (isVisible())
        Refresh();
}

void CBodyDataDock::Close()
{
    m_Selection.Forget();
    m_pZonesInside->Clear();
    CDockWidget::Close();
}

void CBodyDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    // Refresh takes its simulation and ids from m_Selection, so the selection has to follow the
    // new simulation first.
    m_Selection.Follow(simulationId);
    Refresh();
    ServeFrisaSimulation(simulationId);
}

void CBodyDataDock::SetFormEnabled(bool enabled)
{
    // The casts give the list a single element type; without them the loop could not deduce one
    // from labels, line edits and combo boxes. The zone table is left out, as it has its own rule
    // in RefillZones.
    for (QWidget *widget :
         {static_cast<QWidget *>(m_pUi->m_pNameT), static_cast<QWidget *>(m_pUi->m_pNameE),
          static_cast<QWidget *>(m_pUi->m_pPositionT), static_cast<QWidget *>(m_pUi->m_pPositionE),
          static_cast<QWidget *>(m_pUi->m_pMultiblockT), static_cast<QWidget *>(m_pUi->m_pMultiblockCB),
          static_cast<QWidget *>(m_pUi->m_pExternalT), static_cast<QWidget *>(m_pUi->m_pExternalCB),
          static_cast<QWidget *>(m_pUi->m_pCutZonesT), static_cast<QWidget *>(m_pUi->m_pCutZonesCB)})
        widget->setEnabled(enabled);
}

void CBodyDataDock::ResetForm()
{
    CGuardScope guard(*this);
    m_pUi->m_pNameE->clear();
    m_pUi->m_pPositionE->clear();
    m_pZonesInside->Clear();
    setWindowTitle(NotSelectedTitle(kKind));
}

void CBodyDataDock::UpdateTitle()
{
    if (m_Selection.Get().size() > 1) {
        setWindowTitle(Title(kKind, QStringLiteral("Multiple Selection")));
        return;
    }
    const CItem *body = SingleBody();
    setWindowTitle(body ? Title(kKind, body->GetDisplayName()) : NotSelectedTitle(kKind));
}

void CBodyDataDock::Refresh()
{
    ISimulation *simulation = CurrentSimulation();
    // An empty selection and a single body that is gone both reset the form. With two or more ids
    // the form is filled without testing that each body still exists.
    if (!simulation || (m_Selection.Get().size() <= 1 && !SingleBody())) {
        ResetForm();
        SetFormEnabled(false);
        m_pUi->m_pItemsInsideTable->setEnabled(false);
        return;
    }
    // setCurrentIndex below emits currentIndexChanged. Without the guard StoreChoice would write
    // the displayed values back to the simulation on each refresh.
    CGuardScope guard(*this);
    SetFormEnabled(!IsReadOnly(*simulation));
    m_pUi->m_pItemsInsideTable->setEnabled(true);
    m_pUi->m_pNameE->setText(simulation->GetItemsName(m_Selection.Get(), 0));
    m_pUi->m_pPositionE->setText(simulation->GetItemsName(m_Selection.Get(), 1));
    for (QWidget *widget : {static_cast<QWidget *>(m_pUi->m_pNameT), static_cast<QWidget *>(m_pUi->m_pNameE),
                            static_cast<QWidget *>(m_pUi->m_pPositionT), static_cast<QWidget *>(m_pUi->m_pPositionE)})
        widget->setEnabled(true);
    // The last argument is the value of a body that has no such key: false here, true for the two
    // choices below. The change handlers pass the same defaults to StoreChoice, so both places
    // must be altered together.
    m_pUi->m_pMultiblockCB->setCurrentIndex(
        ChoiceIndex(simulation->GetItemsBool(m_Selection.Get(), kMultiblockKey, false)));
    m_pUi->m_pExternalCB->setCurrentIndex(ChoiceIndex(simulation->GetItemsBool(m_Selection.Get(), kExternalKey, true)));
    m_pUi->m_pCutZonesCB->setCurrentIndex(ChoiceIndex(simulation->GetItemsBool(m_Selection.Get(), kCutZonesKey, true)));
    RefillZones();
    update();
    UpdateTitle();
}

void CBodyDataDock::RefillZones()
{
    // With several bodies SingleBody is null: the table is filled from an empty list and disabled,
    // which overrides the enabling done earlier in Refresh.
    const CItem *body = SingleBody();
    m_pZonesInside->Fill(CurrentSimulation(), body ? body->GetChildIds(-1, false) : QVector<qint64>());
    m_pUi->m_pItemsInsideTable->setEnabled(body != nullptr);
}

void CBodyDataDock::StoreName(int index)
{
    // Index 0 is the name and 1 the position, the same numbers that Refresh passes to
    // GetItemsName.
    QLineEdit *edit = index == 0 ? m_pUi->m_pNameE : m_pUi->m_pPositionE;
    ISimulation *simulation = CurrentSimulation();
    const QString text = edit->text();
    // An empty name is not stored, an empty position is. "-Multiple-" is skipped unless one body
    // is selected, because it then only stands for differing values: leaving the field untouched
    // must not rename two bodies to it. For one body it is stored like any other text.
    if (IsGuarded() || !simulation || (index == 0 && text.isEmpty()) ||
        (m_Selection.Get().size() != 1 && text == kMultiple))
        return;
    {
        // The bracket spans all the selected bodies and ends with the inner block, before
        // UpdateTitle reads the name again.
        CEditBracket bracket(*simulation);
        for (qint64 id : m_Selection.Get()) {
            if (CItem *body = simulation->FindItem(id, -1))
                StoreItemName(*edit, *simulation, *body, index);
        }
    }
    UpdateTitle();
}

void CBodyDataDock::on_m_pNameE_editingFinished()
{
    StoreName(0);
}

void CBodyDataDock::on_m_pPositionE_editingFinished()
{
    StoreName(1);
}

void CBodyDataDock::StoreChoice(const QString &key, int index, bool defaultValue)
{
    ISimulation *simulation = CurrentSimulation();
    // Index -1 is the display of differing values and no choice to store. The guard test keeps out
    // changes made by Refresh itself.
    if (IsGuarded() || !simulation || index < 0)
        return;
    CEditBracket bracket(*simulation);
    for (qint64 id : m_Selection.Get()) {
        // The flag goes to the linked items that the simulation returns for each body, so one
        // choice can change items outside the selection.
        for (CItem *item : simulation->GetLinkedItems(id, true))
            item->SetBool(key, index == 1, defaultValue);
    }
}

void CBodyDataDock::on_m_pMultiblockCB_currentIndexChanged(int index)
{
    StoreChoice(kMultiblockKey, index, false);
}

void CBodyDataDock::on_m_pExternalCB_currentIndexChanged(int index)
{
    StoreChoice(kExternalKey, index, true);
}

void CBodyDataDock::on_m_pCutZonesCB_currentIndexChanged(int index)
{
    StoreChoice(kCutZonesKey, index, true);
}

void CBodyDataDock::SlotMouseRelease(Qt::MouseButton eButton, qint64 nId)
{
    ISimulation *simulation = CurrentSimulation();
    // The menu opens for one body only, since the table lists the zones of a single body, and not
    // at all for a read-only simulation.
    if (eButton != Qt::RightButton || nId != kTableId || m_Selection.Get().size() != 1 || !simulation ||
        IsReadOnly(*simulation))
        return;
    // Selecting needs marked rows, whereas changing the zones inside is offered for an empty table
    // too.
    m_pUi->actionSelect_Zones_Items->setEnabled(!m_pUi->m_pItemsInsideTable->selectedItems().isEmpty());
    CItemListTable::Popup({m_pUi->actionSelect_Zones_Items, m_pUi->actionModify_Zones_Inside});
}

void CBodyDataDock::on_actionSelect_Zones_Items_triggered()
{
    if (!CurrentSimulation())
        return;
    CSelectableManager::Instance()->SelectByItemIds(CWidgetManager::Instance()->GetActiveViewId(),
                                                    m_Selection.GetSimulationId(), m_pZonesInside->SelectedIds());
}

void CBodyDataDock::on_actionModify_Zones_Inside_triggered()
{
    CItem *body = SingleBody();
    if (!body)
        return;
    // The chooser lists the zones; the table shows the zones inside.
    CItemListTable::SChoice choice;
    if (!m_pZonesInside->Choose(m_Selection.GetSimulationId(), Title(kKind, body->GetDisplayName()),
                                QStringLiteral("Check Body Zones Inside"), {CZone::kCategory}, {}, choice))
        return;
    // Simulation and body are looked up again, as the pointers from before the chooser may no
    // longer hold once the user has answered it.
    ISimulation *simulation = CurrentSimulation();
    body = SingleBody();
    if (!simulation || !body)
        return;
    m_pUi->m_pItemsInsideTable->clearSelection();
    ChangeChildren(*simulation, *body, choice.removed, choice.added);
    RefillZones();
}

void CBodyDataDock::SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId)
{
    ISimulation *simulation = CurrentSimulation();
    CItem *body =
        simulation && !m_Selection.Get().isEmpty() ? simulation->FindItem(m_Selection.Get().first(), -1) : nullptr;
    // The body can only be found through a simulation, so testing it first is what allows the
    // dereference in the next test.
    if (!body || IsReadOnly(*simulation) || nId != kTableId)
        return;
    // The ids are taken from the table items before anything changes, because RefillZones fills
    // the table anew and the item pointers must not be used after that.
    const QVector<qint64> ids = m_pZonesInside->IdsOf(pTableWidgetItemList);
    m_pUi->m_pItemsInsideTable->clearSelection();
    if (ids.isEmpty())
        return;
    // An empty list of additions: the zones only leave the body. DropMimeData makes the opposite
    // call, with nothing to remove.
    ChangeChildren(*simulation, *body, ids, {});
    RefillZones();
}

void CBodyDataDock::DropMimeData(qint64 nWidgetId, const QMimeData *pData)
{
    ISimulation *simulation = CurrentSimulation();
    CItem *body = SingleBody();
    if (!body || nWidgetId != kTableId)
        return;
    // Only zones are accepted from the drop; when none comes back, neither the body nor the table
    // is touched.
    const QVector<qint64> zones =
        m_pZonesInside->NewDroppedItems(pData, m_Selection.GetSimulationId(), {CZone::kCategory});
    if (zones.isEmpty())
        return;
    ChangeChildren(*simulation, *body, {}, zones);
    RefillZones();
}
