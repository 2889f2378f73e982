#include "gui/playback/CCoordinateSurfaceSweepTarget.h"

#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

CCoordinateSurfaceSweepTarget::CCoordinateSurfaceSweepTarget(const CCoordinateSurfaceSelectable &surface)
    : TSelectableSweepTarget(surface)
{
}

CCoordinateSurfaceSelectable *CCoordinateSurfaceSweepTarget::Find() const
{
    CCoordinateSurfaceSelectable *surface = FindSelectable();
    return surface && surface->GetIntersector() ? surface : nullptr;
}

qint64 CCoordinateSurfaceSweepTarget::GetSweepStep() const
{
    const CCoordinateSurfaceSelectable *surface = Find();
    return surface ? surface->m_nAnimationStep : 1;
}

bool CCoordinateSurfaceSweepTarget::IsPingPong() const
{
    const CCoordinateSurfaceSelectable *surface = Find();
    return surface && surface->m_nSweepMode == CCoordinateSurfaceSelectable::PingPong;
}

void CCoordinateSurfaceSweepTarget::SaveState()
{
    const CCoordinateSurfaceSelectable *surface = Find();
    if (!surface)
        return;
    m_dSavedValue = surface->GetIntersector()->GetValue();
    m_bSavedAnimating = surface->IsAnimating();
    m_bSavedForward = surface->m_bAnimationForward;
    m_bSaved = true;
}

void CCoordinateSurfaceSweepTarget::RestoreState()
{
    CCoordinateSurfaceSelectable *surface = Find();
    if (!surface || !m_bSaved)
        return;
    surface->SetAnimating(m_bSavedAnimating);
    surface->m_bAnimationForward = m_bSavedForward;
    CPlaneIntersector *intersector = surface->GetIntersector();
    intersector->SetPlane(intersector->GetNormal(), m_dSavedValue);
}

void CCoordinateSurfaceSweepTarget::SetAnimating(bool animating)
{
    if (CCoordinateSurfaceSelectable *surface = Find())
        surface->SetAnimating(animating);
}

void CCoordinateSurfaceSweepTarget::MoveToStart()
{
    CCoordinateSurfaceSelectable *surface = Find();
    if (!surface)
        return;
    surface->m_bAnimationForward = true;
    CPlaneIntersector *intersector = surface->GetIntersector();
    intersector->SetPlane(intersector->GetNormal(), surface->m_dAnimationMinimum);
}

void CCoordinateSurfaceSweepTarget::Advance(qint64 ticks)
{
    if (CCoordinateSurfaceSelectable *surface = Find())
        surface->AdvanceAnimation(ticks);
}
