#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

class CCoordinateSurfaceSelectable;

// What a simulation family shows its derived objects with in a view: the
// selectable masks of the four kinds, the item type of its STL geometry and
// the creators of new ones (each gives the new selectable's serial).
struct SViewDisplayKinds {
    qint64 coordinateSurfaceMask = 0;
    qint64 isoSurfaceMask = 0;
    qint64 extremePointMask = 0;
    qint64 streamlineMask = 0;
    qint64 geometryItemType = 0;
    // The item types a display file names under "meshBlocks", in this order.
    std::vector<qint64> displayItemTypes{0};
    std::function<qint64()> createISOSurface;
    std::function<qint64()> createExtremePoint;
    std::function<qint64()> createStreamline;
    // After a coordinate surface of a display file has read its object.
    std::function<void(CCoordinateSurfaceSelectable &surface, bool read)> surfaceRead;
};

// The masks of the four kinds and the geometry item type, no creators.
inline SViewDisplayKinds ViewDisplayMasks(qint64 coordinateSurfaceMask, qint64 isoSurfaceMask, qint64 extremePointMask,
                                          qint64 streamlineMask, qint64 geometryItemType)
{
    SViewDisplayKinds kinds;
    kinds.coordinateSurfaceMask = coordinateSurfaceMask;
    kinds.isoSurfaceMask = isoSurfaceMask;
    kinds.extremePointMask = extremePointMask;
    kinds.streamlineMask = streamlineMask;
    kinds.geometryItemType = geometryItemType;
    return kinds;
}

// The kinds with the simulation's own creators of ISO surfaces, extreme
// points and streamlines in the view, none of them interactive.
template <typename Simulation>
SViewDisplayKinds WithViewCreators(SViewDisplayKinds kinds, Simulation &simulation, qint64 viewId)
{
    kinds.createISOSurface = [&simulation, viewId] { return simulation.CreateISOSurface(viewId, false); };
    kinds.createExtremePoint = [&simulation, viewId] { return simulation.CreateExtremePoint(viewId, false); };
    kinds.createStreamline = [&simulation, viewId] { return simulation.CreateStreamline(viewId, false); };
    return kinds;
}
