/*
 * Drives a streamline's animation by writing straight to its drawable, which every method looks up
 * again through Find. When the streamline is gone, the setters do nothing and the getters return
 * 1. RestoreState works only after a SaveState that found a drawable.
 */
#include "gui/docks/streamline/CStreamlineSweepTarget.h"

#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"
#include "view/drawables/streamlines/StreamlineAnimation.h"

namespace
{
// The geometry is built again at the next draw, in the view's context.
void Invalidate(CMultiLineDrawable *drawable)
{
    drawable->InvalidateAll();
}
} // namespace

CStreamlineSweepTarget::CStreamlineSweepTarget(qint64 viewId, qint64 simulationId, qint64 serial)
    : TSelectableSweepTarget(viewId, simulationId, serial)
{
}

CMultiLineDrawable *CStreamlineSweepTarget::Find() const
{
    const CStreamlineSelectable *streamline = FindSelectable();
    return streamline ? streamline->GetStreamlineDrawable() : nullptr;
}

qint64 CStreamlineSweepTarget::GetSweepStep() const
{
    const CMultiLineDrawable *drawable = Find();
    return drawable ? drawable->m_nSpeed : 1;
}

qint64 CStreamlineSweepTarget::GetCycleTicks() const
{
    const CMultiLineDrawable *drawable = Find();
    if (!drawable)
        return 1;
    // By the header's formula speed 10 gives 17 ticks, or 136 when the type is 2.
    const qint64 ticks = AnimationCycleTicks(drawable->m_nSpeed);
    return drawable->m_nAnimationType == 2 ? 8 * ticks : ticks;
}

void CStreamlineSweepTarget::SaveState()
{
    // Without a drawable nothing is marked as saved, so RestoreState will not write the default
    // values over a real state.
    if (CMultiLineDrawable *drawable = Find()) {
        m_bSaved = true;
        m_bSavedTracked = drawable->IsAnimating();
        m_nSavedType = drawable->m_nAnimationType;
    }
}

void CStreamlineSweepTarget::RestoreState()
{
    CMultiLineDrawable *drawable = Find();
    if (!drawable || !m_bSaved)
        return;
    drawable->SetTracked(m_bSavedTracked);
    drawable->m_nAnimationType = m_nSavedType;
    Invalidate(drawable);
}

void CStreamlineSweepTarget::SetAnimating(bool animating)
{
    CMultiLineDrawable *drawable = Find();
    if (!drawable)
        return;
    drawable->SetTracked(animating);
    // A type already chosen is kept. Switching animation off does not bring type 0 back;
    // RestoreState does that.
    if (animating && drawable->m_nAnimationType == 0) {
        drawable->m_nAnimationType = 1;
        Invalidate(drawable);
    }
}

void CStreamlineSweepTarget::MoveToStart()
{
    if (CMultiLineDrawable *drawable = Find()) {
        drawable->m_nTick = 0;
        Invalidate(drawable);
    }
}

void CStreamlineSweepTarget::Advance(qint64 ticks)
{
    // Only moves the tick, with no wrap at the cycle's end and no rebuild of the geometry asked
    // for.
    if (CMultiLineDrawable *drawable = Find())
        drawable->m_nTick += ticks;
}
