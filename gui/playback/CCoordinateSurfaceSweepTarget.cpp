/*
 * Reads and shifts a coordinate surface's plane value through its intersector, which neither
 * function checks for null, so Usable must hold first.
 */
#include "gui/playback/CCoordinateSurfaceSweepTarget.h"

#include "selection/cuts/CPlaneIntersector.h"

using Traits = TSectionSweepTraits<CCoordinateSurfaceSelectable>;

Traits::SPosition Traits::Position(const CCoordinateSurfaceSelectable &surface)
{
    return surface.GetIntersector()->GetValue();
}

void Traits::MoveTo(CCoordinateSurfaceSelectable &surface, SPosition value)
{
    CPlaneIntersector *intersector = surface.GetIntersector();
    // Passing the present normal back keeps the plane from turning.
    intersector->SetPlane(intersector->GetNormal(), value);
}
