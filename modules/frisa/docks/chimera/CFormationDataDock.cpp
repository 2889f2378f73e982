/*
 * Keeps a form in step with the selected formations: the selection holds a simulation id and item
 * ids, and the objects behind them are looked up again on each use. Refresh rebuilds the form from
 * the model, and the field handlers write back inside an edit bracket. Filling happens inside
 * guard scopes, which make guarded handlers return at once, so showing a value does not store it
 * again. Because of that, code that moves the stage spin box under a guard has to call ShowStage
 * afterwards to fill the span fields. Reference values are written to each formation found, while
 * stages and dropped items need a single one.
 */
#include "modules/frisa/docks/chimera/CFormationDataDock.h"

#include "modules/frisa/dialogs/FrisaNumberFields.h"

#include "ui_CFormationDataDock.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/docks/FrisaMarkedFields.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/phantoms/CPhantom.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"

#include <QLayout>

#include <limits>

namespace
{
const QString kKind = QStringLiteral("Formation");
const QString kMultiple = QStringLiteral("-Multiple-");
const QString kRefAreaKey = QStringLiteral("1D.RefArea");
const QString kRefLengthKey = QStringLiteral("1D.RefLength");
const QString kRefPointKey = QStringLiteral("1D.RefPoint");
constexpr qint64 kTableId = 0;
// Stands for "no value" in both directions: it is the fallback when a value is read, and an empty
// area field is turned into it before storing. It is compared with ==, so the same constant has to
// be passed on both paths.
constexpr double kNotSet = 999999.0;
// Marks values that differ between the selected formations. lowest() is the most negative double;
// min() would be the smallest positive normal one, which is far closer to real input.
constexpr double kMixed = std::numeric_limits<double>::lowest();
const DVector3D kNotSetVector{kNotSet, kNotSet, kNotSet};
const DVector3D kMixedVector{kMixed, kMixed, kMixed};

// Built with the program's static objects. The lambda is a factory, so registering the dock here
// does not yet create a widget.
const SFrisaDockInstallation kInstallation(FrisaDock_e::Formation,
                                           []() -> CDockWidget * { return new CFormationDataDock(); });

// Testing x is enough to recognise the two markers, since both marker vectors carry the same
// number in all three components. Six significant digits are shown, so (1.5, 0, 1234567) reads
// "1.5, 0, 1.23457e+06".
QString VectorText(const DVector3D &value)
{
    if (value.x == kNotSet)
        return QString();
    if (value.x == kMixed)
        return kMultiple;
    return QStringLiteral("%1, %2, %3")
        .arg(QString::number(value.x, 'g', 6), QString::number(value.y, 'g', 6), QString::number(value.z, 'g', 6));
}

// Has no case for differing values, because the span fields show one stage of one formation.
QString SpanText(double value)
{
    return value == kNotSet ? QString() : QString::number(value, 'g', 6);
}
} // namespace

CFormationDataDock::CFormationDataDock(QWidget *parent) : CFrisaItemDock(parent), m_pUi(new Ui::CFormationDataDock)
{
    // Creates the widgets used below and connects the on_<object>_<signal> slots by name. Renaming
    // a widget in the form without its slot, or the reverse, still compiles but loses the
    // connection.
    m_pUi->setupUi(this);
    m_pItemsInside = std::make_unique<CItemListTable>(*m_pUi->m_pItemsInsideTable);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    SetFrisaNumberField(m_pUi->m_pRefAreaE, FrisaQuantity_e::Positive, QStringLiteral("Reference Area"));
    SetFrisaNumberField(m_pUi->m_pRefLengthE, FrisaQuantity_e::Positive, QStringLiteral("Reference Length"), 3);
    SetFrisaNumberField(m_pUi->m_pRefPointE, FrisaQuantity_e::Finite, QStringLiteral("Reference Point"), 3);
    SetFrisaNumberField(m_pUi->m_pSpanStartE, FrisaQuantity_e::NotNegative, QStringLiteral("Time Span Start"));
    SetFrisaNumberField(m_pUi->m_pSpanEndE, FrisaQuantity_e::NotNegative, QStringLiteral("Time Span End"));
    m_pUi->m_pToolBox->layout()->setSpacing(2);
    m_pUi->m_pToolBox->setCurrentIndex(0);
    // The dry run and the stage tabs other than the span store nothing yet.
    m_pUi->m_pDryRunBox->setEnabled(false);
    for (int tab = 1; tab < m_pUi->m_pStageData->count(); ++tab)
        m_pUi->m_pStageData->setTabEnabled(tab, false);
    CTableWidget *table = m_pUi->m_pItemsInsideTable;
    // These signal names do not follow the pattern that setupUi connects by name, so they are
    // wired by hand.
    connect(table, &CTableWidget::SignalDeleteItem, this, &CFormationDataDock::SlotDeleteItem);
    connect(table, &CTableWidget::SignalMouseRelease, this, &CFormationDataDock::SlotMouseRelease);
    // The table gets this dock as its drop handler and an id that DropMimeData, SlotMouseRelease
    // and SlotDeleteItem compare with, so that they act just for this table.
    table->m_pDropHandler = this;
    table->m_nId = kTableId;
    // Same pair and order as the empty case in Refresh, so a new dock starts in the state it has
    // with nothing selected.
    ResetForm();
    SetFormEnabled(false);
}

// Defaulted here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
CFormationDataDock::~CFormationDataDock() = default;

// Looked up by id on each call instead of keeping a pointer, so callers have to expect null after
// the simulation is gone.
ISimulation *CFormationDataDock::CurrentSimulation() const
{
    return FindSimulation(m_Selection.GetSimulationId());
}

// A result other than null also means that CurrentSimulation found the simulation. Several callers
// rely on this and dereference the simulation after checking just the formation.
CFormation *CFormationDataDock::SingleFormation() const
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation || m_Selection.Get().size() != 1)
        return nullptr;
    return dynamic_cast<CFormation *>(simulation->FindItem(m_Selection.Get().first(), -1));
}

// Naming the QVector type picks the list overload, so a single double click takes the same path as
// several.
void CFormationDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    if (pSelectable && pSelectable->GetMask() == CFormation::kCategory)
        SlotSelectableDoubleClicked(QVector<ISelectable *>{pSelectable});
}

void CFormationDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList)
{
    // Refresh is handed over as a callback, which leaves it to OpenItems whether and when the form
    // is filled again.
    if (IsAvailable())
        OpenItems(m_Selection, pSelectableList, CFormation::kCategory, *m_pUi->m_pNameE, [this] { Refresh(); });
}

void CFormationDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    // Two callbacks of different reach: the first refills just the table of items inside, the
    // second rebuilds the whole form and so also returns to the last stage.
    ForgetDeleted(
        m_Selection, pSelectable, CFormation::kCategory, *m_pItemsInside, [this] { RefillItems(); },
        [this] { Refresh(); });
}

void CFormationDataDock::SlotRefreshAll()
{
    // A hidden dock skips the work; SetViewAndSimulation refreshes without this test.
    if (isVisible())
        Refresh();
}

void CFormationDataDock::Close()
{
    // Comes before Forget, while the selection still tells which formations the field texts belong
    // to.
    TellDroppedFrisaValues(*this);
    m_Selection.Forget();
    CDockWidget::Close();
}

void CFormationDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    // Asked before Follow, while the selection still has its old binding and a change can be seen.
    if (m_Selection.FollowChanges(simulationId))
        TellDroppedFrisaValues(*this);
    m_Selection.Follow(simulationId);
    Refresh();
    ServeFrisaSimulation(simulationId);
}

// The stage widgets are left out on purpose of this list, since UpdateStages enables them from the
// stage count. The casts give the braced list one element type, without which the loop would not
// compile.
void CFormationDataDock::SetFormEnabled(bool enabled)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_pUi->m_pNameT), static_cast<QWidget *>(m_pUi->m_pNameE),
                            static_cast<QWidget *>(m_pUi->m_pPositionT), static_cast<QWidget *>(m_pUi->m_pPositionE),
                            static_cast<QWidget *>(m_pUi->m_pRefAreaT), static_cast<QWidget *>(m_pUi->m_pRefAreaE),
                            static_cast<QWidget *>(m_pUi->m_pRefLengthT), static_cast<QWidget *>(m_pUi->m_pRefLengthE),
                            static_cast<QWidget *>(m_pUi->m_pRefLengthB), static_cast<QWidget *>(m_pUi->m_pRefPointT),
                            static_cast<QWidget *>(m_pUi->m_pRefPointE), static_cast<QWidget *>(m_pUi->m_pRefPointB),
                            static_cast<QWidget *>(m_pUi->m_pItemsInsideTable)})
        widget->setEnabled(enabled);
}

void CFormationDataDock::ResetForm()
{
    {
        CGuardScope guard(*this);
        for (QLineEdit *edit :
             {static_cast<QLineEdit *>(m_pUi->m_pNameE), static_cast<QLineEdit *>(m_pUi->m_pPositionE),
              static_cast<QLineEdit *>(m_pUi->m_pRefAreaE), static_cast<QLineEdit *>(m_pUi->m_pRefLengthE),
              static_cast<QLineEdit *>(m_pUi->m_pRefPointE)})
            edit->clear();
        m_pItemsInside->Clear();
        setWindowTitle(NotSelectedTitle(kKind));
        // ResetForm runs when there is no single formation, so the count is 0 here: the spin box
        // gets the range 0 to 0 and the stage widgets are disabled.
        UpdateStages(true);
    }
    update();
}

void CFormationDataDock::UpdateTitle()
{
    // Has to be tested first: SingleFormation is null for several formations too, and the title
    // would then say that nothing is selected.
    if (m_Selection.Get().size() > 1) {
        setWindowTitle(Title(kKind, QStringLiteral("Multiple Selection")));
        return;
    }
    const CFormation *formation = SingleFormation();
    setWindowTitle(formation ? Title(kKind, formation->GetDisplayName()) : NotSelectedTitle(kKind));
}

void CFormationDataDock::Refresh()
{
    ISimulation *simulation = CurrentSimulation();
    CFormation *formation = SingleFormation();
    const QVector<qint64> &ids = m_Selection.Get();
    // Separates three cases. No ids, or one id that is not a formation, resets the form; one found
    // formation fills it all; two or more ids pass with a null formation and fill just the shared
    // reference values.
    if (!simulation || (ids.size() <= 1 && !formation)) {
        ResetForm();
        SetFormEnabled(false);
        return;
    }
    {
        CGuardScope guard(*this);
        SetFormEnabled(true);
        m_pUi->m_pNameE->setText(formation ? formation->GetName(0) : QString());
        m_pUi->m_pPositionE->setText(formation ? formation->GetPositionName() : QString());
        // Narrows what SetFormEnabled(true) has just opened: the name and position name can be
        // edited with one formation only. RefillItems does the same for the table.
        for (QWidget *widget :
             {static_cast<QWidget *>(m_pUi->m_pNameT), static_cast<QWidget *>(m_pUi->m_pNameE),
              static_cast<QWidget *>(m_pUi->m_pPositionT), static_cast<QWidget *>(m_pUi->m_pPositionE)})
            widget->setEnabled(ids.size() == 1);
        UpdateTitle();
        // The area is shown with ten significant digits, the vectors with six: 123456.789 stays
        // whole here but would read 123457 in a vector field.
        const double area = simulation->GetItemsDouble(ids, kRefAreaKey, kNotSet, kMixed);
        m_pUi->m_pRefAreaE->setText(area == kNotSet  ? QString()
                                    : area == kMixed ? kMultiple
                                                     : QString::number(area, 'g', 10));
        m_pUi->m_pRefLengthE->setText(
            VectorText(simulation->GetItemsVector(ids, kRefLengthKey, kNotSetVector, kMixedVector)));
        m_pUi->m_pRefPointE->setText(
            VectorText(simulation->GetItemsVector(ids, kRefPointKey, kNotSetVector, kMixedVector)));
        RefillItems();
        UpdateStages(true);
    }
    // Needed because the spin box changed under the guard, where on_m_pStagesE_valueChanged
    // ignores it. Without this call the span fields would keep the texts of the stage shown
    // before.
    ShowStage(m_pUi->m_pStagesE->value());
    update();
}

// With no single formation the table is filled from an empty id list and disabled, so rows of an
// earlier formation do not stay behind.
void CFormationDataDock::RefillItems()
{
    const CFormation *formation = SingleFormation();
    m_pItemsInside->Fill(CurrentSimulation(), formation ? formation->GetChildIds(-1, false) : QVector<qint64>());
    m_pUi->m_pItemsInsideTable->setEnabled(formation != nullptr);
}

void CFormationDataDock::UpdateStages(bool showLast)
{
    const CFormation *formation = SingleFormation();
    const int count = formation ? formation->GetStageCount() : 0;
    m_pUi->m_pStagesT->setEnabled(formation != nullptr);
    // Depends on the formation and not on the count, so that a first stage can be added when there
    // is none.
    m_pUi->m_pStageAddB->setEnabled(formation != nullptr);
    for (QWidget *widget : {static_cast<QWidget *>(m_pUi->m_pStagesE), static_cast<QWidget *>(m_pUi->m_pStageData),
                            static_cast<QWidget *>(m_pUi->m_pStageRemoveB)})
        widget->setEnabled(count > 0);
    CGuardScope guard(*this);
    // Positions count from 1, and 0 stands for "no stage". Narrowing the range also clamps the
    // value: with 3 stages and the third one shown, removing it gives the range 1 to 2 and the
    // value 2.
    m_pUi->m_pStagesE->setRange(count > 0 ? 1 : 0, count);
    if (showLast)
        m_pUi->m_pStagesE->setValue(count);
}

// Turns the 1-based position into the 0-based index of GetStageId. The keys use the stage's id and
// not its position: if position 3 has the id 7, the start is read from "Stage.7.SpanMin". An id of
// -1 empties both fields.
void CFormationDataDock::ShowStage(int position)
{
    const CFormation *formation = SingleFormation();
    const qint64 id = formation ? formation->GetStageId(position - 1) : -1;
    CGuardScope guard(*this);
    if (id == -1) {
        m_pUi->m_pSpanStartE->clear();
        m_pUi->m_pSpanEndE->clear();
        return;
    }
    m_pUi->m_pSpanStartE->setText(SpanText(formation->GetDouble(QStringLiteral("Stage.%1.SpanMin").arg(id), kNotSet)));
    m_pUi->m_pSpanEndE->setText(SpanText(formation->GetDouble(QStringLiteral("Stage.%1.SpanMax").arg(id), kNotSet)));
}

void CFormationDataDock::on_m_pNameE_editingFinished()
{
    ISimulation *simulation = CurrentSimulation();
    CFormation *formation = SingleFormation();
    // StoreItemName stands last because it does the storing; the tests before it must have passed.
    // The final argument picks the text: 0 is the name, 1 in the next handler the position name.
    if (IsGuarded() || !formation || !StoreItemName(*m_pUi->m_pNameE, *simulation, *formation, 0))
        return;
    CWidgetManager::Instance()->RefreshDockWidgets();
    UpdateTitle();
}

void CFormationDataDock::on_m_pPositionE_editingFinished()
{
    ISimulation *simulation = CurrentSimulation();
    if (IsGuarded() || !simulation)
        return;
    {
        // One bracket spans the whole loop, and its scope ends before the other docks are told to
        // refresh.
        CEditBracket bracket(*simulation);
        for (qint64 id : m_Selection.Get()) {
            if (CItem *formation = simulation->FindItem(id, -1))
                StoreItemName(*m_pUi->m_pPositionE, *simulation, *formation, 1);
        }
    }
    CWidgetManager::Instance()->RefreshDockWidgets();
    UpdateTitle();
}

void CFormationDataDock::on_m_pRefAreaE_editingFinished()
{
    ISimulation *simulation = CurrentSimulation();
    const QString text = m_pUi->m_pRefAreaE->text();
    bool ok = true;
    // An empty field means "not set" and passes with ok still true. The text "-Multiple-" is no
    // number, so ok turns false and differing areas stay as they are when the user merely leaves
    // the field.
    const double area = text.isEmpty() ? kNotSet : text.toDouble(&ok);
    if (IsGuarded() || !simulation || !ok || !IsStorableFieldText(*m_pUi->m_pRefAreaE))
        return;
    CEditBracket bracket(*simulation);
    for (qint64 id : m_Selection.Get()) {
        if (CItem *formation = simulation->FindItem(id, -1))
            formation->SetDouble(kRefAreaKey, area, kNotSet);
    }
}

// Not guarded: the pick fills the field and runs the handler itself.
void CFormationDataDock::StoreVector(const CDVectorLineEdit &edit, const QString &key)
{
    ISimulation *simulation = CurrentSimulation();
    bool ok = false;
    const DVector3D value = edit.GetVector(ok);
    // All tests come before the bracket is opened, so a rejected text changes none of the
    // formations.
    if (!simulation || !ok || !IsStorableFieldText(edit))
        return;
    CEditBracket bracket(*simulation);
    for (qint64 id : m_Selection.Get()) {
        if (CItem *formation = simulation->FindItem(id, -1))
            formation->SetDVector3D(key, value, kNotSetVector);
    }
}

void CFormationDataDock::on_m_pRefLengthE_editingFinished()
{
    StoreVector(*m_pUi->m_pRefLengthE, kRefLengthKey);
}

void CFormationDataDock::on_m_pRefPointE_editingFinished()
{
    StoreVector(*m_pUi->m_pRefPointE, kRefPointKey);
}

void CFormationDataDock::ReceivePoint(DVector3D point, IVector3D)
{
    // Read before the pick is ended, because the target is still needed to choose the field and
    // the key.
    const qint64 target = GetPickTarget();
    if (IsPickPending())
        CancelPick();
    else
        emit SignalMouseClickReceiver(nullptr);
    // Tested after the pick has ended, so a click that cannot be stored still finishes the
    // picking.
    if (!CurrentSimulation() || m_Selection.Get().isEmpty() || (target != kPickRefLength && target != kPickRefPoint))
        return;
    CDVectorLineEdit *edit = target == kPickRefLength ? m_pUi->m_pRefLengthE : m_pUi->m_pRefPointE;
    edit->setText(
        QStringLiteral("%1 %2 %3")
            .arg(QString::number(point.x, 'g', 6), QString::number(point.y, 'g', 6), QString::number(point.z, 'g', 6)));
    // Called directly because setText does not emit editingFinished. StoreVector reads the field
    // again, so the stored point has the six digits shown: 12.3456789 is stored as 12.3457.
    StoreVector(*edit, target == kPickRefLength ? kRefLengthKey : kRefPointKey);
}

void CFormationDataDock::on_m_pStageAddB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    CFormation *formation = SingleFormation();
    if (!formation)
        return;
    {
        CEditBracket bracket(*simulation);
        formation->AddStage();
    }
    // Moves to the highest position, again under a guard, which is why ShowStage follows.
    UpdateStages(true);
    ShowStage(m_pUi->m_pStagesE->value());
}

void CFormationDataDock::on_m_pStageRemoveB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    CFormation *formation = SingleFormation();
    // Taken before the removal, since the range of the spin box changes afterwards. 0 means that
    // there is no stage to remove.
    const int position = m_pUi->m_pStagesE->value();
    if (!formation || position == 0)
        return;
    {
        CEditBracket bracket(*simulation);
        formation->RemoveStage(formation->GetStageId(position - 1));
    }
    // Keeps the position when it still exists, and lets the new range clamp it otherwise.
    // ShowStage must run even if the number is unchanged, as another stage may now stand there.
    UpdateStages(false);
    ShowStage(m_pUi->m_pStagesE->value());
}

void CFormationDataDock::on_m_pStagesE_valueChanged(int value)
{
    if (!IsGuarded())
        ShowStage(value);
}

void CFormationDataDock::StoreSpan(const CLineEdit &edit, const QString &suffix)
{
    ISimulation *simulation = CurrentSimulation();
    CFormation *formation = SingleFormation();
    if (IsGuarded() || !edit.IsValid() || !formation)
        return;
    // The stage is found again from the spin box at the moment of storing, so the value goes to
    // the stage whose number is on display.
    const qint64 id = formation->GetStageId(m_pUi->m_pStagesE->value() - 1);
    if (id == -1)
        return;
    CEditBracket bracket(*simulation);
    formation->SetDouble(QStringLiteral("Stage.%1.%2").arg(id).arg(suffix), edit.GetValue(), kNotSet);
}

void CFormationDataDock::on_m_pSpanStartE_editingFinished()
{
    StoreSpan(*m_pUi->m_pSpanStartE, QStringLiteral("SpanMin"));
}

void CFormationDataDock::on_m_pSpanEndE_editingFinished()
{
    StoreSpan(*m_pUi->m_pSpanEndE, QStringLiteral("SpanMax"));
}

void CFormationDataDock::DropMimeData(qint64 nWidgetId, const QMimeData *pData)
{
    ISimulation *simulation = CurrentSimulation();
    CFormation *formation = SingleFormation();
    if (!formation || nWidgetId != kTableId)
        return;
    static const QVector<qint64> categories{CZone::kCategory, CBody::kCategory, CPhantom::kCategory,
                                            CFormation::kCategory, CVertex::kCategory};
    const QVector<qint64> items = m_pItemsInside->NewDroppedItems(pData, m_Selection.GetSimulationId(), categories);
    if (items.isEmpty())
        return;
    ChangeChildren(*simulation, *formation, {}, items);
    // Refills just the table. A full Refresh would also move the stage spin box to the last stage.
    RefillItems();
}

void CFormationDataDock::SlotMouseRelease(Qt::MouseButton eButton, qint64 nId)
{
    ISimulation *simulation = CurrentSimulation();
    if (eButton != Qt::RightButton || nId != kTableId || m_Selection.Get().size() != 1 || !simulation ||
        IsReadOnly(*simulation))
        return;
    // Selecting works on the marked rows, so the entry is greyed out when none is marked;
    // modifying needs no marked row.
    m_pUi->actionSelect_Items->setEnabled(!m_pUi->m_pItemsInsideTable->selectedItems().isEmpty());
    CItemListTable::Popup({m_pUi->actionSelect_Items, m_pUi->actionModify_Items_Inside});
}

void CFormationDataDock::SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId)
{
    ISimulation *simulation = CurrentSimulation();
    CItem *formation =
        simulation && !m_Selection.Get().isEmpty() ? simulation->FindItem(m_Selection.Get().first(), -1) : nullptr;
    if (!formation || IsReadOnly(*simulation) || nId != kTableId)
        return;
    // The ids are read from the row items first, because Refresh below fills the table anew.
    const QVector<qint64> ids = m_pItemsInside->IdsOf(pTableWidgetItemList);
    m_pUi->m_pItemsInsideTable->clearSelection();
    if (ids.isEmpty())
        return;
    ChangeChildren(*simulation, *formation, ids, {});
    Refresh();
}

void CFormationDataDock::on_actionSelect_Items_triggered()
{
    if (!CurrentSimulation())
        return;
    CSelectableManager::Instance()->SelectByItemIds(CWidgetManager::Instance()->GetActiveViewId(),
                                                    m_Selection.GetSimulationId(), m_pItemsInside->SelectedIds());
}

void CFormationDataDock::on_actionModify_Items_Inside_triggered()
{
    const CFormation *formation = SingleFormation();
    if (!formation)
        return;
    // Formations and vertices inside are not offered, so they stay.
    CItemListTable::SChoice choice;
    if (!m_pItemsInside->Choose(m_Selection.GetSimulationId(), Title(kKind, formation->GetDisplayName()),
                                QStringLiteral("Check Formation Items Inside"),
                                {CZone::kCategory, CBody::kCategory, CPhantom::kCategory}, {}, choice))
        return;
    // Looked up again after the dialog, since the simulation or the selection may have changed
    // while it was open. The constant pointer from above is not used past this point.
    ISimulation *simulation = CurrentSimulation();
    CFormation *chosenFormation = SingleFormation();
    if (!simulation || !chosenFormation)
        return;
    m_pUi->m_pItemsInsideTable->clearSelection();
    ChangeChildren(*simulation, *chosenFormation, choice.removed, choice.added);
    RefillItems();
}
