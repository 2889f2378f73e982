/*
 * Turns the display actions of the main window into changes on the selected objects of the active
 * view. Most commands go through ApplyToSelection, which gathers the targets, opens a
 * CCommandScope, applies one operation to each and updates the views. Commands that need more,
 * such as a range taken before and after or a live dialog, follow the same order themselves. The
 * active view and its simulation are looked up anew for each command, with -1 or null when there
 * is none. Between commands the class keeps just the widgets and the last wireframe and shade
 * colors chosen.
 */
#include "gui/commands/CDisplayCommands.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "gui/commands/CCommandScope.h"
#include "gui/mainwindow/CMainWindow.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "view/colormaps/SColormapSettings.h"
#include "view/drawables/IDrawable.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"
#include "core/startup/CWidgetManager.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

namespace
{
// Entries that are null or not a CSelectable are dropped and the order of the rest is kept, so the
// result can be shorter than the list, or empty.
QVector<CSelectable *> AsSelectables(const QVector<ISelectable *> &list)
{
    QVector<CSelectable *> selectables;
    for (ISelectable *selectable : list) {
        if (auto *own = dynamic_cast<CSelectable *>(selectable))
            selectables.append(own);
    }
    return selectables;
}
} // namespace

CDisplayCommands::CDisplayCommands(CMainWindow &window, const SDisplayCommandWidgets &widgets)
    : QObject(&window), m_Window(window), m_Widgets(widgets)
{
    // A null action is skipped, so a window may leave out any of these widgets. The inner lambda
    // drops the checked flag that triggered carries, and naming this as the context ends the
    // connection with the object.
    const auto bind = [this](QAction *action, std::function<void()> run) {
        if (action)
            connect(action, &QAction::triggered, this, [run] { run(); });
    };
    bind(m_Widgets.show, [this] { ApplyVisible(true); });
    bind(m_Widgets.hide, [this] { ApplyVisible(false); });
    // The place in the list is itself the display type passed on, so the order of these actions
    // must match the type numbers. It is captured by value because the loop variable is gone when
    // the action fires.
    for (int type = 0; type < m_Widgets.displayTypes.size(); ++type)
        bind(m_Widgets.displayTypes.at(type), [this, type] { ApplyDisplayType(type); });
    bind(m_Widgets.gridOnNodes, [this] { ApplyDisplayOnNodes(true); });
    bind(m_Widgets.gridOnCellCenter, [this] { ApplyDisplayOnNodes(false); });
    bind(m_Widgets.showNodes, [this] { ApplyNodeVisible(true); });
    bind(m_Widgets.hideNodes, [this] { ApplyNodeVisible(false); });
    bind(m_Widgets.showHoles, [this] { ApplyShowHoles(true); });
    bind(m_Widgets.hideHoles, [this] { ApplyShowHoles(false); });
    bind(m_Widgets.geometryColor, [this] { ApplyGeometricColor(true); });
    bind(m_Widgets.scalarColor, [this] { ApplyGeometricColor(false); });
    bind(m_Widgets.shadeColor, [this] { SlotShadedColor(); });
    bind(m_Widgets.wireframeColor, [this] { SlotWireframeColor(); });
    bind(m_Widgets.lineThickness, [this] { SlotLineThickness(); });
    bind(m_Widgets.rainbowColor, [this] { SlotRainbowColor(); });
    bind(m_Widgets.transparency, [this] { SlotTransparency(); });
    bind(m_Widgets.globalTransparency, [this] { SlotGlobalTransparency(); });
    for (int mode = 0; mode < m_Widgets.demotion.size(); ++mode)
        bind(m_Widgets.demotion.at(mode), [this, mode] { SetDemotionMode(mode); });
    if (m_Widgets.transparencySlider)
        connect(m_Widgets.transparencySlider, &QSlider::valueChanged, this, &CDisplayCommands::SlotTransparency);
}

qint64 CDisplayCommands::ViewId() const
{
    return m_Window.GetActiveViewId();
}

ISimulation *CDisplayCommands::ViewSimulation() const
{
    const qint64 viewId = ViewId();
    return viewId == -1 ? nullptr : CSimulationManager::Instance()->FindViewSimulation(viewId);
}

qint64 CDisplayCommands::SimulationId() const
{
    const ISimulation *simulation = ViewSimulation();
    return simulation ? simulation->GetSimulationId() : -1;
}

// Without an active view this is empty, which the commands take as nothing to do. A view without a
// simulation still asks, with -1 as the simulation id.
QVector<CSelectable *> CDisplayCommands::Selection() const
{
    const qint64 viewId = ViewId();
    if (viewId == -1)
        return {};
    return AsSelectables(CSelectableManager::Instance()->GetSelectedSelectables(viewId, SimulationId(), -1));
}

bool CDisplayCommands::ApplyToChildren() const
{
    return m_Widgets.applyToChildren && m_Widgets.applyToChildren->isChecked();
}

// The view and the targets are taken before the scope opens, because its wait cursor runs pending
// events that could change the active view. With closeFirst the edit ends before the views are
// updated; otherwise the update runs inside the bracket, which closes on return.
void CDisplayCommands::ApplyToSelection(const std::function<void(CSelectable &, bool)> &operation, bool closeFirst)
{
    const QVector<CSelectable *> targets = Selection();
    if (targets.isEmpty())
        return;
    const qint64 viewId = ViewId();
    CCommandScope scope(ViewSimulation());
    for (CSelectable *target : targets)
        operation(*target, ApplyToChildren());
    if (closeFirst)
        scope.EndEdit();
    m_Window.UpdateViews(viewId, true, true);
}

void CDisplayCommands::ApplyVisible(bool visible)
{
    ApplyToSelection([visible](CSelectable &s, bool children) { s.SetVisible(visible, children); }, true);
}

// Example: the selection draws values 0 to 10, one object's colormap spans 0 to 10 and another's
// was set to 2 to 5. If the new type draws 0 to 4, the first colormap becomes 0 to 4 and the
// second stays at 2 to 5. The drawn range must therefore be read before the type changes and the
// shown one after.
void CDisplayCommands::ApplyDisplayType(int type)
{
    const QVector<CSelectable *> targets = Selection();
    if (targets.isEmpty())
        return;
    const QVector<ISelectable *> list(targets.begin(), targets.end());
    // Colormaps over the data range of what was drawn follow what is drawn
    // next; a range of the user's own stays.
    const std::pair<double, double> drawn = CSelectableManager::GetLocalValueRange(list, true);
    QVector<CSelectable *> following;
    for (CSelectable *target : targets) {
        // A first value above the second means there is no range, and then no colormap follows.
        // The comparison is exact, so a range that differs in the last digit counts as the user's
        // own.
        if (drawn.first <= drawn.second && target->GetColormapValueRange(false) == drawn)
            following.append(target);
    }
    const qint64 viewId = ViewId();
    CCommandScope scope(ViewSimulation());
    const bool children = ApplyToChildren();
    for (CSelectable *target : targets)
        target->SetDisplayType(type, children);
    const std::pair<double, double> shown = CSelectableManager::GetLocalValueRange(list, true);
    // If the new type draws no values there is no range to give, and the colormaps keep the one
    // they had.
    if (shown.first <= shown.second) {
        for (CSelectable *target : following)
            target->SetColormapRange(shown, children);
    }
    m_Window.UpdateViews(viewId, true, true);
}

void CDisplayCommands::ApplyNodeVisible(bool visible)
{
    ApplyToSelection([visible](CSelectable &s, bool children) { s.SetNodeVisible(visible, children); });
}

void CDisplayCommands::ApplyDisplayOnNodes(bool onNodes)
{
    ApplyToSelection([onNodes](CSelectable &s, bool children) { s.SetDisplayOnNodes(onNodes, children); }, true);
}

void CDisplayCommands::ApplyShowHoles(bool show)
{
    ApplyToSelection([show](CSelectable &s, bool children) { s.SetShowHoles(show, children); });
}

void CDisplayCommands::ApplyGeometricColor(bool geometric)
{
    ApplyToSelection([geometric](CSelectable &s, bool children) { s.SetGeometricColor(geometric, children); });
}

// The color is copied into the operation, so all targets get the same one even if the stored color
// were changed meanwhile.
void CDisplayCommands::ApplyStoredColor(bool wireframe)
{
    const QColor color = wireframe ? m_WireframeColor : m_ShadeColor;
    ApplyToSelection([wireframe, color](CSelectable &s, bool children) {
        if (wireframe)
            s.SetWireframeColor(color, children);
        else
            s.SetShadeColor(color, children);
    });
}

void CDisplayCommands::ApplyLineThickness(double thickness)
{
    ApplyToSelection([thickness](CSelectable &s, bool children) { s.SetLineThickness(thickness, children); });
}

void CDisplayCommands::ApplyThresholdEnable(bool enable)
{
    ApplyToSelection([enable](CSelectable &s, bool children) { s.SetThresholdEnable(enable, children); });
}

void CDisplayCommands::ApplyThresholdRange(const std::pair<double, double> &range)
{
    ApplyToSelection([range](CSelectable &s, bool children) { s.SetThresholdRange(range, children); });
}

void CDisplayCommands::ApplyColormapSettings(const SColormapSettings &settings)
{
    ApplyToSelection([settings](CSelectable &s, bool children) { s.SetColormapSettings(settings, children); });
}

// With nothing selected, transparency acts on every selectable of the view's simulation, where the
// other selection commands do nothing. The fallback needs both a view and a simulation, else the
// list stays empty.
QVector<CSelectable *> CDisplayCommands::TransparencyTargets() const
{
    QVector<CSelectable *> targets = Selection();
    const qint64 viewId = ViewId();
    const qint64 simulationId = SimulationId();
    if (targets.isEmpty() && viewId != -1 && simulationId != -1)
        targets = AsSelectables(CSelectableManager::Instance()->GetSelectableList(viewId, simulationId));
    return targets;
}

void CDisplayCommands::ApplyAlphaPercent(int percent)
{
    const QVector<CSelectable *> targets = TransparencyTargets();
    if (targets.isEmpty())
        return;
    // A slider's drag is one step (CTypedEditWatcher); no wait cursor, whose
    // event pass would take the drag's next move inside this one.
    CCommandScope scope(ViewSimulation(), false);
    for (CSelectable *target : targets)
        target->SetAlphaPercent(percent, ApplyToChildren());
    m_Window.UpdateViews(ViewId(), true, true);
}

// Takes the view's whole selectable list and ignores the selection.
void CDisplayCommands::ApplyLineThicknessToAll(double thickness)
{
    const qint64 viewId = ViewId();
    if (viewId == -1)
        return;
    const QVector<CSelectable *> targets =
        AsSelectables(CSelectableManager::Instance()->GetSelectableList(viewId, SimulationId()));
    if (targets.isEmpty())
        return;
    CCommandScope scope(ViewSimulation());
    for (CSelectable *target : targets)
        target->SetLineThickness(thickness, ApplyToChildren());
    m_Window.UpdateViews(viewId, true, true);
}

// The mode is set straight on the drawers. It opens no edit and asks for no view update, and a
// viewer that has no drawer yet is passed over.
void CDisplayCommands::SetDemotionMode(int mode)
{
    for (COglViewer *viewer : m_Window.GetViewers()) {
        if (viewer->m_pDrawer)
            viewer->m_pDrawer->m_nDemotionMode = mode;
    }
}

// The prompt edits a copy, so a cancelled one leaves the stored color alone. An accepted color
// must be stored before ApplyStoredColor, which reads it from the member, and it is kept for the
// next prompt even if nothing is selected.
void CDisplayCommands::AskAndApplyColor(bool wireframe)
{
    QColor &stored = wireframe ? m_WireframeColor : m_ShadeColor;
    QColor color = stored;
    if (!IPromptService::Instance().AskColor(nullptr, wireframe ? "Wireframe Color" : "Shade Color", color, true))
        return;
    stored = color;
    ApplyStoredColor(wireframe);
}

void CDisplayCommands::SlotShadedColor()
{
    AskAndApplyColor(false);
}

void CDisplayCommands::SlotWireframeColor()
{
    AskAndApplyColor(true);
}

void CDisplayCommands::SlotLineThickness()
{
    const QVector<CSelectable *> targets = Selection();
    if (targets.isEmpty())
        return;
    // The prompt starts from the first selected object's thickness. A value of -1.0 is no usable
    // width, so the preference replaces it. The answer, held to 0.1 to 10.0 with one decimal, goes
    // to the whole selection.
    double thickness = targets.first()->GetLineThickness();
    if (thickness == -1.0)
        thickness = CPreferences::Instance().Get(PreferenceKey::LineThickness);
    if (!IPromptService::Instance().AskDouble(&m_Window, "Line Thickness", "Enter line thickness:", thickness, 0.1,
                                              10.0, 1))
        return;
    ApplyLineThickness(thickness);
}

void CDisplayCommands::SlotRainbowColor()
{
    if (!m_Window.GetActiveViewer() || ViewId() == -1)
        return;
    const QVector<CSelectable *> targets = Selection();
    if (targets.isEmpty())
        return;
    CCommandScope scope(ViewSimulation());
    SColormapSettings colormap;
    colormap.Init();
    colormap.preset = qint32(CPreferences::Instance().Get(PreferenceKey::DefaultColormap));
    const int count = targets.size();
    for (int i = 0; i < count; ++i) {
        // The colors are spread over the map by position: four objects get 0, 0.25, 0.5 and 0.75,
        // and a single one gets 0. The end at 1 is not reached. The early return above keeps count
        // from being zero.
        const QColor color = colormap.ColorAt(double(i) / count);
        targets.at(i)->SetWireframeColor(color, false);
        targets.at(i)->SetShadeColor(color, false);
    }
    m_Window.UpdateViews(ViewId(), true, true);
}

void CDisplayCommands::SlotTransparency()
{
    // The slider shows transparency while the objects take opacity, so a slider at 30 applies 70
    // percent alpha. The value is read from the widget, which lets the action and the slider's own
    // signal share this slot.
    if (m_Widgets.transparencySlider)
        ApplyAlphaPercent(100 - m_Widgets.transparencySlider->value());
}

void CDisplayCommands::SlotGlobalTransparency()
{
    if (!ViewSimulation())
        return;
    const QVector<CSelectable *> targets = TransparencyTargets();
    if (targets.isEmpty())
        return;
    const QVector<IDrawable *> drawables = targets.first()->GetDrawables(false);
    // The dialog opens at the transparency of the first target's first drawable, or at 0 if it has
    // none. Rounding matters: an alpha of 0.9 as a double gives slightly less than 10, which a
    // plain cast would cut to 9.
    const int initial = drawables.isEmpty() ? 0 : int(std::lround((1.0 - drawables.first()->GetAlphaValue()) * 100.0));
    QDialog dialog(&m_Window);
    dialog.setWindowTitle("Transparency");
    auto *row = new QHBoxLayout(&dialog);
    row->addWidget(new QLabel("Transparency", &dialog));
    auto *slider = new QSlider(Qt::Horizontal, &dialog);
    slider->setObjectName("m_pTransparencyS");
    slider->setRange(0, 100);
    slider->setMinimumWidth(150);
    auto *spin = new QSpinBox(&dialog);
    spin->setRange(0, 100);
    spin->setSuffix("%");
    auto *ok = new QPushButton("OK", &dialog);
    row->addWidget(slider);
    row->addWidget(spin);
    row->addWidget(ok);
    // Both values are set before any signal is connected, so opening the dialog changes no object.
    slider->setValue(initial);
    spin->setValue(initial);
    // The slider and the spin box drive each other. This does not loop, as Qt emits valueChanged
    // only when the value really changes.
    connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    const qint64 viewId = ViewId();
    QVector<QPointer<CSelectable>> live;
    // The dialog runs its own event loop, in which a target could be deleted. A QPointer then
    // reads as null, so the preview and the restore below can skip it.
    for (CSelectable *target : targets)
        live.append(target);
    // Each move is applied at once as a preview, to the targets themselves and not their children.
    // The view id is the one from the opening, so the update goes to that view even if another
    // becomes active.
    connect(slider, &QSlider::valueChanged, &dialog, [live, viewId](int value) {
        for (CSelectable *target : live) {
            if (target)
                target->SetAlphaPercent(100 - value, false);
        }
        CWidgetManager::Instance()->UpdateViews(viewId, false, true);
    });
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // OK keeps the changes as one step; a dialog closed otherwise puts each
    // object's transparency back and records none.
    QVector<QVector<double>> alphas;
    // The alphas are copied before the dialog runs, one list per target in the order of live,
    // since the preview overwrites them. They are kept per drawable because drawables of one
    // object may differ, which a single percentage could not restore.
    for (CSelectable *target : targets) {
        alphas.append(QVector<double>());
        for (const IDrawable *drawable : target->GetDrawables(false))
            alphas.last().append(drawable->GetAlphaValue());
    }
    // Opened before the dialog runs, so all slider moves fall into one bracket, and closed on
    // either return. After a cancel it closes only once the old values are back. There is no wait
    // cursor, as the user works in the dialog meanwhile.
    const CCommandScope scope(ViewSimulation(), false);
    if (dialog.exec() == QDialog::Accepted)
        return;
    for (int t = 0; t < live.size(); ++t) {
        // A target that is gone gives an empty list. Drawables are matched by position, and the
        // second bound covers an object that has more of them now than when the alphas were taken.
        const QVector<IDrawable *> drawables = live.at(t) ? live.at(t)->GetDrawables(false) : QVector<IDrawable *>();
        for (int d = 0; d < drawables.size() && d < alphas.at(t).size(); ++d)
            drawables.at(d)->SetAlphaValue(alphas.at(t).at(d));
    }
    CWidgetManager::Instance()->UpdateViews(viewId, false, true);
}
