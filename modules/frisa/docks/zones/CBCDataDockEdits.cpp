// The handlers of the boundary-condition dock: what each field writes into
// the selected BCs and their linked twins, one undo step per action.
#include "modules/frisa/docks/zones/CBCDataDock.h"

#include "ui_CBCDataDock.h"

#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CColormapDialog.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/docks/zones/CFaceRangeRows.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/model/zones/ZoneInputSettings.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QMessageBox>

namespace
{
// Stands for "no value" in the BC parameters: SetParameter stores it for an emptied field and also
// passes it to SetDouble as the default.
constexpr double kNotSet = 999999.0;
// The type numbers are the row numbers of the type combo box, whose index is handed to SetBCType
// unchanged. Reordering the rows without these constants would make the wrong fields show and
// open.
constexpr int kWall = 0;
constexpr int kSymmetry = 2;
constexpr int kEmesh = 6;
// The type "None": a BC the file leaves out.
constexpr int kNoBC = 8;
// Maps the row of the wall function combo box to the stored number: row 0 stores 2, row 1 stores
// 1, row 2 stores 3 and row 3 stores 0. The order has to follow the rows of the form.
const int kWallFunctionValues[] = {2, 1, 3, 0};

// Builds the key of one BC value in its zone, so BC 7 with "Parameter.Pressure" gives
// "BC.7.Parameter.Pressure". The name is inserted last, so a percent sign in it would not be taken
// for a placeholder.
QString BCKey(qint64 bcId, const QString &name)
{
    return QStringLiteral("BC.%1.%2").arg(bcId).arg(name);
}
} // namespace

// Turns the selection into the BCs an edit has to write: for each selected zone and BC pair, the
// items linked to that zone which are zones and own a BC of the same id. The list is empty without
// a simulation, and then the loops of the callers do nothing. It is worked out afresh on every
// call, so it follows the current selection and links. Nothing removes duplicates, so a BC reached
// from two selected pairs is written twice with the same value.
QVector<QPair<CZone *, qint64>> CBCDataDock::Targets() const
{
    QVector<QPair<CZone *, qint64>> targets;
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return targets;
    for (const SBCPair &pair : m_Selection.Get()) {
        for (CItem *item : simulation->GetLinkedItems(pair.first, true)) {
            auto *zone = dynamic_cast<CZone *>(item);
            if (zone && zone->GetBCIds().contains(pair.second))
                targets.append({zone, pair.second});
        }
    }
    return targets;
}

// Shared path for numeric parameters, whether they come from a text field, a combo box or a radio
// button. Text that is no number is dropped without a message, and a value equal to the common one
// returns before the bracket opens, so leaving a field untouched adds no undo step.
void CBCDataDock::SetParameter(const QString &name, const QString &text)
{
    // Filling the form by code sets off the same signals as the user does; the guard keeps those
    // from being written back as edits.
    if (IsGuarded())
        return;
    bool parsed = text.isEmpty();
    const double value = parsed ? kNotSet : text.toDouble(&parsed);
    ISimulation *simulation = CurrentSimulation();
    if (!parsed || !simulation || value == GetCommonParameter(name))
        return;
    CEditBracket bracket(*simulation);
    for (const auto &target : Targets())
        target.first->SetDouble(BCKey(target.second, QStringLiteral("Parameter.%1").arg(name)), value, kNotSet);
}

void CBCDataDock::SetFieldParameter(const QString &name, const QLineEdit &field)
{
    if (IsStorableFieldText(field))
        SetParameter(name, field.text());
}

// Writes one integer option to every target in one undo step. Unlike SetParameter it does not
// compare with the present value first, so choosing a row always opens a bracket.
void CBCDataDock::SetWallOption(const char *key, qint64 value, qint64 defaultValue)
{
    ISimulation *simulation = CurrentSimulation();
    if (IsGuarded() || !simulation)
        return;
    CEditBracket bracket(*simulation);
    for (const auto &target : Targets())
        target.first->SetInt(BCKey(target.second, QLatin1String(key)), value, defaultValue);
}

// Shows the wall options for the wall type alone, then lets ApplyWrittenValueRules decide which of
// the remaining fields are open. Callers pass the type the selection has after the edit.
void CBCDataDock::ShowTypeRows(int type)
{
    Ui::CBCDataDock &ui = *m_pUi;
    for (QWidget *widget : {static_cast<QWidget *>(ui.m_pIsForceT), static_cast<QWidget *>(ui.m_pIsForceCB),
                            static_cast<QWidget *>(ui.m_pIsEntityT), static_cast<QWidget *>(ui.m_pIsEntityCB),
                            static_cast<QWidget *>(ui.m_pIsDistanceT), static_cast<QWidget *>(ui.m_pIsDistanceCB),
                            static_cast<QWidget *>(ui.m_pWallFunctionT), static_cast<QWidget *>(ui.m_pWallFunctionCB)})
        widget->setVisible(type == kWall);
    ApplyWrittenValueRules(type);
}

// Asks the given test about the type and sub-type of each target and stops at the first yes. One
// match is enough: with a viscous wall and a symmetry BC selected together, the viscous wall's
// fields open. With no targets the answer is no.
bool CBCDataDock::AnyTargetWrites(const std::function<bool(qint64 type, qint64 subType)> &writes) const
{
    for (const auto &target : Targets()) {
        if (writes(target.first->GetBCType(target.second), target.first->GetBCSubType(target.second)))
            return true;
    }
    return false;
}

// Sets the enabled state of the flow fields from three sources: the solver's settings, the types
// of the targets, and the stored choices UseFlux and UseVibFlux. It reads those choices from the
// model, so it has to run after an edit has been stored, not before.
void CBCDataDock::ApplyWrittenValueRules(int type)
{
    const auto *simulation = dynamic_cast<const CFrisaSimulation *>(CurrentSimulation());
    if (!simulation)
        return;
    // The settings are read anew on each call, so a change in the solver shows the next time the
    // rules are applied.
    const SZoneInputSettings settings = SZoneInputSettings::Read(simulation->GetSolver());
    Ui::CBCDataDock &ui = *m_pUi;
    ui.m_pFlowConditionPage->setEnabled(!IsReadOnly(*simulation) && type != kSymmetry && type != kNoBC);
    // A field is open exactly while the file writes it for a selected BC.
    const bool muT = AnyTargetWrites([&](qint64 bcType, qint64) { return settings.WritesMuT(bcType); });
    ui.m_pMuTT->setEnabled(muT);
    ui.m_pMuTE->setEnabled(muT);
    const bool viscous =
        AnyTargetWrites([&](qint64 bcType, qint64 subType) { return settings.IsViscousWall(bcType, subType); });
    ui.m_pRQT->setEnabled(viscous);
    ui.m_pRQE->setEnabled(viscous);
    // UseFlux holds the number of the chosen heat row: 0 temperature, 1 flux, 2 emissivity. The
    // emissivity button needs only a viscous wall, while its caption and field also need the
    // choice to be 2.
    const double useFlux = GetCommonParameter(QStringLiteral("UseFlux"));
    ui.m_pERB->setEnabled(viscous);
    ui.m_pET->setEnabled(viscous && useFlux == 2.0);
    ui.m_pEE->setEnabled(viscous && useFlux == 2.0);
    // Turbulence intensity and the gas and vapor fractions depend on the solver's settings alone,
    // so the types of the selected BCs play no part here.
    for (QWidget *widget : {static_cast<QWidget *>(ui.m_pTurbIntensityT), static_cast<QWidget *>(ui.m_pTurbIntensityE)})
        widget->setEnabled(settings.WritesTurbIntensity());
    for (QWidget *widget : {static_cast<QWidget *>(ui.m_pGasFractionT), static_cast<QWidget *>(ui.m_pGasFractionE)})
        widget->setEnabled(settings.WritesGasFraction());
    for (QWidget *widget :
         {static_cast<QWidget *>(ui.m_pVaporFractionT), static_cast<QWidget *>(ui.m_pVaporFractionE)})
        widget->setEnabled(settings.WritesVaporFraction());
    // As the wall's heat rows: only the chosen one of temperature and flux is written.
    const bool vibration = settings.WritesVibration();
    const double useVibFlux = GetCommonParameter(QStringLiteral("UseVibFlux"));
    ui.m_pVTRB->setEnabled(vibration);
    ui.m_pVFRB->setEnabled(vibration);
    ui.m_pVTT->setEnabled(vibration && useVibFlux == 0.0);
    ui.m_pVTE->setEnabled(vibration && useVibFlux == 0.0);
    ui.m_pVFT->setEnabled(vibration && useVibFlux == 1.0);
    ui.m_pVFE->setEnabled(vibration && useVibFlux == 1.0);
}

// Changes the type of all targets and starts them at sub-type 0, as the old sub-type number has no
// fixed meaning under the new type. One bracket covers both writes, so a single undo brings back
// the type together with its sub-type.
void CBCDataDock::on_m_pTypeCB_currentIndexChanged(int index)
{
    ISimulation *simulation = CurrentSimulation();
    // An index of -1 means that the combo box shows no row, as when it is cleared, and is no type
    // to store.
    if (IsGuarded() || !simulation || index < 0 || index == GetCommonType())
        return;
    CEditBracket bracket(*simulation);
    for (const auto &target : Targets())
        target.first->SetBCType(target.second, index);
    // The sub-type list depends on the type, so it is refilled once the new type is in the model.
    FillSubTypes();
    // The new type's first sub-type.
    for (const auto &target : Targets()) {
        // Skips BCs that are already at 0, so they get no needless write.
        if (target.first->GetBCSubType(target.second) != 0)
            target.first->SetInt(BCKey(target.second, QStringLiteral("BCSubType")), 0, -1);
    }
    simulation->RedrawAllViews();
    ShowTypeRows(index);
    ShowAdvancedRows(AdvanceSectionOpen(*simulation, kAdvanceIndex), index);
}

// Stores the sub-type in all targets. No redraw is asked for, but the enabled fields are worked
// out again because the viscous wall test looks at the sub-type.
void CBCDataDock::on_m_pSubTypeCB_currentIndexChanged(int index)
{
    ISimulation *simulation = CurrentSimulation();
    if (IsGuarded() || !simulation || index < 0 || index == GetCommonSubType())
        return;
    {
        CEditBracket bracket(*simulation);
        for (const auto &target : Targets())
            target.first->SetInt(BCKey(target.second, QStringLiteral("BCSubType")), index, -1);
    }
    // A no-slip wall is viscous: its RQ and emissivity are written.
    ApplyWrittenValueRules(GetCommonType());
}

// Moves a BC to another face of its zone. It works for a single selected BC only, whose present
// face decides whether anything changes; linked twins get the same face through Targets.
void CBCDataDock::on_m_pFaceCB_currentIndexChanged(int index)
{
    ISimulation *simulation = CurrentSimulation();
    CZone *zone = m_Selection.Get().size() == 1 ? FindZone(m_Selection.Get().first().first) : nullptr;
    if (IsGuarded() || !simulation || !zone || index < 0)
        return;
    const qint64 bcId = m_Selection.Get().first().second;
    // Read before the write, since the comparison of old and new face below needs the former
    // value.
    const qint32 old = zone->GetBCFace(bcId);
    if (index == old)
        return;
    CEditBracket bracket(*simulation);
    for (const auto &target : Targets())
        target.first->SetBCFace(target.second, index);
    // Faces are numbered in pairs, so halving gives the pair: 0 and 1 both give 0, while going
    // from 1 to 2 changes 0 into 1. Within a pair the clipping rows and sub-types stay as they
    // are; between pairs they are renewed.
    if (old / 2 != index / 2) {
        // For this type the sub-type list is rebuilt when the face pair changes, and the stored
        // sub-type goes back to the first entry so that it matches the new list. This happens
        // inside the bracket opened for the face, so it belongs to the same undo step.
        if (zone->GetBCType(bcId) == kEmesh) {
            FillSubTypes();
            for (const auto &target : Targets())
                target.first->SetInt(BCKey(target.second, QStringLiteral("BCSubType")), 0, -1);
        }
        RefreshClipping();
    }
    simulation->RedrawAllViews();
}

// Needs exactly one selected BC, whose stored priority, 0 when absent, is compared with the new
// value so that an unchanged number makes no undo step. The linked twins are written too.
void CBCDataDock::on_m_pPriorityE_valueChanged(int value)
{
    ISimulation *simulation = CurrentSimulation();
    CZone *zone = m_Selection.Get().size() == 1 ? FindZone(m_Selection.Get().first().first) : nullptr;
    if (IsGuarded() || !simulation || !zone ||
        value == zone->GetInt(BCKey(m_Selection.Get().first().second, QStringLiteral("Priority")), 0))
        return;
    CEditBracket bracket(*simulation);
    for (const auto &target : Targets())
        target.first->SetInt(BCKey(target.second, QStringLiteral("Priority")), value, 0);
}

// A moved slider handle only sets the spin box, and int() cuts off any fraction, so 7.9 gives 7.
// The other three slider slots do the same for their own boxes.
void CBCDataDock::SlotMMinChanged(double value)
{
    m_pUi->m_pMDirectionStartE->setValue(int(value));
}

void CBCDataDock::SlotMMaxChanged(double value)
{
    m_pUi->m_pMDirectionEndE->setValue(int(value));
}

void CBCDataDock::SlotNMinChanged(double value)
{
    m_pUi->m_pNDirectionStartE->setValue(int(value));
}

void CBCDataDock::SlotNMaxChanged(double value)
{
    m_pUi->m_pNDirectionEndE->setValue(int(value));
}

// Changes one bound of a BC's range on its face. The two flags select the field: mRow picks the M
// or N row, and start picks the lower or upper end.
void CBCDataDock::SetRangeComponent(bool mRow, bool start, int value)
{
    ISimulation *simulation = CurrentSimulation();
    const CZone *zone = m_Selection.Get().isEmpty() ? nullptr : FindZone(m_Selection.Get().first().first);
    if (IsGuarded() || !simulation || !zone)
        return;
    const qint64 bcId = m_Selection.Get().first().second;
    const qint32 face = zone->GetBCFace(bcId);
    // M and N are directions within the face, and which zone axis each one stands for depends on
    // the face. The axis is therefore looked up here instead of being fixed per row.
    const int axis = mRow ? CFaceRangeRows::MAxis(face) : CFaceRangeRows::NAxis(face);
    IVector3D first = zone->GetBCStart(bcId);
    IVector3D last = zone->GetBCEnd(bcId);
    // A reference, so that the assignment below changes first or last in place and both can then
    // be passed on whole.
    IVector3D &changed = start ? first : last;
    if (changed.At(axis) == value)
        return;
    changed.At(axis) = value;
    {
        CEditBracket bracket(*simulation);
        // Each target gets the complete range of the first selected BC, not just the changed
        // bound. If that range ends at 20 on the axis and the user enters 15, all targets end at
        // 15 and take over the other five numbers as well.
        for (const auto &target : Targets())
            target.first->SetBCRange(target.second, first, last);
    }
    RefreshClipping();
    simulation->RedrawAllViews();
}

// The signal can come without a change, for example on Return in an untouched field; the
// comparison in SetParameter absorbs that for this and the following field handlers. The quoted
// name is the last part of the stored key, so renaming it would cut off values already saved.
void CBCDataDock::on_m_pUE_editingFinished()
{
    SetFieldParameter(QStringLiteral("Vx"), *m_pUi->m_pUE);
}

void CBCDataDock::on_m_pVE_editingFinished()
{
    SetFieldParameter(QStringLiteral("Vy"), *m_pUi->m_pVE);
}

void CBCDataDock::on_m_pWE_editingFinished()
{
    SetFieldParameter(QStringLiteral("Vz"), *m_pUi->m_pWE);
}

void CBCDataDock::on_m_pPE_editingFinished()
{
    SetFieldParameter(QStringLiteral("Pressure"), *m_pUi->m_pPE);
}

void CBCDataDock::on_m_pTE_editingFinished()
{
    SetFieldParameter(QStringLiteral("Temperature"), *m_pUi->m_pTE);
}

void CBCDataDock::on_m_pGasFractionE_editingFinished()
{
    SetFieldParameter(QStringLiteral("GasFraction"), *m_pUi->m_pGasFractionE);
}

void CBCDataDock::on_m_pVaporFractionE_editingFinished()
{
    SetFieldParameter(QStringLiteral("VaporFraction"), *m_pUi->m_pVaporFractionE);
}

void CBCDataDock::on_m_pVTE_editingFinished()
{
    SetFieldParameter(QStringLiteral("VibTemperature"), *m_pUi->m_pVTE);
}

void CBCDataDock::on_m_pVFE_editingFinished()
{
    SetFieldParameter(QStringLiteral("VibFlux"), *m_pUi->m_pVFE);
}

void CBCDataDock::on_m_pFE_editingFinished()
{
    SetFieldParameter(QStringLiteral("Flux"), *m_pUi->m_pFE);
}

void CBCDataDock::on_m_pSurfaceAngleTolE_editingFinished()
{
    SetFieldParameter(QStringLiteral("SurfaceAngleTolerance"), *m_pUi->m_pSurfaceAngleTolE);
}

void CBCDataDock::on_m_pSurfaceDistanceTolE_editingFinished()
{
    SetFieldParameter(QStringLiteral("SurfaceDistanceTolerance"), *m_pUi->m_pSurfaceDistanceTolE);
}

// The row number travels as text to share SetParameter and is stored as a double, so row 2 becomes
// 2.0. A cleared combo box reports -1, which must not be stored.
void CBCDataDock::on_m_pSurfacePriorityCB_currentIndexChanged(int index)
{
    if (index != -1)
        SetParameter(QStringLiteral("SurfacePriority"), QString::number(index));
}

void CBCDataDock::on_m_pTurbIntensityE_editingFinished()
{
    SetFieldParameter(QStringLiteral("TurbIntensity"), *m_pUi->m_pTurbIntensityE);
}

void CBCDataDock::on_m_pRQE_editingFinished()
{
    SetFieldParameter(QStringLiteral("RhoQ"), *m_pUi->m_pRQE);
}

void CBCDataDock::on_m_pMuTE_editingFinished()
{
    SetFieldParameter(QStringLiteral("MuT"), *m_pUi->m_pMuTE);
}

void CBCDataDock::on_m_pEE_editingFinished()
{
    SetFieldParameter(QStringLiteral("Emissivity"), *m_pUi->m_pEE);
}

// Row 1 means yes and is also the default; the comparison turns the row into 1 or 0.
void CBCDataDock::on_m_pIsForceCB_currentIndexChanged(int index)
{
    SetWallOption("IsForce", index == 1, 1);
}

void CBCDataDock::on_m_pIsEntityCB_currentIndexChanged(int index)
{
    SetWallOption("IsEntity", index == 1, 1);
}

// Stores the row number itself, as this option has more than two states; 2 is the default.
void CBCDataDock::on_m_pIsDistanceCB_currentIndexChanged(int index)
{
    SetWallOption("IsDistance", index, 2);
}

// The range check keeps an index of -1 from reading outside the table; such an index stores 2, the
// same number that serves as default.
void CBCDataDock::on_m_pWallFunctionCB_currentIndexChanged(int index)
{
    SetWallOption("WallFunc", index >= 0 && index < 4 ? kWallFunctionValues[index] : 2, 2);
}

// Stores the switch first and then opens or closes the component table and its reset button to
// match. The bracket ends before the form is touched, so only the write belongs to the undo step.
void CBCDataDock::on_m_pUseComponentsCB_clicked(bool checked)
{
    ISimulation *simulation = CurrentSimulation();
    if (IsGuarded() || !simulation)
        return;
    {
        CEditBracket bracket(*simulation);
        for (const auto &target : Targets())
            target.first->SetBool(BCKey(target.second, QStringLiteral("UseComponents")), checked, false);
    }
    CGuardScope guard(*this);
    m_pUi->m_pUseComponentsCB->setChecked(checked);
    m_pUi->m_pComponentsTable->setEnabled(checked);
    m_pUi->m_pResetComponentsB->setEnabled(checked);
}

// Asks first, as the reset drops the fractions of all targets. The table is refilled after the
// bracket has closed, so it shows what the model then holds.
void CBCDataDock::on_m_pResetComponentsB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return;
    if (IPromptService::Instance().ShowMessage(
            IPromptService::MessageKind::Warning, nullptr, QStringLiteral("Reset Fractions"),
            QStringLiteral("Would you like to reset the components' fraction to be as free-stream?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) == QMessageBox::No)
        return;
    {
        CEditBracket bracket(*simulation);
        for (const auto &target : Targets())
            target.first->ResetBCComponents(target.second);
    }
    FillComponentTable();
}

// Stores an edited component fraction in percent, or puts the former text back. Accepted values
// are above 0 and up to 100: 100 is stored, while 0, 100.5, an empty cell and plain words are
// turned down.
void CBCDataDock::on_m_pComponentsTable_itemChanged(QTableWidgetItem *item)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(CurrentSimulation());
    if (IsGuarded() || !simulation || !item)
        return;
    // A table row is a position in the solver's list of active components, so the table has to be
    // filled in that same order.
    const QVector<qint64> active = simulation->GetSolver().GetActiveComponents();
    if (item->row() < 0 || item->row() >= active.size())
        return;
    const qint64 component = active.at(item->row());
    const double common = GetCommonComponentFraction(component);
    // The lowest double is the mark for "no common fraction", and the cell is then blanked instead
    // of showing a number.
    const QString previous =
        common == std::numeric_limits<double>::lowest() ? QString() : QString::number(common, 'g', 6);
    bool parsed = false;
    const double value = item->text().toDouble(&parsed);
    if (!parsed || item->text().isEmpty() || value <= 0.0 || value > 100.0) {
        // Putting the text back changes the item again and would call this handler once more; the
        // guard makes that second call return at once.
        CGuardScope guard(*this);
        item->setText(previous);
        return;
    }
    CEditBracket bracket(*simulation);
    // Fractions have their own key beside the "BC." keys: component 3 of BC 7 is
    // "BCComp.7.3.Data".
    for (const auto &target : Targets())
        target.first->SetDouble(QStringLiteral("BCComp.%1.%2.Data").arg(target.second).arg(component), value, kNotSet);
}

// Lets the user pick the logi zone from a list whose first row means none. Cancelling, or a choice
// of anything but one row, leaves the stored zone alone.
void CBCDataDock::on_m_pLogiZoneB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return;
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    IPromptService::SListChoice choice;
    choice.rows.append(QStringLiteral("No Display"));
    for (const CItem *zone : zones)
        choice.rows.append(zone->GetDisplayName());
    choice.selectionMode = QAbstractItemView::SingleSelection;
    choice.header = QStringLiteral("Zone Names");
    choice.title = QStringLiteral("Choose preffered logi zone");
    choice.iconPath = QStringLiteral(":/Icons/zone.ico");
    if (!IPromptService::Instance().ChooseFromList(nullptr, choice) || choice.selectedRows.size() != 1)
        return;
    const qint64 row = choice.selectedRows.first();
    // The extra first row shifts the zones by one: row 0 gives no zone and row 1 gives
    // zones.at(0). No zone is stored as id -1.
    const CItem *zone = row > 0 && row <= zones.size() ? zones.at(int(row - 1)) : nullptr;
    m_nLogiZoneId = zone ? zone->GetId() : -1;
    m_pUi->m_pLogiZoneB->setText(zone ? zone->GetDisplayName() : QStringLiteral("None"));
    SetParameter(QStringLiteral("LogiInterpZone"), QString::number(m_nLogiZoneId));
}

// Works on the selected BCs as drawn in the current view, not on their linked twins, and opens no
// edit bracket.
void CBCDataDock::ApplyTransparency(int value)
{
    for (const SBCPair &pair : m_Selection.Get()) {
        for (ISelectable *selectable : CSelectableManager::Instance()->GetItemSelectables(
                 m_nViewId, m_Selection.GetSimulationId(), pair.first, CZone::kBCMask)) {
            auto *bc = dynamic_cast<CFrisaBCSelectable *>(selectable);
            // The form counts transparency while the selectable takes opacity, so 30 percent on
            // the slider becomes an alpha of 70.
            if (bc && bc->GetBCId() == pair.second)
                bc->SetAlphaPercent(100 - value, false);
        }
    }
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
}

// Keeps the spin box in step with the slider and applies the value, at once for a click or key
// press but only on release for a drag.
void CBCDataDock::SlotTransparencyChanged(int value)
{
    {
        // Without the blocker the spin box would announce the value it has just been given.
        const QSignalBlocker blocker(m_pUi->m_pTransparencySpinBox);
        m_pUi->m_pTransparencySpinBox->setValue(value);
    }
    if (IsGuarded() || m_nViewId == -1)
        return;
    // Applied when the dragged slider is let go.
    if (m_pUi->m_pTransparencySlider->isSliderDown()) {
        // Each step of a drag overwrites the held value, so going from 10 to 60 redraws the views
        // once, with 60.
        m_nHeldTransparency = value;
        return;
    }
    ApplyTransparency(value);
}

// Applies what a drag left behind. The held value is -1 when there is none, since 0 is a valid
// transparency, and it is cleared so that a later press without movement applies nothing.
void CBCDataDock::SlotTransparencySliderReleased()
{
    if (IsGuarded() || m_nViewId == -1 || m_nHeldTransparency == -1)
        return;
    const int value = m_nHeldTransparency;
    m_nHeldTransparency = -1;
    ApplyTransparency(value);
}

// Stores which of the three wall heat inputs counts, then shows the choice in the form. The order
// of the rows below is the stored number: 0 temperature, 1 flux, 2 emissivity.
void CBCDataDock::ChooseWallHeat(int choice)
{
    SetParameter(QStringLiteral("UseFlux"), QString::number(choice));
    Ui::CBCDataDock &ui = *m_pUi;
    const struct {
        QRadioButton *button;
        QWidget *caption;
        QWidget *field;
    } rows[] = {{ui.m_pTRB, ui.m_pTT, ui.m_pTE}, {ui.m_pFRB, ui.m_pFT, ui.m_pFE}, {ui.m_pERB, ui.m_pET, ui.m_pEE}};
    for (int n = 0; n < 3; ++n) {
        rows[n].button->setChecked(n == choice);
        rows[n].caption->setEnabled(n == choice);
        rows[n].field->setEnabled(n == choice);
    }
    // Runs last because the loop opens the chosen row without looking at the BC; for emissivity
    // this call closes the field again unless a target is a viscous wall.
    ApplyWrittenValueRules(GetCommonType());
}

// Stores 0 for temperature and 1 for flux, the two numbers ApplyWrittenValueRules compares with
// when it opens one pair of fields and closes the other.
void CBCDataDock::ChooseVibration(bool temperature)
{
    SetParameter(QStringLiteral("UseVibFlux"), temperature ? QStringLiteral("0") : QStringLiteral("1"));
    Ui::CBCDataDock &ui = *m_pUi;
    ui.m_pVTRB->setChecked(temperature);
    ui.m_pVFRB->setChecked(!temperature);
    ApplyWrittenValueRules(GetCommonType());
}

void CBCDataDock::on_m_pAdvanceBCCB_clicked(bool checked)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(CurrentSimulation());
    // A view setting: kept in the simulation's pack outside any undo step.
    if (simulation)
        simulation->SetBool(QStringLiteral("AdvanceButton.%1").arg(kAdvanceIndex), checked, false);
    ShowAdvancedRows(checked, GetCommonType());
}

// Rows show only while the section is open, the type is a wall and the solver has the matching
// automatic mode on. With auto force alone the two tolerances and the priority appear and the logi
// zone stays hidden; with auto logi alone it is the logi zone and the priority. Without a
// simulation all of them are hidden.
void CBCDataDock::ShowAdvancedRows(bool open, int type)
{
    m_pUi->m_pAdvanceBCLabel->setText(open ? QStringLiteral("On") : QStringLiteral("Off"));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(CurrentSimulation());
    const bool wall = open && type == kWall;
    const bool autoForce = simulation && simulation->GetSolver().GetChimeraAutoForce();
    const bool autoLogi = simulation && simulation->GetSolver().GetBool(QStringLiteral("Chimera.AutoLogi"), false);
    Ui::CBCDataDock &ui = *m_pUi;
    ui.m_pLogiZoneT->setVisible(wall && autoLogi);
    ui.m_pLogiZoneB->setVisible(wall && autoLogi);
    for (QWidget *widget :
         {static_cast<QWidget *>(ui.m_pSurfaceAngleTolT), static_cast<QWidget *>(ui.m_pSurfaceAngleTolE),
          static_cast<QWidget *>(ui.m_pSurfaceDistanceTolT), static_cast<QWidget *>(ui.m_pSurfaceDistanceTolE)})
        widget->setVisible(wall && autoForce);
    ui.m_pSurfacePriorityT->setVisible(wall && (autoForce || autoLogi));
    ui.m_pSurfacePriorityCB->setVisible(wall && (autoForce || autoLogi));
}

// Opens the colormap dialog for the first selected BC, provided it is drawn in the current view;
// otherwise nothing happens.
void CBCDataDock::on_m_pColormapB_clicked()
{
    if (m_nViewId == -1 || m_Selection.Get().isEmpty())
        return;
    const SBCPair &pair = m_Selection.Get().first();
    const qint64 simulationId = m_Selection.GetSimulationId();
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetItemSelectables(m_nViewId, simulationId, pair.first, CZone::kBCMask)) {
        const auto *bc = dynamic_cast<const CFrisaBCSelectable *>(selectable);
        if (!bc || bc->GetBCId() != pair.second)
            continue;
        // The BC is made the only selected object before the dialog loads its state.
        CSelectableManager::Instance()->SelectOnly(m_nViewId, simulationId, selectable);
        CColormapDialog dialog;
        dialog.LoadState(m_nViewId, simulationId, true);
        dialog.exec();
        RefreshForm();
        CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
        // Leaves the loop after the first match, as the list of selectables was taken before the
        // dialog ran.
        return;
    }
}
