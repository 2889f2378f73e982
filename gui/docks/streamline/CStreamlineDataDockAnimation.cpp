// The streamline dock's integration, drawing and particle animation with
// its recording, and the refresh of those controls from the streamline.
#include "gui/docks/streamline/CStreamlineDataDock.h"

#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/docks/streamline/CStreamlineSweepTarget.h"
#include "gui/docks/streamline/StreamlineSeedLimits.h"
#include "gui/playback/CSweepRecorder.h"
#include "gui/playback/ISweepRecordTarget.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "view/colormaps/ColormapPixmap.h"
#include "view/colormaps/SColormapSettings.h"
#include "view/drawables/CCurveDrawable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>

namespace
{
// Timer period in milliseconds, the unit QTimer::start takes. StartTimer, the Animate handler and
// the recording context share it, so the preview and the recorder work from one figure.
constexpr int kAnimationInterval = 2;

// Goes with writes to the tube mode and the animation type: those are set directly on the
// drawable, so the caller has to tell it that what it has built is stale.
void Invalidate(CMultiLineDrawable *drawable)
{
    drawable->InvalidateAll();
}

// Relies on the item order in SetupUi: index 1 is "All animating streamlines", while 0 means the
// dock's own streamline.
bool AllAnimatingScope(const QComboBox *scope)
{
    return scope->currentIndex() == 1;
}
} // namespace

void CStreamlineDataDock::on_m_pIntegrateB_clicked()
{
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    const qint64 n = streamline->GetSeedCount();
    IPromptService &prompts = IPromptService::Instance();
    if (n == 0) {
        prompts.Information(this, tr("Integrate"),
                            tr("There are no seed points to integrate.\n\nAdd at least one seed (by XYZ, by (I,J,K), "
                               "or from a surface) and press Integrate again."));
        return;
    }
    // Asked before tracing, so a refusal leaves the streamline's present lines untouched.
    if (!ConfirmStreamlineCount(this, n))
        return;
    const QVector<StreamlinePolyline> lines = streamline->TraceSeeds(streamline->GetIntegratorDirection());
    bool anyPoint = false;
    // One non-empty polyline is enough: with five seeds of which four give nothing, anyPoint ends
    // up true and no warning appears.
    for (const StreamlinePolyline &line : lines)
        anyPoint = anyPoint || !line.isEmpty();
    // An empty result list skips the warning. After the warning the method carries on, so the
    // empty lines still replace the earlier ones.
    if (!lines.isEmpty() && !anyPoint) {
        prompts.Warning(
            this, tr("Integrate"),
            tr("None of the %1 seed point(s) produced a streamline.").arg(lines.size()) +
                tr("\n\nThe usual causes are:\n  - the seed points don't lie inside the grid\n  - the velocity (U, V, "
                   "W) is zero or missing at the seeds\n  - the seeds sit on a wall/body surface rather than in the "
                   "flow\n\nCheck the (I,J,K) column of the seed table: seeds that show \u2014 could not be located in "
                   "any zone."));
    }
    // The streamline may have gone while a box was open.
    if ((streamline = FindStreamline()))
        streamline->SetStreamlines(lines);
}

// The combo index is the direction value itself, in the order Both 0, Forward 1, Backwards 2. An
// index equal to the stored value returns early, so no edit step is made for a change that changes
// nothing.
void CStreamlineDataDock::on_m_pIntegrationDirectionCB_currentIndexChanged(int index)
{
    CStreamlineSelectable *streamline = m_bUpdating ? nullptr : FindStreamline();
    if (!streamline || index == streamline->GetIntegratorDirection())
        return;
    AsEditStep([streamline, index] { streamline->SetInt(QStringLiteral("IntegratorDirection"), index, 0); });
}

void CStreamlineDataDock::on_m_pMaxStepsSB_valueChanged(int value)
{
    // During a refresh m_bUpdating turns the pointer into null, which skips the write. The 20000
    // matches the starting value SetupUi gives the spin box.
    if (CStreamlineSelectable *streamline = m_bUpdating ? nullptr : FindStreamline())
        streamline->SetInt(QStringLiteral("MaxSteps"), value, 20000);
}

void CStreamlineDataDock::on_m_pStepsPerCellSB_valueChanged(int value)
{
    if (CStreamlineSelectable *streamline = m_bUpdating ? nullptr : FindStreamline())
        streamline->SetInt(QStringLiteral("StepsPerCell"), value, 5);
}

// Has no m_bUpdating check, so code that sets this combo for display must block its signals, as
// RefreshLineThickness does.
void CStreamlineDataDock::on_m_pLineStyleStreamLinesCB_currentIndexChanged(int index)
{
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    CMultiLineDrawable *drawable = streamline->GetStreamlineDrawable();
    if (drawable->m_bTubeMode != (index == 1)) {
        drawable->m_bTubeMode = index == 1;
        Invalidate(drawable);
    }
    UpdateViews();
}

void CStreamlineDataDock::on_m_pLineThicknessStreamLinesE_valueChanged(double value)
{
    if (CStreamlineSelectable *streamline = m_bUpdating ? nullptr : FindStreamline()) {
        streamline->SetLineThickness(value, false);
        UpdateViews();
    }
}

// Copies thickness and tube mode from the streamline to the widgets. Both are written with signals
// blocked, since a refresh must not be taken for a user edit and the style handler has no guard of
// its own.
void CStreamlineDataDock::RefreshLineThickness()
{
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    {
        const QSignalBlocker blocker(m_pLineThicknessStreamLinesE);
        m_pLineThicknessStreamLinesE->setValue(streamline->GetLineThickness());
    }
    const QSignalBlocker blocker(m_pLineStyleStreamLinesCB);
    m_pLineStyleStreamLinesCB->setCurrentIndex(streamline->GetStreamlineDrawable()->m_bTubeMode ? 1 : 0);
}

void CStreamlineDataDock::on_m_pColorVariableCB_currentIndexChanged(int index)
{
    CStreamlineSelectable *streamline = m_bUpdating ? nullptr : FindStreamline();
    // QComboBox reports index -1 when it is cleared, and there is no item data to read then.
    if (!streamline || index < 0)
        return;
    streamline->SetScalarVariable(m_pColorVariableCB->itemData(index).toLongLong(), false);
    UpdateViews();
}

void CStreamlineDataDock::on_m_pColormapB_clicked()
{
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    // LoadState gets the view and simulation ids but no streamline, so the streamline is made the
    // sole selection first. The refresh afterwards looks the streamline up again rather than using
    // this pointer once the dialog has run.
    CSelectableManager::Instance()->SelectOnly(m_nViewId, m_nSimulationId, streamline);
    CColormapDialog dialog;
    dialog.LoadState(m_nViewId, m_nSimulationId, true);
    dialog.exec();
    RefreshFromStreamline();
    UpdateViews();
}

void CStreamlineDataDock::on_m_pShowSeedsCB_toggled(bool checked)
{
    // Not one of the seed edits that are not undo steps: it is one of its own.
    if (CStreamlineSelectable *streamline = m_bUpdating ? nullptr : FindStreamline())
        AsEditStep([streamline, checked] { streamline->SetShowSeeds(checked); });
}

// Fills the list in two passes over the same ids, plain variables first and gradient-based ones
// after a separator. Ids A (plain), B (gradient), C (plain) give None, A, C, separator, B.
void CStreamlineDataDock::FillColorScalarCombo()
{
    // The old flag is put back at the end instead of false, because RefreshFromStreamline calls
    // this in the middle of its own update and sets more guarded widgets afterwards.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    const QSignalBlocker blocker(m_pColorVariableCB);
    m_pColorVariableCB->clear();
    // "None" carries -1 as its id, stored as qint64 like the real ids, so findData and the change
    // handler treat it like the other entries.
    m_pColorVariableCB->addItem(tr("None"), qint64(-1));
    const CVariableManager *variables = CVariableManager::Instance();
    const QVector<qint64> ids = variables->CollectSimulationVariables(m_nSimulationId, false);
    bool separated = false;
    for (const bool gradients : {false, true}) {
        for (qint64 id : ids) {
            const IVariable *variable = id == -1 ? nullptr : variables->FindVariable(id);
            if (!variable || !variable->IsListed() || variable->GetValueKind() != 0 ||
                variable->UsesGradients() != gradients)
                continue;
            // Inserted on meeting the first gradient variable, so a list without one has no stray
            // separator at its end.
            if (gradients && !separated) {
                m_pColorVariableCB->insertSeparator(m_pColorVariableCB->count());
                separated = true;
            }
            m_pColorVariableCB->addItem(variable->GetName(), id);
        }
    }
    const CStreamlineSelectable *streamline = FindStreamline();
    // findData gives -1 when the streamline's variable is not in the list; the combo then shows
    // "None". Signals are blocked, so this alters the display and not the streamline.
    const int current = streamline ? m_pColorVariableCB->findData(streamline->GetScalarVariable()) : 0;
    m_pColorVariableCB->setCurrentIndex(current < 0 ? 0 : current);
    m_bUpdating = updating;
}

// Brings the dock in line with the streamline it is bound to. Without one it shows the empty state
// and disables the seeding controls; otherwise it sets the widgets in turn with m_bUpdating on.
void CStreamlineDataDock::RefreshFromStreamline()
{
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline) {
        setWindowTitle(tr("Streamline: Not Selected"));
        ShowNotSelected();
        SetSeedingControlsEnabled(false);
        return;
    }
    setWindowTitle(tr("Modify Streamline"));
    SetSeedingControlsEnabled(true);
    // A nested call stops here. Were it to go on, it would set m_bUpdating to false at its end
    // while the outer call was still filling widgets.
    if (m_bUpdating)
        return;
    const int method = m_pSeedMethodCB->currentIndex();
    // Guarded handlers stay still while the widgets show the streamline;
    // the animation handlers run as a user change would.
    m_bUpdating = true;
    PreparePage(method);
    RedrawSimulation();
    InitRectanglePage();
    m_pShowSeedsCB->setChecked(streamline->GetShowSeeds());
    m_pSeedSizeSB->setValue(streamline->GetSeedSphereScale());
    m_pAnimSphereSizeSB->setValue(streamline->GetAnimationSphereScale());
    const ISimulation *simulation = FindSimulation();
    const qint64 type = simulation ? simulation->GetModuleType() : -1;
    if (auto *model = qobject_cast<QStandardItemModel *>(m_pSeedMethodCB->model())) {
        // Item 4 is "Computational Plane", which module types 2, 3 and 8 do not offer. With no
        // simulation the type is -1 and the item stays enabled.
        if (QStandardItem *item = model->item(4)) {
            const bool allowed = !(type == 2 || type == 3 || type == 8);
            item->setEnabled(allowed);
            item->setSelectable(allowed);
        }
    }
    // Methods 4 and 5 are "Computational Plane" and "Coordinate Surface".
    m_pShowSeedingSurfaceCB->setEnabled(method == 4 || method == 5);
    UpdateSeedingSurfaceVisibility();
    FillColorScalarCombo();
    m_pIntegrationDirectionCB->setCurrentIndex(int(streamline->GetIntegratorDirection()));
    m_pMaxStepsSB->setValue(int(streamline->GetMaxSteps()));
    m_pStepsPerCellSB->setValue(int(streamline->GetStepsPerCell()));
    const CMultiLineDrawable *drawable = streamline->GetStreamlineDrawable();
    // This combo's handler ignores m_bUpdating. If the index changes it writes the same type back
    // to the drawable, clears m_bAutoType and, for type 0, untracks the drawable before
    // IsAnimating is read for the Animate combo below.
    m_pAnimDisplayTypeCB->setCurrentIndex(drawable->m_nAnimationType);
    m_pAnimDivSB->setValue(int(drawable->m_nDivisions));
    m_pAnimGapSB->setValue(int(drawable->m_nGapPercent));
    m_pAnimSpeedSB->setValue(int(drawable->m_nSpeed));
    // Maps the drawable's state to the combo: not animating 0, downstream 1, upstream 2. A changed
    // index runs the Animate handler, which also sets the tick back to 0 and starts the timer.
    m_pAnimateCB->setCurrentIndex(!drawable->IsAnimating() ? 0 : drawable->m_bDownstream ? 1 : 2);
    RefreshSeedTable();
    if (!streamline->GetDrawables(false).isEmpty()) {
        const QPixmap pixmap = ColormapPixmap(streamline->GetDrawables(false).first()->GetColormapSettings(), 18);
        m_pColormapB->setIcon(QIcon(pixmap.scaled(18, 18)));
        m_pColormapB->setIconSize(QSize(18, 18));
    }
    m_bUpdating = false;
    update();
}

bool CStreamlineDataDock::IsAnimationTimerActive() const
{
    return m_pAnimTimer->isActive();
}

// Leaves a running timer alone, because QTimer::start on an active timer would restart its
// interval.
void CStreamlineDataDock::StartTimer()
{
    if (!m_pAnimTimer->isActive())
        m_pAnimTimer->start(kAnimationInterval);
}

// One timer drives the whole tracked set, so switching one streamline off may stop it just when no
// other is left.
void CStreamlineDataDock::StopTimerWhenIdle()
{
    if (TrackedMultiLines().isEmpty())
        m_pAnimTimer->stop();
}

void CStreamlineDataDock::SetAnimationType(CMultiLineDrawable *drawable, int type)
{
    drawable->m_nAnimationType = type;
    Invalidate(drawable);
}

void CStreamlineDataDock::on_m_pAnimDisplayTypeCB_currentIndexChanged(int index)
{
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    CMultiLineDrawable *drawable = streamline->GetStreamlineDrawable();
    SetAnimationType(drawable, index);
    // A type chosen here counts as the user's own and survives switching Animate off. Code that
    // sets this combo itself must therefore set m_bAutoType after the call, since this handler has
    // cleared it by then.
    m_bAutoType = false;
    if (index == 0) {
        drawable->SetTracked(false);
        StopTimerWhenIdle();
        // Moving the combo to "Off" runs its handler as well; with m_bAutoType already false, that
        // handler leaves the type alone.
        m_pAnimateCB->setCurrentIndex(0);
    }
    UpdateViews();
}

void CStreamlineDataDock::on_m_pAnimDivSB_valueChanged(int value)
{
    if (CStreamlineSelectable *streamline = FindStreamline()) {
        streamline->GetStreamlineDrawable()->m_nDivisions = qMax(value, 1);
        UpdateViews();
    }
}

void CStreamlineDataDock::on_m_pAnimGapSB_valueChanged(int value)
{
    if (CStreamlineSelectable *streamline = FindStreamline()) {
        // Same limits as the spin box in SetupUi: 95 would be stored as 90.
        streamline->GetStreamlineDrawable()->m_nGapPercent = qBound(0, value, 90);
        UpdateViews();
    }
}

void CStreamlineDataDock::on_m_pAnimSpeedSB_valueChanged(int value)
{
    if (CStreamlineSelectable *streamline = FindStreamline())
        streamline->GetStreamlineDrawable()->m_nSpeed = qBound(1, value, 25);
}

void CStreamlineDataDock::on_m_pAnimSphereSizeSB_valueChanged(double value)
{
    if (CStreamlineSelectable *streamline = m_bUpdating ? nullptr : FindStreamline())
        streamline->SetAnimSphereScale(value);
}

// Index 1 starts downstream motion, 2 upstream, and anything else stops it. From type "None",
// choosing "Down Stream" switches to type 1 and sets m_bAutoType; choosing "Off" later returns the
// type to "None".
void CStreamlineDataDock::on_m_pAnimateCB_currentIndexChanged(int index)
{
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    CMultiLineDrawable *drawable = streamline->GetStreamlineDrawable();
    if (index == 1 || index == 2) {
        drawable->SetTracked(true);
        drawable->m_bDownstream = index == 1;
        if (drawable->m_nAnimationType == 0) {
            m_pAnimDisplayTypeCB->setCurrentIndex(1);
            // Set explicitly as well, because the combo sends no signal when it already stands at
            // 1.
            SetAnimationType(drawable, 1);
            m_bAutoType = true;
        }
        // A start from this combo begins at tick 0, unlike the paths in the Play handler that just
        // restart the timer.
        drawable->m_nTick = 0;
        Invalidate(drawable);
        m_pAnimTimer->start(kAnimationInterval);
        return;
    }
    drawable->SetTracked(false);
    StopTimerWhenIdle();
    // Only a type the dock switched on itself goes back to "None".
    if (m_bAutoType) {
        m_bAutoType = false;
        m_pAnimDisplayTypeCB->setCurrentIndex(0);
        SetAnimationType(drawable, 0);
    }
}

void CStreamlineDataDock::on_m_pAnimPlayB_clicked()
{
    // Pausing in this scope leaves the streamlines tracked, so restarting the timer resumes them
    // from their current ticks.
    if (AllAnimatingScope(m_pAnimRecScopeCB) && !TrackedMultiLines().isEmpty()) {
        StartTimer();
        if (m_pAnimateCB->currentIndex() == 0 && m_nLastAnimateDirection != 0) {
            // Shows the remembered direction again without running the Animate handler, which
            // would reset this streamline's tick and put it out of step with the others.
            const QSignalBlocker blocker(m_pAnimateCB);
            m_pAnimateCB->setCurrentIndex(m_nLastAnimateDirection);
        }
        return;
    }
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    CMultiLineDrawable *drawable = streamline->GetStreamlineDrawable();
    if (m_pAnimateCB->currentIndex() != 0) {
        drawable->SetTracked(true);
        if (drawable->m_nAnimationType == 0) {
            m_pAnimDisplayTypeCB->setCurrentIndex(1);
            m_bAutoType = true;
        }
        StartTimer();
    } else if (drawable->IsAnimating()) {
        {
            // Reached when the drawable is tracked while the combo reads "Off", for instance after
            // a single step. Signals are blocked so that the motion goes on from the current tick.
            const QSignalBlocker blocker(m_pAnimateCB);
            m_pAnimateCB->setCurrentIndex(m_nLastAnimateDirection);
        }
        // The blocked handler would have set the direction, so it is done here: 1 gives true, 2
        // gives false.
        drawable->m_bDownstream = m_nLastAnimateDirection == 1;
        if (drawable->m_nAnimationType == 0)
            SetAnimationType(drawable, 1);
        StartTimer();
    } else {
        // Signals stay on here: the Animate handler does the whole start, from tracking and
        // direction to tick and timer.
        m_pAnimateCB->setCurrentIndex(m_nLastAnimateDirection);
    }
}

void CStreamlineDataDock::on_m_pAnimPauseB_clicked()
{
    ParkAnimateCombo();
    // With the wider scope the timer stops but the drawables stay tracked, which is how Play finds
    // them again. Otherwise this one streamline is untracked and the timer runs on for the rest.
    if (AllAnimatingScope(m_pAnimRecScopeCB)) {
        m_pAnimTimer->stop();
        return;
    }
    if (CStreamlineSelectable *streamline = FindStreamline())
        streamline->GetStreamlineDrawable()->SetTracked(false);
    StopTimerWhenIdle();
}

// Makes the drawable show its animation without starting the timer, switching type "None" to type
// 1 first.
void CStreamlineDataDock::PrepareSingleStep()
{
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    CMultiLineDrawable *drawable = streamline->GetStreamlineDrawable();
    drawable->SetTracked(true);
    if (drawable->m_nAnimationType == 0) {
        m_pAnimDisplayTypeCB->setCurrentIndex(1);
        m_bAutoType = true;
    }
}

// Negative ticks step backwards: with Frame Skip at 5, Back takes a tick of 12 to 7. In the wider
// scope the tracked drawables get the same shift, so their offsets to one another are kept.
void CStreamlineDataDock::StepAnimation(qint64 ticks)
{
    if (AllAnimatingScope(m_pAnimRecScopeCB)) {
        m_pAnimTimer->stop();
        ParkAnimateCombo();
        for (CMultiLineDrawable *drawable : TrackedMultiLines())
            drawable->m_nTick += ticks;
        RedrawAnimatingViews();
        return;
    }
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    PrepareSingleStep();
    // Stopped so that timer ticks do not add to the step and the stepped frame stays in view.
    m_pAnimTimer->stop();
    streamline->GetStreamlineDrawable()->m_nTick += ticks;
    UpdateViews();
}

void CStreamlineDataDock::on_m_pAnimBackB_clicked()
{
    StepAnimation(-m_pAnimRecSkipSB->value());
}

void CStreamlineDataDock::on_m_pAnimForwardB_clicked()
{
    StepAnimation(m_pAnimRecSkipSB->value());
}

// Gathers distinct view ids first, so three drawables in views 4, 4 and 7 cause two updates, not
// three.
void CStreamlineDataDock::RedrawAnimatingViews() const
{
    QVector<qint64> views;
    for (const CMultiLineDrawable *drawable : TrackedMultiLines())
        if (!views.contains(drawable->GetViewId()))
            views.append(drawable->GetViewId());
    for (qint64 view : views)
        CWidgetManager::Instance()->UpdateViews(view, false, true);
}

// Moves the tracked drawables on by one tick per timeout, and stops the timer itself once nothing
// is tracked.
void CStreamlineDataDock::SlotAnimTimerUpdate()
{
    if (TrackedMultiLines().isEmpty()) {
        m_pAnimTimer->stop();
        return;
    }
    for (CMultiLineDrawable *drawable : TrackedMultiLines())
        ++drawable->m_nTick;
    RedrawAnimatingViews();
}

void CStreamlineDataDock::on_m_pAnimRecLoopCB_toggled(bool checked)
{
    // A seamless loop takes its length from the animation cycle, so the frame count has no effect
    // while it is ticked.
    m_pAnimRecFramesT->setEnabled(!checked);
    m_pAnimRecFramesSB->setEnabled(!checked);
}

void CStreamlineDataDock::on_m_pAnimRecordB_clicked()
{
    if (!FindStreamline())
        return;
    SSweepRecordContext context;
    context.parent = this;
    context.animationTimer = m_pAnimTimer;
    context.recordButton = m_pAnimRecordB;
    context.viewId = m_nViewId;
    context.ticksPerFrame = m_pAnimRecSkipSB->value();
    context.fixedFrameCount = m_pAnimRecFramesSB->value();
    context.seamlessLoop = m_pAnimRecLoopCB->isChecked();
    context.allSurfaces = AllAnimatingScope(m_pAnimRecScopeCB);
    context.animationInterval = kAnimationInterval;
    context.progressLabel = "Recording streamline animation frames";
    // The lambda gets copies of the ids instead of a streamline pointer, so the targets do not
    // depend on what the dock is bound to when the recorder calls it.
    const qint64 viewId = m_nViewId;
    const qint64 simulationId = m_nSimulationId;
    const qint64 serial = m_nSerial;
    RecordSweepMovie(context, [this, context, viewId, simulationId, serial]() -> QVector<ISweepRecordTarget *> {
        QVector<ISweepRecordTarget *> targets;
        if (context.allSurfaces) {
            for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(viewId, -1)) {
                auto *streamline = dynamic_cast<CStreamlineSelectable *>(selectable);
                // The targets are created with new and handed back as raw pointers; nothing in
                // this method deletes them.
                if (streamline && streamline->GetStreamlineDrawable()->IsAnimating())
                    targets.append(new CStreamlineSweepTarget(streamline->GetViewId(), streamline->GetSimulationId(),
                                                              streamline->GetSerial()));
            }
            if (!targets.isEmpty())
                return targets;
            // With nothing animating, "No" returns the empty list, while "Yes" falls through to
            // the single target for the dock's own streamline.
            if (IPromptService::Instance().Question(
                    this, tr("Record Scope"),
                    tr("No streamlines are currently animating in this view.\n\nRecord this streamline only?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
                return targets;
        }
        targets.append(new CStreamlineSweepTarget(viewId, simulationId, serial));
        return targets;
    });
}
