/*
 * Runs the form that edits the force overlaps of a Frisa simulation, keeping their ids rather than
 * pointers. A double click passes through Bind, RefreshForm loads the widgets from the items, and
 * the widgets' signals lead to edit methods that look the items up again and write to them inside
 * a CEditBracket. Loading the form changes widgets too, so it runs under a CGuardScope, and the
 * handlers of value and index changes return while IsGuarded() holds. Side 0 is the zone to keep
 * and side 1 the zone to remove, and the same number indexes m_pRows and m_ZoneIds and goes to the
 * side calls of CForcing.
 */
#include "modules/frisa/docks/chimera/CForcingDataDock.h"

#include "modules/frisa/dialogs/FrisaNumberFields.h"

#include "ui_CForcingDataDock.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "foundation/PlainToolTip.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/docks/FrisaMarkedFields.h"
#include "modules/frisa/docks/zones/CFaceRangeRows.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaForcingSelectable.h"

#include <QMenu>

#include <algorithm>

namespace
{
// Constructed during static initialisation, when no QApplication need exist yet, so it is given a
// factory and not a finished widget.
const SFrisaDockInstallation kInstallation(FrisaDock_e::Forcing,
                                           []() -> CDockWidget * { return new CForcingDataDock(); });

// Stands for an Lmax that is not set: RefreshForm shows it as an empty field, and an emptied field
// is stored as this number. It is also the default given to the reading and writing calls, which
// have to agree on it.
constexpr double kNoLmax = 999999.0;
// Priorities the box offers beyond the toolkit's 99; -1 stands for differing ones.
constexpr int kMaxPriority = 1000000;

// Shown by the priority box at -1 and by the Lmax field when the values differ. It must not parse
// as a number, because that is how the Lmax handler tells it from an entry.
const QString kMultiple = QStringLiteral("-Multiple-");
} // namespace

CForcingDataDock::CForcingDataDock(QWidget *parent) : CFrisaItemDock(parent), m_pUi(new Ui::CForcingDataDock)
{
    // Creates the widgets used below and also connects the on_<object>_<signal> slots by name, so
    // renaming a widget or such a slot on one side only cuts the connection without a compile
    // error.
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    Ui::CForcingDataDock &ui = *m_pUi;
    SetFrisaNumberField(ui.m_pLmaxE, FrisaQuantity_e::Positive, QStringLiteral("Lmax"));
    // The rows work on the form's own widgets, so they can be built only after setupUi. The index
    // is the side.
    m_pRows[0] = std::make_unique<CFaceRangeRows>(CFaceRangeRows::SRow{ui.m_pMDirection1T, ui.m_pMDirectionStart1E,
                                                                       ui.m_pMDirection1Slider, ui.m_pMDirectionEnd1E},
                                                  CFaceRangeRows::SRow{ui.m_pNDirection1T, ui.m_pNDirectionStart1E,
                                                                       ui.m_pNDirection1Slider, ui.m_pNDirectionEnd1E});
    m_pRows[1] = std::make_unique<CFaceRangeRows>(CFaceRangeRows::SRow{ui.m_pMDirection2T, ui.m_pMDirectionStart2E,
                                                                       ui.m_pMDirection2Slider, ui.m_pMDirectionEnd2E},
                                                  CFaceRangeRows::SRow{ui.m_pNDirection2T, ui.m_pNDirectionStart2E,
                                                                       ui.m_pNDirection2Slider, ui.m_pNDirectionEnd2E});
    // Each display button gets a menu of its four modes and starts with the first of them,
    // outline, as its default action.
    const struct {
        QToolButton *button;
        QList<QAction *> actions;
    } displays[] = {
        {ui.m_pDisplay1B, {ui.actionOutline1, ui.actionWireframe1, ui.actionShaded1, ui.actionShadedWireframe1}},
        {ui.m_pDisplay2B, {ui.actionOutline2, ui.actionWireframe2, ui.actionShaded2, ui.actionShadedWireframe2}}};
    for (const auto &display : displays) {
        auto *menu = new QMenu(display.button);
        menu->addActions(display.actions);
        display.button->setMenu(menu);
        display.button->setDefaultAction(display.actions.first());
    }
    // The slider slots do not follow the naming pattern that setupUi connects, so they are
    // connected by hand.
    const struct {
        CRangeSlider *slider;
        void (CForcingDataDock::*min)(double);
        void (CForcingDataDock::*max)(double);
    } sliders[] = {{ui.m_pMDirection1Slider, &CForcingDataDock::SlotMMin1Changed, &CForcingDataDock::SlotMMax1Changed},
                   {ui.m_pNDirection1Slider, &CForcingDataDock::SlotNMin1Changed, &CForcingDataDock::SlotNMax1Changed},
                   {ui.m_pMDirection2Slider, &CForcingDataDock::SlotMMin2Changed, &CForcingDataDock::SlotMMax2Changed},
                   {ui.m_pNDirection2Slider, &CForcingDataDock::SlotNMin2Changed, &CForcingDataDock::SlotNMax2Changed}};
    for (const auto &slider : sliders) {
        connect(slider.slider, &CRangeSlider::MinValueChanged, this, slider.min);
        connect(slider.slider, &CRangeSlider::MaxValueChanged, this, slider.max);
    }
    auto *choose1 = new QMenu(ui.m_pName1TB);
    choose1->addAction(ui.actionChoose1);
    ui.m_pName1TB->setMenu(choose1);
    auto *choose2 = new QMenu(ui.m_pName2TB);
    choose2->addAction(ui.actionChoose2);
    ui.m_pName2TB->setMenu(choose2);

    // Refilling the combo box changes its index, and its slot is already connected. The guard
    // keeps that from being taken for an edit.
    CGuardScope guard(*this);
    // Qt shows the special text in place of the minimum, so the range has to start at -1 for that
    // value to read as "-Multiple-".
    ui.m_pPriorityE->setRange(-1, kMaxPriority);
    ui.m_pPriorityE->setSpecialValueText(kMultiple);
    ui.m_pOverlapMethodCB->clear();
    // The index in this list is stored as the method's number, so the order of the names has to
    // match the stored numbers.
    ui.m_pOverlapMethodCB->addItems(FrisaOverlapMethodNames());
    for (QToolButton *name : {ui.m_pName1TB, ui.m_pName2TB}) {
        name->setText(QStringLiteral("None"));
        name->setToolTip(QStringLiteral("None"));
    }
    setWindowTitle(QStringLiteral("Force Overlap"));
    hide();
}

// Defined here because the header only forward declares the form and row classes, and unique_ptr
// needs the complete types to delete them.
CForcingDataDock::~CForcingDataDock() = default;

ISimulation *CForcingDataDock::CurrentSimulation() const
{
    return FindSimulation(m_Selection.GetSimulationId());
}

// Gives null for no id, for several ids, for an id that is not found and for an item of another
// type. The methods that work on one side use this as their test that exactly one overlap is
// bound.
CForcing *CForcingDataDock::SingleForcing() const
{
    ISimulation *simulation = CurrentSimulation();
    return simulation && m_Selection.Get().size() == 1
               ? dynamic_cast<CForcing *>(simulation->FindItem(m_Selection.Get().first(), -1))
               : nullptr;
}

// Stops at the first id that does not lead to a force overlap, so the result may be shorter than
// the selection. RefreshForm compares the two sizes to notice this.
QVector<CForcing *> CForcingDataDock::BoundForcings() const
{
    QVector<CForcing *> forcings;
    ISimulation *simulation = CurrentSimulation();
    for (qint64 id : m_Selection.Get()) {
        auto *forcing = simulation ? dynamic_cast<CForcing *>(simulation->FindItem(id, -1)) : nullptr;
        if (!forcing)
            break;
        forcings.append(forcing);
    }
    return forcings;
}

// False also when there is no simulation, so callers have to test for a null simulation or item
// themselves.
bool CForcingDataDock::IsAnalysis() const
{
    const ISimulation *simulation = CurrentSimulation();
    return simulation && IsReadOnly(*simulation);
}

// The form is filled before show(), so the dock appears with the values of the new selection and
// not those of the previous one.
void CForcingDataDock::Bind(qint64 simulationId, const QVector<qint64> &ids)
{
    emit SignalCloseExcept(this);
    m_Selection.Bind(simulationId, ids);
    RefreshForm();
    show();
    raise();
}

void CForcingDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    if (pSelectable)
        SlotSelectableDoubleClicked(QVector<ISelectable *>{pSelectable});
}

// The first entry decides the simulation for the whole list. If no force overlap of that
// simulation is in the list, the present binding stays as it is.
void CForcingDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList)
{
    if (!IsAvailable() || pSelectableList.isEmpty())
        return;
    const qint64 simulationId = pSelectableList.first()->GetSimulationId();
    if (SimulationType(simulationId) != kFrisaType)
        return;
    const QVector<qint64> ids = ItemIdsOfMask(pSelectableList, simulationId, CForcing::kCategory);
    if (!ids.isEmpty())
        Bind(simulationId, ids);
}

// The deleted item may matter in two ways: as a zone shown on one of the sides, or as a bound
// force overlap. The zone test comes first and does not look at the mask.
void CForcingDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable || SimulationType(pSelectable->GetSimulationId()) != kFrisaType)
        return;
    if (pSelectable->GetSimulationId() != m_Selection.GetSimulationId())
        return;
    // Compared with the ids noted at the last refresh, so the force overlap need not be looked up
    // to see that one of its zones is concerned.
    const qint64 itemId = pSelectable->GetItemId();
    if (itemId == m_ZoneIds[0] || itemId == m_ZoneIds[1])
        SlotRefreshZones();
    if (pSelectable->GetMask() == CForcing::kCategory && m_Selection.Remove(m_Selection.GetSimulationId(), itemId))
        RefreshForm();
}

void CForcingDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    // Has to come before Follow and RefreshForm, since the refresh overwrites whatever was typed
    // into the fields but not yet stored.
    if (m_Selection.FollowChanges(simulationId))
        TellDroppedFrisaValues(*this);
    m_Selection.Follow(simulationId);
    RefreshForm();
    ServeFrisaSimulation(simulationId);
}

// Forgets the binding as well as hiding the dock. The zone ids are reset with it, so later
// deletions do not match a side that is no longer shown.
void CForcingDataDock::Close()
{
    TellDroppedFrisaValues(*this);
    m_Selection.Forget();
    m_ZoneIds[0] = m_ZoneIds[1] = -1;
    CDockWidget::Close();
}

// A hidden dock can skip this because Bind refreshes the form before showing it again.
void CForcingDataDock::SlotRefreshAll()
{
    if (isVisible())
        RefreshForm();
}

// A read-only simulation overrides the argument and keeps these widgets disabled. This is the
// coarse setting for the whole form; SlotRefreshZones then narrows it for each side.
void CForcingDataDock::EnableForm(bool enabled)
{
    const bool on = enabled && !IsAnalysis();
    Ui::CForcingDataDock &ui = *m_pUi;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui.m_pPriorityT,   ui.m_pPriorityE,       ui.m_pOverlapMethodT, ui.m_pOverlapMethodCB,
             ui.m_pLogiT,       ui.m_pLogiE,           ui.m_pLmaxT,          ui.m_pLmaxE,
             ui.m_pZoneToKeepT, ui.m_pName1T,          ui.m_pName1TB,        ui.m_pColor1B,
             ui.m_pColor2B,     ui.m_pFace1T,          ui.m_pFace1CB,        ui.m_pStart1T,
             ui.m_pEnd1T,       ui.m_pZoneToSubtractT, ui.m_pName2T,         ui.m_pName2TB,
             ui.m_pFace2T,      ui.m_pFace2CB,         ui.m_pStart2T,        ui.m_pEnd2T})
        widget->setEnabled(on);
    m_pRows[0]->SetEnabled(on);
    m_pRows[1]->SetEnabled(on);
}

// Loads everything from the bound items and writes nothing back. Fields that apply to all bound
// overlaps show their common value or a marker for differing ones, while the side fields are
// filled only when exactly one is bound.
void CForcingDataDock::RefreshForm()
{
    Ui::CForcingDataDock &ui = *m_pUi;
    CForcing *single = SingleForcing();
    // One id is bound but its item is not found: the names are reset, the form is disabled and the
    // other fields are left alone.
    if (m_Selection.Get().size() == 1 && !single) {
        for (QToolButton *name : {ui.m_pName1TB, ui.m_pName2TB}) {
            name->setText(QStringLiteral("None"));
            name->setToolTip(QStringLiteral("None"));
        }
        EnableForm(false);
        return;
    }
    CGuardScope guard(*this);
    // Must come before SlotRefreshZones, which disables the side widgets again where no single
    // overlap or no zone is there. In the other order they would end up enabled.
    EnableForm(true);
    // Common values; an id that is not found, or none, counts as differing.
    const QVector<CForcing *> forcings = BoundForcings();
    const bool complete = !forcings.isEmpty() && forcings.size() == m_Selection.Get().size();
    // Returns the first item's value if all items agree, otherwise the marker passed as mixed,
    // whose type is also the result type. With priorities 3, 3 and 5 the third comparison fails
    // and the result is -1.
    const auto common = [&](const auto &value, auto mixed) -> decltype(mixed) {
        if (!complete)
            return mixed;
        const auto first = value(*forcings.first());
        for (const CForcing *forcing : forcings) {
            if (value(*forcing) != first)
                return mixed;
        }
        return first;
    };
    // The minimum is taken in 64 bits before the cast to int, so a large stored priority shows as
    // 1000000 instead of wrapping round.
    ui.m_pPriorityE->setValue(int(std::min<qint64>(
        kMaxPriority, common([](const CForcing &f) { return f.GetInt(QStringLiteral("Priority"), 0); }, qint64(-1)))));
    // Differing methods show no entry rather than "None", a real method.
    ui.m_pOverlapMethodCB->setCurrentIndex(
        int(common([](const CForcing &f) { return f.GetInt(QStringLiteral("OverlapMethod"), 2); }, qint64(-1))));
    // This box has no marker for differing values and shows 0 for them.
    ui.m_pLogiE->setValue(
        int(common([](const CForcing &f) { return f.GetInt(QStringLiteral("Logi"), 0); }, qint64(0))));
    // A marker far from usual lengths. It passes through common() unchanged, so the exact
    // comparison below is reliable.
    const double mixedLmax = -1.0e300;
    const double lmax =
        common([](const CForcing &f) { return f.GetDouble(QStringLiteral("Lmax"), kNoLmax); }, mixedLmax);
    // The order matters: an incomplete selection also yields mixedLmax, but is to show an empty
    // field and not "-Multiple-".
    ui.m_pLmaxE->setText(!complete           ? QString()
                         : lmax == mixedLmax ? kMultiple
                         : lmax == kNoLmax   ? QString()
                                             : QString::number(lmax, 'g', 6));
    // Index -1 clears the face box when several overlaps are bound, and FaceChanged ignores
    // negative indexes.
    ui.m_pFace1CB->setCurrentIndex(single ? single->GetSideFace(0) : -1);
    ui.m_pFace2CB->setCurrentIndex(single ? single->GetSideFace(1) : -1);
    SlotRefreshZones();
    update();
}

// Reloads the zone names, the enabled state and the ranges of both sides. The name button needs
// only a single editable overlap, so that a zone can be chosen where none is set, whereas the face
// box also needs the zone to exist.
void CForcingDataDock::SlotRefreshZones()
{
    CGuardScope guard(*this);
    Ui::CForcingDataDock &ui = *m_pUi;
    const CForcing *single = SingleForcing();
    ISimulation *simulation = CurrentSimulation();
    const bool analysis = IsAnalysis();
    QToolButton *names[2] = {ui.m_pName1TB, ui.m_pName2TB};
    QWidget *faces[2][2] = {{ui.m_pFace1T, ui.m_pFace1CB}, {ui.m_pFace2T, ui.m_pFace2CB}};
    for (int side = 0; side < 2; ++side) {
        // Noted for SlotSelectableDeleted, which compares deleted items with these ids.
        m_ZoneIds[side] = single ? single->GetSideZoneId(side) : -1;
        const CItem *zone = single && simulation ? simulation->FindItem(m_ZoneIds[side], -1) : nullptr;
        names[side]->setEnabled(single && !analysis);
        for (QWidget *face : faces[side])
            face->setEnabled(zone && !analysis);
        const QString name = zone ? zone->GetDisplayName() : QStringLiteral("None");
        names[side]->setText(name);
        names[side]->setToolTip(PlainToolTip(name));
    }
    RefreshSide(0);
    RefreshSide(1);
}

// Sets its own guard because FaceChanged calls it directly, outside any refresh of the whole form.
void CForcingDataDock::RefreshSide(int side)
{
    CGuardScope guard(*this);
    const CForcing *single = SingleForcing();
    ISimulation *simulation = CurrentSimulation();
    const CItem *zone = single && simulation ? simulation->FindItem(single->GetSideZoneId(side), -1) : nullptr;
    // Without a zone each dimension counts as 1, so a stored range of 5 to 9 is shown as 1 to 1 in
    // disabled rows.
    const IVector3D dims = zone ? zone->GetDimensions() : IVector3D{1, 1, 1};
    const qint32 face = single ? single->GetSideFace(side) : 4;
    IVector3D min = single ? single->GetSideMin(side) : IVector3D{1, 1, 1};
    IVector3D max = single ? single->GetSideMax(side) : IVector3D{1, 1, 1};
    // Only what is shown is clamped: the stored range changes only by an edit.
    for (int axis : {CFaceRangeRows::MAxis(face), CFaceRangeRows::NAxis(face)}) {
        max.At(axis) = std::min(max.At(axis), dims.At(axis));
        min.At(axis) = std::min(min.At(axis), max.At(axis));
    }
    m_pRows[side]->Show(face, dims, min, max, false);
    const bool enabled = zone && !IsAnalysis();
    m_pRows[side]->SetEnabled(enabled);
    Ui::CForcingDataDock &ui = *m_pUi;
    QWidget *const captions[2][2] = {{ui.m_pStart1T, ui.m_pEnd1T}, {ui.m_pStart2T, ui.m_pEnd2T}};
    for (QWidget *caption : captions[side])
        caption->setEnabled(enabled);
}

// Common end of the spin boxes and sliders: replaces one bound of the stored range along the M or
// N axis of the side's face. It starts from the stored range and not the shown one, so a bound
// that was clamped only for display is not written back by editing the other.
void CForcingDataDock::SetRangeComponent(int side, bool mRow, bool start, int value)
{
    ISimulation *simulation = CurrentSimulation();
    CForcing *forcing = SingleForcing();
    if (IsGuarded() || !simulation || !forcing)
        return;
    const qint32 face = forcing->GetSideFace(side);
    const int axis = mRow ? CFaceRangeRows::MAxis(face) : CFaceRangeRows::NAxis(face);
    IVector3D min = forcing->GetSideMin(side);
    IVector3D max = forcing->GetSideMax(side);
    (start ? min : max).At(axis) = value;
    {
        // Widget signals raised while the row follows the new bound lead back into this method,
        // and the guard makes them return at once.
        CGuardScope guard(*this);
        m_pRows[side]->FollowBound(mRow, start, value);
    }
    {
        CEditBracket bracket(*simulation);
        forcing->SetSideRange(side, min, max);
    }
    simulation->RedrawAllViews();
}

// The combo box index is the face number itself. An index equal to the stored face returns early,
// so no edit step is made for it.
void CForcingDataDock::FaceChanged(int side, int index)
{
    ISimulation *simulation = CurrentSimulation();
    CForcing *forcing = SingleForcing();
    if (IsGuarded() || !simulation || !forcing || index < 0 || index == forcing->GetSideFace(side))
        return;
    {
        CEditBracket bracket(*simulation);
        forcing->SetSideFace(side, index);
        // The range fitted to the zone along the new M and N axes, in the same step.
        if (const CItem *zone = simulation->FindItem(forcing->GetSideZoneId(side), -1)) {
            const IVector3D dims = zone->GetDimensions();
            IVector3D min = forcing->GetSideMin(side);
            IVector3D max = forcing->GetSideMax(side);
            // The end is limited first because the start is then limited by the end. With a
            // dimension of 20, a range of 5 to 40 becomes 5 to 20, and 30 to 40 becomes 20 to 20.
            for (int axis : {CFaceRangeRows::MAxis(index), CFaceRangeRows::NAxis(index)}) {
                max.At(axis) = std::min(max.At(axis), dims.At(axis));
                min.At(axis) = std::min(min.At(axis), max.At(axis));
            }
            forcing->SetSideRange(side, min, max);
        }
    }
    RefreshSide(side);
    simulation->RedrawAllViews();
}

// Offers all zones of the simulation in a modal list and gives the chosen one to the side.
void CForcingDataDock::ChooseZone(int side)
{
    ISimulation *simulation = CurrentSimulation();
    CForcing *forcing = SingleForcing();
    if (IsGuarded() || !simulation || !forcing)
        return;
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    IPromptService::SListChoice choice;
    // The rows keep the order of zones, so the row number leads back to the item even if two zones
    // have the same display name.
    for (const CItem *zone : zones)
        choice.rows.append(zone->GetDisplayName());
    choice.selectionMode = QAbstractItemView::SingleSelection;
    choice.header = QStringLiteral("Zone Names");
    choice.title = side == 0 ? QStringLiteral("Choose zone to keep") : QStringLiteral("Choose zone to remove");
    choice.iconPath = QStringLiteral(":/Icons/force.png");
    const bool accepted = IPromptService::Instance().ChooseFromList(nullptr, choice);
    const qint64 row = choice.selectedRows.size() == 1 ? choice.selectedRows.first() : -1;
    const CItem *zone = accepted && row >= 0 && row < zones.size() ? zones.at(int(row)) : nullptr;
    // Cancelling the list or picking the zone the side already has stores nothing; the side
    // widgets are only reloaded.
    if (!zone || zone->GetId() == -1 || zone->GetId() == forcing->GetSideZoneId(side) || !SingleForcing()) {
        SlotRefreshZones();
        return;
    }
    {
        CEditBracket bracket(*simulation);
        forcing->SetSideZone(side, zone->GetId());
    }
    SlotRefreshZones();
    simulation->RedrawAllViews();
}

void CForcingDataDock::on_m_pSwapB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    CForcing *forcing = SingleForcing();
    if (IsGuarded() || !simulation || !forcing)
        return;
    {
        CEditBracket bracket(*simulation);
        forcing->SwapSides();
    }
    // Both sides have changed at once, so the whole form is reloaded, faces and ranges included.
    RefreshForm();
}

// The colour is set through the overlap's selectable for the active view, not on the item itself.
// A side without a zone is left out, and cancelling the colour prompt changes nothing.
void CForcingDataDock::ChooseColor(int side)
{
    ISimulation *simulation = CurrentSimulation();
    CForcing *forcing = SingleForcing();
    if (!simulation || !forcing || forcing->GetSideZoneId(side) == -1)
        return;
    auto *selectable = dynamic_cast<CFrisaForcingSelectable *>(
        forcing->GetMainSelectable(CWidgetManager::Instance()->GetActiveViewId()));
    if (!selectable)
        return;
    QColor color;
    if (!IPromptService::Instance().AskColor(nullptr, QString(), color, false))
        return;
    {
        CEditBracket bracket(*simulation);
        selectable->SetSideColor(side, color);
    }
    simulation->RedrawAllViews();
}

// Takes 0 for outline, 1 for wireframe, 2 for shaded and 3 for shaded wireframe, as the action
// slots pass them. Like the colour, it goes through the selectable of the active view.
void CForcingDataDock::SetDisplayType(int side, int type)
{
    ISimulation *simulation = CurrentSimulation();
    CForcing *forcing = SingleForcing();
    if (!simulation || !forcing)
        return;
    auto *selectable = dynamic_cast<CFrisaForcingSelectable *>(
        forcing->GetMainSelectable(CWidgetManager::Instance()->GetActiveViewId()));
    if (!selectable)
        return;
    {
        CEditBracket bracket(*simulation);
        selectable->SetSideDisplayType(side, type);
    }
    simulation->RedrawAllViews();
}

// Makes the mode just picked the button's default action, so a plain click on the button applies
// it again. The mode itself is set by the action's own slot.
void CForcingDataDock::on_m_pDisplay1B_triggered(QAction *action)
{
    m_pUi->m_pDisplay1B->setDefaultAction(action);
}

void CForcingDataDock::on_m_pDisplay2B_triggered(QAction *action)
{
    m_pUi->m_pDisplay2B->setDefaultAction(action);
}

// The value -1 means that differing priorities are on show, so leaving the box untouched does not
// level them.
void CForcingDataDock::on_m_pPriorityE_editingFinished()
{
    ISimulation *simulation = CurrentSimulation();
    const int value = m_pUi->m_pPriorityE->value();
    if (IsGuarded() || !simulation || value == -1)
        return;
    CEditBracket bracket(*simulation);
    for (CForcing *forcing : BoundForcings()) {
        if (forcing->GetInt(QStringLiteral("Priority"), 0) != value)
            forcing->SetInt(QStringLiteral("Priority"), value, 0);
    }
}

// An index of -1 means no common method is shown and is not stored. The default 2 must be the same
// in the reading and the writing call.
void CForcingDataDock::on_m_pOverlapMethodCB_currentIndexChanged(int index)
{
    ISimulation *simulation = CurrentSimulation();
    if (IsGuarded() || !simulation || index < 0)
        return;
    CEditBracket bracket(*simulation);
    for (CForcing *forcing : BoundForcings()) {
        if (forcing->GetInt(QStringLiteral("OverlapMethod"), 2) != index)
            forcing->SetInt(QStringLiteral("OverlapMethod"), index, 2);
    }
}

void CForcingDataDock::on_m_pLogiE_valueChanged(int value)
{
    ISimulation *simulation = CurrentSimulation();
    if (IsGuarded() || !simulation)
        return;
    {
        CEditBracket bracket(*simulation);
        for (CForcing *forcing : BoundForcings()) {
            // Overlaps that already have the value are skipped, so only those that differ are
            // written.
            if (forcing->GetInt(QStringLiteral("Logi"), 0) != value)
                forcing->SetLogi(value);
        }
    }
    simulation->RedrawAllViews();
}

// Stores the typed Lmax in the bound overlaps. An empty text gives 999999, "2.5" gives 2.5, and
// "-Multiple-" fails to parse, so leaving a field of differing values untouched changes none of
// them.
void CForcingDataDock::on_m_pLmaxE_editingFinished()
{
    ISimulation *simulation = CurrentSimulation();
    if (IsGuarded() || !simulation)
        return;
    const QString text = m_pUi->m_pLmaxE->text();
    bool parsed = text.isEmpty();
    const double value = parsed ? kNoLmax : text.toDouble(&parsed);
    if (!parsed || !IsStorableFieldText(*m_pUi->m_pLmaxE))
        return;
    {
        CEditBracket bracket(*simulation);
        for (CForcing *forcing : BoundForcings()) {
            if (forcing->GetDouble(QStringLiteral("Lmax"), kNoLmax) != value)
                forcing->SetDouble(QStringLiteral("Lmax"), value, kNoLmax);
        }
    }
    simulation->RedrawAllViews();
}
