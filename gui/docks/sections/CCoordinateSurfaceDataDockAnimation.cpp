// The section sweep of the coordinate-surface dock: the animation range in
// plane values, the shown plane value and the planes' moves.
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"

#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CSingleSlider.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

#include <algorithm>

void CCoordinateSurfaceDataDock::ConnectAnimation()
{
    // editingFinished comes on Enter or when the field loses focus, so a half-typed number never
    // reaches the stored range. The flag passed on says which end was edited.
    connect(m_pAnimMinE, &QLineEdit::editingFinished, this, [this] { AnimationRangeEdited(false); });
    connect(m_pAnimMaxE, &QLineEdit::editingFinished, this, [this] { AnimationRangeEdited(true); });
    ConnectSweep();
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
    // The former flag is kept and put back, so a call made while the dock is already being filled
    // does not end that phase early.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    // The shortest form that parses back to the same double, so reading the field again does not
    // shift the plane. The range fields settle for six digits.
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
        // Brings the typed value into the slider's range: with a slider from 0 to 10, an entry of
        // 12 becomes 10 and -3 becomes 0.
        const double limited = std::max(m_pPlaneSlider->GetMinimum(), std::min(value, m_pPlaneSlider->GetMaximum()));
        // An end that would cross the other one is dropped, while equal ends are accepted.
        if (maximum && limited >= surface->m_dAnimationMinimum)
            surface->m_dAnimationMaximum = limited;
        else if (!maximum && limited <= surface->m_dAnimationMaximum)
            surface->m_dAnimationMinimum = limited;
    }
    // Runs after rejected input too, so the fields fall back to the stored range and show a
    // limited value as limited.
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
    // With the refill held back during the steps, the value field and slider have to be brought up
    // to date here.
    ShowPlaneValue();
}
