// The section sweep of the coordinate-surface dock: the animation range, the
// transport buttons, the timer over every animating surface and recording.
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"

#include "gui/docks/sections/TSectionTransport.h"
#include "gui/playback/CCoordinateSurfaceSweepTarget.h"
#include "gui/playback/CSweepRecorder.h"
#include "gui/playback/RecordOutcome.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CSingleSlider.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

// Found by the transport through the surface's namespace.
static void SetSweepForward(CCoordinateSurfaceSelectable &surface, bool forward)
{
    surface.m_bAnimationForward = forward;
}

void CCoordinateSurfaceDataDock::ConnectAnimation()
{
    connect(m_pAnimMinE, &QLineEdit::editingFinished, this, [this] { AnimationRangeEdited(false); });
    connect(m_pAnimMaxE, &QLineEdit::editingFinished, this, [this] { AnimationRangeEdited(true); });
    connect(m_pAnimSpeedSB, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        if (CCoordinateSurfaceSelectable *surface = FindSurface())
            surface->m_nAnimationStep = std::max(1, std::min(value, 25));
    });
    connect(m_pAnimSweepModeCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        CCoordinateSurfaceSelectable *surface = m_bUpdating ? nullptr : FindSurface();
        if (surface)
            surface->m_nSweepMode = index;
    });
    TSectionTransport<CCoordinateSurfaceSelectable>::SHooks hooks;
    hooks.bound = [this] { return FindSurface(); };
    hooks.advance = [this](const QVector<CCoordinateSurfaceSelectable *> &surfaces, qint64 steps) {
        Advance(surfaces, steps);
    };
    hooks.showBound = [this] { ShowPlaneValue(); };
    hooks.redrawBound = [this] { UpdateViews(); };
    m_pTransport = std::make_unique<TSectionTransport<CCoordinateSurfaceSelectable>>(
        TSectionTransport<CCoordinateSurfaceSelectable>::SWidgets{m_pAnimateCB, m_pAnimRecScopeCB, m_pAnimRecSkipSB,
                                                                   m_pAnimationTimer},
        hooks);
    m_pTransport->Connect(this, &m_bUpdating, m_pAnimPlayB, m_pAnimPauseB, m_pAnimBackB, m_pAnimForwardB);
    connect(m_pAnimRecordB, &QPushButton::clicked, this, &CCoordinateSurfaceDataDock::Record);
}

void CCoordinateSurfaceDataDock::ShowAnimationRange()
{
    const CCoordinateSurfaceSelectable *surface = FindSurface();
    if (!surface)
        return;
    m_pAnimMinE->setText(QString::number(surface->m_dAnimationMinimum, 'g', 6));
    m_pAnimMaxE->setText(QString::number(surface->m_dAnimationMaximum, 'g', 6));
}

void CCoordinateSurfaceDataDock::ShowPlaneValue()
{
    const CPlaneIntersector *intersector = FindIntersector();
    if (!intersector)
        return;
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    m_pPlaneCurE->setText(QString::number(intersector->GetValue(), 'g', QLocale::FloatingPointShortest));
    m_pPlaneSlider->SetHandleValue(0, intersector->GetValue());
    m_bUpdating = updating;
}

void CCoordinateSurfaceDataDock::AnimationRangeEdited(bool maximum)
{
    CCoordinateSurfaceSelectable *surface = m_bUpdating ? nullptr : FindSurface();
    if (!surface)
        return;
    bool ok = false;
    const double value = (maximum ? m_pAnimMaxE : m_pAnimMinE)->text().toDouble(&ok);
    if (ok) {
        const double limited = std::max(m_pPlaneSlider->GetMinimum(), std::min(value, m_pPlaneSlider->GetMaximum()));
        if (maximum && limited >= surface->m_dAnimationMinimum)
            surface->m_dAnimationMaximum = limited;
        else if (!maximum && limited <= surface->m_dAnimationMaximum)
            surface->m_dAnimationMinimum = limited;
    }
    ShowAnimationRange();
}

void CCoordinateSurfaceDataDock::Advance(const QVector<CCoordinateSurfaceSelectable *> &surfaces, qint64 steps)
{
    {
        // The plane moves under the dock: no refill, which would restart the timer.
        const bool own = m_bOwnPlaneChange;
        m_bOwnPlaneChange = true;
        for (CCoordinateSurfaceSelectable *surface : surfaces)
            surface->AdvanceAnimation(steps);
        m_bOwnPlaneChange = own;
    }
    ShowPlaneValue();
}

void CCoordinateSurfaceDataDock::SlotAnimTimerUpdate()
{
    m_pTransport->Tick();
}

void CCoordinateSurfaceDataDock::Record()
{
    SSweepRecordContext context;
    context.parent = this;
    context.animationTimer = m_pAnimationTimer;
    context.recording = &m_bRecording;
    context.recordButton = m_pAnimRecordB;
    context.viewId = GetViewId();
    context.ticksPerFrame = m_pAnimRecSkipSB->value();
    context.fixedFrameCount = m_pAnimRecFramesSB->value();
    context.seamlessLoop = m_pAnimRecLoopCB->isChecked();
    context.allSurfaces = m_pTransport->AllSurfaces();
    if (!FindBound())
        return;
    const bool allSurfaces = context.allSurfaces;
    RecordSweepMovie(context, [this, allSurfaces] { return CollectSweepTargets(allSurfaces); });
}

QVector<ISweepRecordTarget *> CCoordinateSurfaceDataDock::CollectSweepTargets(bool allSurfaces)
{
    CCoordinateSurfaceSelectable *surface = dynamic_cast<CCoordinateSurfaceSelectable *>(FindBound());
    QVector<CCoordinateSurfaceSelectable *> candidates;
    if (allSurfaces) {
        for (CCoordinateSurfaceSelectable *animating : CCoordinateSurfaceSelectable::AnimatingSurfaces()) {
            if (animating->GetViewId() == GetViewId())
                candidates.append(animating);
        }
        if (candidates.isEmpty() && !AskRecordSingleSurface(this))
            return {};
    }
    if (candidates.isEmpty() && surface)
        candidates.append(surface);
    QVector<ISweepRecordTarget *> targets;
    for (CCoordinateSurfaceSelectable *candidate : candidates) {
        if (candidate->GetIntersector())
            targets.append(new CCoordinateSurfaceSweepTarget(*candidate));
    }
    if (targets.isEmpty())
        ShowRecordWarning(this, tr("None of the selected surfaces have a plane to animate."));
    return targets;
}
