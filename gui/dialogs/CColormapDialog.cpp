/*
 * Edits the colormap, value range, contour count and legends of a view's selected selectables,
 * showing each change in the view at once. LoadState comes first: it records the selectables,
 * saves their colormap state, collects the legends with a backup of each, and fills the form. The
 * widget slots then lead to ApplyRange for preset and range, or to ForEachLegend for legend
 * properties. While the dialog is shown an edit is held on the simulation; OK keeps the changes,
 * and reject writes the saved states back through Restore.
 */
#include "gui/dialogs/CColormapDialog.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IAnnotation.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/IPromptService.h"
#include "foundation/NameLists.h"
#include "gui/commands/CCommandScope.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CRangeSlider.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "view/colormaps/ColormapPixmap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cfloat>

namespace
{
// Doubles as a marker: LoadState treats a legend carrying this title as not named by the user and
// may replace it.
const QString kVarious = CAnnotationColormap::VariousVariablesTitle();

// Ten significant digits, so 0.1 + 0.2 reads 0.3, and 123456789012 reads 1.23456789e+11.
QString Number(double value)
{
    return QString::number(value, 'g', 10);
}

// Gives an empty string both for -1 (no variable) and for an id that is no longer known; LoadState
// turns that into the kVarious title.
QString VariableName(qint64 id)
{
    const IVariable *variable = id == -1 ? nullptr : CVariableManager::Instance()->FindVariable(id);
    return variable ? variable->GetName() : QString();
}
} // namespace

CColormapDialog::CColormapDialog(QWidget *parent) : QDialog(parent), m_pForm(std::make_unique<SColormapDialogForm>())
{
    m_pForm->SetupUi(this);
    m_Settings.Init();
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_bLoading = true;
    m_pForm->m_pColormapCB->clear();
    m_pForm->m_pColormapCB->addItems(ColormapNames());
    m_pForm->m_pColormapCB->setCurrentIndex(0);
    m_pForm->m_pContourAmountE->setValue(16);
    connect(m_pForm->m_pSlider, &CRangeSlider::MinValueChanged, this, &CColormapDialog::SlotMinValueChanged);
    connect(m_pForm->m_pSlider, &CRangeSlider::MaxValueChanged, this, &CColormapDialog::SlotMaxValueChanged);
    m_pForm->m_pSlider->SetInvertedAppearance(true);
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted, this,
            &CColormapDialog::SlotSelectableDeleted);
    // The on_m_p... slots are found through the object names of the form's widgets, so this needs
    // SetupUi to have run. The slider and the selectable manager are connected by hand above
    // because their slots don't follow that naming.
    QMetaObject::connectSlotsByName(this);
    m_pForm->m_pTabWidget->setCurrentIndex(0);
    m_bLoading = false;
}

// Ends an edit that is still held when the dialog is destroyed, keeping its changes.
CColormapDialog::~CColormapDialog()
{
    ReleaseEdit(true);
}

// Built anew on each call, so it reflects removals made by SlotSelectableDeleted. Entries that
// aren't a CSelectable are skipped, since the colormap calls need that class.
QVector<CSelectable *> CColormapDialog::Selectables() const
{
    QVector<CSelectable *> list;
    for (ISelectable *selectable : m_SelectableList) {
        if (auto *s = dynamic_cast<CSelectable *>(selectable))
            list.append(s);
    }
    return list;
}

// The first legend that still exists stands for all of them: its values fill the form and are the
// starting point for toggles and the colour and font prompts. Null when none is left, which
// callers have to check.
CAnnotationColormap *CColormapDialog::GetLegend() const
{
    for (const SEditedLegend &edited : m_LegendList) {
        if (IsAlive(edited))
            return edited.legend;
    }
    return nullptr;
}

int CColormapDialog::GetLegendCount() const
{
    return int(std::count_if(m_LegendList.begin(), m_LegendList.end(),
                             [this](const SEditedLegend &e) { return IsAlive(e); }));
}

// The legends belong to others and can vanish while the dialog is open. The owner is therefore
// looked up again by id and its current legend compared by address; the stored pointer itself is
// not dereferenced. An owner id of -1 stands for the view's shared legend.
bool CColormapDialog::IsAlive(const SEditedLegend &edited) const
{
    if (edited.ownerDrawableId != -1) {
        IDrawable *drawable = CDrawableManager::Instance()->FindById(edited.ownerDrawableId);
        return drawable && drawable->GetAnnotationColormap() == edited.legend;
    }
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    return simulation && simulation->GetColormapAnnotation(m_nViewId, false) == edited.legend;
}

// Starts a new editing session on the current selection. An unknown simulation leaves the previous
// session untouched.
void CColormapDialog::LoadState(qint64 viewId, qint64 simulationId, bool deselect, bool ownLegends)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return;
    // What the last load changed is kept, one step; this load holds anew.
    const bool holding = m_bHolding;
    // Has to precede the change of m_nSimulationId below, because the release looks up the
    // simulation by that id.
    ReleaseEdit(true);
    CSelectableManager *manager = CSelectableManager::Instance();
    m_SelectableList = manager->GetSelectedSelectables(viewId, simulationId, -1);
    const QVector<ISelectable *> shown = manager->CollectViewSelectables(viewId, simulationId, -2);
    // Selecting everything shown counts as the whole view: with 3 shown, 3 selected qualifies and
    // 2 does not. An empty view never does.
    const bool wholeView = !shown.isEmpty() && m_SelectableList.size() >= shown.size();
    const std::pair<double, double> current = CSelectableManager::GetLocalValueRange(m_SelectableList, false);
    m_SelectionRange = CSelectableManager::GetLocalValueRange(m_SelectableList, true);
    // A range whose maximum lies below its minimum means that no values were found; the whole view
    // then falls back to 0 to 100.
    if (wholeView)
        m_GlobalRange = current.second >= current.first ? current : std::make_pair(0.0, 100.0);
    else
        m_GlobalRange = CSelectableManager::GetGlobalValueRange(viewId, simulationId, m_SelectableList);
    // The state is saved before any edit so that Restore can return to it. The list was gathered
    // earlier, so deselecting here doesn't shrink it.
    for (CSelectable *s : Selectables()) {
        s->SaveColormapState();
        if (deselect)
            s->SetSelected(false);
    }
    m_nViewId = viewId;
    m_nSimulationId = simulationId;
    m_bRestored = false;
    m_LegendList.clear();
    // With the whole view selected, the view's shared legend is edited, unless the caller asks for
    // own legends. Otherwise each selected selectable contributes its own.
    if (wholeView && !ownLegends) {
        auto *legend = dynamic_cast<CAnnotationColormap *>(simulation->GetColormapAnnotation(viewId, true));
        if (legend) {
            // The scan finds the first drawable, the first one with a scalar variable, and whether
            // all scalars agree. Variables 5, -1, 5 give common 5 and not mixed; 5, 7 set mixed.
            qint64 first = -1, firstScalar = -1, common = -1;
            bool any = false, mixed = false;
            for (ISelectable *selectable : manager->GetSelectableList(viewId, simulationId)) {
                for (IDrawable *drawable : selectable->GetDrawables(false)) {
                    if (first == -1)
                        first = drawable->GetId();
                    const qint64 scalar = drawable->GetScalarVariable();
                    if (scalar == -1)
                        continue;
                    if (!any)
                        firstScalar = drawable->GetId(), common = scalar;
                    else if (scalar != common)
                        mixed = true;
                    any = true;
                }
            }
            // A drawable that shows a scalar is preferred; any drawable will do when none does.
            if (any)
                legend->SetDrawableId(firstScalar);
            else if (first != -1)
                legend->SetDrawableId(first);
            // Only an empty title, kVarious or the name of one of the simulation's variables is
            // replaced. Any other text counts as the user's own and stays.
            bool replace = legend->GetTitle().isEmpty() || legend->GetTitle() == kVarious;
            for (qint64 id : CVariableManager::Instance()->CollectSimulationVariables(simulationId, false)) {
                if (replace)
                    break;
                replace = VariableName(id) == legend->GetTitle();
            }
            if (replace) {
                // One shared variable gives the title its name; none, several or an unnamed one
                // give kVarious.
                const QString name = any && !mixed ? VariableName(common) : QString();
                legend->SetTitle(name.isEmpty() ? kVarious : name);
                legend->UpdateLayout();
            }
            legend->SetSubTitleVisible(false);
            legend->UpdateLayout();
            // The backup is copied after the title and subtitle have been set above, so that is
            // the state Restore writes back.
            m_LegendList.append(SEditedLegend{legend, -1, *legend});
        }
    } else {
        for (CSelectable *s : Selectables()) {
            CAnnotationColormap *legend = s->IsSupportAnnotationColormap() ? s->GetAnnotationColormap() : nullptr;
            if (!legend)
                continue;
            // The owning drawable is found by comparing legend pointers. A legend without one is
            // left out, because -1 would make IsAlive look at the view's shared legend instead.
            qint64 owner = -1;
            for (IDrawable *drawable : s->GetDrawables(false)) {
                if (drawable->GetAnnotationColormap() == legend) {
                    owner = drawable->GetId();
                    break;
                }
            }
            if (owner != -1)
                m_LegendList.append(SEditedLegend{legend, owner, *legend});
        }
    }
    m_pForm->m_pLegendTab->setEnabled(GetLegend() != nullptr);
    // Filling the widgets emits their change signals. Until the flag is cleared, the slots that
    // test it return without writing the values back to the selectables and legends.
    m_bLoading = true;
    if (GetLegend())
        LoadLegend();
    const QVector<CSelectable *> selectables = Selectables();
    // The first selectable's preset and contour count stand for the whole selection.
    const qint32 preset = selectables.isEmpty() ? 17 : selectables.first()->GetColormapIndex();
    m_pForm->m_pColormapCB->setCurrentIndex(preset);
    // Set by hand, since the combo box slot returns early while loading.
    m_Settings.preset = preset;
    ShowPreset();
    const qint64 contours = selectables.isEmpty() ? 16 : selectables.first()->GetContourCount();
    // Counts below 1 become 16 and large ones stop at 512, so 0 gives 16 and 2000 gives 512.
    // Limiting comes before the narrowing to int.
    m_pForm->m_pContourAmountE->setValue(int(std::min<qint64>(contours < 1 ? 16 : contours, 512)));
    m_bLoading = false;
    if (m_GlobalRange.first > m_GlobalRange.second || m_GlobalRange.second == -DBL_MAX)
        m_GlobalRange = {0.0, 100.0};
    m_pForm->m_pSlider->SetRange(QPair<double, double>(m_GlobalRange.first, m_GlobalRange.second));
    // The handles start at the part of the current range inside the global one: 20 to 150 within 0
    // to 100 gives 20 to 100. No overlap gives 0 to 100.
    double low = std::max(current.first, m_GlobalRange.first);
    double high = std::min(current.second, m_GlobalRange.second);
    if (low > high)
        low = 0.0, high = 100.0;
    m_pForm->m_pSlider->SetHandleValue(0, low);
    m_pForm->m_pSlider->SetHandleValue(1, high);
    ShowRange(low, high);
    if (deselect)
        CWidgetManager::Instance()->UpdateViews(viewId, false, true);
    // Only a session that was already held is held again here; for a dialog not yet shown,
    // showEvent does it.
    if (holding)
        HoldEdit();
}

// Needs a live legend and m_bLoading set by the caller; otherwise setting the widgets would copy
// this legend's values to all the others.
void CColormapDialog::LoadLegend()
{
    const CAnnotationColormap &legend = *GetLegend();
    SColormapDialogForm &f = *m_pForm;
    f.m_pTitleE->setText(legend.GetTitle());
    SetVisibleIcon(f.m_pTitleVisibleB, legend.IsTitleVisible());
    f.m_pSubTitleE->setText(legend.GetSubTitle());
    SetVisibleIcon(f.m_pSubTitleVisibleB, legend.IsSubTitleVisible());
    // Limited as a 64-bit value first, so that the cast to int can't wrap.
    f.m_pLabelE->setValue(int(std::clamp<qint64>(legend.GetLabelCount(), 0, CAnnotationColormap::kMaxLabels)));
    SetVisibleIcon(f.m_pLabelVisibleB, legend.IsLabelVisible());
    f.m_pNumericalFormatCB->setCurrentIndex(legend.GetNumericalFormat() == 0 ? 0 : 1);
    f.m_pFloatingPointE->setValue(
        int(std::clamp<qint64>(legend.GetFloatingPoints(), 0, CAnnotationColormap::kMaxDecimals)));
    f.m_pColorbarWidthE->setValue(legend.GetColorbarSize().width());
    f.m_pColorbarHeightE->setValue(legend.GetColorbarSize().height());
    f.m_pBackgroundCB->setCurrentIndex(legend.GetBackgroundKind());
    f.m_pShowLegendCB->setChecked(legend.IsVisible());
}

void CColormapDialog::SetColormap(const SColormapSettings &settings)
{
    if (!m_bLoading && settings.preset >= 0 && settings.preset < ColormapNames().size()) {
        m_Settings.preset = settings.preset;
        ShowPreset();
        ApplyRange();
    }
    m_Settings.preset = settings.preset;
    const std::pair<double, double> range = settings.EffectiveRange();
    ShowRange(range.first, range.second);
}

void CColormapDialog::ShowLegendTab()
{
    m_pForm->m_pTabWidget->setCurrentIndex(1);
}

void CColormapDialog::ShowPreset()
{
    m_pForm->m_pColormapPic->setPixmap(ColormapPixmap(m_Settings, 10));
}

// Writes the text fields only; the slider and the selectables keep their range.
void CColormapDialog::ShowRange(double minimum, double maximum)
{
    m_pForm->m_pMinE->setText(Number(minimum));
    m_pForm->m_pMaxE->setText(Number(maximum));
}

void CColormapDialog::UpdateViews() const
{
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
}

// Looked up by id on each use instead of keeping a pointer, so a simulation that has been removed
// shows up as null.
ISimulation *CColormapDialog::FindSimulation() const
{
    return CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
}

// The flag makes repeated calls do nothing, so one hold is matched by one release.
void CColormapDialog::HoldEdit()
{
    ISimulation *simulation = FindSimulation();
    if (m_bHolding || !simulation)
        return;
    simulation->HoldEdit();
    m_bHolding = true;
}

void CColormapDialog::ReleaseEdit(bool keep)
{
    if (!m_bHolding)
        return;
    // Cleared even if the simulation is gone, so the dialog doesn't go on believing that it holds
    // an edit.
    m_bHolding = false;
    if (ISimulation *simulation = FindSimulation())
        simulation->ReleaseEdit(keep);
}

void CColormapDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    HoldEdit();
}

// A spontaneous hide comes from the window system, such as minimising; the dialog is still in use
// then, so the edit stays held.
void CColormapDialog::hideEvent(QHideEvent *event)
{
    // Cancel put back what the load found: nothing to record.
    if (!event->spontaneous())
        ReleaseEdit(result() == QDialog::Accepted);
    QDialog::hideEvent(event);
}

// Sends preset and range together to every selectable. The range is read from the slider handles,
// not from the text fields, so callers have to move the handles first. The views are refreshed
// once, after the loop.
void CColormapDialog::ApplyRange()
{
    const CCommandScope edit(FindSimulation(), false, m_bHolding);
    m_Settings.SetRange(m_pForm->m_pSlider->GetHandleValue(0), m_pForm->m_pSlider->GetHandleValue(1));
    for (CSelectable *s : Selectables()) {
        s->SetColormapSettings(m_Settings, false);
        s->SetColormapBindToLocal(false, false);
    }
    UpdateViews();
}

// setText doesn't emit editingFinished, so updating the field doesn't lead back to the slider.
void CColormapDialog::SlotMinValueChanged(double value)
{
    m_pForm->m_pMinE->setText(Number(value));
    ApplyRange();
}

void CColormapDialog::SlotMaxValueChanged(double value)
{
    m_pForm->m_pMaxE->setText(Number(value));
    ApplyRange();
}

// Drops the pointer so that later loops can't reach a deleted object. The legend list needs no
// such step, as IsAlive checks each entry before use.
void CColormapDialog::SlotSelectableDeleted(ISelectable *selectable)
{
    m_SelectableList.removeAll(selectable);
}

void CColormapDialog::on_m_pColormapCB_currentIndexChanged(int index)
{
    // A combo box reports index -1 when it has no current entry, hence the lower bound.
    if (m_bLoading || index < 0 || index >= ColormapNames().size())
        return;
    m_Settings.preset = index;
    ShowPreset();
    ApplyRange();
}

// Entry 1 applies the global range and entry 2 the selection's.
void CColormapDialog::on_m_pRangeCB_activated(int index)
{
    if (index != 1 && index != 2)
        return;
    std::pair<double, double> range = index == 1 ? m_GlobalRange : m_SelectionRange;
    // Nothing selected shows a scalar: the global range's fallback.
    if (range.first > range.second)
        range = {0.0, 100.0};
    ShowRange(range.first, range.second);
    m_pForm->m_pSlider->SetHandleValue(0, range.first);
    m_pForm->m_pSlider->SetHandleValue(1, range.second);
    ApplyRange();
    // Returns to the neutral entry 0. Setting the index from code doesn't emit activated, so this
    // slot isn't entered again.
    m_pForm->m_pRangeCB->setCurrentIndex(0);
}

// Empty text means the global minimum, and text that isn't a number keeps the handle where it is.
// With handles at 20 and 80 on a 0 to 100 slider, 90 becomes 80 and "abc" becomes 20.
void CColormapDialog::on_m_pMinE_editingFinished()
{
    CRangeSlider *slider = m_pForm->m_pSlider;
    const QString text = m_pForm->m_pMinE->text();
    bool ok = false;
    const double number = text.toDouble(&ok);
    double value = text.isEmpty() ? m_GlobalRange.first : ok ? number : slider->GetHandleValue(0);
    value = std::min(value, slider->GetHandleValue(1));
    // A value below the slider's minimum widens its range before the handle moves there: -5 turns
    // 0 to 100 into -5 to 100.
    if (value < slider->GetMinimum())
        slider->SetRange(QPair<double, double>(value, slider->GetMaximum()));
    slider->SetHandleValue(0, value);
    m_pForm->m_pMinE->setText(Number(value));
    ApplyRange();
}

// Mirrors the minimum field: the value can't fall below the lower handle, and one above the
// slider's maximum widens it. With handles at 20 and 80 on 0 to 100, 10 becomes 20 and 150 extends
// the slider to 150.
void CColormapDialog::on_m_pMaxE_editingFinished()
{
    CRangeSlider *slider = m_pForm->m_pSlider;
    const QString text = m_pForm->m_pMaxE->text();
    bool ok = false;
    const double number = text.toDouble(&ok);
    double value = text.isEmpty() ? m_GlobalRange.second : ok ? number : slider->GetHandleValue(1);
    value = std::max(value, slider->GetHandleValue(0));
    if (value > slider->GetMaximum())
        slider->SetRange(QPair<double, double>(slider->GetMinimum(), value));
    slider->SetHandleValue(1, value);
    m_pForm->m_pMaxE->setText(Number(value));
    ApplyRange();
}

void CColormapDialog::on_m_pContourAmountE_valueChanged(int count)
{
    if (m_bLoading)
        return;
    const CCommandScope edit(FindSimulation(), false, m_bHolding);
    for (CSelectable *s : Selectables())
        s->SetContourCount(count, false);
    UpdateViews();
}

// The common path for legend edits from the form. Legends that no longer exist are skipped before
// they are touched. Pass layout as true when the change can alter the legend's text or size;
// colours, background and visibility go without it.
void CColormapDialog::ForEachLegend(const std::function<void(CAnnotationColormap &)> &change, bool layout)
{
    const CCommandScope edit(FindSimulation(), false, m_bHolding);
    for (const SEditedLegend &edited : m_LegendList) {
        if (!IsAlive(edited))
            continue;
        change(*edited.legend);
        if (layout)
            edited.legend->UpdateLayout();
    }
    UpdateViews();
}

// The cast is unchecked, so button has to be a QPushButton.
void CColormapDialog::SetVisibleIcon(QWidget *button, bool visible) const
{
    static_cast<QPushButton *>(button)->setIcon(
        QIcon(visible ? QStringLiteral(":/Icons/visible.png") : QStringLiteral(":/Icons/novisible.ico")));
}

// The new state is the opposite of the first live legend's and goes to all, so differing legends
// end up alike: visible and hidden both become hidden.
void CColormapDialog::ToggleVisible(bool (CAnnotationColormap::*get)() const,
                                    void (CAnnotationColormap::*set)(bool), QWidget *button)
{
    CAnnotationColormap *first = GetLegend();
    if (!first)
        return;
    const bool visible = !(first->*get)();
    ForEachLegend([&](CAnnotationColormap &legend) { (legend.*set)(visible); }, true);
    SetVisibleIcon(button, visible);
}

// The prompt starts from the first legend's colour and the choice goes to every live one; a
// cancelled prompt changes nothing. ForEachLegend checks the legends again after the prompt, so
// one removed meanwhile is skipped.
void CColormapDialog::ChooseColor(QColor (CAnnotationColormap::*get)() const,
                                  void (CAnnotationColormap::*set)(const QColor &))
{
    CAnnotationColormap *first = GetLegend();
    QColor color = first ? (first->*get)() : QColor();
    if (!first || !IPromptService::Instance().AskColor(nullptr, QString(), color, false))
        return;
    ForEachLegend([&](CAnnotationColormap &legend) { (legend.*set)(color); }, false);
}

// Works like ChooseColor, but asks for a new layout because a font changes the size of the text.
void CColormapDialog::ChooseFont(QFont (CAnnotationColormap::*get)() const,
                                 void (CAnnotationColormap::*set)(const QFont &))
{
    CAnnotationColormap *first = GetLegend();
    QFont font = first ? (first->*get)() : QFont();
    if (!first || !IPromptService::Instance().AskFont(nullptr, QString(), font))
        return;
    ForEachLegend([&](CAnnotationColormap &legend) { (legend.*set)(font); }, true);
}

// clicked fires for user clicks only, not for the setChecked in LoadLegend, so no m_bLoading test
// is needed.
void CColormapDialog::on_m_pShowLegendCB_clicked(bool checked)
{
    ForEachLegend([checked](CAnnotationColormap &legend) { legend.SetVisible(checked); }, false);
}

// textChanged also fires when LoadLegend fills the field, hence the m_bLoading test here and in
// the other change slots.
void CColormapDialog::on_m_pTitleE_textChanged(const QString &text)
{
    if (!m_bLoading)
        ForEachLegend([&text](CAnnotationColormap &legend) { legend.SetTitle(text); }, true);
}

void CColormapDialog::on_m_pTitleColorB_clicked()
{
    ChooseColor(&CAnnotationColormap::GetTitleColor, &CAnnotationColormap::SetTitleColor);
}

void CColormapDialog::on_m_pTitleFontB_clicked()
{
    ChooseFont(&CAnnotationColormap::GetTitleFont, &CAnnotationColormap::SetTitleFont);
}

void CColormapDialog::on_m_pTitleVisibleB_clicked()
{
    ToggleVisible(&CAnnotationColormap::IsTitleVisible, &CAnnotationColormap::SetTitleVisible,
                  m_pForm->m_pTitleVisibleB);
}

void CColormapDialog::on_m_pSubTitleE_textChanged(const QString &text)
{
    if (!m_bLoading)
        ForEachLegend([&text](CAnnotationColormap &legend) { legend.SetSubTitle(text); }, true);
}

void CColormapDialog::on_m_pSubTitleColorB_clicked()
{
    ChooseColor(&CAnnotationColormap::GetSubTitleColor, &CAnnotationColormap::SetSubTitleColor);
}

void CColormapDialog::on_m_pSubTitleFontB_clicked()
{
    ChooseFont(&CAnnotationColormap::GetSubTitleFont, &CAnnotationColormap::SetSubTitleFont);
}

void CColormapDialog::on_m_pSubTitleVisibleB_clicked()
{
    ToggleVisible(&CAnnotationColormap::IsSubTitleVisible, &CAnnotationColormap::SetSubTitleVisible,
                  m_pForm->m_pSubTitleVisibleB);
}

void CColormapDialog::on_m_pLabelE_valueChanged(int count)
{
    if (!m_bLoading)
        ForEachLegend([count](CAnnotationColormap &legend) { legend.SetLabelCount(count); }, true);
}

void CColormapDialog::on_m_pLabelColorB_clicked()
{
    ChooseColor(&CAnnotationColormap::GetLabelColor, &CAnnotationColormap::SetLabelColor);
}

void CColormapDialog::on_m_pLabelFontB_clicked()
{
    ChooseFont(&CAnnotationColormap::GetLabelFont, &CAnnotationColormap::SetLabelFont);
}

void CColormapDialog::on_m_pLabelVisibleB_clicked()
{
    ToggleVisible(&CAnnotationColormap::IsLabelVisible, &CAnnotationColormap::SetLabelVisible,
                  m_pForm->m_pLabelVisibleB);
}

void CColormapDialog::on_m_pNumericalFormatCB_currentIndexChanged(int index)
{
    if (!m_bLoading)
        ForEachLegend([index](CAnnotationColormap &legend) { legend.SetNumericalFormat(index); }, true);
}

void CColormapDialog::on_m_pFloatingPointE_valueChanged(int digits)
{
    if (!m_bLoading)
        ForEachLegend([digits](CAnnotationColormap &legend) { legend.SetFloatingPoints(digits); }, true);
}

void CColormapDialog::on_m_pColorbarWidthE_valueChanged(int width)
{
    if (m_bLoading)
        return;
    // Each legend keeps its own height: width 30 turns 20x200 and 20x100 into 30x200 and 30x100.
    // The height slot below does the same with the widths.
    ForEachLegend([width](CAnnotationColormap &legend) {
        legend.SetColorbarSize(QSize(width, legend.GetColorbarSize().height()));
    }, true);
}

void CColormapDialog::on_m_pColorbarHeightE_valueChanged(int height)
{
    if (m_bLoading)
        return;
    ForEachLegend([height](CAnnotationColormap &legend) {
        legend.SetColorbarSize(QSize(legend.GetColorbarSize().width(), height));
    }, true);
}

void CColormapDialog::on_m_pBackgroundCB_currentIndexChanged(int index)
{
    if (!m_bLoading)
        ForEachLegend([index](CAnnotationColormap &legend) { legend.SetBackgroundKind(index); }, false);
}

void CColormapDialog::on_m_pBackgroundColorB_clicked()
{
    CAnnotationColormap *first = GetLegend();
    if (!first)
        return;
    // The first legend's whole brush, with just its colour replaced, is given to every legend, so
    // differing fill patterns become the same too.
    QBrush brush = first->GetBackgroundBrush();
    QColor color = brush.color();
    if (!IPromptService::Instance().AskColor(nullptr, QString(), color, false))
        return;
    brush.setColor(color);
    ForEachLegend([&brush](CAnnotationColormap &legend) { legend.SetBackgroundBrush(brush); }, false);
}

// The edits are already in place by now, so OK only stores the final range, selects the edited
// selectables again and closes.
void CColormapDialog::on_m_pOKB_clicked()
{
    m_Settings.SetRange(m_pForm->m_pSlider->GetHandleValue(0), m_pForm->m_pSlider->GetHandleValue(1));
    for (CSelectable *s : Selectables())
        s->SetSelected(true);
    UpdateViews();
    accept();
}

void CColormapDialog::on_m_pCancelB_clicked()
{
    reject();
}

// Runs once per LoadState, which clears m_bRestored, so a repeated reject doesn't write the old
// states over later changes.
void CColormapDialog::Restore()
{
    if (m_bRestored)
        return;
    m_bRestored = true;
    const CCommandScope edit(FindSimulation(), false, m_bHolding);
    for (CSelectable *s : Selectables()) {
        s->RestoreColormapState();
        s->SetSelected(true);
    }
    for (SEditedLegend &edited : m_LegendList) {
        if (IsAlive(edited))
            *edited.legend = edited.backup;
    }
    UpdateViews();
}

// Escape and closing the window arrive here as well as the Cancel button. Restoring comes first,
// while the dialog is still shown and the edit still held; hiding it ends that edit.
void CColormapDialog::reject()
{
    Restore();
    QDialog::reject();
}
