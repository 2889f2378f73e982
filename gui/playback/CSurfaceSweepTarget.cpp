#include "gui/playback/CSurfaceSweepTarget.h"

#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

CSurfaceSweepTarget::CSurfaceSweepTarget(const CSurfaceSelectable &surface)
    : TSelectableSweepTarget(surface)
{
}

CSurfaceSelectable *CSurfaceSweepTarget::Find() const
{
    return FindSelectable();
}

qint64 CSurfaceSweepTarget::GetSweepStep() const
{
    CSurfaceSelectable *surface = Find();
    return surface ? surface->Animation().step : 1;
}

bool CSurfaceSweepTarget::IsPingPong() const
{
    CSurfaceSelectable *surface = Find();
    return surface && surface->Animation().mode == SSurfaceSectionAnimation::PingPong;
}

void CSurfaceSweepTarget::SaveState()
{
    CSurfaceSelectable *surface = Find();
    if (!surface)
        return;
    m_nSavedDirection = surface->GetConstDirection();
    m_nSavedIndex = surface->GetConstIndex(m_nSavedDirection);
    m_bSavedAnimating = surface->Animation().animating;
    m_bSavedForward = surface->Animation().forward;
    m_bSaved = true;
}

void CSurfaceSweepTarget::RestoreState()
{
    CSurfaceSelectable *surface = Find();
    if (!surface || !m_bSaved)
        return;
    surface->Animation().animating = m_bSavedAnimating;
    surface->Animation().forward = m_bSavedForward;
    surface->SetConstIndex(m_nSavedDirection, m_nSavedIndex);
}

void CSurfaceSweepTarget::SetAnimating(bool animating)
{
    if (CSurfaceSelectable *surface = Find())
        surface->Animation().animating = animating;
}

void CSurfaceSweepTarget::MoveToStart()
{
    CSurfaceSelectable *surface = Find();
    if (!surface)
        return;
    surface->Animation().forward = true;
    surface->SetConstIndex(surface->GetConstDirection(), surface->Animation().minimum);
}

void CSurfaceSweepTarget::Advance(qint64 ticks)
{
    if (CSurfaceSelectable *surface = Find())
        surface->AdvanceAnimation(ticks);
}
