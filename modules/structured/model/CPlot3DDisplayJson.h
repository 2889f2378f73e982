#pragma once

#include <QJsonObject>

class CPlot3DSimulation;

// The view display object of a structured simulation's display file:
// "meshBlocks" (each block's name and display), "coordinateSurfaces",
// "streamlines", "isoSurfaces" (subject item names and drawables),
// "extremePoints" and "geometries". Applying leaves the view's coordinate
// surfaces, streamlines, ISO surfaces and extreme points exactly as the
// object names them; a coordinate surface it leaves without subjects cuts
// every block.
class CPlot3DDisplayJson
{
public:
    static QJsonObject Export(const CPlot3DSimulation &simulation, qint64 viewId);
    static bool Apply(CPlot3DSimulation &simulation, const QJsonObject &display, qint64 viewId, double version);
};
