#pragma once

#include "selection/display/SViewDisplayKinds.h"

#include <QJsonObject>

class ISimulation;

// The view display object of a display file: "meshBlocks" (each block's
// name and display), "coordinateSurfaces", "streamlines", "isoSurfaces"
// (subject item names and drawables), "extremePoints" and "geometries".
// Applying leaves the view's coordinate surfaces, streamlines, ISO surfaces
// and extreme points exactly as the object names them.
class CViewDisplayJson
{
public:
    static QJsonObject Export(const ISimulation &simulation, qint64 viewId, const SViewDisplayKinds &kinds);
    // The blocks, then the four kinds of derived objects; false when a
    // coordinate surface, streamline or ISO surface cannot be found after it
    // was matched or made. The geometry is the caller's.
    static bool ApplySelectables(ISimulation &simulation, const QJsonObject &display, qint64 viewId, double version,
                                 const SViewDisplayKinds &kinds);
};
