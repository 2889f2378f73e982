/*
 * Runs the form parts that the phantom docks share and leaves the geometry to virtual methods of
 * each shape. BindForm finds the widgets once the form is built, RefreshForm copies the bound
 * phantom into them, and the slots write edits back. The phantom is looked up for each operation
 * rather than kept in a member. Edits to flags, parameters and lists lie in a CEditBracket, while
 * filling the form holds a CGuardScope that the field slots test, so that a refill is not stored
 * as an edit.
 */
#include "modules/frisa/docks/phantoms/CPhantomDataDock.h"

#include "core/items/ISelectable.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/geometry/ParseVector3D.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/frisa/docks/items/CItemListTable.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/phantoms/CPhantom.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QToolBox>

namespace
{
const QString kKind = QStringLiteral("Phantom");
// The two ids serve as table ids, drag markers and the list numbers passed to CPhantom, so they
// must agree in all three roles.
constexpr qint64 kKillList = 0;
constexpr qint64 kReviveList = 1;

// Formations, bodies and zones may join a list.
const QVector<qint64> &SubjectCategories()
{
    static const QVector<qint64> categories{CFormation::kCategory, CBody::kCategory, CZone::kCategory};
    return categories;
}

// Runs parallel to kParameterLabels and ParameterNames: index 3 is m_pPE, m_pPT and "Pressure".
// The three change together, along with the loops up to 7 and the indices in the header's slots.
const char *const kParameterEdits[] = {
    "m_pUE", "m_pVE", "m_pWE", "m_pPE", "m_pTE", "m_pGasFractionE", "m_pVaporFractionE"};
const char *const kParameterLabels[] = {
    "m_pUT", "m_pVT", "m_pWT", "m_pPT", "m_pTT", "m_pGasFractionT", "m_pVaporFractionT"};

// A parameter as its field shows it; empty when not set.
QString ParameterText(double value)
{
    // Eight significant digits, so 101325.123 becomes 101325.12. SetParameterFromText compares
    // against this same text.
    return value == CPhantom::kUnsetParameter ? QString() : QString::number(value, 'g', 8);
}
} // namespace

// The names are also the ends of the stored keys, such as "Parameter.Pressure", so renaming one
// changes which value is read and written.
const QStringList &CPhantomDataDock::ParameterNames()
{
    static const QStringList names{"Vx", "Vy", "Vz", "Pressure", "Temperature", "GasFraction", "VaporFraction"};
    return names;
}

// Leaves the form unbound: BindForm calls the pure virtual ResetGeometry, so only the shape's own
// constructor can run it, after building its form.
CPhantomDataDock::CPhantomDataDock(int shapeKind, QWidget *parent)
    : CFrisaSingleItemDock(parent), m_nShapeKind(shapeKind)
{
}

// Defined here, where CItemListTable is a complete type for the unique_ptrs to delete.
CPhantomDataDock::~CPhantomDataDock() = default;

qint64 CPhantomDataDock::FrisaMask() const
{
    return CPhantom::kCategory;
}

void CPhantomDataDock::BindForm()
{
    m_pName = findChild<QLineEdit *>(QStringLiteral("m_pNameE"));
    m_pPosition = findChild<QLineEdit *>(QStringLiteral("m_pPosNameE"));
    m_pExternal = findChild<QComboBox *>(QStringLiteral("m_pExternalCB"));
    m_pInitial = findChild<QCheckBox *>(QStringLiteral("m_pInitialParameterCB"));
    for (int n = 0; n < 7; ++n) {
        m_Parameters.append(findChild<QLineEdit *>(QLatin1String(kParameterEdits[n])));
        m_ParameterLabels.append(findChild<QWidget *>(QLatin1String(kParameterLabels[n])));
    }
    // SlotMouseRelease relies on this order: select and modify for the kill table at 0 and 1, for
    // the revive table at 2 and 3.
    const char *const actions[] = {"actionSelect_Kill_Items", "actionModify_Killed_Items", "actionSelect_Revive_Items",
                                   "actionModify_Revive_Items"};
    for (int n = 0; n < 4; ++n)
        m_pActions[n] = findChild<QAction *>(QLatin1String(actions[n]));
    for (const char *name : {"m_pNameT", "m_pNameE", "m_pPosNameT", "m_pPosNameE", "m_pExternalT", "m_pExternalCB",
                             "m_pKillTable", "m_pReviveTable", "m_pInitialParameterCB"})
        m_SharedWidgets.append(findChild<QWidget *>(QLatin1String(name)));
    for (int n = 0; n < 7; ++n)
        m_SharedWidgets << m_ParameterLabels.at(n) << m_Parameters.at(n);

    auto *kill = findChild<CTableWidget *>(QStringLiteral("m_pKillTable"));
    auto *revive = findChild<CTableWidget *>(QStringLiteral("m_pReviveTable"));
    // Both lists must exist before ResetForm below, which clears them.
    m_pKill = std::make_unique<CItemListTable>(*kill);
    m_pRevive = std::make_unique<CItemListTable>(*revive);
    // The id tells the shared handlers which of the two tables a drop, drag, deletion or mouse
    // release came from.
    kill->m_nId = kKillList;
    revive->m_nId = kReviveList;
    for (CTableWidget *table : {kill, revive}) {
        table->m_pDropHandler = this;
        table->m_pDragSupplier = this;
        connect(table, &CTableWidget::SignalDeleteItem, this, &CPhantomDataDock::SlotDeleteItem);
        connect(table, &CTableWidget::SignalMouseRelease, this, &CPhantomDataDock::SlotMouseRelease);
    }
    if (auto *toolBox = findChild<QToolBox *>(QStringLiteral("m_pToolBox")))
        toolBox->setCurrentIndex(0);
    {
        CGuardScope guard(*this);
        ResetForm();
    }
    setWindowTitle(QStringLiteral("Phantom: NONAME"));
}

// Null when nothing is bound or the bound item is not a phantom. The result is meant for short
// use; after a dialog it is fetched again.
CPhantom *CPhantomDataDock::CurrentPhantom() const
{
    return dynamic_cast<CPhantom *>(CurrentItem());
}

// Any number other than 0 selects the revive list.
CItemListTable &CPhantomDataDock::List(int list) const
{
    return list == kKillList ? *m_pKill : *m_pRevive;
}

void CPhantomDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    if (!pSelectable || pSelectable->GetMask() != CPhantom::kCategory)
        return;
    const ISimulation *simulation = FindSimulation(pSelectable->GetSimulationId());
    const CItem *item = simulation ? simulation->FindItem(pSelectable->GetItemId(), -1) : nullptr;
    const auto *phantom = dynamic_cast<const CPhantom *>(item);
    // Each shape's dock takes only its own kind: a phantom of shape 2 is turned down by the dock
    // built with 4.
    if (!phantom || phantom->GetShapeType() != m_nShapeKind || !IsAvailable())
        return;
    // Runs only once every check has passed and before the base class handles the click; the fan
    // dock brings its marker to the clicked view here.
    Accepting(*pSelectable);
    CFrisaSingleItemDock::SlotSelectableDoubleClicked(pSelectable);
}

void CPhantomDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable || SimulationType(pSelectable->GetSimulationId()) != kFrisaType)
        return;
    // The deleted item may be a listed subject rather than the phantom itself, so the list showing
    // it is refilled before the base class handles the deletion.
    if (m_pKill->GetIds().contains(pSelectable->GetItemId()))
        RefreshList(kKillList);
    else if (m_pRevive->GetIds().contains(pSelectable->GetItemId()))
        RefreshList(kReviveList);
    CFrisaSingleItemDock::SlotSelectableDeleted(pSelectable);
}

void CPhantomDataDock::SlotRefreshAll()
{
    // A hidden dock skips the refill.
    if (isVisible())
        RefreshForm();
}

void CPhantomDataDock::SetFormEnabled(bool enabled)
{
    for (QWidget *widget : m_SharedWidgets) {
        // findChild gives null for a widget that a form does not have.
        if (widget)
            widget->setEnabled(enabled);
    }
    SetGeometryEnabled(enabled);
}

// Empties the fields and tables but disables nothing; RefreshForm does that when no phantom is
// bound.
void CPhantomDataDock::ResetForm()
{
    CGuardScope guard(*this);
    m_pName->clear();
    m_pPosition->clear();
    for (QLineEdit *edit : m_Parameters)
        edit->clear();
    ResetGeometry();
    m_pKill->Clear();
    m_pRevive->Clear();
    update();
}

// A shape may override this to keep some fields open, as the ellipsoid dock does.
void CPhantomDataDock::EnableInitialParameters(bool enabled)
{
    for (int n = 0; n < 7; ++n) {
        m_ParameterLabels.at(n)->setEnabled(enabled);
        m_Parameters.at(n)->setEnabled(enabled);
    }
}

void CPhantomDataDock::RefreshForm()
{
    CPhantom *phantom = CurrentPhantom();
    if (!CurrentSimulation() || !phantom) {
        ResetForm();
        SetFormEnabled(false);
        return;
    }
    // An analysed run cannot be saved: its phantoms are shown, not edited.
    const bool editable = !IsReadOnly(*CurrentSimulation());
    // Switches all the parameter fields too, so it has to come before EnableInitialParameters,
    // which narrows them down.
    SetFormEnabled(editable);
    {
        // Without the guard, setCurrentIndex would reach the slot of the External choice and write
        // the value back as an edit.
        CGuardScope guard(*this);
        m_pName->setText(phantom->GetName(0));
        m_pPosition->setText(phantom->GetPositionName());
        m_pExternal->setCurrentIndex(phantom->GetBool(QStringLiteral("External"), false) ? 1 : 0);
        FillGeometry(*phantom);
        SlotRefreshRelativeLists();
        const bool initial = phantom->GetBool(QStringLiteral("IsShape"), false);
        m_pInitial->setChecked(initial);
        // Both conditions count: a ticked box in a read-only run must not reopen the fields just
        // disabled.
        EnableInitialParameters(initial && editable);
        for (int n = 0; n < 7; ++n)
            m_Parameters.at(n)->setText(ParameterText(phantom->GetParameter(ParameterNames().at(n))));
    }
    setWindowTitle(Title(kKind, phantom->GetDisplayName()));
    update();
}

void CPhantomDataDock::RefreshList(int list)
{
    const CPhantom *phantom = CurrentPhantom();
    // Without a phantom the table is filled with no ids, which empties it.
    List(list).Fill(CurrentSimulation(), phantom ? phantom->GetSubjectIds(list) : QVector<qint64>());
}

void CPhantomDataDock::SlotRefreshRelativeLists()
{
    RefreshList(kKillList);
    RefreshList(kReviveList);
}

void CPhantomDataDock::StoreName(int index)
{
    ISimulation *simulation = CurrentSimulation();
    CPhantom *phantom = CurrentPhantom();
    if (IsGuarded() || !simulation || !phantom)
        return;
    // Index 0 is the name and 1 the position name. The title is rebuilt only when StoreItemName
    // returns true.
    if (StoreItemName(index == 0 ? *m_pName : *m_pPosition, *simulation, *phantom, index))
        setWindowTitle(Title(kKind, phantom->GetDisplayName()));
}

void CPhantomDataDock::on_m_pExternalCB_currentIndexChanged(int index)
{
    ISimulation *simulation = CurrentSimulation();
    CPhantom *phantom = CurrentPhantom();
    // Qt reports -1 when a combo box has no current entry, which is no choice to store.
    if (IsGuarded() || !simulation || !phantom || index < 0)
        return;
    CEditBracket bracket(*simulation);
    phantom->SetBool(QStringLiteral("External"), index == 1, false);
}

// Connected to clicked, which setChecked does not raise, so only the user's own click gets here.
void CPhantomDataDock::on_m_pInitialParameterCB_clicked(bool checked)
{
    EnableInitialParameters(checked);
    ISimulation *simulation = CurrentSimulation();
    CPhantom *phantom = CurrentPhantom();
    if (IsGuarded() || !simulation || !phantom)
        return;
    CEditBracket bracket(*simulation);
    phantom->SetBool(QStringLiteral("IsShape"), checked, false);
}

// Stores one parameter by its index, 0 to 6. Text that is no number leaves the phantom as it was
// and stays in the field.
void CPhantomDataDock::SetParameterFromText(int parameter)
{
    ISimulation *simulation = CurrentSimulation();
    CPhantom *phantom = CurrentPhantom();
    if (IsGuarded() || !simulation || !phantom)
        return;
    const QString text = m_Parameters.at(parameter)->text().trimmed();
    // A field left as shown keeps the stored value, not its eight digits.
    if (text == ParameterText(phantom->GetParameter(ParameterNames().at(parameter))))
        return;
    // An emptied field stores this marker, so clearing the text unsets the parameter, and
    // ParameterText shows it as empty again.
    double value = CPhantom::kUnsetParameter;
    if (!text.isEmpty()) {
        bool ok = false;
        value = text.toDouble(&ok);
        if (!ok)
            return;
    }
    CEditBracket bracket(*simulation);
    phantom->SetDouble(QStringLiteral("Parameter.%1").arg(ParameterNames().at(parameter)), value,
                       CPhantom::kUnsetParameter);
}

void CPhantomDataDock::DropMimeData(qint64 nWidgetId, const QMimeData *pData)
{
    ISimulation *simulation = CurrentSimulation();
    CPhantom *phantom = CurrentPhantom();
    if (!simulation || !phantom)
        return;
    const QVector<qint64> ids =
        CItemListTable::DroppedItems(pData, GetCurrentSimulationId(), SubjectCategories(), {-1, 0, 1});
    // A drop without usable items ends here and opens no bracket.
    if (ids.isEmpty())
        return;
    const int list = nWidgetId == kKillList ? kKillList : kReviveList;
    {
        CEditBracket bracket(*simulation);
        for (qint64 id : ids)
            phantom->AddSubject(list, id);
    }
    // Refilled from the phantom, so the tables show what it holds rather than what was dropped.
    SlotRefreshRelativeLists();
}

QMimeData *CPhantomDataDock::CreateTableMimeData(qint64 nTableId, const QList<QTableWidgetItem *> &items)
{
    auto *data = new QMimeData;
    const ISimulation *simulation = CurrentSimulation();
    // Even without a simulation the caller gets an object, just one without a record.
    if (!simulation)
        return data;
    SSelectableDragRecord record;
    record.marker = nTableId == kKillList ? kKillList : kReviveList;
    record.viewId = CWidgetManager::Instance()->GetActiveViewId();
    record.simulationId = GetCurrentSimulationId();
    for (qint64 id : List(int(record.marker)).IdsOf(items)) {
        const CItem *item = simulation->FindItem(id, -1);
        // An item that is gone is skipped before any of the three lists grows, so ids, masks and
        // serials keep matching by index.
        if (!item)
            continue;
        const ISelectable *main = item->GetMainSelectable(record.viewId);
        record.itemIds.append(id);
        record.masks.append(item->GetCategory());
        // The serial is -1 when the item has no main selectable in the active view.
        record.serials.append(main ? main->GetSerial() : -1);
    }
    data->setData(QString::fromLatin1(SSelectableDragRecord::kMimeType), record.ToBytes());
    return data;
}

void CPhantomDataDock::SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId)
{
    ISimulation *simulation = CurrentSimulation();
    CPhantom *phantom = CurrentPhantom();
    if (!simulation || !phantom)
        return;
    const int list = nId == kKillList ? kKillList : kReviveList;
    List(list).Table().clearSelection();
    // The ids are collected before RefreshList, which may replace the table items they are read
    // from.
    const QVector<qint64> ids = List(list).IdsOf(pTableWidgetItemList);
    {
        CEditBracket bracket(*simulation);
        for (qint64 id : ids) {
            phantom->ClearSubject(kReviveList, id);
            phantom->ClearSubject(kKillList, id);
        }
    }
    RefreshList(list);
}

void CPhantomDataDock::SlotMouseRelease(Qt::MouseButton eButton, qint64 nId)
{
    // Other buttons and unknown table ids open no menu.
    if (eButton != Qt::RightButton || (nId != kKillList && nId != kReviveList))
        return;
    QAction *select = m_pActions[nId == kKillList ? 0 : 2];
    QAction *modify = m_pActions[nId == kKillList ? 1 : 3];
    // Selecting needs chosen rows; modifying is offered for an empty list too, since that is how
    // it can be filled.
    select->setEnabled(!List(int(nId)).Table().selectedItems().isEmpty());
    CItemListTable::Popup({select, modify});
}

void CPhantomDataDock::SelectItems(int list)
{
    if (!CurrentSimulation())
        return;
    // Changes the selection in the active view and not the phantom, so no bracket is opened.
    CSelectableManager::Instance()->SelectByItemIds(CWidgetManager::Instance()->GetActiveViewId(),
                                                    GetCurrentSimulationId(), List(list).SelectedIds());
}

void CPhantomDataDock::ModifyItems(int list)
{
    CPhantom *phantom = CurrentPhantom();
    if (!phantom)
        return;
    const QString name = phantom->GetDisplayName();
    CItemListTable::SChoice choice;
    if (!List(list).Choose(GetCurrentSimulationId(), Title(kKind, name),
                           QStringLiteral("Check Phantom %1 Items").arg(name), SubjectCategories(), {}, choice))
        return;
    // The chooser may have been open for a while, so simulation and phantom are looked up again
    // instead of reusing the earlier pointer.
    ISimulation *simulation = CurrentSimulation();
    phantom = CurrentPhantom();
    if (!simulation || !phantom)
        return;
    List(list).Table().clearSelection();
    {
        CEditBracket bracket(*simulation);
        // Removals run first, so an id that was in both sets would end up listed.
        for (qint64 id : choice.removed) {
            phantom->ClearSubject(kReviveList, id);
            phantom->ClearSubject(kKillList, id);
        }
        for (qint64 id : choice.added)
            phantom->AddSubject(list, id);
    }
    SlotRefreshRelativeLists();
}

void CPhantomDataDock::EndPickOf(qint64 target)
{
    // A pick pending for another field goes on.
    if (GetPickTarget() == target)
        CancelPick();
}

void CPhantomDataDock::ReceivePoint(DVector3D point, IVector3D)
{
    if (!IsPickPending()) {
        emit SignalMouseClickReceiver(nullptr);
        return;
    }
    // The pending target decides which field gets the point. Ending the pick is left to the shape,
    // as the fan dock does through ChangePoint.
    ApplyPickedPoint(GetPickTarget(), point);
}

bool CPhantomDataDock::ParsePointText(const QString &text, QChar separator, DVector3D &point)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    const DVector3D parsed = ParseVector3D(trimmed, separator, ok);
    // On failure the caller's point stays untouched, so ParsePoint can try the next separator with
    // the same variable.
    if (ok)
        point = parsed;
    return ok;
}

bool CPhantomDataDock::ParsePoint(const QString &text, DVector3D &point)
{
    // "1,2,3" holds no blank, so the first try sees one part that is no number, and the second
    // reads 1, 2 and 3.
    return ParsePointText(text, QLatin1Char(' '), point) || ParsePointText(text, QLatin1Char(','), point);
}

// The point (0.5, 1234.5678, 0) becomes "0.5 1234.57 0", which ParsePoint reads on its first try,
// though with the rounded value.
QString CPhantomDataDock::PointText(const DVector3D &point)
{
    return QStringLiteral("%1 %2 %3")
        .arg(QString::number(point.x, 'g', 6), QString::number(point.y, 'g', 6), QString::number(point.z, 'g', 6));
}
