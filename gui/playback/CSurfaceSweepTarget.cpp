/*
 * Tells the sweep template how to read, restore and reset a surface's place, which pairs the
 * constant direction with its index so that both are restored together.
 */
#include "gui/playback/CSurfaceSweepTarget.h"

using Traits = TSectionSweepTraits<CSurfaceSelectable>;

Traits::SPosition Traits::Position(const CSurfaceSelectable &surface)
{
    const qint32 direction = surface.GetConstDirection();
    return {direction, surface.GetConstIndex(direction)};
}

void Traits::MoveTo(CSurfaceSelectable &surface, const SPosition &position)
{
    surface.SetConstIndex(position.direction, position.index);
}

void Traits::MoveToMinimum(CSurfaceSelectable &surface)
{
    surface.SetConstIndex(surface.GetConstDirection(), surface.Animation().minimum);
}
