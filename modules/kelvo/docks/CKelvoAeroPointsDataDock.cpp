/*
 * Edits the marker style of the structural point items that were double-clicked. Targets are kept
 * per simulation as item ids with zone names and looked up again on each use, so no item pointer
 * outlives a call. With one target the controls write straight to the item; with several they
 * change only m_Preview until Apply writes it to the items. Size edits on one item show live and
 * are recorded later by CommitSizeEdit, which therefore runs before the targets, the simulation or
 * another property change. m_bUpdating tells the slots that the dock itself is setting a control.
 */
#include "modules/kelvo/docks/CKelvoAeroPointsDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "core/items/ISelectable.h"
#include "selection/CSelectableManager.h"

#include "ui_CKelvoAeroPointsDataDock.h"

#include <QSignalBlocker>

namespace
{
constexpr qint64 kKelvoType = 2;
const QString kTitle = QStringLiteral("Structural Points");

// Sets the flag for the lifetime of the guard.
class CUpdating
{
public:
    // Keeps the former value instead of resetting to false, so guards can nest: ConfigureSizeBox
    // runs inside the guard of ShowStyle, and after it returns the flag is still true for the
    // controls that follow.
    explicit CUpdating(bool &flag) : m_Flag(flag), m_bBefore(flag) { m_Flag = true; }
    ~CUpdating() { m_Flag = m_bBefore; }

private:
    bool &m_Flag;
    bool m_bBefore;
};
} // namespace

CKelvoAeroPointsDataDock::CKelvoAeroPointsDataDock(QWidget *parent)
    : CDockWidget(parent), m_pForm(new Ui_CKelvoAeroPointsDataDock)
{
    m_pForm->setupUi(this);
    // The slider only drives the spin box, so a transparency change from either control ends up in
    // on_m_pTransparencySB_valueChanged.
    connect(m_pForm->m_pTransparencySlider, &QSlider::valueChanged, m_pForm->m_pTransparencySB, &QSpinBox::setValue);
    connect(CSelectableManager::Instance(),
            QOverload<QVector<ISelectable *>>::of(&CSelectableManager::SignalSelectableDoubleClicked), this,
            QOverload<QVector<ISelectable *>>::of(&CKelvoAeroPointsDataDock::SlotSelectableDoubleClicked));
    {
        // Adding the first item to an empty combo changes its index from -1 to 0, which would call
        // the shape slot. The order matters: the code takes index 1 as spheres.
        const QSignalBlocker blocker(m_pForm->m_pShapeCB);
        m_pForm->m_pShapeCB->addItems({QStringLiteral("Points"), QStringLiteral("Spheres")});
    }
    CUpdating updating(m_bUpdating);
    ResetControls();
}

CKelvoAeroPointsDataDock::~CKelvoAeroPointsDataDock() = default;

ISimulation *CKelvoAeroPointsDataDock::CurrentSimulation() const
{
    return m_nSimulationId == -1 ? nullptr : CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
}

// All or nothing: if one recorded target is gone, has another type or another zone name, the
// result is empty. With targets 4 "wing" and 9 "tail", finding "fin" under id 9 gives no items at
// all, so an edit never reaches only part of the selection.
QVector<CAeroPointsItem *> CKelvoAeroPointsDataDock::GetTargetItems() const
{
    const ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return {};
    QVector<CAeroPointsItem *> items;
    const QMap<qint64, QString> targets = m_Targets.value(m_nSimulationId);
    for (auto target = targets.cbegin(); target != targets.cend(); ++target) {
        auto *item = dynamic_cast<CAeroPointsItem *>(simulation->FindItem(target.key(), -1));
        if (!item || item->GetItemType() != CAeroPointsItem::kItemType || item->GetZoneName() != target.value())
            return {};
        items.append(item);
    }
    return items;
}

// Counts the recorded targets, not those still found, so it can be true while GetTargetItems
// returns nothing.
bool CKelvoAeroPointsDataDock::IsMultiTarget() const
{
    return m_Targets.value(m_nSimulationId).size() > 1;
}

void CKelvoAeroPointsDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    SlotSelectableDoubleClicked(QVector<ISelectable *>{pSelectable});
}

// Checks the complete list before it changes anything: one entry of another simulation, category
// or item type leaves the dock on its former targets.
void CKelvoAeroPointsDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList)
{
    if (!IsAvailable() || pSelectableList.isEmpty() || !pSelectableList.first())
        return;
    const qint64 simulationId = pSelectableList.first()->GetSimulationId();
    CSimulationManager *simulations = CSimulationManager::Instance();
    const ISimulation *simulation = simulations->FindSimulation(simulationId);
    if (simulations->GetSimulationType(simulationId) != kKelvoType || !simulation)
        return;
    QMap<qint64, QString> targets;
    for (const ISelectable *selectable : pSelectableList) {
        if (!selectable || selectable->GetSimulationId() != simulationId ||
            selectable->GetMask() != CAeroPointsItem::kCategory)
            return;
        const auto *item = dynamic_cast<const CAeroPointsItem *>(simulation->FindItem(selectable->GetItemId(), -1));
        if (!item || item->GetItemType() != CAeroPointsItem::kItemType)
            return;
        // The id is the key, so an item that was picked twice counts once and does not turn the
        // dock to multi-target mode.
        targets.insert(item->GetId(), item->GetZoneName());
    }
    // Must come before the new targets are stored, because the pending edit finds its item through
    // the old ones.
    CommitSizeEdit();
    emit SignalCloseExcept(this);
    m_Targets[simulationId] = targets;
    m_nSimulationId = simulationId;
    // A new selection starts from the default style, and preset 0 is the entry that stands for it.
    m_Preview.SetDefaults();
    m_pForm->m_pPresetCB->setCurrentIndex(0);
    Refresh();
    show();
}

void CKelvoAeroPointsDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable || pSelectable->GetMask() != CAeroPointsItem::kCategory)
        return;
    const qint64 simulationId = pSelectable->GetSimulationId();
    CSimulationManager *simulations = CSimulationManager::Instance();
    if (simulations->GetSimulationType(simulationId) != kKelvoType)
        return;
    const ISimulation *simulation = simulations->FindSimulation(simulationId);
    // If the item still exists, only its selectable went away and the target stays valid.
    if (simulation && simulation->FindItem(pSelectable->GetItemId(), -1))
        return;
    if (!m_Targets.value(simulationId).contains(pSelectable->GetItemId()))
        return;
    // Losing one target drops the simulation's whole set, in line with the all-or-nothing lookup.
    m_Targets.remove(simulationId);
    if (simulationId == m_nSimulationId) {
        m_nSimulationId = -1;
        Refresh();
    }
}

// Targets are remembered per simulation, so switching between two Kelvo simulations brings back
// the selection of each. Any other type closes the dock, which forgets them.
void CKelvoAeroPointsDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    if (simulationId != m_nSimulationId) {
        // Still uses the old simulation id, so it has to run before the id is replaced.
        CommitSizeEdit();
        m_Preview.SetDefaults();
        m_pForm->m_pPresetCB->setCurrentIndex(0);
    }
    m_nSimulationId = simulationId;
    Refresh();
    SetAvailable(CSimulationManager::Instance()->GetSimulationType(simulationId) == kKelvoType);
    if (!IsAvailable())
        Close();
}

void CKelvoAeroPointsDataDock::Close()
{
    // Needs the simulation id and the targets that the next lines clear.
    CommitSizeEdit();
    m_nSimulationId = -1;
    m_Targets.clear();
    hide();
}

void CKelvoAeroPointsDataDock::SlotRefreshAll()
{
    if (isVisible())
        Refresh();
}

// Shows one of three states: the item's own style for one target, the preset panel with m_Preview
// for several, and disabled default controls for none.
void CKelvoAeroPointsDataDock::Refresh()
{
    // A live size edit already in the pack is recorded, never dropped.
    CommitSizeEdit();
    const QVector<CAeroPointsItem *> targets = GetTargetItems();
    const bool any = !targets.isEmpty();
    const bool multi = IsMultiTarget();
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_pForm->m_pShapeT, m_pForm->m_pShapeCB, m_pForm->m_pSizeT, m_pForm->m_pSizeSB, m_pForm->m_pColorT,
             m_pForm->m_pColorB, m_pForm->m_pTransparencyT, m_pForm->m_pTransparencySB, m_pForm->m_pTransparencySlider,
             m_pForm->m_pPresetPanel, m_pForm->m_pApplyB})
        widget->setEnabled(any);
    m_pForm->m_pPresetPanel->setVisible(multi);
    m_pForm->m_pApplyB->setVisible(multi);
    if (any && !multi) {
        const CAeroPointsItem *item = targets.first();
        SPointMarkerStyle style;
        style.ReadFrom(*item);
        {
            // Filling the controls sends change signals; the flag keeps the slots from taking them
            // for user edits.
            CUpdating updating(m_bUpdating);
            m_pForm->m_pShapeCB->setCurrentIndex(style.DrawAsSpheres ? 1 : 0);
            ConfigureSizeBox(style.DrawAsSpheres, style.DrawAsSpheres ? style.SphereScale : style.PointSize);
            SetColorButton(style.PointColor);
            m_pForm->m_pTransparencySB->setValue(int(style.TransparencyPercent));
            m_pForm->m_pTransparencySlider->setValue(int(style.TransparencyPercent));
        }
        UpdateTitle();
        return;
    }
    if (any) {
        FillPresetCombo();
        ShowStyle();
    } else {
        ResetControls();
    }
    UpdateTitle();
}

void CKelvoAeroPointsDataDock::ResetControls()
{
    CUpdating updating(m_bUpdating);
    // Spheres are also the default that GetBool falls back to for kDrawAsSpheres elsewhere in the
    // dock.
    m_pForm->m_pShapeCB->setCurrentIndex(1);
    ConfigureSizeBox(true, 1.0);
    SetColorButton(QColor());
    m_pForm->m_pTransparencySB->setValue(0);
    m_pForm->m_pTransparencySlider->setValue(0);
    m_pForm->m_pPresetPanel->hide();
    m_pForm->m_pApplyB->hide();
}

// Switches the box between sphere scale (0.001 to 10) and point size in whole pixels (1 to 50).
// Decimals and range come before the value, since the box rounds and clamps to them: a scale of
// 0.25 set under the pixel limits would become 1. Changing the range can itself send valueChanged,
// as when 12 px is cut to 10, hence the guard.
void CKelvoAeroPointsDataDock::ConfigureSizeBox(bool spheres, double value)
{
    CUpdating updating(m_bUpdating);
    QDoubleSpinBox *box = m_pForm->m_pSizeSB;
    if (spheres) {
        box->setDecimals(3);
        box->setRange(0.001, 10.0);
        box->setSingleStep(0.1);
        box->setSuffix(QString());
    } else {
        box->setDecimals(0);
        box->setRange(1.0, 50.0);
        box->setSingleStep(1.0);
        box->setSuffix(QStringLiteral(" px"));
    }
    box->setValue(value);
}

void CKelvoAeroPointsDataDock::SetColorButton(const QColor &color)
{
    // An invalid color removes the style sheet, so the button shows no color of its own.
    m_pForm->m_pColorB->setStyleSheet(color.isValid() ? QStringLiteral("background-color: %1").arg(color.name())
                                                      : QString());
}

void CKelvoAeroPointsDataDock::ShowStyle()
{
    CUpdating updating(m_bUpdating);
    m_pForm->m_pShapeCB->setCurrentIndex(m_Preview.DrawAsSpheres ? 1 : 0);
    ConfigureSizeBox(m_Preview.DrawAsSpheres, m_Preview.DrawAsSpheres ? m_Preview.SphereScale : m_Preview.PointSize);
    SetColorButton(m_Preview.PointColor);
    m_pForm->m_pTransparencySB->setValue(int(m_Preview.TransparencyPercent));
    m_pForm->m_pTransparencySlider->setValue(int(m_Preview.TransparencyPercent));
    m_pForm->m_pPresetDescriptionT->setText(DescribeStyle(m_Preview));
}

QString CKelvoAeroPointsDataDock::DescribeStyle(const SPointMarkerStyle &style)
{
    // The first arg call fills %1 to %4 together and the second fills %5; the last percent sign is
    // plain text. A result reads "Spheres; color #ff0000; point size 5 px; sphere scale 1;
    // transparency 20%".
    return tr("%1; color %2; point size %3 px; sphere scale %4; transparency %5%")
        .arg(style.DrawAsSpheres ? QStringLiteral("Spheres") : QStringLiteral("Points"), style.PointColor.name(),
             QString::number(style.PointSize, 'g'), QString::number(style.SphereScale, 'g'))
        .arg(style.TransparencyPercent);
}

void CKelvoAeroPointsDataDock::FillPresetCombo()
{
    QComboBox *combo = m_pForm->m_pPresetCB;
    const QSignalBlocker blocker(combo);
    // The choice survives the refill, including -1 for a custom style. Only an empty combo starts
    // at the defaults.
    const int index = combo->count() == 0 ? 0 : combo->currentIndex();
    combo->clear();
    combo->addItem(tr("Initial values (defaults)"), qint64(-1));
    combo->setItemData(0, DescribeStyle(SPointMarkerStyle()), Qt::ToolTipRole);
    for (const CAeroPointsItem *item : GetTargetItems()) {
        SPointMarkerStyle style;
        style.ReadFrom(*item);
        const QString description = DescribeStyle(style);
        combo->addItem(item->GetName(0), item->GetId());
        combo->setItemData(combo->count() - 1, description, Qt::ToolTipRole);
        combo->setItemData(combo->count() - 1, item->GetName(0) + QStringLiteral(": ") + description,
                           Qt::AccessibleDescriptionRole);
    }
    combo->setCurrentIndex(index);
}

// Index -1 shows that the style matches no preset. The preset slot listens to activated, which is
// sent only for a user's choice, so this call does not overwrite m_Preview.
void CKelvoAeroPointsDataDock::MarkStyleCustom()
{
    m_pForm->m_pPresetCB->setCurrentIndex(-1);
    m_pForm->m_pPresetDescriptionT->setText(DescribeStyle(m_Preview));
}

// What change writes falls between BeginEdit and EndEdit, so a loop over several items still makes
// a single edit.
template <class Change> void CKelvoAeroPointsDataDock::InEditBracket(ISimulation &simulation, Change change)
{
    simulation.BeginEdit();
    change();
    simulation.EndEdit(false);
}

// Turns a run of live size changes into one recorded edit. For 1.0, 1.1, 1.2 the value before the
// edit is 1.0: it is written back, the bracket opens, and 1.2 is written inside it. Does nothing
// if no edit is pending, so callers need not check.
void CKelvoAeroPointsDataDock::CommitSizeEdit()
{
    if (!m_bSizeEditPending)
        return;
    // Cleared before the lookup, so an edit whose item has vanished is dropped and cannot be
    // applied to a later target.
    m_bSizeEditPending = false;
    const QVector<CAeroPointsItem *> targets = GetTargetItems();
    ISimulation *simulation = CurrentSimulation();
    if (targets.isEmpty() || !simulation)
        return;
    CAeroPointsItem *item = targets.first();
    // The shape tells which of the two sizes was edited. This holds because the shape slot commits
    // before it changes the shape.
    const bool spheres = item->GetBool(CAeroPointsItem::kDrawAsSpheres, true);
    const double value = spheres ? item->GetSphereScale() : item->GetPointSize();
    // The size is back where it started, so there is nothing to record.
    if (value == m_dSizeBeforeEdit)
        return;
    const auto write = [item, spheres](double size) {
        if (spheres)
            item->SetSphereScale(size);
        else
            item->SetPointSize(size);
    };
    // The snapshot of the bracket holds the value before the edit.
    write(m_dSizeBeforeEdit);
    InEditBracket(*simulation, [&] {
        write(value);
        item->ApplyMarkerStyle();
    });
}

void CKelvoAeroPointsDataDock::UpdateTitle()
{
    const QVector<CAeroPointsItem *> targets = GetTargetItems();
    if (targets.isEmpty())
        setWindowTitle(QStringLiteral("%1: Not Selected").arg(kTitle));
    else if (IsMultiTarget())
        setWindowTitle(tr("%1: %2 selected").arg(kTitle).arg(targets.size()));
    else
        setWindowTitle(QStringLiteral("%1: %2 (%3 points)")
                           .arg(kTitle, targets.first()->GetName(0))
                           .arg(targets.first()->GetNodeCount()));
}

void CKelvoAeroPointsDataDock::RedrawViews() const
{
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(m_nSimulationId)) {
        if (viewId != -1)
            CWidgetManager::Instance()->UpdateViews(viewId, false, true);
    }
}

// Close also clears the targets, so the user has to select the items again.
void CKelvoAeroPointsDataDock::WarnSelectionChanged()
{
    IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Warning, this, kTitle,
                                           tr("The selection has changed. Open Modify again."), QMessageBox::Ok,
                                           QMessageBox::Ok);
    Close();
}

void CKelvoAeroPointsDataDock::on_m_pCloseB_clicked()
{
    Close();
}

void CKelvoAeroPointsDataDock::on_m_pShapeCB_currentIndexChanged(int nIndex)
{
    if (m_bUpdating)
        return;
    // With several targets only m_Preview changes here; the items wait for Apply. ShowStyle then
    // switches the size box to the value that belongs to the new shape.
    if (IsMultiTarget()) {
        m_Preview.DrawAsSpheres = nIndex == 1;
        MarkStyleCustom();
        ShowStyle();
        return;
    }
    // A pending size belongs to the current shape, so it must be recorded before the shape
    // changes.
    CommitSizeEdit();
    const QVector<CAeroPointsItem *> targets = GetTargetItems();
    ISimulation *simulation = CurrentSimulation();
    if (targets.isEmpty() || !simulation)
        return;
    CAeroPointsItem *item = targets.first();
    const bool spheres = nIndex == 1;
    if (item->GetBool(CAeroPointsItem::kDrawAsSpheres, true) == spheres)
        return;
    InEditBracket(*simulation, [&] {
        item->SetBool(CAeroPointsItem::kDrawAsSpheres, spheres, true);
        item->ApplyMarkerStyle();
    });
    // Scale and point size are separate values on the item, so the box now has to show the other
    // one with its own limits.
    ConfigureSizeBox(spheres, spheres ? item->GetSphereScale() : item->GetPointSize());
    RedrawViews();
}

// For one target the item is changed and redrawn at once, without an edit bracket, so that
// stepping through sizes gives immediate feedback. The recording is left to CommitSizeEdit.
void CKelvoAeroPointsDataDock::on_m_pSizeSB_valueChanged(double dValue)
{
    if (m_bUpdating)
        return;
    if (IsMultiTarget()) {
        if (m_Preview.DrawAsSpheres)
            m_Preview.SphereScale = dValue;
        else
            m_Preview.PointSize = dValue;
        MarkStyleCustom();
        return;
    }
    const QVector<CAeroPointsItem *> targets = GetTargetItems();
    if (targets.isEmpty())
        return;
    CAeroPointsItem *item = targets.first();
    const bool spheres = item->GetBool(CAeroPointsItem::kDrawAsSpheres, true);
    const double current = spheres ? item->GetSphereScale() : item->GetPointSize();
    if (dValue == current)
        return;
    // Only the first change of a run stores the old size; later ones must not overwrite it with a
    // value in between.
    if (!m_bSizeEditPending) {
        m_dSizeBeforeEdit = current;
        m_bSizeEditPending = true;
    }
    if (spheres)
        item->SetSphereScale(dValue);
    else
        item->SetPointSize(dValue);
    item->ApplyMarkerStyle();
    RedrawViews();
}

void CKelvoAeroPointsDataDock::on_m_pSizeSB_editingFinished()
{
    // Sent when Enter is pressed or the box loses focus, which ends the run of live changes.
    CommitSizeEdit();
}

void CKelvoAeroPointsDataDock::on_m_pColorB_clicked()
{
    const QVector<CAeroPointsItem *> targets = GetTargetItems();
    if (targets.isEmpty())
        return;
    const bool multi = IsMultiTarget();
    QColor color = multi ? m_Preview.PointColor : targets.first()->GetPointColor();
    // A cancelled prompt or an invalid color changes nothing.
    if (!IPromptService::Instance().AskColor(this, kTitle, color, false) || !color.isValid())
        return;
    if (multi) {
        m_Preview.PointColor = color;
        MarkStyleCustom();
        SetColorButton(color);
        return;
    }
    CAeroPointsItem *item = targets.first();
    ISimulation *simulation = CurrentSimulation();
    if (!simulation || color == item->GetPointColor())
        return;
    // Gives a pending size its own bracket before the color's, so the two are not mixed in one
    // edit.
    CommitSizeEdit();
    InEditBracket(*simulation, [&] {
        item->SetColor(CAeroPointsItem::kPointColor, color, SPointMarkerStyle().PointColor);
        item->ApplyMarkerStyle();
    });
    SetColorButton(color);
    RedrawViews();
}

void CKelvoAeroPointsDataDock::on_m_pTransparencySB_valueChanged(int nValue)
{
    if (m_bUpdating)
        return;
    {
        // Moves the slider along without letting it signal back to the spin box.
        const QSignalBlocker blocker(m_pForm->m_pTransparencySlider);
        m_pForm->m_pTransparencySlider->setValue(nValue);
    }
    if (IsMultiTarget()) {
        m_Preview.TransparencyPercent = nValue;
        MarkStyleCustom();
        return;
    }
    // Unlike the size, each transparency change gets its own bracket right away, so only an
    // earlier size edit has to be settled first.
    CommitSizeEdit();
    const QVector<CAeroPointsItem *> targets = GetTargetItems();
    ISimulation *simulation = CurrentSimulation();
    if (targets.isEmpty() || !simulation || targets.first()->GetTransparency() == nValue)
        return;
    CAeroPointsItem *item = targets.first();
    InEditBracket(*simulation, [&] {
        item->SetInt(CAeroPointsItem::kTransparency, qBound(0, nValue, 100), 0);
        item->ApplyMarkerStyle();
    });
    RedrawViews();
}

// Loads a style into m_Preview and the controls; no item is written. Entry 0 is the default style,
// the others carry the id of the target they describe.
void CKelvoAeroPointsDataDock::on_m_pPresetCB_activated(int nIndex)
{
    if (m_bUpdating || !IsMultiTarget() || nIndex < 0)
        return;
    if (nIndex == 0) {
        m_Preview.SetDefaults();
    } else {
        const qint64 itemId = m_pForm->m_pPresetCB->itemData(nIndex).toLongLong();
        const CAeroPointsItem *source = nullptr;
        for (const CAeroPointsItem *item : GetTargetItems()) {
            if (item->GetId() == itemId)
                source = item;
        }
        // The combo can be older than the targets, so the id may no longer be among them.
        if (!source)
            return WarnSelectionChanged();
        m_Preview.ReadFrom(*source);
    }
    ShowStyle();
}

void CKelvoAeroPointsDataDock::on_m_pApplyB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    const QVector<CAeroPointsItem *> targets = GetTargetItems();
    // Also catches a target that has disappeared, since the lookup then returns an empty list.
    if (!simulation || targets.size() < 2)
        return WarnSelectionChanged();
    // One bracket encloses the loop, so the change to the whole selection is a single edit.
    InEditBracket(*simulation, [&] {
        for (CAeroPointsItem *item : targets)
            m_Preview.ApplyTo(*item);
    });
    // The preset tooltips describe the items' styles, which have just changed.
    FillPresetCombo();
    RedrawViews();
}
