/*
 * Carries the marker settings between an item and a plain value, so that they can be held apart
 * from the item and written back in one go.
 */
#include "modules/kelvo/model/points/SPointMarkerStyle.h"

#include "modules/kelvo/model/points/CAeroPointsItem.h"

void SPointMarkerStyle::SetDefaults()
{
    *this = SPointMarkerStyle();
}

void SPointMarkerStyle::ReadFrom(const CAeroPointsItem &item)
{
    const SPointMarkerStyle defaults;
    PointSize = item.GetPointSize();
    SphereScale = item.GetSphereScale();
    DrawAsSpheres = item.GetBool(CAeroPointsItem::kDrawAsSpheres, defaults.DrawAsSpheres);
    PointColor = item.GetPointColor();
    TransparencyPercent = item.GetTransparency();
}

void SPointMarkerStyle::ApplyTo(CAeroPointsItem &item) const
{
    const SPointMarkerStyle defaults;
    item.SetPointSize(PointSize);
    item.SetSphereScale(SphereScale);
    item.SetBool(CAeroPointsItem::kDrawAsSpheres, DrawAsSpheres, defaults.DrawAsSpheres);
    item.SetColor(CAeroPointsItem::kPointColor, PointColor, defaults.PointColor);
    // Transparency is clamped on writing, not on reading: ReadFrom may take in 150, and this then
    // stores 100.
    item.SetInt(CAeroPointsItem::kTransparency, qBound<qint64>(0, TransparencyPercent, 100),
                defaults.TransparencyPercent);
    // Comes last, so that the views are restyled with all five keys in place.
    item.ApplyMarkerStyle();
}
