/*
 * Converts a structured view's display to and from JSON through the shared view code, using the
 * masks and creators of CPlot3DDisplayState and adding the default subjects of coordinate surfaces
 * and the geometry items.
 */
#include "modules/structured/model/CPlot3DDisplayJson.h"

#include "io/stl/StlGeometryEntries.h"
#include "modules/structured/model/CPlot3DDisplayState.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/display/CViewDisplayJson.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

#include <QJsonArray>

QJsonObject CPlot3DDisplayJson::Export(const CPlot3DSimulation &simulation, qint64 viewId)
{
    return CViewDisplayJson::Export(simulation, viewId, CPlot3DDisplayState::Masks());
}

bool CPlot3DDisplayJson::Apply(CPlot3DSimulation &simulation, const QJsonObject &display, qint64 viewId,
                               double version)
{
    SViewDisplayKinds kinds = CPlot3DDisplayState::Kinds(simulation, viewId);
    // Subjects that were read are left alone; only a surface with none gets the view's blocks. The
    // simulation is captured by reference, so the hook must not outlive it.
    kinds.surfaceRead = [&simulation, viewId](CCoordinateSurfaceSelectable &surface, bool read) {
        if (read && surface.GetIntersector()->GetSubjects().isEmpty())
            surface.GetIntersector()->SetSubjects(simulation.GetBlockMainSerials(viewId));
    };
    if (!CViewDisplayJson::ApplySelectables(simulation, display, viewId, version, kinds))
        return false;
    // Reached only after the selectables were applied; without a "geometries" key the array is
    // empty.
    RestoreStlGeometryItems(&simulation, CPlot3DDisplayState::kGeometryItemType,
                            display.value("geometries").toArray(), viewId, version, 0);
    return true;
}
